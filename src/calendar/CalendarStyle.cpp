/*
 * Reads style.ini into a StyleFile, whose text is parsed once into an IniDocument. Its String and
 * Integer lookups become sheet fonts, colours, sizes and flags through the colour, style and
 * integer notations defined here. The PageKeys table lists the sixteen settings-page values with
 * their sections and defaults. DefaultStyleText, LoadStylePage and SaveStylePage all walk that
 * table, so the default file, the loaded page and what is saved share one order and one set of
 * defaults.
 */
#include "calendar/CalendarStyle.h"

#include "calendar/OverlayLook.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Translations.h"

#include <algorithm>
#include <limits>

namespace calendar {

namespace {

// View sides past this many pixels are taken as this: a hand-edited size cannot make the
// layout arithmetic overflow.
constexpr int kMaxViewSide = 100000;

// Suffixes joined to a font key: "Year" plus kSize gives the key "Year.Size".
const QString kName = QStringLiteral(".Name");
const QString kSize = QStringLiteral(".Size");
const QString kColor = QStringLiteral(".Color");
const QString kStyle = QStringLiteral(".Style");

// True only for a non-empty run of hexadecimal digits in either case, with no sign, prefix or
// blank.
bool IsHexText(QStringView text) {
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

int ClampSide(int side) {
    return std::clamp(side, -kMaxViewSide, kMaxViewSide);
}

} // namespace

QString StyleFilePath() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("style.ini"));
}

QString StyleReadPath() {
    return platform::ShippedFile(QStringLiteral("style.ini"));
}

StyleFile::StyleFile(const QString& path) {
    if (!platform::ReadTextFile(path, &text_))
        // The program folder's file, missing with no shipped style beside the programs, holds
        // the settings page's defaults, so that the calendar is drawn as the page shows it.
        text_ = path == StyleFilePath() ? DefaultStyleText() : QString();
    doc_ = platform::IniDocument(text_);
}

// A found value goes through UnquoteIniValue; def is returned as given.
QString StyleFile::String(const QString& section, const QString& key, const QString& def) const {
    const std::optional<QString> v = doc_.Value(section, key);
    return v ? platform::UnquoteIniValue(*v) : def;
}

int StyleFile::Integer(const QString& section, const QString& key, int def) const {
    const std::optional<QString> v = doc_.Value(section, key);
    return v ? platform::ParseIniInteger(platform::UnquoteIniValue(*v), def) : def;
}

const std::array<QStringView, SheetFontCount> StyleFontKeys = {u"Year", u"Month", u"Week", u"GL_l",
                                                               u"GL_s", u"NL_l",  u"NL_s"};
const std::array<QStringView, SheetColorCount> StyleColorKeys = {u"SX", u"JR",    u"JQ",
                                                                 u"DS", u"Month", u"WDS"};

