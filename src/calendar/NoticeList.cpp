/*
 * Reads and writes the two notice files and answers which notices are due on a day. Each loader
 * reads the whole file through the platform helpers and walks it line by line. A daily line's two
 * dates go through one DateTimeTextParser, and the text after the second separator is decoded by
 * ParseCommaText. Lines that fail are kept in unreadable_ or unreadableRepeats_, and FileText or
 * RepeatFileText appends them unchanged. DateTimeText writes with ShortDateFormat and
 * LongTimeFormat, the same formats the parser reads, so a file read with the locale it was written
 * in gives back its dates.
 */
#include "calendar/NoticeList.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace calendar {

namespace {

// A notice file larger than this is not read: it is no list of notices.
constexpr qint64 kMaxNoticeFileBytes = qint64(16) << 20;
// The repeating notices are a person's anniversaries: a few hundred lines at most. Every drawing
// of the calendar looks at each of them for each day it shows, so their number is bounded too:
// lines beyond it are kept, unread, and written back.
constexpr qint64 kMaxRepeatFileBytes = qint64(4) << 20;
constexpr int kMaxRepeatingNotices = 5000;

// Every code unit up to U+0020 counts, so NUL, tab, CR and LF are blanks here as well as the
// space.
bool IsBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

// Rewrites the unquoted runs of letter in a date-time format through change(run length),
// which gives the replacement (text in quotes is literal).
template <class Change> QString RewriteRuns(const QString& format, QChar letter, Change change) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
        } else if (!quoted && c == letter) {
            // The whole run is replaced at once: "d/M/yy" with letter y calls change(2) a single
            // time, not twice with 1.
            qsizetype j = i;
            while (j < format.size() && format[j] == letter)
                ++j;
            out += change(j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

QString NoticeFilePath() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("noticelist.dat"));
}

QString RepeatFilePath() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("noticerepeat.dat"));
}

// A one-off notice is compared by date only, so its time of day does not matter. A repeating
// notice is tested from its start date through OccurrenceOn, and its End is ignored.
bool NoticeFallsOn(const DailyNotice& notice, const QDate& day) {
    if (notice.Repeat == NoticeRepeat::Never)
        return notice.Start.date() == day || notice.End.date() == day;
    return OccurrenceOn(notice.Start.date(), notice.Repeat, day).has_value();
}

QString CommaText(const QStringList& items) {
    // A lone empty item is written as two quotes because an empty text parses back to no items at
    // all, while a quoted empty item parses to one empty string.
    if (items.size() == 1 && items.first().isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        // An empty item is left unquoted: between commas it parses back as an empty string.
        const bool quote = std::any_of(item.begin(), item.end(), [](QChar c) {
            return IsBlankOrControl(c) || c == u'"' || c == u',';
        });
        if (!quote) {
            parts << item;
        } else {
            QString q = item;
            // A quoted item doubles its inner quotes: say "hi" becomes "say ""hi""".
            q.replace(u'"', QStringLiteral("\"\""));
            parts << u'"' + q + u'"';
        }
    }
    return parts.join(u',');
}

QStringList ParseCommaText(QStringView text) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlankOrControl(text[i]) && text[i] != u'\0')
            ++i;
    };
    skipBlanks();
    // Items end at a comma or a blank, so "a b" gives two items. A comma right after a comma gives
    // an empty item: "a,,b" reads as a, empty, b. A quote left unclosed takes the rest of the
    // text.
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            // A quoted item ends at a quote not followed by another; doubled quotes are one.
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // A NUL, which the blanks between items leave alone, is part of the item.
            const qsizetype start = i;
            while (i < n && (text[i] == u'\0' || !IsBlankOrControl(text[i])) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start).toString();
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            // A comma at the very end adds a final empty item ("a," gives a and an empty item),
            // mirroring how CommaText writes a trailing empty item.
            if (i + 1 == n) items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QString ShortDateFormat(const QLocale& locale) {
    // Only a two-letter year is widened: "d/M/yy" becomes "d/M/yyyy", while runs of 1 or 4 letters
    // are left as they are.
    return RewriteRuns(locale.dateFormat(QLocale::ShortFormat), u'y', [](qsizetype run) {
        return run == 2 ? QStringLiteral("yyyy") : QString(run, u'y');
    });
}

