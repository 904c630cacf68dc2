/*
 * Renders calendar data as terminal text and export streams: a full month grid followed by a list
 * of the days' entries, compact month blocks laid side by side for year views, a one-day
 * description, and CSV, day-list and iCalendar output. Each view classifies a day's JR strings
 * through EntriesOf into holidays, solar terms and festivals, which decide both colours and marks.
 * DisplayWidth counts East Asian wide characters as two columns, which keeps the grids aligned.
 * ANSI colour codes are added only when GridStyle.color is set. The streaming writers walk the
 * range with ForEachDay and pass chunks to a sink.
 */
#include "CalTextRender.h"

#include <QLocale>

#include <algorithm>

namespace calendar::cli {

namespace {

// Eight columns per day, so a grid row is 56 columns wide.
constexpr int CellWidth = 8;
constexpr int CellText = 6; // widest secondary text that fits a cell with a blank either side

const char* const Reset = "\x1b[0m";
const char* const Reverse = "\x1b[7m";
const char* const HolidayColor = "\x1b[1;31m";
const char* const TermColor = "\x1b[32m";
const char* const FestivalColor = "\x1b[36m";

struct Entry {
    // The order sets strength (a lower value is stronger) for Strongest. WriteIcs's Categories
    // array is indexed by this value, so the two must stay in the same order.
    enum Kind { Holiday, Term, Festival } kind; // strongest first
    QString name;
};

// A term or festival keeps the name after the marker's first two characters. A holiday string
// starts with '*', and the digits that follow are dropped, e.g. "*3Name" gives "Name". Any other
// string is ignored.
QList<Entry> EntriesOf(const CalendarDay& day) {
    QList<Entry> entries;
    for (const QString& jr : day.JR) {
        if (jr.startsWith(SolarTermMarker)) {
            entries.append({Entry::Term, jr.mid(2)});
        } else if (jr.startsWith(FestivalMarker)) {
            entries.append({Entry::Festival, jr.mid(2)});
        } else if (jr.startsWith(u'*')) {
            qsizetype at = 1;
            while (at < jr.size() && jr[at].isDigit())
                ++at;
            entries.append({Entry::Holiday, jr.mid(at)});
        }
    }
    return entries;
}

// The strongest kind of entry the day has (holiday, term, festival); -1 for none.
int Strongest(const QList<Entry>& entries) {
    int kind = -1;
    for (const Entry& e : entries) {
        if (kind < 0 || e.kind < kind) kind = e.kind;
    }
    return kind;
}

const char* ColorOf(int kind) {
    switch (kind) {
    case Entry::Term:
        return TermColor;
    case Entry::Holiday:
        return HolidayColor;
    case Entry::Festival:
        return FestivalColor;
    default:
        return nullptr;
    }
}

QString EnglishMonth(int month) {
    return QLocale::c().monthName(month, QLocale::LongFormat);
}

QString ShortWeekday(const QDate& d) {
    return QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat);
}

// The odd column goes to the right: text of width 3 in 8 columns gets 2 blanks left and 3 right.
// Text that is too wide is returned uncut.
QString Centered(const QString& text, int width) {
    const int w = DisplayWidth(text);
    if (w >= width) return text;
    const int left = (width - w) / 2;
    return QString(left, u' ') + text + QString(width - w - left, u' ');
}

QString Colored(const QString& text, const char* color, bool on) {
    if (!on || !color) return text;
    return QString::fromLatin1(color) + text + QString::fromLatin1(Reset);
}

// What a cell shows under the day number: the first holiday or solar term that fits the cell,
// else on the first day of a month the lunar month's name (in a lunar month the Gregorian
// month's), else the lunar day.
QString SecondaryText(const CalendarDay& day, const QList<Entry>& entries, bool gregorianMonth) {
    // Holidays are tried before solar terms; the first one whose name fits in 6 columns wins.
    // Longer names appear only in the list under the grid.
    for (int kind : {Entry::Holiday, Entry::Term}) {
        for (const Entry& e : entries) {
            if (e.kind == kind && DisplayWidth(e.name) <= CellText) return e.name;
        }
    }
    if (gregorianMonth && day.Lunar.Day == 1) return LunarMonthName(day.Lunar);
    if (!gregorianMonth && day.Date.day() == 1) return EnglishMonth(day.Date.month()).left(3);
    return LunarDayName(day.Lunar);
}

// A term is shown in brackets, a holiday with a trailing '*', and a festival as is; colour codes
// are added only when color is true.
QString EntryList(const QList<Entry>& entries, bool color) {
    QStringList items;
    for (const Entry& e : entries) {
        switch (e.kind) {
        case Entry::Term:
            items.append(Colored('[' + e.name + ']', TermColor, color));
            break;
        case Entry::Holiday:
            items.append(Colored(e.name + '*', HolidayColor, color));
            break;
        case Entry::Festival:
            items.append(Colored(e.name, FestivalColor, color));
            break;
        }
    }
    return items.join(QStringLiteral(", "));
}

// The mark after a day number where colours are off: "*" a holiday, "+" a day with another
// festival or a solar term, listed below the month.
QChar MarkOf(int kind) {
    if (kind < 0) return u' ';
    return kind == Entry::Holiday ? u'*' : u'+';
}

// 休 after a day off's number, 班 after a make-up work day's.
QString HolidayMark(const DayMark& mark) {
    return mark.holiday == DayKind::Off    ? QStringLiteral("休")
           : mark.holiday == DayKind::Work ? QStringLiteral("班")
                                           : QString();
}

// True only when a marks map is set and it holds at least one day of this month.
bool HasMarks(const CalendarMonth& month, const GridStyle& style) {
    if (!style.marks) return false;
    for (const CalendarDay& day : month.Days())
        if (style.marks->contains(day.Date)) return true;
    return false;
}

QString MarksLegend() {
    return QStringLiteral("(! notice, 休 day off, 班 make-up work day)");
}

// In colour mode MarkOf is not used, so the legend leaves out "+".
QString Legend(bool color) {
    return color ? QStringLiteral("(* holiday, [ ] solar term)")
                 : QStringLiteral("(* holiday, + other festival or solar term, [ ] solar term)");
}

// The grid column of a weekday (1 = Monday ... 7 = Sunday) when weeks start on firstDay.
int ColumnOf(int dayOfWeek, int firstDay) {
    // Adding 7 keeps the modulo non-negative: Sunday (7) with firstDay 1 gives column 6, and
    // Monday (1) with firstDay 7 gives column 1.
    return (dayOfWeek - firstDay + 7) % 7;
}

// "2026 丙午年(马)".
QString LunarYearText(int lunarYear) {
    return QString::number(lunarYear) + u' ' + LunarYearName(lunarYear) + u'(' +
           LunarYearAnimal(lunarYear) + u')';
}

QString LunarText(const LunarDate& lunar) {
    return QString::number(lunar.Year) + u' ' + LunarMonthName(lunar) + LunarDayName(lunar);
}

// A field is quoted only when it holds a comma, a quote, CR or LF, and inner quotes are doubled:
// a"b becomes "a""b".
QByteArray CsvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') ||
        bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

// Calls f for every built day from `from` to `to`, a Gregorian month at a time.
template <typename F> void ForEachDay(const QDate& from, const QDate& to, F f) {
    // A single CalendarMonth is reused from the first of from's month onward. A month whose
    // SetMonth fails is skipped. Days of the first and last month that fall outside [from, to] are
    // filtered out.
    CalendarMonth month;
    for (QDate first(from.year(), from.month(), 1); first <= to; first = first.addMonths(1)) {
        if (!month.SetMonth(true, first)) continue;
        for (const CalendarDay& day : month.Days()) {
            if (day.Date >= from && day.Date <= to) f(day);
        }
    }
}

void AppendIcsLine(QByteArray& out, const QByteArray& line) {
    out += FoldIcsLine(line);
}

} // namespace

