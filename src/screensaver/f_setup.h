#pragma once
#include "SaverSettings.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;
class TUpDownEdit;

// The screen saver's settings dialog: three pages over the "ScreenSaver" section of the main
// program's settings.ini. Nothing is written until OK.
class Tsetup : public QDialog {
    Q_OBJECT
public:
    // The dialogs the buttons open; tests replace them.
    struct Choosers {
        // A folder, starting at `start`; empty when cancelled.
        std::function<QString(QWidget*, const QString& caption, const QString& start)> folder;
        // A picture file; empty when cancelled.
        std::function<QString(QWidget*, const QString& caption, const QString& filter)> file;
        // A colour, preset with `preset` (none: the dialog's own); nullopt when cancelled.
        std::function<std::optional<QRgb>(QWidget*, std::optional<QRgb> preset)> colour;
    };

    explicit Tsetup(QWidget* parent = nullptr);
    void SetChoosers(Choosers choosers) { choosers_ = std::move(choosers); }

    // The settings as the controls hold them.
    SaverSettingsEdits Edits() const;
    // Sets every control from the settings (step, interval and frame width shown as stored).
    void ShowSettings(const SaverSettings& s);

    void FormCreate();
    void cbStyleChange();
    void tbDisplayIntervalChange();
    void usemorvaneClick();
    void SpeedButton1Click();
    void btnChangeBackgroundClick();
    void btnChangeFrameColorClick();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel
    void BitBtn3Click(); // Default

    QTabWidget* Pages;
    QComboBox* cbStyle;
    QLabel* lblStyleNo;
    QButtonGroup* rgStyleControl;
    TUpDownEdit* edtProgressStep;
    TUpDownEdit* edtProgressDelay;
    QCheckBox* ckExactTiming;
    QCheckBox* ckThreaded;
    QCheckBox* ckCenter;
    QCheckBox* ckStretch;
    QCheckBox* ckProportional;
    QComboBox* cbBackgroundMode;
    QPushButton* btnChangeBackground;
    QLabel* lblBackground;
    TUpDownEdit* edtFrameWidth;
    QPushButton* btnChangeFrameColor;
    QLabel* lblFrameColor;
    QRadioButton* usemorvane;
    QRadioButton* chooseadir;
    QLineEdit* chooseadirctory;
    QToolButton* SpeedButton1;
    QCheckBox* ckOverDraw;
    QSlider* tbDisplayInterval;
    QLabel* lblDisplayIntervalValue;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

private:
    QWidget* BuildTransitionPage();
    QWidget* BuildLayoutPage();
    QWidget* BuildImagesPage();
    void ShowBackground();
    void ShowFrameColor();

    Choosers choosers_;
    QString background_; // the background picture, held as text from load to save
    QString frameColor_; // the frame colour text
};
