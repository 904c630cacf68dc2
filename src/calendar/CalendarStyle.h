#pragma once
// "style.ini": the look of the desktop calendar. Four sections: "SIZES" (main window and view
// sizes), "FONTS" (Name, Size, Color and Style of each of the view's seven fonts), "COLORS"
// (the view's six colours) and "OTHERS" ("ViewNL": show the lunar month).
#include "calendar/CalendarSheet.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "platform/IniDocument.h"

#include <array>
#include <optional>

namespace platform {
class IniFile;
}

namespace calendar {

// style.ini in the program folder, where the settings page writes it.
QString StyleFilePath();
// The style file to read: the one in the program folder, or else the default style shipped
// with the programs (the settings page's default values).
QString StyleReadPath();
// The settings page's default values as a style file's text: what the program folder's
// style.ini holds when neither it nor a shipped style is there.
QString DefaultStyleText();

namespace StyleSection {
inline const QString Sizes = QStringLiteral("SIZES");
inline const QString Fonts = QStringLiteral("FONTS");
inline const QString Colors = QStringLiteral("COLORS");
inline const QString Others = QStringLiteral("OTHERS");
} // namespace StyleSection

// One reading of the style file, with the private-profile rules for values (a missing file
// reads as empty, but for the program folder's: DefaultStyleText). The file is read afresh for
// every drawing, so edits apply at the next one.
class StyleFile {
public:
    explicit StyleFile(const QString& path);
    // The file's text as read (empty for a missing file).
    const QString& Text() const { return text_; }
    // The value, or def when the key is absent (an empty value is returned as it is).
    QString String(const QString& section, const QString& key, const QString& def = {}) const;
    // The value as a settings integer, or def when absent, empty or not a number.
    int Integer(const QString& section, const QString& key, int def) const;

private:
    QString text_;
    platform::IniDocument doc_;
};

// The key names of the view's fonts and colours, in index order.
extern const std::array<QStringView, SheetFontCount> StyleFontKeys;   // "Year", "Month", ...
extern const std::array<QStringView, SheetColorCount> StyleColorKeys; // "SX", "JR", ...

// Colour notation "#RRGGBB". Reading skips the first character and takes the pairs red, green,
// blue (as many characters as there are); nothing when they are not a hexadecimal number.
std::optional<QColor> ParseColorNotation(QStringView value);
// "#" and six upper-case hexadecimal digits.
QString ColorNotation(const QColor& color);

// Style notation: the words BOLD, ITALIC, UNDERLINE and STRIKEOUT found anywhere in the text, in
// any case, set those attributes; the others are cleared.
void ApplyStyleNotation(QStringView value, SheetFont& font);

// An integer typed by the user: leading blanks, a sign, then decimal digits, or hexadecimal ones
// after "$", "x" or "0x"; the whole text, in 32-bit range. Nothing for an empty or other text.
std::optional<int> ParseUserInteger(QStringView text);

// What the style asks of the main window: each side only when its key holds a number.
struct MainWindowSize {
    std::optional<int> width;
    std::optional<int> height;
};
MainWindowSize ReadMainWindowSize(const StyleFile& style);

// Applies the fonts in index order and colours in index order: a missing or
// empty value keeps the attribute, except the font style, which is always applied.
void ApplyStyle(const StyleFile& style, CalendarSheet& view);
// Only the view's size from "SIZES", at the view's scale (its sides are taken as 96-dpi pixels).
void ApplyViewSize(const StyleFile& style, CalendarSheet& view);
// "ViewNL" of "OTHERS": true shows the lunar month.
bool ReadViewLunar(const StyleFile& style);
// "EnglishHeader" of "OTHERS": true keeps the English title and weekday names in a Chinese
// session.
bool ReadEnglishHeader(const StyleFile& style);
// Whether the sheet's header is drawn in Chinese: in a session whose languages (as
// QLocale::uiLanguages gives them) are translated into Chinese, unless the style keeps English.
bool UseChineseHeader(const StyleFile& style, const QStringList& uiLanguages);

// The values the calendar settings page edits, as texts stored in style.ini.
struct StylePage {
    QString yearName, yearSize, yearColor, yearStyle;
    QString weekName, weekSize, weekColor, weekStyle;
    QString dayName, daySize, dayColor, dayStyle;
    QString weekendColor, weekBarColor;
    QString width, height;
    bool englishHeader = false; // "EnglishHeader" of "OTHERS"

    friend bool operator==(const StylePage&, const StylePage&) = default;
};
// The page's values, each key missing from the file taking the page's default.
StylePage LoadStylePage(const StyleFile& style);
// Writes the sixteen keys in the page's order, and "EnglishHeader" when it is set or already
// in the file; other keys stay. Throws IniWriteError.
void SaveStylePage(const StylePage& page, platform::IniFile& style);

} // namespace calendar