// Backslash, semicolon and comma are escaped with a backslash and LF becomes "\n". CR is dropped,
// so a CRLF ends up as one "\n".
QByteArray IcsText(const QString& text) {
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c != u'\r') {
            escaped += c;
        }
    }
    return escaped.toUtf8();
}

// Lines are limited to 75 bytes: the first chunk takes 75, and each later chunk takes 74 plus its
// leading blank. A 160-byte ASCII line folds into 75, 74 and 11 bytes. The cut backs up over UTF-8
// continuation bytes (10xxxxxx), so a multibyte character is never split. Every result ends with
// CRLF.
QByteArray FoldIcsLine(const QByteArray& line) {
    QByteArray out;
    qsizetype at = 0;
    int limit = 75;
    while (line.size() - at > limit) {
        qsizetype cut = at + limit;
        while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(at, cut - at);
        out += "\r\n ";
        at = cut;
        limit = 74; // the leading blank of a continuation line counts
    }
    out += line.mid(at);
    out += "\r\n";
    return out;
}

// Counts UTF-16 units, skipping low surrogates so a surrogate pair counts once. Units in the wide
// ranges (Hangul, CJK, fullwidth forms) count 2, so "腊月" is 4 columns and "Mar" is 3.
int DisplayWidth(QStringView text) {
    int width = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isLowSurrogate()) continue;
        width += (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                         (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                         (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                         (u >= 0xFFE0 && u <= 0xFFE6)
                     ? 2
                     : 1;
    }
    return width;
}

// Leap month 6, day 1 of 2025 gives "2025-6-1L"; a non-leap month has no suffix.
QString LunarNotation(const LunarDate& lunar) {
    return QStringLiteral("%1-%2-%3%4")
        .arg(lunar.Year)
        .arg(lunar.Month)
        .arg(lunar.Day)
        .arg(lunar.IsLeap ? QStringLiteral("L") : QString());
}

QString RenderMonth(const CalendarMonth& month, const GridStyle& style) {
    const int width = 7 * CellWidth;
    const CalendarDay& first = month.Day(0);
    const CalendarDay& last = month.Day(month.DayCount() - 1);
    QString title, subtitle;
    if (month.GregorianMonth()) {
        title = EnglishMonth(first.Date.month()) + u' ' + QString::number(first.Date.year());
        QStringList lunarMonths;
        for (const CalendarDay& day : month.Days()) {
            // The first day and each lunar first day add an entry, so a Gregorian month that spans
            // two lunar months names both.
            if (&day == &first || day.Lunar.Day == 1) {
                lunarMonths.append(LunarYearText(day.Lunar.Year) + u' ' +
                                   LunarMonthName(day.Lunar));
            }
        }
        subtitle = QStringLiteral("lunar ") + lunarMonths.join(QStringLiteral(" · "));
    } else {
        title = QStringLiteral("Lunar %1 %2 (%3 days)")
                    .arg(LunarYearText(first.Lunar.Year))
                    .arg(LunarMonthName(first.Lunar))
                    .arg(month.DayCount());
        subtitle = first.Date.toString(Qt::ISODate) + QStringLiteral(" to ") +
                   last.Date.toString(Qt::ISODate);
    }

    QString out;
    // Centred by left padding only, so the line carries no trailing blanks.
    out += QString(std::max(0, (width - DisplayWidth(title)) / 2), u' ') + title + u'\n';
    out += QString(std::max(0, (width - DisplayWidth(subtitle)) / 2), u' ') + subtitle + u'\n';
    for (int d = 0; d < 7; ++d) {
        // With firstDay in 1..7 this steps through the week from firstDay: firstDay 7 gives
        // Sunday, then Monday (1) for d = 1.
        const int weekday = (style.firstDay - 1 + d) % 7 + 1;
        out += Centered(QLocale::c().dayName(weekday, QLocale::ShortFormat), CellWidth);
    }
    while (out.endsWith(u' '))
        out.chop(1);
    out += u'\n';

    QString numbers, names;
    // The first week starts with one blank cell for each weekday before the 1st.
    int column = ColumnOf(month.Day(0).Date.dayOfWeek(), style.firstDay);
    numbers += QString(column * CellWidth, u' ');
    names += QString(column * CellWidth, u' ');
    // Trailing blanks of both lines are removed, then the week's number line and name line are
    // written as a pair.
    const auto endWeek = [&]() {
        while (numbers.endsWith(u' '))
            numbers.chop(1);
        while (names.endsWith(u' '))
            names.chop(1);
        out += numbers + u'\n' + names + u'\n';
        numbers.clear();
        names.clear();
    };
    for (const CalendarDay& day : month.Days()) {
        const QList<Entry> entries = EntriesOf(day);
        const int kind = Strongest(entries);
        // Right-aligned in two columns, with room for the marker the colours otherwise replace.
        QString number = QStringLiteral("%1").arg(day.Date.day(), 2);
        // In colour mode a blank stands where the mark would go.
        number += style.color ? u' ' : MarkOf(kind);
        // A day missing from the marks map gets a default DayMark, which shows nothing.
        const DayMark mark = style.marks ? style.marks->value(day.Date) : DayMark{};
        // The number can grow to "!12+休", six columns wide; Centered still fits it inside the
        // 8-column cell.
        if (mark.notice) number.prepend(u'!');
        number += HolidayMark(mark);
        QString numberCell = Centered(number, CellWidth);
        QString nameCell = Centered(SecondaryText(day, entries, month.GregorianMonth()), CellWidth);
        if (style.color) {
            // Today is highlighted only in colour mode. The codes wrap the cell after padding, so
            // the reverse video covers the whole cell width.
            const QString on = day.Date == style.today ? QString::fromLatin1(Reverse) : QString();
            const char* color = ColorOf(kind);
            const QString tint = color ? QString::fromLatin1(color) : QString();
            if (!on.isEmpty() || !tint.isEmpty()) {
                numberCell = on + tint + numberCell + QString::fromLatin1(Reset);
                nameCell = on + tint + nameCell + QString::fromLatin1(Reset);
            }
        }
        numbers += numberCell;
        names += nameCell;
        if (++column == 7) {
            column = 0;
            endWeek();
        }
    }
    // Flushes a final week that does not reach the seventh column.
    if (column != 0) endWeek();

    bool listed = false;
    // After the grid, each day with entries gets one line; a blank line precedes the first of them
    // and the legend follows the last.
    for (const CalendarDay& day : month.Days()) {
        const QList<Entry> entries = EntriesOf(day);
        if (entries.isEmpty()) continue;
        if (!listed) out += u'\n';
        listed = true;
        out += QStringLiteral("  %1 %2  %3\n")
                   .arg(day.Date.toString(Qt::ISODate), ShortWeekday(day.Date),
                        EntryList(entries, style.color));
    }
    if (listed) out += QStringLiteral("  ") + Legend(style.color) + u'\n';
    if (HasMarks(month, style)) out += QStringLiteral("  ") + MarksLegend() + u'\n';
    return out;
}

namespace {

constexpr int CompactCell = 5; // a four-column lunar name and a blank
// Four text columns (two Chinese characters) plus one blank make up a CompactCell.
constexpr int CompactText = 4;

// A line of a compact month with the columns it takes (colour codes take none).
struct Line {
    QString text;
    int width = 0;
    // The column count is tracked apart from the text because escape codes take no columns;
    // callers pass it explicitly for coloured pieces.
    void Add(const QString& piece, int columns) {
        text += piece;
        width += columns;
    }
    void Add(const QString& plain) { Add(plain, DisplayWidth(plain)); }
    void PadTo(int columns) {
        // Only pads; a line that is already wider is left as it is.
        if (width < columns) Add(QString(columns - width, u' '), columns - width);
    }
};

Line CenteredLine(const QString& text) {
    Line line;
    line.Add(QString(std::max(0, (CompactMonthWidth - DisplayWidth(text)) / 2), u' '));
    line.Add(text);
    return line;
}

// A lunar month's name in two characters, as a compact cell holds it: "一月" ... "十月", the
// customary "冬月" and "腊月" for the eleventh and twelfth, "闰六" for a leap sixth month.
QString ShortLunarMonthName(const LunarDate& lunar) {
    const QString full = LunarMonthName({lunar.Year, lunar.Month, 1, false}); // "六月", "十一月"
    QString name = lunar.Month == 11   ? QStringLiteral("冬月")
                   : lunar.Month == 12 ? QStringLiteral("腊月")
                                       : full;
    if (lunar.IsLeap) name = u'闰' + name.left(1);
    return name;
}

// What a compact cell shows under the day number: a holiday or solar term of two characters,
// the lunar month's name where it starts, else the lunar day.
QString CompactName(const CalendarDay& day, const QList<Entry>& entries, bool gregorianMonth) {
    // Limited to 4 columns so that a name fits a compact cell.
    for (int kind : {Entry::Holiday, Entry::Term}) {
        for (const Entry& e : entries) {
            if (e.kind == kind && DisplayWidth(e.name) <= CompactText) return e.name;
        }
    }
    if (gregorianMonth && day.Lunar.Day == 1) return ShortLunarMonthName(day.Lunar);
    return LunarDayName(day.Lunar);
}

// The title, the subtitle, the weekday line and six weeks of two lines each.
QList<Line> CompactMonth(const CalendarMonth& month, const GridStyle& style, bool withYear) {
    const CalendarDay& first = month.Day(0);
    const CalendarDay& last = month.Day(month.DayCount() - 1);
    QList<Line> lines;
    if (month.GregorianMonth()) {
        QString title = EnglishMonth(first.Date.month());
        if (withYear) title += u' ' + QString::number(first.Date.year());
        QStringList lunarMonths;
        for (const CalendarDay& day : month.Days()) {
            if (&day == &first || day.Lunar.Day == 1) lunarMonths.append(LunarMonthName(day.Lunar));
        }
        lines << CenteredLine(title) << CenteredLine(lunarMonths.join(QStringLiteral(" · ")));
    } else {
        lines << CenteredLine(
            QStringLiteral("%1 (%2 days)").arg(LunarMonthName(first.Lunar)).arg(month.DayCount()));
        lines << CenteredLine(QLocale::c().toString(first.Date, QStringLiteral("MMM d")) +
                              QStringLiteral(" - ") +
                              QLocale::c().toString(last.Date, QStringLiteral("MMM d")));
    }
    Line weekdays;
    for (int d = 0; d < 7; ++d) {
        const int weekday = (style.firstDay - 1 + d) % 7 + 1;
        // " Mo  " is 5 columns, the same as CompactCell, so the labels sit over the day cells.
        weekdays.Add(u' ' + QLocale::c().dayName(weekday, QLocale::ShortFormat).left(2) +
                     QStringLiteral("  "));
    }
    lines << weekdays;

    Line numbers, names;
    int column = ColumnOf(first.Date.dayOfWeek(), style.firstDay);
    numbers.PadTo(column * CompactCell);
    names.PadTo(column * CompactCell);
    for (const CalendarDay& day : month.Days()) {
        const QList<Entry> entries = EntriesOf(day);
        const int kind = Strongest(entries);
        const DayMark mark = style.marks ? style.marks->value(day.Date) : DayMark{};
        // Four columns: '!' or a blank, the day right-aligned in two columns, and a mark or a
        // blank. A noticed holiday on the 5th without colour reads "! 5*".
        QString number = (mark.notice ? QStringLiteral("!") : QStringLiteral(" ")) +
                         QStringLiteral("%1").arg(day.Date.day(), 2);
        number += style.color ? u' ' : MarkOf(kind);
        // A day off or a work day shows its mark where the lunar name stands.
        QString name = mark.holiday != DayKind::Ordinary
                           ? HolidayMark(mark)
                           : CompactName(day, entries, month.GregorianMonth());
        // The name is padded to CompactText. A wider name is not cut, and the column count passed
        // below stays CompactText.
        name += QString(std::max(0, CompactText - DisplayWidth(name)), u' ');
        const QString on =
            style.color && day.Date == style.today ? QString::fromLatin1(Reverse) : QString();
        const char* color = style.color ? ColorOf(kind) : nullptr;
        if (!on.isEmpty() || color) {
            const QString start = on + (color ? QString::fromLatin1(color) : QString());
            // CompactText is passed as the width because DisplayWidth would count the escape
            // characters.
            numbers.Add(start + number + QString::fromLatin1(Reset), CompactText);
            names.Add(start + name + QString::fromLatin1(Reset), CompactText);
        } else {
            numbers.Add(number, CompactText);
            names.Add(name, CompactText);
        }
        numbers.Add(QStringLiteral(" "));
        names.Add(QStringLiteral(" "));
        if (++column == 7) {
            column = 0;
            lines << numbers << names;
            numbers = names = Line();
        }
    }
    if (column != 0) lines << numbers << names;
    // Padded to 15 lines (3 header lines plus six weeks of two lines each), so that every block in
    // a row has the same number of lines for RenderMonths.
    while (lines.size() < 3 + 12)
        lines << Line();
    return lines;
}

QString Trimmed(QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// Text broken at blanks into lines of at most `columns` (a longer word stands alone), each
// ended by a line feed.
QString Wrapped(const QString& text, int columns) {
    // Wrapped("a bb ccc", 5) gives "a bb\nccc\n": 4 + 1 + 3 exceeds 5, so "ccc" starts a new line.
    QString out, line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && DisplayWidth(line) + 1 + DisplayWidth(word) > columns) {
            out += line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line + u'\n';
}

QString CenteredOver(const QString& text, int perRow) {
    // perRow blocks joined by 2-column gaps.
    const int width = perRow * CompactMonthWidth + (perRow - 1) * 2;
    return QString(std::max(0, (width - DisplayWidth(text)) / 2), u' ') + text + u'\n';
}

} // namespace

QString RenderMonths(const QList<CalendarMonth>& months, const GridStyle& style, int perRow,
                     bool withYear) {
    perRow = std::max(1, perRow);
    QString out;
    for (qsizetype row = 0; row < months.size(); row += perRow) {
        QList<QList<Line>> blocks;
        for (qsizetype k = row; k < std::min(months.size(), row + perRow); ++k)
            blocks << CompactMonth(months[k], style, withYear);
        if (row > 0) out += u'\n';
        // Walks the lines of the first block. Block b is padded to start at b × (CompactMonthWidth
        // + 2), which works because each Line's width ignores escape codes.
        for (qsizetype i = 0; i < blocks[0].size(); ++i) {
            Line joined;
            for (qsizetype b = 0; b < blocks.size(); ++b) {
                if (b > 0) joined.PadTo(int(b) * (CompactMonthWidth + 2));
                Line piece = blocks[b][i];
                joined.Add(piece.text, piece.width);
            }
            const QString text = Trimmed(joined.text);
            // Lines that are empty in every block are dropped, except the three header lines.
            if (!text.isEmpty() || i < 3) out += text + u'\n';
        }
    }
    QString legend =
        (style.color ? QStringLiteral("(red: holiday, green: solar term, cyan: festival; ")
                     : QStringLiteral("(* holiday, + other festival or solar term; ")) +
        QStringLiteral("morvane-cal YEAR MONTH lists them)");
    if (style.marks && std::any_of(months.begin(), months.end(),
                                   [&](const CalendarMonth& m) { return HasMarks(m, style); }))
        legend += u' ' + MarksLegend();
    out += u'\n' + Wrapped(legend, perRow * CompactMonthWidth + (perRow - 1) * 2);
    return out;
}

QString YearHeading(int gregorianYear, int perRow) {
    QStringList lunar;
    // The lunar years of 1 January and 31 December. The second is added only when its year differs
    // from the first, and a failed conversion is skipped.
    for (const QDate& d : {QDate(gregorianYear, 1, 1), QDate(gregorianYear, 12, 31)}) {
        const auto l = SolarToLunar(d);
        if (l && (lunar.isEmpty() || !lunar.last().startsWith(QString::number(l->Year))))
            lunar << LunarYearText(l->Year);
    }
    return CenteredOver(QString::number(gregorianYear), perRow) +
           CenteredOver(QStringLiteral("lunar ") + lunar.join(QStringLiteral(" · ")), perRow) +
           u'\n';
}

QString LunarYearHeading(int lunarYear, int perRow) {
    return CenteredOver(QStringLiteral("Lunar ") + LunarYearText(lunarYear), perRow) + u'\n';
}

QString DescribeDay(const QDate& date) {
    CalendarMonth month;
    // Returns "" when the month cannot be built. The Gregorian month starts on day 1, so the index
    // is date.day() - 1.
    if (!month.SetMonth(true, date)) return {};
    const CalendarDay& day = month.Day(date.day() - 1);
    QString out;
    out += QStringLiteral("Date:        %1 %2\n")
               .arg(date.toString(Qt::ISODate),
                    QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat));
    out += QStringLiteral("Lunar date:  %1 (%2)\n")
               .arg(LunarText(day.Lunar), LunarNotation(day.Lunar));
    QList<Entry> festivals;
    for (const Entry& e : EntriesOf(day)) {
        if (e.kind == Entry::Term) {
            out += QStringLiteral("Solar term:  %1\n").arg(e.name);
        } else {
            festivals.append(e);
        }
    }
    if (!festivals.isEmpty()) {
        const bool holiday = std::any_of(festivals.begin(), festivals.end(),
                                         [](const Entry& e) { return e.kind == Entry::Holiday; });
        out += QStringLiteral("Festivals:   %1%2\n")
                   .arg(EntryList(festivals, false),
                        holiday ? QStringLiteral("  (* holiday)") : QString());
    }
    return out;
}

void WriteCsv(const QDate& from, const QDate& to, const Sink& sink) {
    QByteArray out;
    // The buffer is sent once it comes within 512 bytes of 64 KiB, and the rest is sent at the
    // end. A row holds date, lunar year, month, day, leap flag (1 or 0), solar term, and the other
    // entries joined by ';'. No header row is written.
    out.reserve(1 << 16);
    ForEachDay(from, to, [&](const CalendarDay& day) {
        QString term;
        QStringList words;
        for (const Entry& e : EntriesOf(day)) {
            if (e.kind == Entry::Term) {
                term = e.name;
            } else {
                words.append(e.name);
            }
        }
        out += day.Date.toString(Qt::ISODate).toLatin1();
        out += ',' + QByteArray::number(day.Lunar.Year) + ',' +
               QByteArray::number(day.Lunar.Month) + ',' + QByteArray::number(day.Lunar.Day) +
               (day.Lunar.IsLeap ? ",1," : ",0,");
        out += CsvField(term) + ',' + CsvField(words.join(u';')) + '\n';
        if (out.size() > (1 << 16) - 512) {
            sink(out);
            out.clear();
        }
    });
    if (!out.isEmpty()) sink(out);
}

void WriteDayList(const QDate& from, const QDate& to, const Sink& sink) {
    ForEachDay(from, to, [&](const CalendarDay& day) {
        QString line =
            day.Date.toString(Qt::ISODate) + u' ' + ShortWeekday(day.Date) + QStringLiteral("  ");
        const QString lunar = LunarText(day.Lunar);
        // The lunar text is padded to 18 display columns, with at least one blank.
        line += lunar + QString(std::max(1, 18 - DisplayWidth(lunar)), u' ');
        line += EntryList(EntriesOf(day), false);
        while (line.endsWith(u' '))
            line.chop(1);
        sink((line + u'\n').toUtf8());
    });
}

void WriteIcs(const QDate& from, const QDate& to, const QDateTime& stamp, const Sink& sink,
              const std::function<QByteArray(const QByteArray& dtstamp)>& more) {
    // UTC in basic form: 2026-03-05 10:20:30 UTC gives "20260305T102030Z". The callback receives
    // the same string, so every event of the file shares one stamp.
    const QByteArray dtstamp =
        stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    QByteArray out;
    AppendIcsLine(out, "BEGIN:VCALENDAR");
    AppendIcsLine(out, "VERSION:2.0");
    AppendIcsLine(out, "PRODID:-//Morvane//morvane-cal 4.0//EN");
    AppendIcsLine(out, "CALSCALE:GREGORIAN");
    AppendIcsLine(out, "METHOD:PUBLISH");
    AppendIcsLine(out, "X-WR-CALNAME:" + IcsText(QStringLiteral("农历 Lunar calendar")));
    ForEachDay(from, to, [&](const CalendarDay& day) {
        const QByteArray date = day.Date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray next = day.Date.addDays(1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QList<Entry> entries = EntriesOf(day);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            // Indexed by Entry::Kind, so it follows the enum's order.
            static const char* const Categories[] = {"Holiday", "Solar term", "Festival"};
            // The UID names the day and the entry's place in it, so a calendar that imports an
            // overlapping range again updates the events instead of doubling them.
            AppendIcsLine(out, "BEGIN:VEVENT");
            AppendIcsLine(out, "UID:" + date + '-' + QByteArray::number(i + 1) + "@morvane-cal");
            AppendIcsLine(out, "DTSTAMP:" + dtstamp);
            AppendIcsLine(out, "DTSTART;VALUE=DATE:" + date);
            AppendIcsLine(out, "DTEND;VALUE=DATE:" + next);
            AppendIcsLine(out, "SUMMARY:" + IcsText(e.name));
            QString description =
                QStringLiteral("%1, lunar %2")
                    .arg(QString::fromLatin1(Categories[e.kind]), LunarText(day.Lunar));
            AppendIcsLine(out, "DESCRIPTION:" + IcsText(description));
            AppendIcsLine(out, QByteArray("CATEGORIES:") + Categories[e.kind]);
            AppendIcsLine(out, "TRANSP:TRANSPARENT");
            AppendIcsLine(out, "END:VEVENT");
        }
        // Checked only after a whole day, so a chunk never ends inside an event.
        if (out.size() > (1 << 16)) {
            sink(out);
            out.clear();
        }
    });
    // The callback's events go before END:VCALENDAR.
    if (more) out += more(dtstamp);
    AppendIcsLine(out, "END:VCALENDAR");
    // Always called, so even an empty range yields a complete calendar with its header and end
    // line.
    sink(out);
}

} // namespace calendar::cli
