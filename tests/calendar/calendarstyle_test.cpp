/*
 * Checks how a style file's text becomes calendar settings. It covers the parsers for colour,
 * font-style and integer notation, and the defaults that hold when the file or a key is missing or
 * unusable. It also covers the style page's load and save round trip, and where the overlay lands
 * on a picture. Each test that touches files makes its own TestSandbox and writes its style files
 * there. The drawing tests scan the resulting pixels against a white background.
 */
#include "calendar/CalendarOverlay.h"
#include "calendar/CalendarStyle.h"
#include "platform/IniFile.h"
#include "sandbox.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// A complete style page in the file's CRLF INI layout, with fonts for Year, Week and GL_l, two
// colours and a 350 by 340 view. Its values are the ones PageValuesLoadWithDefaults expects
// LoadStylePage to report when its own file lacks these keys.
const QByteArray kPageStyle =
    "[FONTS]\r\nYear.Name=Impact\r\nYear.Size=26\r\nYear.Color=#08700B\r\n"
    "Year.Style=Bold\r\nWeek.Name=Impact\r\nWeek.Size=11\r\n"
    "Week.Color=#B7F6B9\r\nWeek.Style=\r\nGL_l.Name=Impact\r\n"
    "GL_l.Size=20\r\nGL_l.Color=#035405\r\nGL_l.Style=\r\n"
    "[COLORS]\r\nSX=#889900\r\nWDS=#077509\r\n"
    "[SIZES]\r\nWnl.W=350\r\nWnl.H=340\r\n";

