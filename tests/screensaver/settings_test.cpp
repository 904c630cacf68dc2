/*
 * Checks reading and writing of the saver settings section and the helpers around it. It covers
 * defaults for missing keys, key order on write, an unconvertible edit stopping the save, saves
 * killed part way through, clamping of out-of-range numbers, colour texts, finding the main
 * program folder, and choosing the saver mode from the command line. A save takes
 * SaverSettingsEdits: its text fields for step, delay and frame width decide those keys, and its
 * values member supplies the rest.
 */
#include "sandbox.h"
#include "screensaver/SaverArgs.h"
#include "screensaver/SaverSettings.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniFile;

TEST(SaverSettings, MissingKeysGiveDefaultsAndStoredValuesAreRead) {
    TestSandbox box;
    // A file that does not exist reads as all defaults.
    const SaverSettings d = ReadSaverSettings(IniFile(box.Path("none.ini")));
    EXPECT_EQ(d.styleIndex, 0);
    EXPECT_EQ(d.styleChange, 1);
    EXPECT_EQ(d.progressStep, 1);
    EXPECT_EQ(d.progressDelay, 30);
    EXPECT_TRUE(d.exactTiming && d.threaded && d.center && d.proportional);
    EXPECT_FALSE(d.stretch);
    EXPECT_EQ(d.backgroundMode, 0);
    EXPECT_EQ(d.backgroundPicture, "");
    EXPECT_EQ(d.frameWidth, 1);
    EXPECT_EQ(d.frameColor, "clBlack");
    EXPECT_TRUE(d.useMorvaneImages && d.overDraw);
    EXPECT_EQ(d.displayInterval, 8000);

    // The section name is in lower case here and is still read, and the unreadable interval abc
    // falls back to its default of 8000.
    const SaverSettings s = ReadSaverSettings(IniFile(box.WriteFile(
        "s.ini", "[screensaver]\r\ncbStyle=170\r\nckStretch=7\r\nckCenter=0\r\nusemorvane=0\r\n"
                 "chooseadirctory=/pics\r\nedtProgressStep=40\r\ntbDisplayInterval=abc\r\n"
                 "btnChangeFrameColor=$00FF8000\r\n")));
    EXPECT_EQ(s.styleIndex, 170);
    EXPECT_TRUE(s.stretch); // any value other than 0 is true
    EXPECT_FALSE(s.center);
    EXPECT_FALSE(s.useMorvaneImages);
    EXPECT_EQ(s.imageFolder, "/pics");
    EXPECT_EQ(s.progressStep, 40);
    EXPECT_EQ(s.displayInterval, 8000);
    EXPECT_EQ(s.frameColor, "$00FF8000");
}

TEST(SaverSettings, WritesEveryKeyInOrderAndKeepsOtherSections) {
    TestSandbox box;
    const QString path =
        box.WriteFile("settings.ini", "[General Options]\r\nCurrentImageIndex=3\r\n");
    IniFile ini(path);
    SaverSettingsEdits e;
    e.values.imageFolder = "/home/u/Pictures";
    e.values.backgroundPicture = "/bg.jpg";
    e.values.stretch = true;
    e.progressStep = "40";
    e.progressDelay = " 35 ";
    e.frameWidth = "2";
    WriteSaverSettings(ini, e);
    // The existing section stays ahead of the new one, the keys follow one fixed order, and the
    // delay text ' 35 ' is written as 35.
    EXPECT_EQ(TestSandbox::ReadFile(path),
              "[General Options]\r\nCurrentImageIndex=3\r\n[ScreenSaver]\r\ncbStyle=0\r\n"
              "rgStyleControl=1\r\nedtProgressStep=40\r\nedtProgressDelay=35\r\n"
              "ckExactTiming=1\r\nckThreaded=1\r\nckCenter=1\r\nckStretch=1\r\n"
              "ckProportional=1\r\ncbBackgroundMode=0\r\nbtnChangeBackground=/bg.jpg\r\n"
              "edtFrameWidth=2\r\nbtnChangeFrameColor=clBlack\r\nusemorvane=1\r\n"
              "chooseadirctory=/home/u/Pictures\r\nckOverDraw=1\r\ntbDisplayInterval=8000\r\n");
}

TEST(SaverSettings, AnEditThatIsNotANumberStopsTheSaveBeforeAnyKey) {
    TestSandbox box;
    const QString path =
        box.WriteFile("settings.ini", "[ScreenSaver]\r\nedtProgressStep=9\r\ncbStyle=4\r\n");
    IniFile ini(path);
    SaverSettingsEdits e;
    e.values.styleIndex = 7;
    e.progressStep = "3";
    // The delay holds a letter O, not a zero. The step before it is valid, yet the file stays
    // exactly as it was.
    e.progressDelay = "3O";
    e.frameWidth = "1";
    try {
        WriteSaverSettings(ini, e);
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Message(), "'3O' is not a valid integer value");
    }
    EXPECT_EQ(TestSandbox::ReadFile(path), "[ScreenSaver]\r\nedtProgressStep=9\r\ncbStyle=4\r\n");
}

