#include "OptionsDialog.h"

#include "DesktopActions.h"
#include "ErrorBox.h"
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

OptionsDialog::OptionsDialog(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(433, 337);
    auto* layout = new QVBoxLayout(this);
    auto* generalGroup = new QGroupBox(QStringLiteral("General Options"), this);
    auto* generalLayout = new QVBoxLayout(generalGroup);
    startAtLoginCheck = new QCheckBox(QStringLiteral("Start when I log in"), generalGroup);
    minimizeAtStartupCheck = new QCheckBox(QStringLiteral("Minimize on startup"), generalGroup);
    quitAfterStartupCheck =
        new QCheckBox(QStringLiteral("Quit Morvane after startup"), generalGroup);
    hideProgramCheck = new QCheckBox(QStringLiteral("Hide Morvane"), generalGroup);
    eachMonitorCheck =
        new QCheckBox(QStringLiteral("A different picture on each monitor"), generalGroup);
    for (QCheckBox* c :
         {startAtLoginCheck, minimizeAtStartupCheck, quitAfterStartupCheck, hideProgramCheck})
        generalLayout->addWidget(c);
    generalLayout->addWidget(new QLabel(
        QStringLiteral("(If checked, you can press Ctrl+Alt+F to show Morvane)"), generalGroup));
    generalLayout->addWidget(eachMonitorCheck);
    layout->addWidget(generalGroup);

    auto* rotationGroup = new QGroupBox(QStringLiteral("Change wallpaper at every"), this);
    auto* rotationLayout = new QVBoxLayout(rotationGroup);
    rotateAtLoginRadio = new QRadioButton(QStringLiteral("Log-in (Recommended)"), rotationGroup);
    rotateAtLoginRadio->hide();
    rotateAtStartupRadio = new QRadioButton(QStringLiteral("Morvane startup"), rotationGroup);
    rotateAtStartupRadio->setChecked(true);
    rotateEveryRadio = new QRadioButton(rotationGroup);
    minutesBox = new QLineEdit(QStringLiteral("30"), rotationGroup);
    minutesBox->setFixedWidth(60);
    rotationLayout->addWidget(rotateAtLoginRadio);
    rotationLayout->addWidget(rotateAtStartupRadio);
    auto* row = new QHBoxLayout;
    row->addWidget(rotateEveryRadio);
    row->addWidget(minutesBox);
    row->addWidget(new QLabel(QStringLiteral("minutes"), rotationGroup));
    row->addStretch();
    rotationLayout->addLayout(row);
    layout->addWidget(rotationGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    loadTimer = new QTimer(this);
    loadTimer->setSingleShot(true);
    loadTimer->setInterval(1);
    connect(loadTimer, &QTimer::timeout, this, [this] { loadOptions(); });
    loadTimer->start();
}

void OptionsDialog::loadOptions() {
    loadTimer->stop();
    ReadSettings(settings_, SettingsReader::OptionsWindow, platform::IniFile(SettingsFilePath()));
    startAtLoginCheck->setChecked(settings_.OptionStartWin == 1);
    minimizeAtStartupCheck->setChecked(settings_.OptionStartMin == 1);
    hideProgramCheck->setChecked(settings_.OptionShowIcon == 1);
    quitAfterStartupCheck->setChecked(settings_.OptionStartQuit == 1);
    eachMonitorCheck->setChecked(settings_.OptionEachMonitor == 1);
    if (settings_.OptionRotateType == 1)
        rotateAtLoginRadio->setChecked(true);
    else if (settings_.OptionRotateType == 2)
        rotateAtStartupRadio->setChecked(true);
    else if (settings_.OptionRotateType == 3)
        rotateEveryRadio->setChecked(true);
    minutesBox->setText(FormatFloat(settings_.OptionRotateHours));
}

void OptionsDialog::saveAndClose() {
    settings_.OptionStartWin = startAtLoginCheck->isChecked() ? 1 : 0;
    settings_.OptionStartMin = minimizeAtStartupCheck->isChecked() ? 1 : 0;
    settings_.OptionShowIcon = hideProgramCheck->isChecked() ? 1 : 0;
    settings_.OptionStartQuit = quitAfterStartupCheck->isChecked() ? 1 : 0;
    settings_.OptionEachMonitor = eachMonitorCheck->isChecked() ? 1 : 0;
    settings_.OptionRotateType = rotateEveryRadio->isChecked()       ? 3
                                 : rotateAtStartupRadio->isChecked() ? 2
                                                                     : 1;
    double minutes = 0;
    if (!ParseFloat(minutesBox->text(), &minutes)) {
        ShowApplicationError(
            QStringLiteral("'%1' is not a valid floating point value").arg(minutesBox->text()));
        return;
    }
    settings_.OptionRotateHours = minutes;
    try {
        platform::IniFile ini(SettingsFilePath());
        WriteOptionSettings(settings_, ini);
    } catch (const std::exception& e) {
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    if (settings_.OptionStartWin != 1)
        RemoveAutoStart();
    else
        SetAutoStart(settings_.OptionStartQuit == 1);
    accept();
}

void OptionsDialog::cancel() {
    reject();
}
