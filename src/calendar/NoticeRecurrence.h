#pragma once
// How a notice repeats: never, every year on its Gregorian date, every year on its lunar date, or
// every lunar month on its lunar day. A repeat never falls before the notice's first day.
#include "calendar/LunarCalendar.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace calendar {

enum class NoticeRepeat { Never, YearlyGregorian, YearlyLunar, MonthlyLunar };

// The keywords the repeating-notice file stores: "never", "yearly", "yearly-lunar",
// "monthly-lunar".
QStringView RepeatKeyword(NoticeRepeat repeat);
std::optional<NoticeRepeat> ParseRepeatKeyword(QStringView keyword);

// Why an occurrence is not on the first day's own date (flags, any of them together).
enum RecurrenceShift : unsigned {
    NoShift = 0,
    // A leap month's date, in a year without that leap month: the ordinary month of its number.
    LeapMonthToOrdinary = 1,
    // Day 30, in a month of 29 days: the month's last day.
    LastDayOfShortMonth = 2,
    // 29 February, in a common year: 28 February.
    LeapDayToFebruary28 = 4,
};

struct Occurrence {
    QDate date;
    unsigned shift = NoShift;

    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// The day in lunar year `year` of a yearly lunar date, after the rules above; nothing where the
// lunar arithmetic has no such day (outside 1901 ... 2099).
std::optional<Occurrence> LunarYearOccurrence(const LunarDate& date, int year);

// The occurrence of a notice first held on `first` that falls on day; nothing when none does.
std::optional<Occurrence> OccurrenceOn(const QDate& first, NoticeRepeat repeat, const QDate& day);
// The same with the lunar dates of first and day known already (SolarToLunar of each), for
// walks over many days and notices.
std::optional<Occurrence> OccurrenceOn(const QDate& first,
                                       const std::optional<LunarDate>& firstLunar,
                                       NoticeRepeat repeat, const QDate& day,
                                       const std::optional<LunarDate>& dayLunar);

// The first occurrence on or after from; nothing when there is none (a one-off notice in the
// past, or dates beyond the lunar arithmetic).
std::optional<Occurrence> NextOccurrence(const QDate& first, NoticeRepeat repeat,
                                         const QDate& from);

// A Gregorian day's lunar date as "乙巳年八月十八" ("闰" before a leap month); empty outside the
// lunar arithmetic's years.
QString LunarDateText(const QDate& day);

// The rules an occurrence's shift applied, as a sentence for the user; empty for NoShift.
QString ShiftExplanation(unsigned shift);

} // namespace calendar