// BGR888 is 24-bit with no alpha, so Drawn can treat every pixel not equal to opaque white as
// drawn.
QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every pixel that differs from white.
QRect Drawn(const QImage& image) {
    // r starts null; uniting a null QRect with a 1 by 1 rectangle gives that rectangle, so an
    // all-white image yields a null QRect.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// The parser skips the first character whatever it is and reads hex digits in pairs up to six.
// Missing pairs give 0 and anything past six digits is ignored. A non-hex digit, a space or no
// digits at all rejects the input. ColorNotation writes upper case after a #.
TEST(CalendarStyle, ColorNotation) {
    const struct {
        const char* text;
        std::optional<QColor> color;
    } cases[] = {
        {"#08700B", QColor(0x08, 0x70, 0x0B)},
        {"#FFFFFF", QColor(255, 255, 255)},
        {"x08700b", QColor(0x08, 0x70, 0x0B)}, // the first character is skipped, any case
        {"#0870", QColor(0x08, 0x70, 0)},      // short: the characters present
        {"#08700B99", QColor(0x08, 0x70, 0x0B)},
        {"#GGGGGG", std::nullopt},
        {"#", std::nullopt},
        {"#08 70B", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColorNotation(QString::fromLatin1(c.text)), c.color) << c.text;
    EXPECT_EQ(ColorNotation(QColor(0x08, 0x70, 0x0B)), "#08700B");
    EXPECT_EQ(ColorNotation(QColor(0xab, 0xcd, 0xef)), "#ABCDEF");
}

TEST(CalendarStyle, StyleNotation) {
    const struct {
        const char* text;
        bool bold, italic, underline, strikeout;
    } cases[] = {{"Bold", true, false, false, false},
                 {"", false, false, false, false},
                 {"bold Italic", true, true, false, false},
                 {"bolder", true, false, false, false},
                 {"UnderLine,strikeOUT", false, false, true, true},
                 {"regular", false, false, false, false}};
    for (const auto& c : cases) {
        SheetFont f;
        // Every flag starts set, so each case also proves that ApplyStyleNotation clears the flags
        // whose word is absent. Words match regardless of case, split by spaces or commas, and
        // "bolder" still sets Bold.
        f.Bold = f.Italic = f.Underline = f.StrikeOut = true;
        ApplyStyleNotation(QString::fromLatin1(c.text), f);
        EXPECT_EQ(f.Bold, c.bold) << c.text;
        EXPECT_EQ(f.Italic, c.italic) << c.text;
        EXPECT_EQ(f.Underline, c.underline) << c.text;
        EXPECT_EQ(f.StrikeOut, c.strikeout) << c.text;
    }
}

// Accepted input is optional leading spaces, then a sign, then decimal digits or hex after $, 0x
// or X. Trailing spaces, fractions and stray letters reject. Hex is read as 32 bits and wraps, so
// $FFFFFFFF gives -1 while $100000000 rejects. Decimal outside int range rejects.
TEST(CalendarStyle, UserIntegers) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"350", 350},
                 {"  42", 42},
                 {"-3", -3},
                 {"+7", 7},
                 {"0", 0},
                 {"$1A", 26},
                 {"0x10", 16},
                 {"X10", 16},
                 {"-$10", -16},
                 {"$FFFFFFFF", -1},
                 {"2147483647", INT_MAX},
                 {"-2147483648", INT_MIN},
                 {"2147483648", {}},
                 {"", {}},
                 {" ", {}},
                 {"12a", {}},
                 {"3 ", {}},
                 {"$", {}},
                 {"1.5", {}},
                 {"$100000000", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseUserInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(CalendarStyle, MissingFileMakesEveryFontRegular) {
    TestSandbox box;
    QImage image = White(10, 10);
    CalendarSheet view(&image, QDate(2024, 2, 14));
    // Nothing is written under this path, so every lookup falls back. The view keeps 200 by 160,
    // font 0 keeps size 32, colour 0 stays red, and the lunar and main-window options read as off.
    const StyleFile style(box.Path("none/style.ini"));
    ApplyViewSize(style, view);
    ApplyStyle(style, view);
    EXPECT_EQ(view.Width, 200);
    EXPECT_EQ(view.Height, 160);
    for (int i = 0; i < SheetFontCount; ++i)
        EXPECT_FALSE(view.Fonts(i).Bold) << i;
    EXPECT_EQ(view.Fonts(0).Size, 32);
    EXPECT_EQ(view.Colors(0), QColor(255, 0, 0));
    EXPECT_FALSE(ReadViewLunar(style));
    EXPECT_FALSE(ReadMainWindowSize(style).width);
}

// A key changes a setting only when its value converts and is in range; otherwise the default
// stays. The section is written [fonts] in lower case yet still applies, so section names match
// without regard to case.
TEST(CalendarStyle, KeysApplyWhenUsable) {
    TestSandbox box;
    const QString path = box.WriteFile(
        "style.ini", "[SIZES]\r\nWnl.W=abc\r\nWnl.H=300\r\nMainWindow.W=600\r\nMainWindow.H=\r\n"
                     "[fonts]\r\nWeek.Color=#FFFFFF\r\nWeek.Size=-3\r\nWeek.Name=\r\n"
                     "GL_l.Color=#GGGGGG\r\nGL_l.Style=BOLD italic\r\nGL_l.Size=abc\r\n"
                     "NL_s.Name=Serif\r\nNL_s.Size=9\r\n"
                     "[COLORS]\r\nSX=#0000FF\r\nWDS=\r\nJQ=zz\r\n[OTHERS]\r\nViewNL=1\r\n");
    QImage image = White(10, 10);
    CalendarSheet view(&image, QDate(2024, 2, 14));
    const StyleFile style(path);
    ApplyViewSize(style, view);
    ApplyStyle(style, view);
    EXPECT_EQ(view.Width, 200); // not a number: unchanged
    EXPECT_EQ(view.Height, 300);
    // The indices checked match the keys written above: Week is font 2, GL_l is font 3, NL_s is
    // font 6 and SX is colour 0.
    EXPECT_EQ(view.Fonts(2).Color, QColor(Qt::white));
    EXPECT_EQ(view.Fonts(2).Size, 12);                 // not above 0: unchanged
    EXPECT_EQ(view.Fonts(2).Name, "Impact");           // empty: unchanged
    EXPECT_EQ(view.Fonts(3).Color, QColor(Qt::black)); // does not convert: unchanged
    EXPECT_TRUE(view.Fonts(3).Bold);
    EXPECT_TRUE(view.Fonts(3).Italic);
    // GL_l.Size=abc leaves the default 28 even though the style on the same font did apply.
    EXPECT_EQ(view.Fonts(3).Size, 28);
    EXPECT_EQ(view.Fonts(6).Name, "Serif");
    EXPECT_EQ(view.Fonts(6).Size, 9);
    EXPECT_EQ(view.Colors(0), QColor(0, 0, 255));
    // The empty and unconvertible colour values leave colours 5 and 2 at their grey and yellow
    // defaults.
    EXPECT_EQ(view.Colors(5), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(view.Colors(2), QColor(0xFF, 0xFF, 0));
    EXPECT_TRUE(ReadViewLunar(style));
    const MainWindowSize main = ReadMainWindowSize(style);
    EXPECT_EQ(main.width, 600);
    // MainWindow.H is empty, so only the width is read and the height stays zero.
    EXPECT_FALSE(main.height);
}

// The header is Chinese only when the first preferred language is a zh tag, whatever its script or
// region, and the file does not set EnglishHeader. A zh entry after en-US does not count, and an
// empty list means English.
TEST(CalendarStyle, ChineseHeaderInAChineseSessionUnlessTheStyleKeepsEnglish) {
    TestSandbox box;
    const StyleFile plain(box.WriteFile("plain.ini", "[OTHERS]\r\nViewNL=1\r\n"));
    const StyleFile english(box.WriteFile("english.ini", "[OTHERS]\r\nEnglishHeader=1\r\n"));
    const struct {
        QStringList languages;
        bool plain, english;
    } cases[] = {
        {{"zh-Hans-CN", "zh-CN", "zh"}, true, false},
        {{"zh-Hant-TW"}, true, false},
        {{"en-US", "zh-CN"}, false, false},
        {{"de-DE"}, false, false},
        {{}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UseChineseHeader(plain, c.languages), c.plain)
            << c.languages.join(',').toStdString();
        EXPECT_EQ(UseChineseHeader(english, c.languages), c.english)
            << c.languages.join(',').toStdString();
    }
}

// The English header option is written only once it has been set, so that saving the page
// leaves a style file that never had it as it was.
TEST(CalendarStyle, EnglishHeaderIsStoredOnceChosen) {
    TestSandbox box;
    const QString path = box.WriteFile("style.ini", "[OTHERS]\r\nViewNL=1\r\n");
    StylePage page = LoadStylePage(StyleFile(path));
    EXPECT_FALSE(page.englishHeader);
    platform::IniFile ini(path);
    SaveStylePage(page, ini);
    // While englishHeader is still false, saving leaves the key absent.
    EXPECT_FALSE(ini.ValueExists("OTHERS", "EnglishHeader"));
    page.englishHeader = true;
    SaveStylePage(page, ini);
    EXPECT_TRUE(LoadStylePage(StyleFile(path)).englishHeader);
    page.englishHeader = false;
    SaveStylePage(page, ini);
    // Once the key has been written, clearing the option writes "0" instead of removing it.
    EXPECT_EQ(ini.ReadString("OTHERS", "EnglishHeader", "?"), "0");
    EXPECT_FALSE(LoadStylePage(StyleFile(path)).englishHeader);
}

// Keys absent from the file load as the defaults. A key that is present but empty loads as empty,
// so GL_l.Size gives daySize "". Saving writes only the page's own keys, so NL_s.Size and ViewNL
// survive. A reload compares equal to the saved page, including the out-of-range "-3" and the
// emptied style.
TEST(CalendarStyle, PageValuesLoadWithDefaultsAndSaveKeepingOtherKeys) {
    TestSandbox box;
    const QString path =
        box.WriteFile("style.ini", "[FONTS]\r\nYear.Style=BOLD\r\nNL_s.Size=9\r\nGL_l.Size=\r\n"
                                   "[OTHERS]\r\nViewNL=1\r\n");
    StylePage page = LoadStylePage(StyleFile(path));
    EXPECT_EQ(page.yearStyle, "BOLD");
    EXPECT_EQ(page.daySize, ""); // present but empty
    EXPECT_EQ(page.yearName, "Impact");
    EXPECT_EQ(page.yearSize, "26");
    EXPECT_EQ(page.yearColor, "#08700B");
    EXPECT_EQ(page.weekSize, "11");
    EXPECT_EQ(page.weekColor, "#B7F6B9");
    EXPECT_EQ(page.weekStyle, "");
    EXPECT_EQ(page.dayColor, "#035405");
    EXPECT_EQ(page.weekendColor, "#889900");
    EXPECT_EQ(page.weekBarColor, "#077509");
    EXPECT_EQ(page.width, "350");
    EXPECT_EQ(page.height, "340");

    page.daySize = "-3";
    page.yearStyle = "";
    platform::IniFile ini(path);
    SaveStylePage(page, ini);
    EXPECT_EQ(LoadStylePage(StyleFile(path)), page);
    EXPECT_EQ(ini.ReadString("FONTS", "NL_s.Size", "?"), "9");
    EXPECT_EQ(ini.ReadString("OTHERS", "ViewNL", "?"), "1");
    EXPECT_EQ(ini.ReadString("SIZES", "Wnl.W", "?"), "350");
    EXPECT_EQ(ini.ReadString("COLORS", "WDS", "?"), "#077509");
}

// On 1920 by 1080 the cases lay out rows of three. Location 0 sits 145 from the left and 10 from
// the top, and 4 is centred at (1920-350)/2 = 785 and (1080-340)/2 = 370. Location 7 is bottom
// centre, and 8 is bottom right at 1920-350-145 = 1425 and 1080-340-10 = 730. A view larger than
// the picture goes to (0, 0).
TEST(CalendarOverlay, Positions) {
    const struct {
        QSize picture, view;
        int location;
        QPoint corner;
    } cases[] = {
        {{1024, 768}, {350, 340}, 2, {674, 0}}, // pulled back onto the picture; top clamped
        {{1920, 1080}, {350, 340}, 0, {145, 10}},
        {{1920, 1080}, {350, 340}, 4, {785, 370}},
        {{1920, 1080}, {350, 340}, 8, {1425, 730}},
        {{1920, 1080}, {350, 340}, 7, {785, 730}},
        {{200, 150}, {350, 340}, 8, {0, 0}}, // larger than the picture: from the corner
        {{1920, 1080}, {350, 340}, 2000000000, {1425, 1080 - 340}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarPosition(c.picture, c.view, c.location), c.corner) << c.location;
}

// kPageStyle sets no main window size, so the returned size is zero. Every changed pixel must lie
// in the 350 by 340 view at location 2, top right at (1425, 10), and the drawing must span most of
// it.
TEST(CalendarOverlay, DrawsInsideTheViewAtItsPositionAndSwallowsErrors) {
    TestSandbox box;
    const QString path = box.WriteFile("style.ini", kPageStyle);
    QImage image = White(1920, 1080);
    const MainWindowSize main = DrawCalendarOverlay(image, 2, path, QDate(2024, 2, 14));
    EXPECT_FALSE(main.width || main.height);
    const QRect drawn = Drawn(image);
    EXPECT_TRUE(QRect(1425, 10, 350, 340).contains(drawn)) << drawn.x() << "," << drawn.y();
    EXPECT_GT(drawn.width(), 300);
    EXPECT_GT(drawn.height(), 250);

    // The lunar sheet has no title: nothing above the weekday bar.
    box.WriteFile("style.ini", kPageStyle + "[OTHERS]\r\nViewNL=1\r\n");
    QImage lunar = White(1920, 1080);
    DrawCalendarOverlay(lunar, 0, path, QDate(2024, 2, 14));
    // At location 0 the view's top is 10, and with ViewNL the first drawn row is 64 below it.
    EXPECT_EQ(Drawn(lunar).top(), 10 + 64);

    // Absurd sizes draw what they can and return.
    box.WriteFile("style.ini", "[SIZES]\r\nWnl.W=999999999\r\nWnl.H=-5\r\n"
                               "[FONTS]\r\nYear.Size=2000000000\r\n");
    QImage odd = White(64, 48);
    DrawCalendarOverlay(odd, 4, path, QDate(2024, 2, 14));
    QImage empty;
    DrawCalendarOverlay(empty, 4, path, QDate(2024, 2, 14));
}
