/*
 * Checks the Tsetup settings form against the ini file it edits. It covers defaults without the
 * section, stored values shown and saved through the OK handler, the Default handler followed by
 * Cancel leaving the file untouched, a non-number stopping the save part way, and the choosers for
 * folder, background file and frame colour. Messages records message boxes instead of showing them
 * and puts the earlier hooks back when it goes out of scope. The tests write home/settings.ini,
 * which is the same file Settings names.
 */
#include "sandbox.h"
#include "screensaver/SaverMessages.h"
#include "screensaver/UpDownEdit.h"
#include "screensaver/f_setup.h"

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
    // The hooks returned here are the ones being replaced; the destructor installs them again.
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

TEST(Tsetup, ShowsDefaultsWithoutTheSectionAndAllStyles) {
    TestSandbox box;
    Messages m;
    Tsetup dlg;
    EXPECT_EQ(dlg.windowTitle(), "Morvane Settings");
    ASSERT_EQ(dlg.cbStyle->count(), 171);
    EXPECT_EQ(dlg.cbStyle->itemText(0), "Expand from right");
    EXPECT_EQ(dlg.cbStyle->itemText(4), "Reveal from left");
    // Style numbers in the label count from 1, so the first entry shows #1 and index 41 further
    // down shows #42.
    EXPECT_EQ(dlg.lblStyleNo->text(), "[ #1 ]");
    // 8000 ms, the default interval, appears as seconds with one decimal.
    EXPECT_EQ(dlg.lblDisplayIntervalValue->text(), "[ 8.0 Seconds ]");
    EXPECT_EQ(dlg.rgStyleControl->checkedId(), 1);
    EXPECT_EQ(dlg.edtProgressStep->Text(), "1");
    EXPECT_EQ(dlg.edtProgressDelay->Text(), "30");
    EXPECT_TRUE(dlg.usemorvane->isChecked());
    // The folder edit and SpeedButton1 are enabled only while the chooseadir radio button is
    // checked.
    EXPECT_FALSE(dlg.chooseadirctory->isEnabled());
    EXPECT_FALSE(dlg.SpeedButton1->isEnabled());
    dlg.chooseadir->setChecked(true);
    EXPECT_TRUE(dlg.chooseadirctory->isEnabled());
    EXPECT_TRUE(dlg.SpeedButton1->isEnabled());
    dlg.cbStyle->setCurrentIndex(41);
    EXPECT_EQ(dlg.lblStyleNo->text(), "[ #42 ]");
    EXPECT_TRUE(m.shown.isEmpty());
}

TEST(Tsetup, StoredValuesShownAndKeptThroughOk) {
    TestSandbox box;
    Messages m;
    box.WriteFile("home/settings.ini",
                  "[ScreenSaver]\r\ntbDisplayInterval=6000\r\nedtProgressStep=40\r\ncbStyle=9\r\n"
                  "btnChangeBackground=/bg.jpg\r\nbtnChangeFrameColor=$00123456\r\n"
                  "usemorvane=0\r\nchooseadirctory=/pics\r\n");
    Tsetup dlg;
    EXPECT_EQ(dlg.lblDisplayIntervalValue->text(), "[ 6.0 Seconds ]");
    EXPECT_EQ(dlg.edtProgressStep->Text(), "40"); // shown although the up-down stops at 25
    // The stored 40 stays in the text while the position is held at 25, and StepBy(-1) counts down
    // from the position, giving 24.
    EXPECT_EQ(dlg.edtProgressStep->Position(), 25);
    EXPECT_EQ(dlg.lblStyleNo->text(), "[ #10 ]");
    EXPECT_TRUE(dlg.chooseadir->isChecked());
    dlg.edtProgressStep->StepBy(-1);
    EXPECT_EQ(dlg.edtProgressStep->Text(), "24");
    // Typing 40 back in shows that the save takes the edit's text rather than the position.
    dlg.edtProgressStep->Edit()->setText("40");
    dlg.BitBtn1Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    platform::IniFile ini(Settings(box));
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "edtProgressStep", 0), 40);
    // The background path and colour text, which the form only passes through, come back
    // unchanged.
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeBackground", ""), "/bg.jpg");
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeFrameColor", ""), "$00123456");
    EXPECT_EQ(ini.ReadString(kSaverSection, "chooseadirctory", ""), "/pics");
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "usemorvane", 1), 0);
    EXPECT_EQ(ini.ReadInteger(kSaverSection, "tbDisplayInterval", 0), 6000);
}