QString LongTimeFormat(const QLocale& locale) {
    // The zone is dropped with the blank that sets it apart.
    QString format = RewriteRuns(locale.timeFormat(QLocale::LongFormat), u't',
                                 [](qsizetype) { return QStringLiteral("\x01"); });
    format.replace(QStringLiteral(" \x01"), QString());
    format.replace(QStringLiteral("\x01 "), QString());
    format.remove(u'\x01');
    return format.trimmed();
}

QString ShortDateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, ShortDateFormat(locale));
}

QString DateTimeText(const QDateTime& value, const QLocale& locale) {
    const QString date = ShortDateText(value.date(), locale);
    // The date alone is written at exactly midnight, and Parse reads a date alone back as
    // midnight, so the value round-trips.
    if (value.time() == QTime(0, 0)) return date;
    return date + u' ' + locale.toString(value.time(), LongTimeFormat(locale));
}

std::optional<QDateTime> ParseDateTimeText(QStringView text, const QLocale& locale) {
    return DateTimeTextParser(locale).Parse(text);
}

DateTimeTextParser::DateTimeTextParser(const QLocale& locale)
    : locale_(locale), dateFormat_(ShortDateFormat(locale)),
      dateTimeFormat_(dateFormat_ + u' ' + LongTimeFormat(locale)) {}

std::optional<QDateTime> DateTimeTextParser::Parse(QStringView text) {
    // The cache is keyed by the trimmed text and also stores failures as nullopt, so a repeated
    // bad text is not parsed again.
    const QString t = text.trimmed().toString();
    if (t.isEmpty()) return std::nullopt;
    if (const auto known = known_.constFind(t); known != known_.constEnd()) return *known;
    std::optional<QDateTime> result;
    // The full date-time format is tried first; only when it fails is the text read as a date
    // alone.
    if (const QDateTime full = locale_.toDateTime(t, dateTimeFormat_); full.isValid())
        result = full;
    else if (const QDate date = locale_.toDate(t, dateFormat_); date.isValid())
        result = QDateTime(date, QTime(0, 0));
    // Bounded: a file of texts all different keeps only the latest.
    constexpr qsizetype kMaxKnown = 4096;
    // When the cache is full it is emptied as a whole rather than trimmed.
    if (known_.size() >= kMaxKnown) known_.clear();
    known_.insert(t, result);
    return result;
}

namespace {

// The start and end of a notice line, nothing when they do not parse; *textAt gets where its
// text begins.
std::optional<std::pair<QDateTime, QDateTime>>
NoticeDates(QStringView line, DateTimeTextParser& parser, qsizetype* textAt) {
    // Only the first two separators count, so a third one stays part of the text. For
    // "1/2/2024[separator]1/2/2024[separator]a,b", first is 8, second is 27 and the text starts at
    // 38.
    const qsizetype first = line.indexOf(NoticeSeparator);
    const qsizetype second =
        first < 0 ? -1 : line.indexOf(NoticeSeparator, first + NoticeSeparator.size());
    if (second < 0) return std::nullopt;
    const std::optional<QDateTime> start = parser.Parse(line.left(first));
    if (!start) return std::nullopt;
    const std::optional<QDateTime> end = parser.Parse(
        line.mid(first + NoticeSeparator.size(), second - first - NoticeSeparator.size()));
    if (!end) return std::nullopt;
    *textAt = second + NoticeSeparator.size();
    return std::pair{*start, *end};
}

} // namespace

