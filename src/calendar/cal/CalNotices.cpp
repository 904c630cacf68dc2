/*
 * Builds what the command line shows of the notices and the official days off: it loads the
 * notices, holiday data and region, lists the notices due in the days ahead as aligned text lines,
 * and turns notices and holiday days into iCalendar VEVENT blocks. Every event goes through
 * AddEvent, which folds each property line with FoldIcsLine and escapes text with IcsText. UIDs
 * come from a hash of the notice's repeat, start date and text plus the event's date, so exporting
 * the same data again yields the same UIDs. The caller passes one dtstamp string that every event
 * of an export shares.
 */
#include "CalNotices.h"

#include "CalTextRender.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QLocale>

namespace calendar::cli {

namespace {

// Gives an empty string for Never; ListDueNotices only calls it for repeating notices, and
// NoticeEvents only for the yearly and lunar cases.
QString RepeatText(NoticeRepeat repeat) {
    switch (repeat) {
    case NoticeRepeat::YearlyGregorian:
        return QStringLiteral("every year");
    case NoticeRepeat::YearlyLunar:
        return QStringLiteral("every year on its lunar date");
    case NoticeRepeat::MonthlyLunar:
        return QStringLiteral("every lunar month");
    case NoticeRepeat::Never:
        break;
    }
    return {};
}

// Trims each line and drops blank ones, e.g. {"  Buy milk ", "", "Call"} becomes "Buy milk /
// Call"; a notice whose lines are all blank gives "".
QString OneLine(const DailyNotice& n) {
    QStringList parts;
    for (const QString& line : n.Text)
        if (!line.trimmed().isEmpty()) parts << line.trimmed();
    return parts.join(QStringLiteral(" / "));
}

// The basic date form used for DTSTART, DTEND and UID suffixes: 2026-03-05 becomes "20260305".
QByteArray Day(const QDate& d) {
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// A notice's identity in UIDs: the same notice gives the same events at every export.
QByteArray NoticeId(const DailyNotice& n) {
    // Changing the repeat, the start date or any line of text gives a new id, so an edited notice
    // exports as new events. The id keeps only the first 16 hex digits of the SHA-1.
    const QByteArray key = RepeatKeyword(n.Repeat).toUtf8() + '|' +
                           n.Start.date().toString(Qt::ISODate).toLatin1() + '|' +
                           n.Text.join(u'\n').toUtf8();
    return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
}

// Writes an all-day event whose DTEND is the following day, because iCalendar's end date is
// exclusive. An RRULE is written only when rule is non-empty, and a DESCRIPTION only when
// description is non-empty. TRANSP:TRANSPARENT keeps the event from showing the day as busy.
void AddEvent(QByteArray& out, const QByteArray& uid, const QByteArray& dtstamp, const QDate& day,
              const QString& summary, const QString& description, const char* category,
              const QByteArray& rule = {}) {
    out += FoldIcsLine("BEGIN:VEVENT");
    out += FoldIcsLine("UID:" + uid + "@morvane-cal");
    out += FoldIcsLine("DTSTAMP:" + dtstamp);
    out += FoldIcsLine("DTSTART;VALUE=DATE:" + Day(day));
    out += FoldIcsLine("DTEND;VALUE=DATE:" + Day(day.addDays(1)));
    if (!rule.isEmpty()) out += FoldIcsLine("RRULE:" + rule);
    out += FoldIcsLine("SUMMARY:" + IcsText(summary));
    if (!description.isEmpty()) out += FoldIcsLine("DESCRIPTION:" + IcsText(description));
    out += FoldIcsLine(QByteArray("CATEGORIES:") + category);
    out += FoldIcsLine("TRANSP:TRANSPARENT");
    out += FoldIcsLine("END:VEVENT");
}

} // namespace

// Both notice files are loaded into the same list. A file that cannot be read adds its error to
// problems, and loading goes on. A non-null override is used exactly as given, so an empty one
// means no region (HolidayEvents then writes nothing). Otherwise settings.ini is read, falling
// back to "CN", and the value is trimmed.
NoticeSources LoadNoticeSources(const QString* regionOverride) {
    NoticeSources s;
    const NoticeList::LoadResult plain = s.notices.Load(NoticeFilePath());
    if (!plain.read) s.problems << plain.error;
    const NoticeList::LoadResult repeats = s.notices.LoadRepeating(RepeatFilePath());
    if (!repeats.read) s.problems << repeats.error;
    s.holidays = ProgramHolidays();
    if (regionOverride) {
        s.region = *regionOverride;
    } else {
        const platform::IniFile settings(
            platform::JoinPath(platform::ProgramDir(), QStringLiteral("settings.ini")));
        s.region = settings
                       .ReadString(QStringLiteral("Calender Settings"),
                                   QStringLiteral("HolidayRegion"), QStringLiteral("CN"))
                       .trimmed();
    }
    return s;
}

QString ListDueNotices(const NoticeList& notices, const QDate& today, int days) {
    QString out;
    // k runs from 0 through days inclusive, so days = 0 lists today only, days = 30 covers 31
    // days, and a negative value lists nothing.
    for (int k = 0; k <= days; ++k) {
        const QDate day = today.addDays(k);
        for (const DailyNotice* n : notices.NoticesForDay(day)) {
            const QString when = k == 0   ? QStringLiteral("today")
                                 : k == 1 ? QStringLiteral("in 1 day")
                                          : QStringLiteral("in %1 days").arg(k);
            const QString lunar = LunarDateText(day);
            // The lunar text is padded to 16 display columns and the "when" text to 13 characters,
            // with at least one blank in each case. DisplayWidth counts Chinese characters as two
            // columns, so the columns still line up. The "when" text is ASCII, so its character
            // count serves as its width.
            QString line = day.toString(Qt::ISODate) + u' ' +
                           QLocale::c().dayName(day.dayOfWeek(), QLocale::ShortFormat) +
                           QStringLiteral("  ") + lunar +
                           QString(std::max(1, 16 - DisplayWidth(lunar)), u' ') + when +
                           QString(std::max(1, 13 - int(when.size())), u' ') + OneLine(*n);
            if (n->Repeat != NoticeRepeat::Never) {
                line += QStringLiteral("  (") + RepeatText(n->Repeat);
                // Looks up this day's occurrence again to learn whether it was shifted; a shifted
                // occurrence gets ShiftExplanation added inside the parenthesis.
                const auto o = OccurrenceOn(n->Start.date(), n->Repeat, day);
                if (o && o->shift != NoShift)
                    line += QStringLiteral("; ") + ShiftExplanation(o->shift);
                line += u')';
            }
            out += line + u'\n';
        }
    }
    return out;
}

QByteArray NoticeEvents(const NoticeList& notices, const QDate& from, const QDate& to,
                        const QDate& today, int years, const QByteArray& dtstamp) {
    QByteArray out;
    // Notices without text are skipped here as well as in the listing.
    for (const DailyNotice& n : notices.Items()) {
        if (!HasText(n)) continue;
        const QByteArray id = "notice-" + NoticeId(n);
        const QString text = OneLine(n);
        const QDate first = n.Start.date();
        switch (n.Repeat) {
        case NoticeRepeat::Never: {
            // A one-off notice yields an event on its start day and, if different, one on its end
            // day; each is written only when it falls inside [from, to]. The date suffix keeps the
            // two UIDs apart.
            QList<QDate> days{first};
            if (n.End.date() != first) days << n.End.date();
            for (const QDate& d : days)
                if (d >= from && d <= to)
                    AddEvent(out, id + '-' + Day(d), dtstamp, d, text, {}, "Notice");
            break;
        }
        case NoticeRepeat::YearlyGregorian: {
            // The last day of February is the 29th in leap years and the 28th in the others.
            const bool leapDay = first.month() == 2 && first.day() == 29;
            // A single event on the first day carries the whole repetition, and it is not filtered
            // by [from, to]. Any date other than 29 February uses a plain FREQ=YEARLY.
            AddEvent(out, id, dtstamp, first, text, RepeatText(n.Repeat), "Notice",
                     leapDay ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : "FREQ=YEARLY");
            break;
        }
        case NoticeRepeat::YearlyLunar:
        case NoticeRepeat::MonthlyLunar: {
            // years is clamped to 0..200. With today = 2026-05-01 and years = 10 the end is
            // 2036-05-01, which is exclusive; years = 0 writes nothing. Each further search starts
            // the day after the previous occurrence, so no date repeats.
            const QDate end = today.addYears(std::clamp(years, 0, 200));
            const QString lunar = LunarDateText(first);
            const QString description =
                RepeatText(n.Repeat) +
                QStringLiteral(", first on %1 (%2)").arg(first.toString(Qt::ISODate), lunar);
            for (auto o = NextOccurrence(first, n.Repeat, today); o && o->date < end;
                 o = NextOccurrence(first, n.Repeat, o->date.addDays(1)))
                AddEvent(out, id + '-' + Day(o->date), dtstamp, o->date, text, description,
                         "Notice");
            break;
        }
        }
    }
    return out;
}

QByteArray HolidayEvents(const HolidayCalendar& holidays, const QString& region, const QDate& from,
                         const QDate& to, const QByteArray& dtstamp) {
    QByteArray out;
    // An empty region means no holiday events at all.
    if (region.isEmpty()) return out;
    // A QMap iterates in key order, so events come out by ascending date. Any kind other than Off
    // is written as a make-up work day. The UID names the region and the date.
    const QMap<QDate, DayKind> days = holidays.DaysBetween(region, from, to);
    for (auto it = days.begin(); it != days.end(); ++it) {
        const bool off = it.value() == DayKind::Off;
        const QString name = holidays.Name(region, it.key());
        AddEvent(out, "holiday-" + region.toLatin1() + '-' + Day(it.key()), dtstamp, it.key(),
                 (off ? QStringLiteral("休 ") : QStringLiteral("班 ")) + name,
                 off ? QStringLiteral("Day off") : QStringLiteral("Make-up work day"),
                 off ? "Day off" : "Work day");
    }
    return out;
}

} // namespace calendar::cli
