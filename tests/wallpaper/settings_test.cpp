/*
 * Tests settings.ini through IniFile: the readers fill each missing or unreadable key with its
 * default, and the options writer keeps other sections and writes its keys in a fixed order. It
 * also covers locale-aware float text, half-even rounding and the summary lines built from the
 * settings and the picture count. The float and rounding tests need no files. The others write
 * settings.ini under a TestSandbox home.
 */
#include "Settings.h"
#include "sandbox.h"

#include <gtest/gtest.h>

using platform::IniFile;

TEST(Settings, EveryReaderGivesEachMissingKeyItsOneDefault) {
    TestSandbox box;
    IniFile ini(box.WriteFile("home/settings.ini", ""));
    Settings all, options;
    // Values set to 99 first show which keys each reader overwrites and which it leaves alone.
    all.NoticeChecked = all.CalendarLocation = all.OptionStartWin = 99;
    options.CalendarLocation = options.OptionStartMin = 99;
    ReadSettings(all, ini);
    ReadSettings(options, ini, SettingsKeys::Options);
    // A full read of an empty file gives exactly a default-constructed Settings, so the reader's
    // defaults and the member initialisers agree.
    EXPECT_EQ(all, Settings{});
    EXPECT_EQ(all.CalendarLocation, 1);
    EXPECT_EQ(all.NoticeChecked, 0);
    EXPECT_EQ(all.NoticeLocation, 4);
    EXPECT_EQ(all.OptionStartWin, 0); // a fresh install has no autostart entry
    EXPECT_EQ(all.OptionRotateHours, 30);
    // The options window reads its own keys only.
    EXPECT_EQ(options.OptionStartMin, 1);
    // The options reader does not touch CalendarLocation, so the 99 set earlier is kept.
    EXPECT_EQ(options.CalendarLocation, 99);
    EXPECT_EQ(SettingsFilePath(), box.Home() + "/settings.ini");
}

TEST(Settings, ReadsSectionsAsSpelledAndJunkGivesDefaults) {
    TestSandbox box;
    // Lines end with a bare \r, and the section name is spelled both "Calendar" and "Calender", so
    // the test shows which key each reader takes from which section.
    IniFile ini(box.WriteFile("home/settings.ini",
                              "[Calendar Settings]\rCalendarChecked=0\rCalendarSty=5\r"
                              "[Calender Settings]\rCalendarLocation=abc\r"
                              "[Notice Settings]\rNoticeChecked=0x1\r"
                              "[General Options]\rOptionRotateHours=x\rCurrentImageIndex=-4\r"
                              "OptionRotateType=\r"));
    Settings s;
    ReadSettings(s, ini);
    EXPECT_EQ(s.CalendarChecked, 1); // only "Calender Settings" holds the switch
    EXPECT_EQ(s.CalendarSty, 5);
    // "abc" in "Calender Settings" is unreadable and falls back to the default 1.
    EXPECT_EQ(s.CalendarLocation, 1);
    // "0x1" reads as 1, although the default for NoticeChecked is 0.
    EXPECT_EQ(s.NoticeChecked, 1);
    EXPECT_EQ(s.OptionRotateHours, 30);
    // A negative image index is kept as it is: reading does not range-check it.
    EXPECT_EQ(s.CurrentImageIndex, -4);
    // An empty value gets the default 2, the same as an unreadable one.
    EXPECT_EQ(s.OptionRotateType, 2);
}

TEST(Settings, OptionWritersKeepOrderFormatAndOtherKeys) {
    TestSandbox box;
    const QString path =
        box.WriteFile("home/settings.ini", "[ScreenSaver]\r\nrgStyleControl=7\r\n");
    IniFile ini(path);
    Settings s;
    s.OptionRotateHours = 0.5;
    s.OptionRotateType = 3;
    s.OptionEachMonitor = 1;
    WriteOptionSettings(s, ini);
    // The [ScreenSaver] section is kept in front. [General Options] is added with its seven keys
    // in this order, with CRLF endings, and 0.5 is written as "0.5".
    EXPECT_EQ(TestSandbox::ReadFile(path),
              "[ScreenSaver]\r\nrgStyleControl=7\r\n[General Options]\r\nOptionStartWin=0\r\n"
              "OptionStartMin=1\r\nOptionShowIcon=0\r\nOptionRotateType=3\r\n"
              "OptionRotateHours=0.5\r\nOptionStartQuit=0\r\nOptionEachMonitor=1\r\n");
    Settings back;
    ReadSettings(back, ini, SettingsKeys::Options);
    EXPECT_EQ(back.OptionRotateHours, 0.5);
    EXPECT_EQ(back.OptionEachMonitor, 1);
    ReadScreenSaverSummary(back, ini);
    EXPECT_EQ(back.rgStyleControl, 7);
    // tbDisplayInterval has no key in the file, so it reads as its default of 8000.
    EXPECT_EQ(back.tbDisplayInterval, 8000);
}

