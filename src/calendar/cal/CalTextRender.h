#pragma once
// The texts morvane-cal prints: month grids, day descriptions, CSV lines and iCalendar files.
#include "calendar/CalendarMonth.h"
#include "calendar/DayMarks.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace calendar::cli {

struct GridStyle {
    bool color = false; // ANSI colours: today reversed, holidays red, terms green, festivals cyan
    QDate today;
    int firstDay = Qt::Sunday; // the weekday of the first column (Qt::DayOfWeek)
    // When set, marks "!" on days with a notice and 休 or 班 on days off and make-up work days.
    const DayMarks* marks = nullptr;
};

// Receives the output piece by piece, so that long ranges are never held whole.
using Sink = std::function<void(const QByteArray&)>;

// Columns a text takes on a terminal (CJK and full-width characters take two).
int DisplayWidth(QStringView text);

// A built month as a grid of weeks, each day with its Gregorian number above its lunar day name
// (or solar term, holiday or month name), followed by the list of its festivals and terms.
QString RenderMonth(const CalendarMonth& month, const GridStyle& style);

// Months side by side, perRow to a row, each a compact grid (day numbers with their marks above
// the lunar day names), with a legend for the marks below: the year view and the three-month
// view. withYear puts the year in each Gregorian month's title.
QString RenderMonths(const QList<CalendarMonth>& months, const GridStyle& style, int perRow,
                     bool withYear);
// The lines above a year view: the year and the lunar years it spans, with their stem-branch
// names and animals.
QString YearHeading(int gregorianYear, int perRow);
QString LunarYearHeading(int lunarYear, int perRow);
// Columns one month of RenderMonths takes; the months of a row are two columns apart.
inline constexpr int CompactMonthWidth = 34;

// A day with its weekday, lunar date, solar term and festivals, one item a line.
QString DescribeDay(const QDate& date);

// Lunar date in the notation --from-lunar reads: "2024-1-1", "2004-2-1L".
QString LunarNotation(const LunarDate& lunar);

// One line a day, FROM to TO: date,lunar_year,lunar_month,lunar_day,leap,solar_term,festivals
// (festival words separated by ";"). Lines end with LF.
void WriteCsv(const QDate& from, const QDate& to, const Sink& sink);

// One readable line a day, FROM to TO.
void WriteDayList(const QDate& from, const QDate& to, const Sink& sink);

// An iCalendar file (RFC 5545, CR LF lines folded at 75 octets) with one all-day event per
// festival word and solar term from FROM to TO, and then the events `more` gives (given the
// DTSTAMP text). stamp becomes every event's DTSTAMP.
void WriteIcs(const QDate& from, const QDate& to, const QDateTime& stamp, const Sink& sink,
              const std::function<QByteArray(const QByteArray& dtstamp)>& more = {});

// A text value of iCalendar: backslash, semicolon and comma escaped, line breaks as "\n".
QByteArray IcsText(const QString& text);

// An iCalendar content line ended by CR LF, folded into pieces of at most 75 octets (UTF-8
// sequences kept whole), each continuation starting with a blank.
QByteArray FoldIcsLine(const QByteArray& line);

} // namespace calendar::cli
