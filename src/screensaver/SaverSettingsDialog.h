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
class UpDownEdit;

// The screen saver's settings dialog: three pages over the "ScreenSaver" section of the main
// program's settings.ini. Nothing is written until OK.
class SaverSettingsDialog : public QDialog {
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

    explicit SaverSettingsDialog(QWidget* parent = nullptr);
    void setChoosers(Choosers choosers) { choosers_ = std::move(choosers); }

    // The settings as the controls hold them.
    SaverSettingsEdits edits() const;
    // Sets every control from the settings (step, interval and frame width shown as stored).
    void showSettings(const SaverSettings& s);

    void loadStoredSettings();
    void showStyleNumber();
    void showDisplayInterval();
    void enableFolderChoice();
    void chooseImageFolder();
    void chooseBackground();
    void chooseFrameColor();
    void saveAndClose();
    void cancel();
    void restoreDefaults();

    QTabWidget* pageTabs;
    QComboBox* styleCombo;
    QLabel* styleNumberLabel;
    QButtonGroup* styleChangeGroup;
    UpDownEdit* progressStepEdit;
    UpDownEdit* progressDelayEdit;
    QCheckBox* exactTimingCheck;
    QCheckBox* threadedCheck;
    QCheckBox* centerCheck;
    QCheckBox* stretchCheck;
    QCheckBox* proportionalCheck;
    QComboBox* backgroundModeCombo;
    QPushButton* changeBackgroundButton;
    QLabel* backgroundLabel;
    UpDownEdit* frameWidthEdit;
    QPushButton* changeFrameColorButton;
    QLabel* frameColorLabel;
    QRadioButton* morvaneImagesRadio;
    QRadioButton* folderImagesRadio;
    QLineEdit* imageFolderBox;
    QToolButton* chooseFolderButton;
    QCheckBox* overDrawCheck;
    QSlider* displayIntervalSlider;
    QLabel* displayIntervalLabel;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* defaultsButton;

private:
    QWidget* buildTransitionPage();
    QWidget* buildLayoutPage();
    QWidget* buildImagesPage();
    void showBackground();
    void showFrameColor();

    Choosers choosers_;
    QString background_; // the background picture, held as text from load to save
    QString frameColor_; // the frame colour text
};
