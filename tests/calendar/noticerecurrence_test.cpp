#include "calendar/NoticeRecurrence.h"

#include <gtest/gtest.h>

#include <vector>

using namespace calendar;

namespace {

// Every day of [from, to] on which the notice falls, with its shift.
std::vector<Occurrence> Walk(const QDate& first, NoticeRepeat repeat, const QDate& from,
                             const QDate& to) {
    std::vector<Occurrence> found;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (const auto o = OccurrenceOn(first, repeat, d)) found.push_back(*o);
    return found;
}

} // namespace

TEST(NoticeRecurrence, LeapMonthBirthdayOverFortyYears) {
    // Born on 闰四月初八 2020: the eighth day of the fourth month every lunar year after, in the
    // leap month only when the year has a leap fourth month.
    const QDate birth(2020, 5, 30);
    ASSERT_EQ(SolarToLunar(birth), (LunarDate{2020, 4, 8, true}));
    const std::vector<Occurrence> all =
        Walk(birth, NoticeRepeat::YearlyLunar, birth, QDate(2060, 1, 31));
    ASSERT_EQ(all.size(), 40u); // lunar years 2020 ... 2059, one day each
    int inLeapMonth = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        const int year = 2020 + int(k);
        SCOPED_TRACE(year);
        const LunarDate lunar = *SolarToLunar(all[k].date);
        EXPECT_EQ(lunar.Year, year);
        EXPECT_EQ(lunar.Month, 4);
        EXPECT_EQ(lunar.Day, 8);
        EXPECT_EQ(lunar.IsLeap, LeapMonth(year) == 4);
        EXPECT_EQ(all[k].shift, lunar.IsLeap ? NoShift : LeapMonthToOrdinary);
        inLeapMonth += lunar.IsLeap;
    }
    EXPECT_GE(inLeapMonth, 1); // 2020 itself
    EXPECT_EQ(all[1].date, QDate(2021, 5, 19));
    EXPECT_EQ(all[2].date, QDate(2022, 5, 8));
    // Nothing before the first day.
    EXPECT_FALSE(OccurrenceOn(birth, NoticeRepeat::YearlyLunar, QDate(2019, 5, 12)));
}