namespace {

// Two sets of settings that differ in every key.
std::pair<SaverSettingsEdits, SaverSettingsEdits> TwoDifferentSaves() {
    // The edit texts of a match its default values, so reading a back gives a.values exactly.
    SaverSettingsEdits a;
    a.progressStep = "1";
    a.progressDelay = "30";
    a.frameWidth = "1";
    a.values.imageFolder = "/a";
    SaverSettingsEdits b;
    b.values = {.styleIndex = 5,
                .styleChange = 0,
                .progressStep = 7,
                .progressDelay = 55,
                .exactTiming = false,
                .threaded = false,
                .center = false,
                .stretch = true,
                .proportional = false,
                .backgroundMode = 2,
                .backgroundPicture = "/b.jpg",
                .frameWidth = 3,
                .frameColor = "clRed",
                .useMorvaneImages = false,
                .imageFolder = "/pictures",
                .overDraw = false,
                .displayInterval = 9000};
    b.progressStep = "7";
    b.progressDelay = "55";
    b.frameWidth = "3";
    return {a, b};
}

} // namespace

// Another program may be stopped at any moment while it saves: the section it leaves is the one
// before the save or the one after it, never a mixture, and the other sections stay.
TEST(SaverSettings, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewSection) {
    TestSandbox box;
    const QString path =
        box.WriteFile("settings.ini", "[General Options]\r\nCurrentImageIndex=3\r\n");
    IniFile ini(path);
    const auto [a, b] = TwoDifferentSaves();
    WriteSaverSettings(ini, a);
    ASSERT_EQ(ReadSaverSettings(ini), a.values);
    int mixed = 0;
    for (int round = 0; round < 40; ++round) {
        // The child writes b and then a forever and never returns; only SIGKILL ends it, at a
        // moment that varies from round to round.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                WriteSaverSettings(ini, b);
                WriteSaverSettings(ini, a);
            }
        }
        // The sleep runs from 3000 to 3000 + 977 * 8 = 10816 microseconds, cycling through nine
        // lengths so the kill falls at different points of a save.
        usleep(useconds_t(3000 + 977 * (round % 9)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const SaverSettings read = ReadSaverSettings(ini);
        // Any result other than exactly a or exactly b counts as a mix.
        if (read != a.values && read != b.values) ++mixed;
        EXPECT_EQ(ini.ReadInteger("General Options", "CurrentImageIndex", -1), 3);
    }
    EXPECT_EQ(mixed, 0);
}

// Numbers from a file edited by hand are brought into the range each setting has a meaning in.
TEST(SaverSettings, NumbersOutOfRangeAreClamped) {
    // Ranges shown by the cases: style 0 to 170, style change 0 to 2, step 1 to 100, delay 1 to
    // 10000, background mode 0 to 3, frame width 0 to 100, interval 1 to 3600000 ms. Values inside
    // a range, such as step 40, are kept.
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to the int member each case checks, so one loop covers every field.
        int SaverSettings::*field;
        int expected;
    } cases[] = {
        {"cbStyle", "2147483647", &SaverSettings::styleIndex, 170},
        {"cbStyle", "-2147483648", &SaverSettings::styleIndex, 0},
        {"cbStyle", "0xFFFFFFFF", &SaverSettings::styleIndex, 0},
        {"rgStyleControl", "2147483647", &SaverSettings::styleChange, 2},
        {"rgStyleControl", "-5", &SaverSettings::styleChange, 0},
        {"edtProgressStep", "0", &SaverSettings::progressStep, 1},
        {"edtProgressStep", "2147483647", &SaverSettings::progressStep, 100},
        {"edtProgressStep", "40", &SaverSettings::progressStep, 40},
        {"edtProgressDelay", "-2147483648", &SaverSettings::progressDelay, 1},
        {"edtProgressDelay", "2147483647", &SaverSettings::progressDelay, 10000},
        {"cbBackgroundMode", "2147483647", &SaverSettings::backgroundMode, 3},
        {"cbBackgroundMode", "-1", &SaverSettings::backgroundMode, 0},
        {"edtFrameWidth", "2147483647", &SaverSettings::frameWidth, 100},
        {"edtFrameWidth", "-3", &SaverSettings::frameWidth, 0},
        {"tbDisplayInterval", "2147483647", &SaverSettings::displayInterval, 3600000},
        {"tbDisplayInterval", "-2147483648", &SaverSettings::displayInterval, 1},
        {"tbDisplayInterval", "6000", &SaverSettings::displayInterval, 6000},
    };
    TestSandbox box;
    for (const Case& c : cases) {
        // Each case rewrites s.ini with only its one key, so every other field keeps its default.
        const SaverSettings s = ReadSaverSettings(IniFile(box.WriteFile(
            "s.ini", QStringLiteral("[ScreenSaver]\r\n%1=%2\r\n").arg(c.key, c.stored).toUtf8())));
        EXPECT_EQ(s.*c.field, c.expected) << c.key << "=" << c.stored;
    }
}

