#pragma once
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QVBoxLayout;
class ShowShortcut;

// The general options window ("Settings"): read at program start, showing at each showing the
// options in effect, written by OK. Under
// the hot-key text it says whether the show key works on this desktop, with the command that
// adds the desktop's shortcut or the line to add by hand.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `shortcut` (may be null: no status shown) outlives the window.
    explicit OptionsDialog(Settings& settings, QWidget* parent = nullptr,
                           ShowShortcut* shortcut = nullptr);

    // Reads the options from settings.ini and shows them; runs on the first pass of the event
    // loop.
    void loadOptions();
    // Puts the options in effect into the controls; "Start when I log in" shows whether the
    // autostart entry is there.
    void showOptionsInEffect();
    // Stores the choices (settings.ini and the autostart entry) and closes; an interval that is
    // not a number is reported and the window stays open.
    void saveAndClose();
    void cancel();
    // Shows the show key's status, the add command and the line to copy as they now are.
    void showShortcutStatus();
    void copyShortcutLine();

    QCheckBox* startAtLoginCheck = nullptr;
    QCheckBox* minimizeAtStartupCheck = nullptr;
    QCheckBox* hideProgramCheck = nullptr;
    QCheckBox* quitAfterStartupCheck = nullptr;
    QCheckBox* eachMonitorCheck = nullptr; // "A different picture on each monitor"
    QRadioButton* rotateAtLoginRadio = nullptr;
    QRadioButton* rotateAtStartupRadio = nullptr;
    QRadioButton* rotateEveryRadio = nullptr;
    QLineEdit* minutesBox = nullptr;
    QTimer* loadTimer = nullptr;
    QLabel* hotKeyStatusLabel = nullptr;
    QPushButton* addShortcutButton = nullptr; // "Add the shortcut to this desktop"
    QLineEdit* shortcutLineBox = nullptr;     // the line to add by hand, read-only
    QPushButton* copyLineButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addShortcutControls(QWidget* group, QVBoxLayout* layout);
    void fitHeight();

    Settings& settings_;
    ShowShortcut* shortcut_;
};
