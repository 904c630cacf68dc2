/*
 * Checks the settings dialog against the ini file it edits. It covers the defaults shown when
 * there is no section, stored values shown and saved back through OK, Default followed by Cancel
 * leaving the file alone, a non-number blocking the save, and the folder, file and colour
 * choosers. Messages replaces the message-box hooks with recorders for the life of each test. The
 * tests write home/settings.ini, the same file that Settings returns, so the dialog reads what
 * they wrote.
 */
#include "sandbox.h"
#include "screensaver/SaverMessages.h"
#include "screensaver/SaverSettingsDialog.h"
#include "screensaver/UpDownEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Message boxes are recorded instead of shown.
struct Messages {
    QStringList shown;
    SaverMessageHooks old;
    // SetSaverMessageHooks returns the hooks it replaces; keeping them lets the destructor restore
    // them when the test ends.
    Messages() {
        old = SetSaverMessageHooks({[this](const QString& t) { shown << "message: " + t; },
                                    [this](const QString& t) { shown << "error: " + t; }});
    }
    ~Messages() { SetSaverMessageHooks(old); }
};

QString Settings(const TestSandbox& box) {
    return box.Home() + "/settings.ini";
}

} // namespace

TEST(SaverSettingsDialog, ShowsDefaultsWithoutTheSectionAndAllStyles) {
    TestSandbox box;
    Messages m;
    SaverSettingsDialog dlg;
    EXPECT_EQ(dlg.windowTitle(), "Morvane Settings");
    ASSERT_EQ(dlg.styleCombo->count(), 171);
    EXPECT_EQ(dlg.styleCombo->itemText(0), "Expand from right");
    EXPECT_EQ(dlg.styleCombo->itemText(4), "Reveal from left");
    // The label numbers styles from 1, so index 0 shows #1, and index 41 further down shows #42.
    EXPECT_EQ(dlg.styleNumberLabel->text(), "[ #1 ]");
    // The default interval of 8000 ms is shown in seconds with one decimal place.
    EXPECT_EQ(dlg.displayIntervalLabel->text(), "[ 8.0 Seconds ]");
    EXPECT_EQ(dlg.styleChangeGroup->checkedId(), 1);
    EXPECT_EQ(dlg.progressStepEdit->text(), "1");
    EXPECT_EQ(dlg.progressDelayEdit->text(), "30");
    EXPECT_TRUE(dlg.morvaneImagesRadio->isChecked());
    // The folder edit and its button are enabled only while the folder radio button is checked.
    EXPECT_FALSE(dlg.imageFolderBox->isEnabled());
    EXPECT_FALSE(dlg.chooseFolderButton->isEnabled());
    dlg.folderImagesRadio->setChecked(true);
    EXPECT_TRUE(dlg.imageFolderBox->isEnabled());
    EXPECT_TRUE(dlg.chooseFolderButton->isEnabled());
    dlg.styleCombo->setCurrentIndex(41);
    EXPECT_EQ(dlg.styleNumberLabel->text(), "[ #42 ]");
    EXPECT_TRUE(m.shown.isEmpty());
}

TEST(SaverSettingsDialog, StoredValuesShownAndKeptThroughOk) {
    TestSandbox box;
    Messages m;
    box.WriteFile("home/settings.ini",
                  "[ScreenSaver]\r\ntbDisplayInterval=6000\r\nedtProgressStep=40\r\ncbStyle=9\r\n"
                  "btnChangeBackground=/bg.jpg\r\nbtnChangeFrameColor=$00123456\r\n"
                  "usemorvane=0\r\nchooseadirctory=/pics\r\n");
    SaverSettingsDialog dlg;
    EXPECT_EQ(dlg.displayIntervalLabel->text(), "[ 6.0 Seconds ]");
    EXPECT_EQ(dlg.progressStepEdit->text(), "40"); // shown although the up-down stops at 25
    // The up-down's position is held at its top of 25, and stepping down by one starts from that
    // position, giving 24 rather than 39.
    EXPECT_EQ(dlg.progressStepEdit->position(), 25);
    EXPECT_EQ(dlg.styleNumberLabel->text(), "[ #10 ]");
    EXPECT_TRUE(dlg.folderImagesRadio->isChecked());
    dlg.progressStepEdit->stepBy(-1);
    EXPECT_EQ(dlg.progressStepEdit->text(), "24");
    // Putting 40 back into the edit shows that the saved value comes from the edit's text, not
    // from the up-down's position.
    dlg.progressStepEdit->lineEdit()->setText("40");
    dlg.saveAndClose();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    platform::IniFile ini(Settings(box));
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "edtProgressStep", 0), 40);
    // Values the dialog only displays, such as the background path and the colour text, are
    // written back to the file unchanged.
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeBackground", ""), "/bg.jpg");
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeFrameColor", ""), "$00123456");
    EXPECT_EQ(ini.ReadString(kSaverSection, "chooseadirctory", ""), "/pics");
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "usemorvane", 1), 0);
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "tbDisplayInterval", 0), 6000);
}

