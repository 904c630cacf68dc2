/*
 * Builds the translated general options dialog, with an optional section on the show key, and
 * keeps its controls in step with the settings in effect. A one-shot timer reads settings.ini once
 * the event loop runs. Each later showing refills the controls from the shared Settings and asks
 * the shortcut object to refresh; its statusChanged signal redraws the status rows and refits the
 * height. OK checks the interval first, then writes the Settings, the settings file and the
 * autostart entry; Cancel closes with nothing written.
 */
#include "OptionsDialog.h"

#include "DesktopActions.h"
#include "ErrorBox.h"
#include "ShowShortcut.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kWidth = 433;
constexpr int kLeastHeight = 337;
} // namespace

OptionsDialog::OptionsDialog(Settings& settings, QWidget* parent, ShowShortcut* shortcut)
    : QDialog(parent), settings_(settings), shortcut_(shortcut) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(tr("Settings"));
    // The window starts at the least height; fitHeight may make it taller when the shortcut rows
    // need room.
    setFixedSize(kWidth, kLeastHeight);
    auto* layout = new QVBoxLayout(this);
    auto* generalGroup = new QGroupBox(tr("General Options"), this);
    auto* generalLayout = new QVBoxLayout(generalGroup);
    startAtLoginCheck = new QCheckBox(tr("Start when I log in"), generalGroup);
    minimizeAtStartupCheck = new QCheckBox(tr("Minimize on startup"), generalGroup);
    quitAfterStartupCheck = new QCheckBox(tr("Quit Morvane after startup"), generalGroup);
    hideProgramCheck = new QCheckBox(tr("Hide Morvane"), generalGroup);
    eachMonitorCheck = new QCheckBox(tr("A different picture on each monitor"), generalGroup);
    for (QCheckBox* c :
         {startAtLoginCheck, minimizeAtStartupCheck, quitAfterStartupCheck, hideProgramCheck})
        generalLayout->addWidget(c);
    generalLayout->addWidget(
        new QLabel(tr("(If checked, you can press Ctrl+Alt+F to show Morvane)"), generalGroup));
    // The status label, add button, line box and copy button exist only with a shortcut object;
    // showShortcutStatus returns early without one, so those null pointers are never used.
    if (shortcut_) addShortcutControls(generalGroup, generalLayout);
    generalLayout->addWidget(eachMonitorCheck);
    layout->addWidget(generalGroup);

    auto* rotationGroup = new QGroupBox(tr("Change wallpaper at every"), this);
    auto* rotationLayout = new QVBoxLayout(rotationGroup);
    rotateAtLoginRadio = new QRadioButton(tr("Log-in (Recommended)"), rotationGroup);
    rotateAtLoginRadio->hide();
    rotateAtStartupRadio = new QRadioButton(tr("Morvane startup"), rotationGroup);
    rotateAtStartupRadio->setChecked(true);
    rotateEveryRadio = new QRadioButton(rotationGroup);
    minutesBox = new QLineEdit(QStringLiteral("30"), rotationGroup);
    minutesBox->setFixedWidth(60);
    rotationLayout->addWidget(rotateAtLoginRadio);
    rotationLayout->addWidget(rotateAtStartupRadio);
    auto* row = new QHBoxLayout;
    row->addWidget(rotateEveryRadio);
    row->addWidget(minutesBox);
    row->addWidget(new QLabel(tr("minutes"), rotationGroup));
    row->addStretch();
    rotationLayout->addLayout(row);
    layout->addWidget(rotationGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(tr("OK"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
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
    if (shortcut_) {
        connect(shortcut_, &ShowShortcut::statusChanged, this, [this] { showShortcutStatus(); });
        // Called once here so the status shows before the first statusChanged arrives.
        showShortcutStatus();
    }
}

void OptionsDialog::addShortcutControls(QWidget* group, QVBoxLayout* layout) {
    hotKeyStatusLabel = new QLabel(group);
    hotKeyStatusLabel->setObjectName(QStringLiteral("hotKeyStatusLabel"));
    hotKeyStatusLabel->setWordWrap(true);
    hotKeyStatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(hotKeyStatusLabel);
    addShortcutButton = new QPushButton(tr("Add the shortcut to this desktop"), group);
    addShortcutButton->setObjectName(QStringLiteral("addShortcutButton"));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addShortcutButton);
    addRow->addStretch();
    layout->addLayout(addRow);
    shortcutLineBox = new QLineEdit(group);
    shortcutLineBox->setObjectName(QStringLiteral("shortcutLineBox"));
    shortcutLineBox->setReadOnly(true);
    copyLineButton = new QPushButton(tr("Copy"), group);
    copyLineButton->setObjectName(QStringLiteral("copyLineButton"));
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(shortcutLineBox);
    lineRow->addWidget(copyLineButton);
    layout->addLayout(lineRow);
    connect(addShortcutButton, &QPushButton::clicked, this, [this] {
        // The button is disabled while AddToDesktop runs and enabled again when it returns.
        addShortcutButton->setEnabled(false);
        shortcut_->AddToDesktop();
        addShortcutButton->setEnabled(true);
    });
    connect(copyLineButton, &QPushButton::clicked, this, [this] { copyShortcutLine(); });
}

void OptionsDialog::showShortcutStatus() {
    if (!shortcut_) return;
    const ShowShortcutStatus status = shortcut_->Status();
    hotKeyStatusLabel->setText(status.text);
    addShortcutButton->setVisible(status.canAdd);
    shortcutLineBox->setText(status.lineToCopy);
    // Putting the cursor at 0 keeps the start of a long line in view rather than its end.
    shortcutLineBox->setCursorPosition(0);
    // An empty line hides both the box and its Copy button.
    shortcutLineBox->setVisible(!status.lineToCopy.isEmpty());
    copyLineButton->setVisible(!status.lineToCopy.isEmpty());
    // Rows shown or hidden change the layout's height, so the window is refitted after each status
    // update.
    fitHeight();
}

void OptionsDialog::copyShortcutLine() {
    QGuiApplication::clipboard()->setText(shortcutLineBox->text());
}

void OptionsDialog::showEvent(QShowEvent* event) {
    // Each showing starts from what is in effect; what a Cancel left in the controls is gone.
    if (!loadTimer->isActive()) showOptionsInEffect();
    if (shortcut_) shortcut_->Refresh();
    QDialog::showEvent(event);
}

// The window keeps its width; it grows in height for the status and its commands.
void OptionsDialog::fitHeight() {
    QLayout* all = layout();
    // activate recomputes the layout, so the hint counts the rows that were just made visible or
    // hidden.
    all->activate();
    // The word-wrapped status label makes the height depend on the width, so the height is
    // measured at the fixed width. A wanted 290, for example, keeps 337, while a wanted 410 grows
    // the window to 410.
    const int wanted =
        all->hasHeightForWidth() ? all->heightForWidth(kWidth) : all->sizeHint().height();
    setFixedSize(kWidth, std::max(kLeastHeight, wanted));
}

void OptionsDialog::loadOptions() {
    loadTimer->stop();
    ReadSettings(settings_, platform::IniFile(SettingsFilePath()), SettingsKeys::Options);
    showOptionsInEffect();
}

void OptionsDialog::showOptionsInEffect() {
    // The program starts at log-in exactly when its autostart entry is there and enabled.
    settings_.OptionStartWin = AutoStartEnabled() ? 1 : 0;
    startAtLoginCheck->setChecked(settings_.OptionStartWin == 1);
    minimizeAtStartupCheck->setChecked(settings_.OptionStartMin == 1);
    hideProgramCheck->setChecked(settings_.OptionShowIcon == 1);
    quitAfterStartupCheck->setChecked(settings_.OptionStartQuit == 1);
    eachMonitorCheck->setChecked(settings_.OptionEachMonitor == 1);
    // A type no button stands for checks none, and OK keeps it.
    QRadioButton* const radios[3] = {rotateAtLoginRadio, rotateAtStartupRadio, rotateEveryRadio};
    for (int type = 1; type <= 3; ++type) {
        QRadioButton* radio = radios[type - 1];
        // An auto-exclusive radio ignores setChecked(false) while it is the checked one, so
        // exclusivity is lifted while each button is set; type 0, for example, leaves all three
        // unchecked.
        radio->setAutoExclusive(false);
        radio->setChecked(settings_.OptionRotateType == type);
        radio->setAutoExclusive(true);
    }
    minutesBox->setText(FormatFloat(settings_.OptionRotateHours));
}

void OptionsDialog::saveAndClose() {
    // A bad number changes nothing: the settings in effect stay as they are.
    double minutes = 0;
    // The number is checked before any field is assigned, so a rejected text also leaves the
    // Settings in memory untouched.
    if (!ParseFloat(minutesBox->text(), &minutes)) {
        ShowApplicationError(
            tr("'%1' is not a valid floating point value").arg(minutesBox->text()));
        return;
    }
    settings_.OptionStartWin = startAtLoginCheck->isChecked() ? 1 : 0;
    settings_.OptionStartMin = minimizeAtStartupCheck->isChecked() ? 1 : 0;
    settings_.OptionShowIcon = hideProgramCheck->isChecked() ? 1 : 0;
    settings_.OptionStartQuit = quitAfterStartupCheck->isChecked() ? 1 : 0;
    settings_.OptionEachMonitor = eachMonitorCheck->isChecked() ? 1 : 0;
    // These branches map the buttons to the same type numbers that showOptionsInEffect maps from,
    // so reopening the window shows the choice just stored.
    if (rotateEveryRadio->isChecked())
        settings_.OptionRotateType = 3;
    else if (rotateAtStartupRadio->isChecked())
        settings_.OptionRotateType = 2;
    else if (rotateAtLoginRadio->isChecked())
        settings_.OptionRotateType = 1;
    settings_.OptionRotateHours = minutes;
    // A write that throws is reported and the window stays open; the autostart entry is then left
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

void OptionsDialog::cancel() {
    // reject closes the window without writing the Settings or the file.
    reject();
}