NoticeList::LoadResult NoticeList::Load(const QString& path, const QLocale& locale) {
    LoadResult result;
    // A missing file leaves read true and error empty, and appends nothing.
    if (!QFileInfo::exists(path)) return result;
    QString text;
    if (!platform::ReadTextFile(path, &text, &result.error, kMaxNoticeFileBytes)) {
        result.read = false;
        return result;
    }
    DateTimeTextParser parser(locale);
    platform::ForEachLine(text, [&](QStringView line) {
        // Blank lines are dropped rather than kept, so the next save leaves them out.
        if (line.trimmed().isEmpty()) return true;
        qsizetype textAt = 0;
        if (const auto dates = NoticeDates(line, parser, &textAt))
            items_ << DailyNotice{dates->first, dates->second, ParseCommaText(line.mid(textAt))};
        else
            result.unreadable << line.toString();
        return true;
    });
    // Appended, not replaced: loading twice keeps both batches of unreadable lines.
    unreadable_ << result.unreadable;
    return result;
}

// The callback returns false at the first line that is due on day and has text, which ends the
// walk. Lines that do not parse, or that are due on other days, are passed over without being
// recorded.
bool NoticeList::LoadNoticeForDay(const QString& path, const QDate& day, const QLocale& locale) {
    QString text;
    if (!QFileInfo::exists(path) ||
        !platform::ReadTextFile(path, &text, nullptr, kMaxNoticeFileBytes))
        return false;
    DateTimeTextParser parser(locale);
    bool found = false;
    platform::ForEachLine(text, [&](QStringView line) {
        qsizetype textAt = 0;
        const auto dates = NoticeDates(line, parser, &textAt);
        if (!dates || (dates->first.date() != day && dates->second.date() != day)) return true;
        DailyNotice notice{dates->first, dates->second, ParseCommaText(line.mid(textAt))};
        if (!HasText(notice)) return true;
        items_ << std::move(notice);
        found = true;
        return false;
    });
    return found;
}

void NoticeList::LoadNoticesBetween(const QString& path, const QDate& from, const QDate& to,
                                    const QLocale& locale) {
    QString text;
    if (!QFileInfo::exists(path) ||
        !platform::ReadTextFile(path, &text, nullptr, kMaxNoticeFileBytes))
        return;
    DateTimeTextParser parser(locale);
    // Both bounds are inclusive, and a from later than to matches nothing. Notices with blank text
    // are appended too.
    const auto inside = [&](const QDate& d) { return d >= from && d <= to; };
    platform::ForEachLine(text, [&](QStringView line) {
        qsizetype textAt = 0;
        const auto dates = NoticeDates(line, parser, &textAt);
        if (dates && (inside(dates->first.date()) || inside(dates->second.date())))
            items_ << DailyNotice{dates->first, dates->second, ParseCommaText(line.mid(textAt))};
        return true;
    });
}

NoticeList::LoadResult NoticeList::LoadRepeating(const QString& path) {
    LoadResult result;
    if (!QFileInfo::exists(path)) return result;
    QString text;
    if (!platform::ReadTextFile(path, &text, &result.error, kMaxRepeatFileBytes)) {
        result.read = false;
        return result;
    }
    int count = 0;
    platform::ForEachLine(text, [&](QStringView line) {
        // Lines starting with # are dropped, since RepeatFileText writes its own header.
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) return true;
        // count counts only accepted notices. Once it reaches the limit, each further line is kept
        // unread.
        if (count >= kMaxRepeatingNotices) {
            result.unreadable << line.toString();
            return true;
        }
        const qsizetype tab1 = line.indexOf(u'\t');
        const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf(u'\t', tab1 + 1);
        // For "yearly\t2020-05-17\tBirthday", tab1 is 6 and tab2 is 17. The keyword and the date
        // are trimmed before they are read.
        const std::optional<NoticeRepeat> repeat =
            tab1 < 0 ? std::nullopt : ParseRepeatKeyword(line.left(tab1).trimmed());
        const QDate first =
            tab2 < 0 ? QDate()
                     : QDate::fromString(line.mid(tab1 + 1, tab2 - tab1 - 1).trimmed().toString(),
                                         Qt::ISODate);
        if (!repeat || !first.isValid()) {
            result.unreadable << line.toString();
            return true;
        }
        // A repeating notice starts and ends at midnight of its first day.
        const QDateTime midnight(first, QTime(0, 0));
        items_ << DailyNotice{midnight, midnight, ParseCommaText(line.mid(tab2 + 1)), *repeat};
        ++count;
        return true;
    });
    unreadableRepeats_ << result.unreadable;
    return result;
}

