#pragma once
// The calendar view: one month of the month model painted as a calendar sheet (a title line, a
// bar with the weekday names and a grid of seven columns by up to six rows, one cell per day)
// inside the view's rectangle on a target picture. It has no window of its own; all text is
// anti-aliased and measured with the metrics of the font that draws it.
#include "calendar/CalendarMonth.h"
#include "calendar/TextInks.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <stdexcept>

class QPainter;

namespace calendar {

enum class TwnlViewStyle { wsEn, wsCn };

// A font as the style file describes it. Size is in points; 0 or less means the view's default
// height for that font.
struct SheetFont {
    QString Name = QStringLiteral("Impact");
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;

    friend bool operator==(const SheetFont&, const SheetFont&) = default;
};

// The font indices: 0 title, 1 subtitle, 2 weekday names, 3 day numbers (its colour also
// outlines today), 4 and 5 kept for the other cell style, 6 the lunar text under each number.
inline constexpr int SheetFontCount = 7;
// The colour indices: 0 weekend numbers, 1 festivals and solar terms under the numbers, 2 ... 4
// kept for the other cell style, 5 weekday bar.
inline constexpr int SheetColorCount = 6;

// The English names the sheet uses.
extern const std::array<QStringView, 7> SheetWeekdayNames; // "Sun." first
extern const std::array<QStringView, 12> SheetMonthNames;  // "January" first
// The weekday names of the Chinese header, Sunday first.
extern const std::array<QStringView, 7> SheetChineseWeekdayNames;

class CalendarSheet {
public:
    // target is the picture painted on; it must outlive the view. today is the day the sheet
    // marks as today; the month model is built at once for its Gregorian month.
    explicit CalendarSheet(QImage* target, const QDate& today = QDate::currentDate());

    int Left = 0;
    int Top = 0;
    int Width = 200;
    int Height = 160;
    // Painting does nothing until the view is configured and this is set.
    bool Ready = false;
    // Device pixels per 96-dpi pixel: font sizes and the sheet's own measures (halos, outlines,
    // margins) are multiplied by it; the view's size is the caller's (ApplyViewSize scales it).
    double Scale = 1.0;
    // When set, every text painted is recorded there too.
    TextInks* Inks = nullptr;
    // The title and weekday bar in Chinese ("2026年12月", 日 一 ... 六) instead of English.
    bool ChineseHeader = false;

    // Throw std::out_of_range("Fonts Index:7 is out of the valid range of 0..6") and the like
    // for an index outside the table; nothing changes then.
    const SheetFont& Fonts(int index) const;
    void SetFonts(int index, const SheetFont& font);
    QColor Colors(int index) const;
    void SetColors(int index, const QColor& color);

    TwnlViewStyle ViewStyle() const { return viewStyle_; }
    // Repaints when the style changes.
    void SetViewStyle(TwnlViewStyle style);

    // Builds the Gregorian (or lunar) month containing date and paints it.
    void ShowMonth(bool gregorianMonth, const QDate& date);
    const CalendarDay& Day(int index) const { return month_.Day(index); }
    const CalendarMonth& Month() const { return month_; }

    struct Layout {
        int titleTop = 0;
        int weekBarTop = 0;
        int gridTop = 0;
        int cellWidth = 0;
        int cellHeight = 0;
    };
    // The layout of the current rectangle (integer division throughout).
    Layout ComputeLayout() const;
    // The cell of day index: x relative to Left, y on the target. Sunday is column 0.
    QRect CellRect(int index) const;

    // Paints the month onto the target when Ready.
    void DrawCalendar();
    // The title line: "December, 2026" ("2026年12月" with ChineseHeader) for a Gregorian month
    // (today's), none for a lunar one.
    QString Title() const;

    // The text shown under a day's number: a solar term or holiday, replaced by the month name
    // on the first day of a lunar month (Gregorian sheet) or of a Gregorian month (lunar sheet),
    // else the lunar day name.
    struct Secondary {
        QString text;
        bool festival = false; // a solar term or holiday
    };
    Secondary SecondaryText(int index) const;

    // The Qt font that draws font index at the current layout.
    QFont QtFont(int index) const;

private:
    void CheckFontIndex(int index) const;
    void CheckColorIndex(int index) const;
    // A measure of pixels at 96 dpi at the view's scale.
    int Scaled(int pixels) const;
    void DrawText(QPainter& p, const QFont& font, const QColor& color, int x, int baseline,
                  const QString& text) const;
    void DrawHeader(QPainter& p, const Layout& l, const QString& title, const QString& subtitle);
    struct DayFonts;
    DayFonts MakeDayFonts(const Layout& l) const;
    void DrawDay(QPainter& p, const Layout& l, const DayFonts& fonts, int index);

    QImage* target_;
    QDate today_;
    CalendarMonth month_;
    std::array<SheetFont, SheetFontCount> fonts_;
    std::array<QColor, SheetColorCount> colors_;
    TwnlViewStyle viewStyle_ = TwnlViewStyle::wsEn;
    int weekday_ = 1; // walks along the cells while painting, 1 = Sunday ... 7 = Saturday
};

// Points to pixels at 96 dots per inch times scale, rounded as the desktop's own text does.
int PointsToPixels(int points, double scale = 1.0);

// A font of the named face. Where the face is missing, fontconfig's substitute is used, except
// that a symbol font (some systems offer a pictograph font for decorative faces such as
// "Impact") gives way to the sans-serif substitute, so that text never turns into pictographs.
QFont TextFont(const QString& family);

} // namespace calendar
