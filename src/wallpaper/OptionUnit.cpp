/*
 * Builds the general options dialog in code and fills its controls from settings.ini by a one-shot
 * timer that fires once the event loop runs. On OK it writes the controls back into the shared
 * Settings, the settings file and the autostart entry; Cancel closes with nothing written. The
 * constructor does not read the settings, so the controls show their stored values only after that
 * first pass of the loop.
 */
#include "OptionUnit.h"

#include "ErrorBox.h"
#include "common.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

TOptionForm1::TOptionForm1(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("TOptionForm1"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(433, 337);
    auto* layout = new QVBoxLayout(this);
    auto* GroupBox2 = new QGroupBox(QStringLiteral("General Options"), this);
    auto* g2 = new QVBoxLayout(GroupBox2);
    option1 = new QCheckBox(QStringLiteral("Start when I log in"), GroupBox2);
    option2 = new QCheckBox(QStringLiteral("Minimize on startup"), GroupBox2);
    option4 = new QCheckBox(QStringLiteral("Quit Morvane after startup"), GroupBox2);
    option3 = new QCheckBox(QStringLiteral("Hide Morvane"), GroupBox2);
    optionEachMonitor =
        new QCheckBox(QStringLiteral("A different picture on each monitor"), GroupBox2);
    // The boxes are laid out as start, minimize, quit, hide, so the Ctrl+Alt+F note added below
    // sits under the hide box.
    for (QCheckBox* c : {option1, option2, option4, option3})
        g2->addWidget(c);
    g2->addWidget(new QLabel(
        QStringLiteral("(If checked, you can press Ctrl+Alt+F to show Morvane)"), GroupBox2));
    g2->addWidget(optionEachMonitor);
    layout->addWidget(GroupBox2);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Change wallpaper at every"), this);
    auto* g1 = new QVBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(QStringLiteral("Log-in (Recommended)"), GroupBox1);
    // The log-in choice stays in the group although hidden: a stored type 1 still checks it, and
    // OK then stores 1 again.
    RadioButton1->hide();
    RadioButton2 = new QRadioButton(QStringLiteral("Morvane startup"), GroupBox1);
    // Startup is the default: a stored type other than 1, 2 or 3 checks no button in Timer1Timer,
    // so this one stays checked and OK stores 2.
    RadioButton2->setChecked(true);
    RadioButton3 = new QRadioButton(GroupBox1);
    Edit1 = new QLineEdit(QStringLiteral("30"), GroupBox1);
    Edit1->setFixedWidth(60);
    g1->addWidget(RadioButton1);
    g1->addWidget(RadioButton2);
    auto* row = new QHBoxLayout;
    row->addWidget(RadioButton3);
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("minutes"), GroupBox1));
    row->addStretch();
    g1->addLayout(row);
    layout->addWidget(GroupBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    auto* BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TOptionForm1::Timer1Timer() {
    Timer1->stop();
    ReadSettings(settings_, SettingsReader::OptionsWindow, platform::IniFile(SettingsFilePath()));
    option1->setChecked(settings_.OptionStartWin == 1);
    option2->setChecked(settings_.OptionStartMin == 1);
    option3->setChecked(settings_.OptionShowIcon == 1);
    option4->setChecked(settings_.OptionStartQuit == 1);
    optionEachMonitor->setChecked(settings_.OptionEachMonitor == 1);
    if (settings_.OptionRotateType == 1)
        RadioButton1->setChecked(true);
    else if (settings_.OptionRotateType == 2)
        RadioButton2->setChecked(true);
    else if (settings_.OptionRotateType == 3)
        RadioButton3->setChecked(true);
    // The interval box shows OptionRotateHours as FormatFloat writes it, replacing the placeholder
    // 30 set in the constructor.
    Edit1->setText(FormatFloat(settings_.OptionRotateHours));
}

void TOptionForm1::BitBtn1Click() {
    settings_.OptionStartWin = option1->isChecked() ? 1 : 0;
    settings_.OptionStartMin = option2->isChecked() ? 1 : 0;
    settings_.OptionShowIcon = option3->isChecked() ? 1 : 0;
    settings_.OptionStartQuit = option4->isChecked() ? 1 : 0;
    settings_.OptionEachMonitor = optionEachMonitor->isChecked() ? 1 : 0;
    // The checked button gives the type: the third button gives 3, the second 2, and anything else
    // (the hidden log-in button) 1.
    settings_.OptionRotateType = RadioButton3->isChecked() ? 3 : RadioButton2->isChecked() ? 2 : 1;
    double minutes = 0;
    // A text ParseFloat rejects, such as "abc", is reported and the dialog stays open with nothing
    // written to the file.
    if (!ParseFloat(Edit1->text(), &minutes)) {
        ShowApplicationError(
            QStringLiteral("'%1' is not a valid floating point value").arg(Edit1->text()));
        return;
    }
    settings_.OptionRotateHours = minutes;
    // A write that throws is reported and the dialog stays open; the autostart entry is then left
    // as it was.
    try {
        platform::IniFile ini(SettingsFilePath());
        WriteOptionSettings(settings_, ini);
    } catch (const std::exception& e) {
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    // The autostart entry follows the start-at-login box: it is removed when the box is unchecked,
    // and otherwise set with whether the program quits after start-up.
    if (settings_.OptionStartWin != 1)
        RemoveAutoStart();
    else
        SetAutoStart(settings_.OptionStartQuit == 1);
    accept();
}

void TOptionForm1::BitBtn2Click() {
    reject();
}
