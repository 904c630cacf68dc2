#pragma once
// What morvane-cal shows of the wallpaper's notices and of the official days off: the notices due
// in the days ahead, and their events and the days off in the iCalendar output.
#include "calendar/DayMarks.h"
#include "calendar/HolidayCalendar.h"
#include "calendar/NoticeList.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

namespace calendar::cli {

// The notices of the program folder (noticelist.dat in the user's locale, noticerepeat.dat), the
// holiday data and the region settings.ini chooses (or regionOverride when not null).
struct NoticeSources {
    NoticeList notices;
    std::shared_ptr<const HolidayCalendar> holidays;
    QString region;
    QStringList problems; // files that could not be read, for standard error
};
NoticeSources LoadNoticeSources(const QString* regionOverride);

// One line a notice due from today to today + days, in date order: the date, its weekday, its
// lunar date, "today" or "in N days", the text, and how it repeats.
QString ListDueNotices(const NoticeList& notices, const QDate& today, int days);

// The iCalendar events of the notices: a one-off notice on its days within [from, to], a yearly
// Gregorian one with an RRULE (29 February on the last day of February), a lunar one as dated
// events from today (or its first day, when later) for `years` years.
QByteArray NoticeEvents(const NoticeList& notices, const QDate& from, const QDate& to,
                        const QDate& today, int years, const QByteArray& dtstamp);
// The days off and make-up work days of region within [from, to].
QByteArray HolidayEvents(const HolidayCalendar& holidays, const QString& region, const QDate& from,
                         const QDate& to, const QByteArray& dtstamp);

} // namespace calendar::cli