TEST(Tsetup, DefaultThenCancelChangesNothing) {
    TestSandbox box;
    Messages m;
    const QByteArray text = "[ScreenSaver]\r\ncbStyle=5\r\nckStretch=1\r\n";
    box.WriteFile("home/settings.ini", text);
    Tsetup dlg;
    EXPECT_TRUE(dlg.ckStretch->isChecked());
    // The Default handler resets the controls only; nothing reaches the file, as the byte
    // comparison after Cancel shows.
    dlg.BitBtn3Click();
    EXPECT_FALSE(dlg.ckStretch->isChecked());
    EXPECT_EQ(dlg.cbStyle->currentIndex(), 0);
    EXPECT_EQ(dlg.rgStyleControl->checkedId(), 1);
    EXPECT_EQ(dlg.edtFrameWidth->Text(), "1");
    dlg.BitBtn2Click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(TestSandbox::ReadFile(Settings(box)), text);
}

TEST(Tsetup, ANonNumberStopsTheSaveWithTheConversionError) {
    TestSandbox box;
    Messages m;
    Tsetup dlg;
    dlg.show();
    dlg.edtFrameWidth->Edit()->setText("wide");
    dlg.BitBtn1Click();
    EXPECT_EQ(m.shown, QStringList({"error: 'wide' is not a valid integer value"}));
    EXPECT_TRUE(dlg.isVisible());
    // The save writes keys in their fixed order and stops at the bad one, so a key ahead of
    // edtFrameWidth is present while edtFrameWidth and the later tbDisplayInterval are not.
    platform::IniFile ini(Settings(box));
    EXPECT_TRUE(ini.ValueExists(kSaverSection, "btnChangeBackground")); // written before it
    EXPECT_FALSE(ini.ValueExists(kSaverSection, "edtFrameWidth"));
    EXPECT_FALSE(ini.ValueExists(kSaverSection, "tbDisplayInterval"));
}

TEST(Tsetup, ChoosersFillFolderBackgroundAndColour) {
    TestSandbox box;
    Messages m;
    Tsetup dlg;
    QString folderCaption, folderStart, fileCaption, fileFilter;
    std::optional<QRgb> preset = qRgb(1, 2, 3);
    Tsetup::Choosers c;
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
    dlg.SetChoosers(c);
    // The folder chooser is started from whatever the edit holds.
    dlg.chooseadirctory->setText("/start");
    dlg.SpeedButton1Click();
    EXPECT_EQ(folderCaption, "Select folder of images for slide show:");
    EXPECT_EQ(folderStart, "/start");
    EXPECT_EQ(dlg.chooseadirctory->text(), "/chosen");
    dlg.btnChangeBackgroundClick();
    EXPECT_EQ(fileCaption, "Select Background Image");
    EXPECT_TRUE(fileFilter.startsWith("All (*.jpg *.jpeg *.bmp)"));
    dlg.btnChangeFrameColorClick();
    EXPECT_EQ(preset, qRgb(0, 0, 0)); // preset with the current colour, clBlack
    dlg.BitBtn1Click();
    platform::IniFile ini(Settings(box));
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeBackground", ""), "/wall/bg.bmp");
    // Blue is saved under its name rather than in hexadecimal form.
    EXPECT_EQ(ini.ReadString(kSaverSection, "btnChangeFrameColor", ""), "clBlue");
    EXPECT_EQ(ini.ReadString(kSaverSection, "chooseadirctory", ""), "/chosen");
}