TEST(Settings, FloatFormatFollowsLocale) {
    const QLocale c(QLocale::C), de(QLocale::German);
    EXPECT_EQ(FormatFloat(30, c), "30");
    EXPECT_EQ(FormatFloat(1.25, c), "1.25");
    // 0.1 + 0.2 is slightly more than 0.3 as a double, but it is written as "0.3". 12345678 is
    // written in full, without an exponent.
    EXPECT_EQ(FormatFloat(0.1 + 0.2, c), "0.3");
    EXPECT_EQ(FormatFloat(12345678, c), "12345678");
    EXPECT_EQ(FormatFloat(0.5, de), "0,5");
    double v = 0;
    EXPECT_TRUE(ParseFloat("1,5", &v, de));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(ParseFloat("abc", &v, c));
    // "inf" is refused, so only finite numbers parse.
    EXPECT_FALSE(ParseFloat("inf", &v, c));
}

TEST(Settings, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // Values beyond the int range clamp to INT_MAX, and NaN gives 0.
    EXPECT_EQ(RoundHalfEven(1e300), INT_MAX);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Settings, SummaryLines) {
    Settings s;
    // The second argument is the picture count, and 0, 1 and 12 each choose a different wording
    // for the first line.
    Summary sum = BuildSummary(s, 0, QLocale::c());
    EXPECT_EQ(sum.lines[0], "No picture is selected");
    EXPECT_EQ(sum.lines[1], "Rotates at every startup");
    EXPECT_EQ(sum.lines[2], "Displays calendar");
    EXPECT_EQ(sum.lines[3], "Doesn't display daily notice");
    // The default interval of 8000 ms shows as 8 seconds.
    EXPECT_EQ(sum.lines[4], "Rotates after 8 seconds");
    EXPECT_EQ(sum.lines[5], "Random uses transition effects");
    EXPECT_EQ(sum.lines[6], "Doesn't exit after startup");
    EXPECT_FALSE(sum.quitLineVisible);

    s.OptionRotateType = 3;
    s.OptionRotateHours = 0.5;
    s.tbDisplayInterval = 2500;
    s.rgStyleControl = 0;
    s.CalendarChecked = 2;
    s.NoticeChecked = 1;
    s.OptionStartQuit = 1;
    sum = BuildSummary(s, 1, QLocale(QLocale::German));
    EXPECT_EQ(sum.lines[0], "Only one picture is selected");
    // The German locale writes 0.5 as "0,5" in the line about minutes.
    EXPECT_EQ(sum.lines[1], "Rotates at every 0,5 minutes");
    EXPECT_EQ(sum.lines[2], "Doesn't display calendar");
    EXPECT_EQ(sum.lines[3], "Displays daily notice");
    // 2500 ms is 2.5 seconds, and half-even rounding gives 2.
    EXPECT_EQ(sum.lines[4], "Rotates after 2 seconds");
    // rgStyleControl 0 picks "in turn", 5 picks "specified", and the default picks "Random".
    EXPECT_EQ(sum.lines[5], "Uses transition effects in turn");
    EXPECT_EQ(sum.lines[6], "Exits after startup");
    // The quit line is shown only when OptionStartQuit is set.
    EXPECT_TRUE(sum.quitLineVisible);

    s.OptionRotateType = 1;
    s.OptionRotateHours = 30;
    s.tbDisplayInterval = 3500;
    s.rgStyleControl = 5;
    sum = BuildSummary(s, 12, QLocale::c());
    EXPECT_EQ(sum.lines[0], "Totally 12 pictures are selected");
    EXPECT_EQ(sum.lines[1], "Rotates at every 30 minutes");
    // 3500 ms is 3.5 seconds, and half-even rounding gives 4.
    EXPECT_EQ(sum.lines[4], "Rotates after 4 seconds");
    EXPECT_EQ(sum.lines[5], "Uses specified transition effect");
}
