/*
 * Turns repeat keywords into NoticeRepeat values and back, and finds the days on which a notice
 * first held on a given date recurs. OccurrenceOn tests a single day, and NextOccurrence either
 * asks LunarYearOccurrence directly or walks day by day through OccurrenceOn. Lunar repeats rely
 * on LunarYearOccurrence and MonthLength to move a date into months without its leap month or with
 * fewer days, recording each move as a shift flag. ShiftExplanation turns those flags into
 * translated sentences for the user.
 */
#include "calendar/NoticeRecurrence.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace calendar {

namespace {

// RepeatKeyword falls back to the first entry, so Never must stay at index 0.
constexpr std::array<std::pair<NoticeRepeat, QStringView>, 4> kKeywords = {{
    {NoticeRepeat::Never, u"never"},
    {NoticeRepeat::YearlyGregorian, u"yearly"},
    {NoticeRepeat::YearlyLunar, u"yearly-lunar"},
    {NoticeRepeat::MonthlyLunar, u"monthly-lunar"},
}};

// Days of the lunar month a date lies in (its leap month when it is one).
int MonthLength(const LunarDate& date) {
    // A leap month's length comes from LeapMonthDays, not from the ordinary month of the same
    // number.
    return date.IsLeap ? LeapMonthDays(date.Year) : LunarMonthDays(date.Year, date.Month);
}

} // namespace

QStringView RepeatKeyword(NoticeRepeat repeat) {
    for (const auto& [r, word] : kKeywords)
        if (r == repeat) return word;
    return kKeywords[0].second;
}

// Matching ignores case, so "Yearly-Lunar" parses too; an unknown word gives nothing.
std::optional<NoticeRepeat> ParseRepeatKeyword(QStringView keyword) {
    for (const auto& [r, word] : kKeywords)
        if (keyword.compare(word, Qt::CaseInsensitive) == 0) return r;
    return std::nullopt;
}

// Example: an anchor of leap month 4, day 30, in a year whose leap month is another, gives
// ordinary month 4; if that month has 29 days, the result is day 29 with both LeapMonthToOrdinary
// and LastDayOfShortMonth set.
std::optional<Occurrence> LunarYearOccurrence(const LunarDate& date, int year) {
    if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 30) return std::nullopt;
    const bool leap = date.IsLeap && LeapMonth(year) == date.Month;
    LunarDate day{year, date.Month, 0, leap};
    day.Day = std::min(date.Day, MonthLength(day));
    unsigned shift = NoShift;
    if (date.IsLeap && !leap) shift |= LeapMonthToOrdinary;
    if (day.Day < date.Day) shift |= LastDayOfShortMonth;
    const QDate solar = LunarToSolar(day);
    if (solar == InvalidSolarDate()) return std::nullopt;
    return Occurrence{solar, shift};
}

std::optional<Occurrence> OccurrenceOn(const QDate& first, NoticeRepeat repeat, const QDate& day) {
    const bool lunar = repeat == NoticeRepeat::YearlyLunar || repeat == NoticeRepeat::MonthlyLunar;
    // Lunar dates are worked out only when a lunar repeat can match at all; the other cases pass
    // nothing, which the five-argument form never reads for them.
    if (!lunar || !first.isValid() || !day.isValid() || day < first)
        return OccurrenceOn(first, std::nullopt, repeat, day, std::nullopt);
    return OccurrenceOn(first, SolarToLunar(first), repeat, day, SolarToLunar(day));
}

std::optional<Occurrence> OccurrenceOn(const QDate& first, const std::optional<LunarDate>& anchor,
                                       NoticeRepeat repeat, const QDate& day,
                                       const std::optional<LunarDate>& lunar) {
    if (!first.isValid() || !day.isValid() || day < first) return std::nullopt;
    switch (repeat) {
    case NoticeRepeat::Never:
        if (day == first) return Occurrence{day};
        return std::nullopt;
    case NoticeRepeat::YearlyGregorian:
        if (day.month() == first.month() && day.day() == first.day()) return Occurrence{day};
        // In a leap year, 29 February already matches the line above; only common years shift to
        // the 28th.
        if (first.month() == 2 && first.day() == 29 && day.month() == 2 && day.day() == 28 &&
            !QDate::isLeapYear(day.year()))
            return Occurrence{day, LeapDayToFebruary28};
        return std::nullopt;
    case NoticeRepeat::YearlyLunar: {
        // The day matches only if it is the anchor's occurrence in the day's own lunar year.
        if (!anchor || !lunar) return std::nullopt;
        const std::optional<Occurrence> o = LunarYearOccurrence(*anchor, lunar->Year);
        if (o && o->date == day) return o;
        return std::nullopt;
    }
    case NoticeRepeat::MonthlyLunar: {
        if (!anchor || !lunar) return std::nullopt;
        // Leap months count as months here, so a day-30 anchor falls on day 29 of any 29-day
        // month, flagged LastDayOfShortMonth.
        const int wanted = std::min(anchor->Day, MonthLength(*lunar));
        if (lunar->Day != wanted) return std::nullopt;
        return Occurrence{day, wanted < anchor->Day ? LastDayOfShortMonth : NoShift};
    }
    }
    return std::nullopt;
}

std::optional<Occurrence> NextOccurrence(const QDate& first, NoticeRepeat repeat,
                                         const QDate& from) {
    if (!first.isValid() || !from.isValid()) return std::nullopt;
    // Searching starts from the later of first and from, so no occurrence before first is
    // returned.
    const QDate start = std::max(first, from);
    if (repeat == NoticeRepeat::Never) {
        if (first >= from) return Occurrence{first};
        return std::nullopt;
    }
    if (repeat == NoticeRepeat::YearlyLunar) {
        const std::optional<LunarDate> anchor = SolarToLunar(first);
        const std::optional<LunarDate> lunar = SolarToLunar(start);
        if (!anchor || !lunar) return std::nullopt;
        // The occurrence in start's lunar year may already have passed; the following year's
        // occurrence then serves.
        for (int year = lunar->Year; year <= lunar->Year + 1; ++year)
            if (const auto o = LunarYearOccurrence(*anchor, year); o && o->date >= start) return o;
        return std::nullopt;
    }
    // A Gregorian year, or a lunar month, holds an occurrence: a walk of 366 days finds it.
    for (QDate day = start; day <= start.addDays(366); day = day.addDays(1))
        if (const auto o = OccurrenceOn(first, repeat, day)) return o;
    return std::nullopt;
}

QString LunarDateText(const QDate& day) {
    const std::optional<LunarDate> lunar = day.isValid() ? SolarToLunar(day) : std::nullopt;
    if (!lunar) return {};
    return LunarYearName(lunar->Year) + LunarMonthName(*lunar) + LunarDayName(*lunar);
}

QString ShiftExplanation(unsigned shift) {
    // Sentences follow flag order and are joined by spaces; NoShift gives an empty string.
    QStringList parts;
    if (shift & LeapMonthToOrdinary)
        parts << QCoreApplication::translate(
            "NoticeRecurrence", "This year has no such leap month: the ordinary month is used.");
    if (shift & LastDayOfShortMonth)
        parts << QCoreApplication::translate("NoticeRecurrence",
                                             "The month has 29 days: its last day is used.");
    if (shift & LeapDayToFebruary28)
        parts << QCoreApplication::translate("NoticeRecurrence",
                                             "29 February falls on 28 February in common years.");
    return parts.join(u' ');
}

} // namespace calendar