TEST(SaverSettingsDialog, DefaultThenCancelChangesNothing) {
    TestSandbox box;
    Messages m;
    const QByteArray text = "[ScreenSaver]\r\ncbStyle=5\r\nckStretch=1\r\n";
    box.WriteFile("home/settings.ini", text);
    SaverSettingsDialog dlg;
    EXPECT_TRUE(dlg.stretchCheck->isChecked());
    // Default resets only the controls; the file keeps its text, which the byte-for-byte check
    // after Cancel confirms.
    dlg.restoreDefaults();
    EXPECT_FALSE(dlg.stretchCheck->isChecked());
    EXPECT_EQ(dlg.styleCombo->currentIndex(), 0);
    EXPECT_EQ(dlg.styleChangeGroup->checkedId(), 1);
    EXPECT_EQ(dlg.frameWidthEdit->text(), "1");
    dlg.cancel();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(TestSandbox::ReadFile(Settings(box)), text);
}

TEST(SaverSettingsDialog, ANonNumberStopsTheSaveWithTheConversionErrorAndWritesNothing) {
    TestSandbox box;
    Messages m;
    SaverSettingsDialog dlg;
    dlg.show();
    dlg.frameWidthEdit->lineEdit()->setText("wide");
    dlg.saveAndClose();
    EXPECT_EQ(m.shown, QStringList({"error: 'wide' is not a valid integer value"}));
    EXPECT_TRUE(dlg.isVisible());
    // The save stops before writing anything, so not even the section exists in the file
    // afterwards.
    EXPECT_FALSE(platform::IniFile(Settings(box)).SectionExists(kSaverSection));
}

TEST(SaverSettingsDialog, ChoosersFillFolderBackgroundAndColour) {
    TestSandbox box;
    Messages m;
    SaverSettingsDialog dlg;
    QString folderCaption, folderStart, fileCaption, fileFilter;
    std::optional<QRgb> preset = qRgb(1, 2, 3);
    SaverSettingsDialog::Choosers c;
    c.folder = [&](QWidget*, const QString& caption, const QString& start) {
        folderCaption = caption;
        folderStart = start;
        return QStringLiteral("/chosen");
    };
    c.file = [&](QWidget*, const QString& caption, const QString& filter) {
        fileCaption = caption;
        fileFilter = filter;
        return QStringLiteral("/wall/bg.bmp");
    };
    c.colour = [&](QWidget*, std::optional<QRgb> p) -> std::optional<QRgb> {
        preset = p;
        return qRgb(0, 0, 255);
    };
    dlg.setChoosers(c);
    dlg.imageFolderBox->setText("/start");
    dlg.chooseImageFolder();
    EXPECT_EQ(folderCaption, "Select folder of images for slide show:");
    // The folder chooser starts from the edit's current text.
    EXPECT_EQ(folderStart, "/start");
    EXPECT_EQ(dlg.imageFolderBox->text(), "/chosen");
    dlg.chooseBackground();
    EXPECT_EQ(fileCaption, "Select Background Image");
    EXPECT_TRUE(fileFilter.startsWith("All (*.jpg *.jpeg *.bmp)"));
    dlg.chooseFrameColor();
    EXPECT_EQ(preset, qRgb(0, 0, 0)); // preset with the current colour, clBlack
    dlg.saveAndClose();
    platform::IniFile ini(Settings(box));
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeBackground", ""), "/wall/bg.bmp");
    // The chosen blue is stored by its name, not as a hexadecimal number.
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeFrameColor", ""), "clBlue");
    EXPECT_EQ(ini.ReadString(kSaverSection, "chooseadirctory", ""), "/chosen");
}
