#pragma once
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTimer;

// The general options window ("Settings"): filled once at program start, written by OK.
class TOptionForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TOptionForm1(Settings& settings, QWidget* parent = nullptr);

    void Timer1Timer();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel

    QCheckBox* option1 = nullptr;
    QCheckBox* option2 = nullptr;
    QCheckBox* option3 = nullptr;
    QCheckBox* option4 = nullptr;
    QCheckBox* optionEachMonitor = nullptr; // "A different picture on each monitor"
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    Settings& settings_;
};