// Example: "#08700B" leaves "08700B", whose pairs in reverse give "0B7008", so v is 0x0B7008: red
// 0x08, green 0x70, blue 0x0B. Short texts give shorter pieces, so "#7" reads as red 7, and an
// empty or one-character value gives nothing.
std::optional<QColor> ParseColorNotation(QStringView value) {
    // The pairs re-assembled blue, green, red, as a number with red in its lowest byte.
    const QStringView rest = value.mid(1);
    const QString bgr =
        rest.mid(4, 2).toString() + rest.mid(2, 2).toString() + rest.mid(0, 2).toString();
    if (!IsHexText(bgr)) return std::nullopt;
    const uint v = bgr.toUInt(nullptr, 16);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Each channel is padded to two hexadecimal digits before the text is upper-cased. Red 8, green
// 112 and blue 11 give "#08700B", which ParseColorNotation reads back to the same colour.
QString ColorNotation(const QColor& color) {
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QChar(u'0'))
        .arg(color.green(), 2, 16, QChar(u'0'))
        .arg(color.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

// Each call rewrites every attribute by substring match, so an empty value clears all four.
void ApplyStyleNotation(QStringView value, SheetFont& font) {
    const QString upper = value.toString().toUpper();
    font.Bold = upper.contains(u"BOLD");
    font.Italic = upper.contains(u"ITALIC");
    font.Underline = upper.contains(u"UNDERLINE");
    font.StrikeOut = upper.contains(u"STRIKEOUT");
}

// Examples: " -x10" is -16, "$FFFFFFFF" is -1, "-2147483648" is the int minimum and "2147483648"
// is refused; anything after the digits, trailing blanks included, makes the text fail.
std::optional<int> ParseUserInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int base = 10;
    // A "$", "x" or "X" right after the sign marks hexadecimal, as does "0x"; "0x" with nothing
    // after it leaves no digits and gives nothing.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    const QStringView digits = text.mid(i);
    if (digits.isEmpty()) return std::nullopt;
    if (base == 16) {
        // Hexadecimal values are 32-bit patterns: $FFFFFFFF is -1.
        if (!IsHexText(digits) || digits.size() > 16) return std::nullopt;
        bool ok = false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
        const auto bits = static_cast<qint32>(static_cast<quint32>(v));
        return negative ? static_cast<int>(-static_cast<qint64>(bits)) : bits;
    }
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - u'0');
        // One past the int maximum lets "-2147483648" through, and it stops the sum long before
        // qint64 could overflow.
        if (v > qint64(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

MainWindowSize ReadMainWindowSize(const StyleFile& style) {
    MainWindowSize size;
    // INT_MIN as the default marks a side as absent. Integer returns it for a missing, empty or
    // non-numeric value, and that side's optional then stays unset.
    constexpr int kMissing = std::numeric_limits<int>::min();
    const int w = style.Integer(StyleSection::Sizes, QStringLiteral("MainWindow.W"), kMissing);
    const int h = style.Integer(StyleSection::Sizes, QStringLiteral("MainWindow.H"), kMissing);
    if (w != kMissing) size.width = ClampSide(w);
    if (h != kMissing) size.height = ClampSide(h);
    return size;
}

// The view's current sides are the defaults, so a missing key keeps them. Each side is clamped
// before scaling and again after, which keeps both values within kMaxViewSide.
void ApplyViewSize(const StyleFile& style, CalendarSheet& view) {
    const int w =
        ClampSide(style.Integer(StyleSection::Sizes, QStringLiteral("Wnl.W"), view.Width));
    const int h =
        ClampSide(style.Integer(StyleSection::Sizes, QStringLiteral("Wnl.H"), view.Height));
    view.Width = ClampSide(ScaledPixels(w, view.Scale));
    view.Height = ClampSide(ScaledPixels(h, view.Scale));
}

// Each font is copied out, changed and stored back with SetFonts. A size of zero or below, absent
// included, keeps the font's size, and a colour that fails to parse keeps the old one through
// value_or. The style is read with an empty default, so a missing Style key clears all four
// attributes.
void ApplyStyle(const StyleFile& style, CalendarSheet& view) {
    for (int i = 0; i < SheetFontCount; ++i) {
        const QString key = StyleFontKeys[size_t(i)].toString();
        SheetFont font = view.Fonts(i);
        const QString name = style.String(StyleSection::Fonts, key + kName);
        if (!name.isEmpty()) font.Name = name;
        const int size = style.Integer(StyleSection::Fonts, key + kSize, 0);
        if (size > 0) font.Size = size;
        const QString color = style.String(StyleSection::Fonts, key + kColor);
        if (!color.isEmpty()) font.Color = ParseColorNotation(color).value_or(font.Color);
        ApplyStyleNotation(style.String(StyleSection::Fonts, key + kStyle), font);
        view.SetFonts(i, font);
    }
    for (int i = 0; i < SheetColorCount; ++i) {
        const QString value =
            style.String(StyleSection::Colors, StyleColorKeys[size_t(i)].toString());
        if (!value.isEmpty()) view.SetColors(i, ParseColorNotation(value).value_or(view.Colors(i)));
    }
}

bool ReadViewLunar(const StyleFile& style) {
    return style.Integer(StyleSection::Others, QStringLiteral("ViewNL"), 0) != 0;
}

bool ReadEnglishHeader(const StyleFile& style) {
    return style.Integer(StyleSection::Others, QStringLiteral("EnglishHeader"), 0) != 0;
}

// Chinese needs TranslationLanguage to name a language for these languages and EnglishHeader to be
// absent or 0.
bool UseChineseHeader(const StyleFile& style, const QStringList& uiLanguages) {
    return !platform::TranslationLanguage(uiLanguages).isEmpty() && !ReadEnglishHeader(style);
}

namespace {

// The page's values in the order they are written, with their sections, keys and defaults.
struct PageKey {
    QString StylePage::*value;
    // Bound to a StyleSection string itself: DefaultStyleText groups keys by comparing this
    // reference's address, so a copy of the string would match no section.
    const QString& section;
    const char* key;
    const char* def;
};

// Built once on first use. Its order sets the line order within each section of DefaultStyleText
// and the order of SaveStylePage's writes.
const std::array<PageKey, 16>& PageKeys() {
    static const std::array<PageKey, 16> keys = {{
        {&StylePage::yearName, StyleSection::Fonts, "Year.Name", "Impact"},
        {&StylePage::yearSize, StyleSection::Fonts, "Year.Size", "26"},
        {&StylePage::yearColor, StyleSection::Fonts, "Year.Color", "#08700B"},
        {&StylePage::yearStyle, StyleSection::Fonts, "Year.Style", "Bold"},
        {&StylePage::weekName, StyleSection::Fonts, "Week.Name", "Impact"},
        {&StylePage::weekSize, StyleSection::Fonts, "Week.Size", "11"},
        {&StylePage::weekColor, StyleSection::Fonts, "Week.Color", "#B7F6B9"},
        {&StylePage::weekStyle, StyleSection::Fonts, "Week.Style", ""},
        {&StylePage::dayName, StyleSection::Fonts, "GL_l.Name", "Impact"},
        {&StylePage::daySize, StyleSection::Fonts, "GL_l.Size", "20"},
        {&StylePage::dayColor, StyleSection::Fonts, "GL_l.Color", "#035405"},
        {&StylePage::dayStyle, StyleSection::Fonts, "GL_l.Style", ""},
        {&StylePage::weekendColor, StyleSection::Colors, "SX", "#889900"},
        {&StylePage::weekBarColor, StyleSection::Colors, "WDS", "#077509"},
        {&StylePage::width, StyleSection::Sizes, "Wnl.W", "350"},
        {&StylePage::height, StyleSection::Sizes, "Wnl.H", "340"},
    }};
    return keys;
}

} // namespace

// Writes FONTS, COLORS, then SIZES, each header followed by its keys in table order with CRLF line
// ends, so the text starts "[FONTS]" then "Year.Name=Impact". OTHERS is not written, so
// EnglishHeader reads as off.
QString DefaultStyleText() {
    QString text;
    for (const QString* section :
         {&StyleSection::Fonts, &StyleSection::Colors, &StyleSection::Sizes}) {
        text += u'[' + *section + QStringLiteral("]\r\n");
        for (const PageKey& k : PageKeys())
            if (&k.section == section)
                text += QString::fromLatin1(k.key) + u'=' + QString::fromLatin1(k.def) +
                        QStringLiteral("\r\n");
    }
    return text;
}

// A key falls back to its table default only when absent; a key present with an empty value, such
// as "Week.Style=", loads as empty.
StylePage LoadStylePage(const StyleFile& style) {
    StylePage page;
    for (const PageKey& k : PageKeys())
        page.*k.value =
            style.String(k.section, QString::fromLatin1(k.key), QString::fromLatin1(k.def));
    page.englishHeader = ReadEnglishHeader(style);
    return page;
}

// EnglishHeader is written when checked, or as 0 when the file already has it. Unchecking
// therefore clears an existing key, and a file without the key gains none.
void SaveStylePage(const StylePage& page, platform::IniFile& style) {
    for (const PageKey& k : PageKeys())
        style.WriteString(k.section, QString::fromLatin1(k.key), page.*k.value);
    const QString englishHeader = QStringLiteral("EnglishHeader");
    if (page.englishHeader || style.ValueExists(StyleSection::Others, englishHeader))
        style.WriteInteger(StyleSection::Others, englishHeader, page.englishHeader ? 1 : 0);
}

} // namespace calendar
