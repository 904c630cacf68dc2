#pragma once
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTimer;

// The general options window ("Settings"): filled once at program start, written by OK.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(Settings& settings, QWidget* parent = nullptr);

    // Fills the controls from settings.ini; runs on the first pass of the event loop.
    void loadOptions();
    // Stores the choices (settings.ini and the autostart entry) and closes; an interval that is
    // not a number is reported and the window stays open.
    void saveAndClose();
    void cancel();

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

private:
    Settings& settings_;
};
