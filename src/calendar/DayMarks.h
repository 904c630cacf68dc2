#pragma once
// What the calendar marks in a day's cell besides its dates: that a notice is due on it, and
// whether it is an official day off or a make-up work day.
#include "calendar/HolidayCalendar.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringView>

namespace calendar {

class NoticeList;

struct DayMark {
    bool notice = false;
    DayKind holiday = DayKind::Ordinary;

    friend bool operator==(const DayMark&, const DayMark&) = default;
};

// The marked days only.
using DayMarks = QMap<QDate, DayMark>;

// The marks of [from, to]: the days a notice of notices is due (when given) and the days off and
// work days of region in holidays (when given; nothing for a year the data does not cover).
DayMarks MarkDays(const QDate& from, const QDate& to, const NoticeList* notices,
                  const HolidayCalendar* holidays, QStringView region);

// The days around today that a calendar sheet of today's month, Gregorian or lunar, may show.
DayMarks MarkDaysAround(const QDate& today, const NoticeList* notices,
                        const HolidayCalendar* holidays, QStringView region);

// A text that changes whenever the marks do, for keys of drawings kept ahead of time.
QString DayMarksKey(const DayMarks& marks);

} // namespace calendar