TEST(SaverSettings, ColourTextsByNameHexadecimalAndDecimal) {
    // Hexadecimal texts are $00 followed by the blue, green and red bytes, so $00FF8000 is red 0,
    // green 0x80, blue 0xFF. Decimal numbers use the same order: 255 is red and 16711680, which is
    // 0xFF0000, is blue. Names match in any letter case. A non-zero top byte, an empty text or a
    // name like clBtnFace gives no colour.
    struct Case {
        const char* text;
        std::optional<QRgb> colour;
    } cases[] = {
        {"clBlack", qRgb(0, 0, 0)},
        {"clRed", qRgb(255, 0, 0)},
        {"clNavy", qRgb(0, 0, 128)},
        {"clmoneygreen", qRgb(0xC0, 0xDC, 0xC0)},
        {"clMedGray", qRgb(0xA0, 0xA0, 0xA4)},
        {"$00FF8000", qRgb(0, 0x80, 0xFF)},
        {"$000000FF", qRgb(255, 0, 0)},
        {"255", qRgb(255, 0, 0)},
        {"16711680", qRgb(0, 0, 255)},
        {"clBtnFace", std::nullopt},
        {"", std::nullopt},
        {"$FF00000F", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromText(c.text), c.colour) << c.text;
    EXPECT_EQ(ColorToText(qRgb(255, 255, 255)), "clWhite");
    EXPECT_EQ(ColorToText(qRgb(0xA6, 0xCA, 0xF0)), "clSkyBlue");
    // A colour without a name is written in the hexadecimal form, and reading that text back gives
    // the same colour.
    EXPECT_EQ(ColorToText(qRgb(0x12, 0x34, 0x56)), "$00563412");
    EXPECT_EQ(ColorFromText(ColorToText(qRgb(0x12, 0x34, 0x56))), qRgb(0x12, 0x34, 0x56));
}

TEST(SaverSettings, MainProgramDirFromRegistryElseFirstExistingFolder) {
    TestSandbox box;
    platform::FileRegistryStore registry(box.Path("reg.ini"));
    const QString home = box.Home();
    // With nothing in the registry the first folder that exists wins, returned without its
    // trailing slash; if none exists there is no answer.
    EXPECT_EQ(FindMainProgramDir(registry, {box.Path("missing"), home + "/"}), home);
    EXPECT_EQ(FindMainProgramDir(registry, {box.Path("missing")}), std::nullopt);
    EXPECT_EQ(FindMainProgramDir(registry), home); // MORVANE_HOME comes first
    registry.WriteString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Morvane", "InstalledDir", "/opt/morvane/");
    // An InstalledDir value in the registry wins over an existing folder and also loses its
    // trailing slash.
    EXPECT_EQ(FindMainProgramDir(registry, {home}), "/opt/morvane");
}

TEST(SaverArgs, ModeFromTheCommandLine) {
    // A non-empty xscreensaverWindow turns a show into ShowInWindow with that id, but a configure
    // request stays a configure with no window.
    struct Case {
        QStringList args;
        const char* xscreensaverWindow;
        SaverMode mode;
        const char* window;
    } cases[] = {
        {{}, "", SaverMode::Configure, ""},
        {{"/c"}, "", SaverMode::Configure, ""},
        {{"/c:1234"}, "", SaverMode::Configure, ""},
        {{"-C"}, "", SaverMode::Configure, ""},
        {{"config"}, "", SaverMode::Configure, ""},
        {{"/p", "4711"}, "", SaverMode::Preview, "4711"},
        {{"-P", "0x2a"}, "", SaverMode::Preview, "0X2A"},
        {{"preview"}, "", SaverMode::Preview, ""},
        {{"/s"}, "", SaverMode::Show, ""},
        {{"-s"}, "", SaverMode::Show, ""},
        {{"anything"}, "", SaverMode::Show, ""},
        {{"-window-id", "0x400007"}, "", SaverMode::ShowInWindow, "0x400007"},
        {{"-root", "--window-id=77"}, "", SaverMode::ShowInWindow, "77"},
        {{"-root"}, "", SaverMode::ShowInWindow, ""},
        {{"-root"}, "0x123", SaverMode::ShowInWindow, "0x123"},
        {{}, "0x123", SaverMode::ShowInWindow, "0x123"},
        {{"/s"}, "99", SaverMode::ShowInWindow, "99"},
        {{"/c"}, "99", SaverMode::Configure, ""},
    };
    for (const Case& c : cases) {
        // The window text comes back as given, except in preview, where 0x2a becomes 0X2A; /c:1234
        // yields no window text.
        const SaverStart s = DecideSaverMode(c.args, c.xscreensaverWindow);
        EXPECT_EQ(s.mode, c.mode) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.window, c.window) << c.args.join(' ').toStdString();
    }
    // Ids are read as decimal, or as hexadecimal after 0X; zero, trailing letters and an empty
    // text give no id.
    EXPECT_EQ(ParseWindowId("4711"), 4711u);
    EXPECT_EQ(ParseWindowId("0X2A"), 42u);
    EXPECT_EQ(ParseWindowId("0"), std::nullopt);
    EXPECT_EQ(ParseWindowId("12ab"), std::nullopt);
    EXPECT_EQ(ParseWindowId(""), std::nullopt);
}