QByteArray NoticeList::RepeatFileText() const {
    QStringList lines{
        QStringLiteral("# Repeating notices: RULE, a tab, the first day (YYYY-MM-DD), a tab and "
                       "the text lines in comma-text form."),
        QStringLiteral("# RULE is yearly, yearly-lunar or monthly-lunar.")};
    // Only repeating notices that have text are written here; one-off notices go to FileText.
    for (const DailyNotice& n : items_) {
        if (n.Repeat == NoticeRepeat::Never || !HasText(n)) continue;
        lines << RepeatKeyword(n.Repeat).toString() + u'\t' + n.Start.date().toString(Qt::ISODate) +
                     u'\t' + CommaText(n.Text);
    }
    lines << unreadableRepeats_;
    return platform::JoinLinesCrLf(lines);
}

bool NoticeList::SaveRepeating(const QString& path, QString* error) const {
    return platform::WriteFileAtomically(path, RepeatFileText(), error);
}

// The lines are joined by CR LF before trimming, so a list of blank lines, or no lines at all, has
// no text.
bool HasText(const DailyNotice& notice) {
    return !notice.Text.join(QStringLiteral("\r\n")).trimmed().isEmpty();
}

QByteArray NoticeList::FileText(const QLocale& locale) const {
    QStringList lines;
    for (const DailyNotice& n : items_) {
        if (!HasText(n) || n.Repeat != NoticeRepeat::Never) continue;
        const QString separator = NoticeSeparator.toString();
        lines << DateTimeText(n.Start, locale) + separator + DateTimeText(n.End, locale) +
                     separator + CommaText(n.Text);
    }
    lines << unreadable_;
    return platform::JoinLinesCrLf(lines);
}

bool NoticeList::Save(const QString& path, QString* error, const QLocale& locale) const {
    return platform::WriteFileAtomically(path, FileText(locale), error);
}

// The check compares exact instants: a notice at 09:00 that day does not block a new one. A
// repeating notice whose first day is this day does block it, since its start is that midnight.
int NoticeList::AddNoticeForDay(const QDate& day) {
    const QDateTime midnight(day, QTime(0, 0));
    for (const DailyNotice& n : items_)
        if (n.Start == midnight || n.End == midnight) return -1;
    items_ << DailyNotice{midnight, midnight, {}};
    return static_cast<int>(items_.size() - 1);
}

// A repeating notice also qualifies on each of its occurrences, because the test goes through
// NoticeFallsOn.
const DailyNotice* NoticeList::NoticeForDay(const QDate& day) const {
    for (const DailyNotice& n : items_)
        if (NoticeFallsOn(n, day) && HasText(n)) return &n;
    return nullptr;
}

QList<const DailyNotice*> NoticeList::NoticesForDay(const QDate& day) const {
    QList<const DailyNotice*> found;
    for (const DailyNotice& n : items_)
        if (NoticeFallsOn(n, day) && HasText(n)) found << &n;
    return found;
}

QList<NoticeList::Upcoming> NoticeList::UpcomingNotices(const QDate& today, int days) const {
    QList<Upcoming> found;
    // A week or a month is asked for; a year at most is walked.
    days = std::clamp(days, 0, 366);
    for (int k = 1; k <= days; ++k)
        for (const DailyNotice* n : NoticesForDay(today.addDays(k)))
            found << Upcoming{k, n};
    return found;
}

} // namespace calendar
