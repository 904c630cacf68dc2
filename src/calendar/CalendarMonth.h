#pragma once
// The month model: the days of one Gregorian month, or of one lunar month, each with its lunar
// date, the solar term that falls on it and its festival entries.
#include "calendar/LunarCalendar.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace calendar {

// Festival tables: "MMDD", a marker ("*" = the first word is a holiday, else a blank), then the
// words separated by blanks. In WeekdayFestivals the third and fourth characters are the N and W
// of WeekdayFestivalDay. LunarFestivals ends with "0100*除夕": day 0 of month 1 is the last day
// of the lunar year, the day before the first day of month 1.
extern const std::array<QStringView, 96> SolarFestivals;
extern const std::array<QStringView, 12> WeekdayFestivals;
extern const std::array<QStringView, 11> LunarFestivals;

// JR entries start with a two-character marker: "*0" and the name of a solar term; "*", the
// holiday number of the build and the word of a holiday; "??" and an ordinary festival word.
inline constexpr QStringView SolarTermMarker = u"*0";
inline constexpr QStringView FestivalMarker = u"??";

struct CalendarDay {
    QDate Date;
    LunarDate Lunar;
    QStringList JR;     // festival and solar-term entries, in the order added
    QDateTime TermTime; // the instant of the solar term on this day; invalid when there is none
};

// The day records of one build, in date order.
class CalendarDays {
public:
    CalendarDay& Add(CalendarDay day);
    const CalendarDay& Get(int index) const; // throws std::out_of_range outside 0 ... Count() - 1
    CalendarDay& Get(int index);
    void Clear() { days_.clear(); }
    int Count() const { return static_cast<int>(days_.size()); }

    auto begin() const { return days_.begin(); }
    auto end() const { return days_.end(); }

private:
    std::vector<CalendarDay> days_;
};

// Adds the words of a festival text to jr: a word starting with "*" as a holiday numbered by
// holidayCounter (which then goes up by one), any other word as an ordinary festival.
void AddFestivalWords(QStringList& jr, QStringView text, int& holidayCounter);

class CalendarMonth {
public:
    // Builds the Gregorian month (gregorianMonth true) or the lunar month (false) that contains
    // date. A date whose month cannot be converted leaves the previous build in place and
    // returns false.
    bool SetMonth(bool gregorianMonth, const QDate& date);

    const CalendarDay& Day(int index) const { return days_.Get(index); }
    const CalendarDays& Days() const { return days_; }
    int DayCount() const { return dayCount_; }
    int FirstWeekday() const { return firstWeekday_; } // 1 = Sunday ... 7 = Saturday
    bool GregorianMonth() const { return gregorianMonth_; }

private:
    bool Build(const QDate& first, const LunarDate& firstLunar, bool gregorianMonth);
    void AddFestivals();
    void AddFestivalToDay(int index, QStringView row);

    CalendarDays days_;
    int dayCount_ = 0;
    int firstWeekday_ = 1;
    bool gregorianMonth_ = true;
    int holidayCounter_ = 1;
};

} // namespace calendar
