/*
 * Builds the marked days of a date range from a holiday calendar and a notice list, either of
 * which may be absent. Holidays set each day's kind first, then notices set the flag on the same
 * entries, so one day can carry both. DayMarksKey turns the map into comparable text.
 */
#include "calendar/DayMarks.h"

#include "calendar/NoticeList.h"

#include <QStringList>

namespace calendar {

DayMarks MarkDays(const QDate& from, const QDate& to, const NoticeList* notices,
                  const HolidayCalendar* holidays, QStringView region) {
    DayMarks marks;
    // An invalid range, a reversed range or one spanning more than 400 days gives no marks.
    if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) > 400) return marks;
    if (holidays && !region.isEmpty()) {
        const QMap<QDate, DayKind> days = holidays->DaysBetween(region, from, to);
        for (auto it = days.begin(); it != days.end(); ++it)
            marks[it.key()].holiday = it.value();
    }
    if (notices) {
        // The lunar date of each day, worked out once for every notice.
        QList<std::optional<LunarDate>> lunar;
        for (QDate d = from; d <= to; d = d.addDays(1))
            lunar << SolarToLunar(d);
        for (const DailyNotice& n : notices->Items()) {
            if (!HasText(n)) continue;
            if (n.Repeat == NoticeRepeat::Never) {
                // A one-off notice marks only its start and end days, not the days between.
                for (const QDate& d : {n.Start.date(), n.End.date()})
                    if (d >= from && d <= to) marks[d].notice = true;
                continue;
            }
            const QDate first = n.Start.date();
            const std::optional<LunarDate> anchor = SolarToLunar(first);
            for (qsizetype k = 0; k < lunar.size(); ++k) {
                const QDate d = from.addDays(k);
                if (OccurrenceOn(first, anchor, n.Repeat, d, lunar[k])) marks[d].notice = true;
            }
        }
    }
    return marks;
}

DayMarks MarkDaysAround(const QDate& today, const NoticeList* notices,
                        const HolidayCalendar* holidays, QStringView region) {
    // A lunar month starts at most 30 days before today and ends at most 30 after.
    return MarkDays(today.addDays(-31), today.addDays(31), notices, holidays, region);
}

QString DayMarksKey(const DayMarks& marks) {
    QStringList parts;
    for (auto it = marks.begin(); it != marks.end(); ++it)
        parts << it.key().toString(Qt::ISODate) + u':' + (it->notice ? u'n' : u'-') +
                     QString::number(int(it->holiday));
    return parts.join(u' ');
}

} // namespace calendar