TEST(NoticeRecurrence, DayThirtyFallsOnTheLastDayOfShortMonths) {
    // 除夕 2019 (腊月三十): yearly on the last day of the twelfth month, 29 or 30 days.
    const QDate eve(2020, 1, 24);
    ASSERT_EQ(SolarToLunar(eve), (LunarDate{2019, 12, 30, false}));
    const std::vector<Occurrence> yearly =
        Walk(eve, NoticeRepeat::YearlyLunar, eve, QDate(2031, 1, 31));
    ASSERT_EQ(yearly.size(), 12u); // lunar years 2019 ... 2030
    for (const Occurrence& o : yearly) {
        SCOPED_TRACE(o.date.toString(Qt::ISODate).toStdString());
        const LunarDate l = *SolarToLunar(o.date);
        EXPECT_EQ(l.Month, 12);
        EXPECT_EQ(l.Day, LunarMonthDays(l.Year, 12));
        EXPECT_EQ(o.shift, l.Day == 29 ? LastDayOfShortMonth : NoShift);
        EXPECT_EQ(o.date.addDays(1), LunarToSolar({l.Year + 1, 1, 1, false})); // New Year's eve
    }
    // Monthly on day 30: every lunar month's last day, leap months included (2020 has one).
    const std::vector<Occurrence> monthly =
        Walk(eve, NoticeRepeat::MonthlyLunar, eve, QDate(2021, 2, 11));
    ASSERT_EQ(monthly.size(), 14u); // 腊月 2019, 13 months of 2020
    for (const Occurrence& o : monthly) {
        const QDate next = o.date.addDays(1);
        EXPECT_EQ(SolarToLunar(next)->Day, 1) << o.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(NoticeRecurrence, TwentyNinthOfFebruaryInCommonYears) {
    const QDate leapDay(2024, 2, 29);
    struct Case {
        QDate day;
        bool falls;
        unsigned shift;
    };
    const Case cases[] = {
        {QDate(2024, 2, 29), true, NoShift},
        {QDate(2025, 2, 28), true, LeapDayToFebruary28},
        {QDate(2025, 3, 1), false, NoShift},
        {QDate(2027, 2, 28), true, LeapDayToFebruary28},
        {QDate(2028, 2, 28), false, NoShift},
        {QDate(2028, 2, 29), true, NoShift},
        {QDate(2100, 2, 28), true, LeapDayToFebruary28}, // 2100 is a common year
        {QDate(2023, 2, 28), false, NoShift},            // before the first day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const auto o = OccurrenceOn(leapDay, NoticeRepeat::YearlyGregorian, c.day);
        ASSERT_EQ(o.has_value(), c.falls);
        if (o) {
            EXPECT_EQ(o->shift, c.shift);
        }
    }
    EXPECT_EQ(NextOccurrence(leapDay, NoticeRepeat::YearlyGregorian, QDate(2024, 3, 1)),
              (Occurrence{QDate(2025, 2, 28), LeapDayToFebruary28}));
    EXPECT_FALSE(ShiftExplanation(LeapDayToFebruary28).isEmpty());
}

TEST(NoticeRecurrence, LunarMonthlyDaysAcrossALeapMonth) {
    // 初一 and 十五 from 正月初一 2023: lunar year 2023 has a leap second month, so 13 of each.
    const QDate newYear(2023, 1, 22);
    const QDate fifteenth(2023, 2, 5);
    ASSERT_EQ(SolarToLunar(newYear), (LunarDate{2023, 1, 1, false}));
    ASSERT_EQ(LeapMonth(2023), 2);
    const QDate lastDay = LunarToSolar({2024, 1, 1, false}).addDays(-1);
    const auto firsts = Walk(newYear, NoticeRepeat::MonthlyLunar, newYear, lastDay);
    const auto middles = Walk(fifteenth, NoticeRepeat::MonthlyLunar, newYear, lastDay);
    ASSERT_EQ(firsts.size(), 13u);
    ASSERT_EQ(middles.size(), 13u);
    EXPECT_EQ(firsts[2].date, QDate(2023, 3, 22)); // 闰二月初一
    EXPECT_EQ(SolarToLunar(middles[2].date), (LunarDate{2023, 2, 15, true}));
    for (const auto& o : middles)
        EXPECT_EQ(SolarToLunar(o.date)->Day, 15);
    // The next one after a day is found across the year's end too.
    EXPECT_EQ(NextOccurrence(newYear, NoticeRepeat::MonthlyLunar, lastDay)->date,
              LunarToSolar({2024, 1, 1, false}));
}

TEST(NoticeRecurrence, KeywordsAndOneOffs) {
    for (NoticeRepeat r : {NoticeRepeat::Never, NoticeRepeat::YearlyGregorian,
                           NoticeRepeat::YearlyLunar, NoticeRepeat::MonthlyLunar})
        EXPECT_EQ(ParseRepeatKeyword(RepeatKeyword(r)), r);
    EXPECT_FALSE(ParseRepeatKeyword(u"weekly"));
    const QDate day(2026, 3, 1);
    EXPECT_TRUE(OccurrenceOn(day, NoticeRepeat::Never, day));
    EXPECT_FALSE(OccurrenceOn(day, NoticeRepeat::Never, day.addYears(1)));
    EXPECT_FALSE(NextOccurrence(day, NoticeRepeat::Never, day.addDays(1)));
    // Beyond the lunar arithmetic: nothing, no crash.
    EXPECT_FALSE(OccurrenceOn(QDate(1850, 1, 1), NoticeRepeat::YearlyLunar, QDate(1880, 1, 1)));
    EXPECT_FALSE(NextOccurrence(QDate(2099, 6, 1), NoticeRepeat::YearlyLunar, QDate(2101, 1, 1)));
}
