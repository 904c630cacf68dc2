/*
 * Tests the lunar calendar arithmetic: table lookups for leap months and month lengths,
 * solar-to-lunar conversion from 1901 to 2100, and lunar-to-solar back. It also covers solar term
 * instants, lunar names, weekday-based festival days and the sixty-year cycle of year names. The
 * whole-range test checks each day against the day before it rather than a fixed list, so one
 * wrong table entry shows up where it starts.
 */
#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

QString Iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// A leap month takes its length from LeapMonthDays, a regular month from LunarMonthDays.
int MonthLength(const LunarDate& d) {
    return d.IsLeap ? LeapMonthDays(d.Year) : LunarMonthDays(d.Year, d.Month);
}

} // namespace

TEST(LunarTable, LeapMonthsAndLengths) {
    // LeapMonth gives 0 for a year without one, and LeapMonthDays then gives 0. A year with a leap
    // month, such as 2004, runs to 384 days against 354 for 2000.
    EXPECT_EQ(LeapMonth(2004), 2);
    EXPECT_EQ(LeapMonthDays(2004), 29); // 2005 ends in 0
    EXPECT_EQ(LeapMonth(1906), 4);
    EXPECT_EQ(LeapMonthDays(1906), 30); // 1907 ends in F
    EXPECT_EQ(LeapMonth(1907), 0);      // F: no leap month of its own
    EXPECT_EQ(LeapMonthDays(1907), 0);
    EXPECT_EQ(LeapMonthDays(2005), 0);
    EXPECT_EQ(LunarMonthDays(2000, 1), 30); // C960: months 1, 2 long, 3 short
    EXPECT_EQ(LunarMonthDays(2000, 2), 30);
    EXPECT_EQ(LunarMonthDays(2000, 3), 29);
    EXPECT_EQ(LunarMonthDays(2000, 0), 30); // below 2 reads month 1
    EXPECT_EQ(LunarYearDays(2000), 354);
    EXPECT_EQ(LunarYearDays(2004), 384);
}

// Each table year lasts 353 to 385 days. For 1901 to 2098 the gap between consecutive lunar new
// years, computed through LunarToSolar, must equal LunarYearDays, tying the lengths to the
// conversion.
TEST(LunarTable, YearLengthsAreSaneAndChainTheNewYears) {
    for (int y = FirstTableYear; y <= LastTableYear; ++y) {
        SCOPED_TRACE(y);
        EXPECT_GE(LunarYearDays(y), 353);
        EXPECT_LE(LunarYearDays(y), 385);
        if (y >= 1901 && y < 2099) {
            EXPECT_EQ(LunarToSolar({y, 1, 1, false}).daysTo(LunarToSolar({y + 1, 1, 1, false})),
                      LunarYearDays(y));
        }
    }
}

TEST(SolarToLunar, DocumentedChecksAndRangeEnds) {
    struct Case {
        QDate date;
        LunarDate lunar;
    };
    // The cases sit on both sides of leap month boundaries and new years; 1901-01-01, the first
    // convertible day, still falls in lunar 1900.
    const Case cases[] = {
        {{2000, 2, 5}, {2000, 1, 1, false}},   {{2004, 3, 21}, {2004, 2, 1, true}},
        {{2004, 3, 20}, {2004, 2, 30, false}}, {{1901, 1, 1}, {1900, 11, 11, false}},
        {{2004, 4, 19}, {2004, 3, 1, false}},  {{2004, 4, 18}, {2004, 2, 29, true}},
        {{2024, 2, 10}, {2024, 1, 1, false}},  {{2024, 2, 9}, {2023, 12, 30, false}},
        {{1906, 6, 21}, {1906, 4, 30, true}},  {{1906, 6, 22}, {1906, 5, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Iso(c.date).toStdString());
        const auto lunar = SolarToLunar(c.date);
        ASSERT_TRUE(lunar.has_value());
        EXPECT_EQ(*lunar, c.lunar);
    }
    // 1900-12-31, 2101-01-01 and a null QDate fail, while 2100-12-31 converts.
    EXPECT_FALSE(SolarToLunar({1900, 12, 31}).has_value());
    EXPECT_FALSE(SolarToLunar({2101, 1, 1}).has_value());
    EXPECT_FALSE(SolarToLunar(QDate()).has_value());
    EXPECT_TRUE(SolarToLunar({2100, 12, 31}).has_value());
}

// Every day of the range converts; each next day is the next lunar day or day 1 of the month
// that follows (the leap month after its regular month, month 1 after month 12); and converting
// back gives the day itself wherever the lunar date is in the convertible years.
TEST(SolarToLunar, WholeRangeStepsByOneDayAndRoundTrips) {
    LunarDate prev = *SolarToLunar({1901, 1, 1});
    int failures = 0;
    // The failure count stops the loop after five bad days so that a shifted table does not report
    // every later day.
    for (QDate d(1901, 1, 2); d.year() <= 2100 && failures < 5; d = d.addDays(1)) {
        const auto cur = SolarToLunar(d);
        ASSERT_TRUE(cur.has_value()) << Iso(d).toStdString();
        LunarDate expected = prev;
        ++expected.Day;
        if (prev.Day == MonthLength(prev)) {
            if (!prev.IsLeap && LeapMonth(prev.Year) == prev.Month) {
                expected = {prev.Year, prev.Month, 1, true};
            } else if (prev.Month == 12) {
                expected = {prev.Year + 1, 1, 1, false};
            } else {
                expected = {prev.Year, prev.Month + 1, 1, false};
            }
        }
        if (*cur != expected) {
            ADD_FAILURE() << Iso(d).toStdString() << " steps wrongly";
            ++failures;
        }
        // Days near the range ends convert into lunar 1900 or 2100, which IsValidLunarDate
        // rejects, so only 1901 to 2099 must round trip.
        const bool convertible = cur->Year >= 1901 && cur->Year <= 2099;
        EXPECT_EQ(IsValidLunarDate(*cur), convertible);
        if (convertible && LunarToSolar(*cur) != d) {
            ADD_FAILURE() << Iso(d).toStdString() << " does not round-trip";
            ++failures;
        }
        prev = *cur;
    }
    // The last solar day of 2100 still lies in lunar year 2100.
    EXPECT_EQ(prev.Year, 2100);
}

TEST(LunarToSolar, InvalidDatesGiveTheNullDate) {
    const LunarDate invalid[] = {
        {2000, 3, 30, false}, // month 3 of 2000 has 29 days
        {2000, 5, 1, true},   // 2000 has no leap month
        {2004, 3, 1, true},   // 2004's leap month follows month 2
        {2004, 2, 30, true},  // and has 29 days
        {1900, 12, 1, false}, {2100, 1, 1, false},  {2000, 0, 1, false},  {2000, 13, 1, false},
        {2000, 1, 0, false},  {2000, 1, -3, false}, {2000, -1, 5, false}, {2000, 1, 32, false},
    };
    for (const LunarDate& d : invalid) {
        SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day << d.IsLeap);
        EXPECT_FALSE(IsValidLunarDate(d));
        // An invalid lunar date converts to QDate(1, 1, 1), not to a null QDate.
        EXPECT_EQ(LunarToSolar(d), QDate(1, 1, 1));
    }
    EXPECT_EQ(LunarToSolar({2004, 2, 29, true}), QDate(2004, 4, 18));
    EXPECT_EQ(LunarToSolar({1901, 1, 1, false}), QDate(1901, 2, 19));
    // The last valid lunar day, month 12 day 30 of 2099, lands in February 2100.
    EXPECT_EQ(LunarToSolar({2099, 12, 30, false}), QDate(2100, 2, 8));
}

TEST(SolarTerms, DatesAndMillisecondRounding) {
    EXPECT_EQ(SolarTermTime(2005, 2).date(), QDate(2005, 2, 4));
    EXPECT_EQ(SolarTermTime(2005, 23).date(), QDate(2005, 12, 22));
    // Term times count from term 0 of 1900 at this UTC instant and are rounded to whole
    // milliseconds with ties to even. Term 1 of 1900 is 21208 minutes later. Index 24 gives an
    // invalid QDateTime.
    const QDateTime base(QDate(1900, 1, 6), QTime(2, 5), Qt::UTC);
    EXPECT_EQ(SolarTermTime(1900, 0), base);
    EXPECT_EQ(base.msecsTo(SolarTermTime(1901, 0)), 31556925975);  // .7 rounds up
    EXPECT_EQ(base.msecsTo(SolarTermTime(1915, 0)), 473353889620); // an exact half goes to even
    EXPECT_EQ(base.msecsTo(SolarTermTime(1900, 1)), 21208LL * 60000);
    EXPECT_FALSE(SolarTermTime(2005, 24).isValid());
    // SolarTermDate must agree with the UTC date of SolarTermTime across 1970 and at both range
    // ends.
    for (int y : {1901, 1969, 1970, 2000, 2100}) {
        for (int t = 0; t < 24; ++t)
            EXPECT_EQ(SolarTermDate(y, t), SolarTermTime(y, t).date());
    }
}

TEST(SolarMonthDays, LeapYearRule) {
    // 2000 is a leap year and 2100 is not, so the century rule applies.
    EXPECT_EQ(SolarMonthDays(2000, 2), 29);
    EXPECT_EQ(SolarMonthDays(2004, 2), 29);
    EXPECT_EQ(SolarMonthDays(2100, 2), 28);
    EXPECT_EQ(SolarMonthDays(2005, 2), 28);
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(SolarMonthDays(2005, m), lengths[m - 1]);
}

TEST(Names, LunarDaysAndMonths) {
    // Days 0 and 31 give an empty name, and every valid name has two characters.
    const std::pair<int, const char*> days[] = {
        {1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
        {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""},
    };
    for (const auto& [day, name] : days) {
        EXPECT_EQ(LunarDayName({2000, 1, day, false}), QString::fromUtf8(name)) << day;
    }
    EXPECT_EQ(LunarMonthName({2000, 1, 1, false}), QStringLiteral("一月"));
    EXPECT_EQ(LunarMonthName({2000, 10, 1, false}), QStringLiteral("十月"));
    EXPECT_EQ(LunarMonthName({2000, 11, 1, false}), QStringLiteral("十一月"));
    EXPECT_EQ(LunarMonthName({2000, 12, 1, false}), QStringLiteral("十二月"));
    EXPECT_EQ(LunarMonthName({2000, 4, 1, true}), QStringLiteral("闰四月"));
    // Month 13 keeps only the month suffix, and a leap month gains a prefix.
    EXPECT_EQ(LunarMonthName({2000, 13, 1, false}), QStringLiteral("月"));
    EXPECT_EQ(LunarDayName({2000, 1, 20, false}).size(), 2);
}

TEST(WeekdayFestivalDay, ForwardBackwardAndMissing) {
    // The code's first digit picks the occurrence: 1 to 4 count from the start and 5 to 9 from the
    // end, 5 being the last and 8 the fourth from last. The second digit is the weekday, 0 for
    // Sunday. A missing occurrence from the end gives 0. A code with no usable day gives the month
    // length plus one, 29 for February 2015.
    EXPECT_EQ(WeekdayFestivalDay(2005, 5, u"20"), 8);   // second Sunday
    EXPECT_EQ(WeekdayFestivalDay(2005, 1, u"50"), 30);  // last Sunday
    EXPECT_EQ(WeekdayFestivalDay(2005, 11, u"44"), 24); // fourth Thursday
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"50"), 22);  // only four Sundays: the fourth
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"80"), 1);   // fourth from the end
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"90"), 0);   // no fifth Sunday from the end
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"00"), 29);  // no day: one past the end
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"17"), 29);  // no weekday 7
    EXPECT_EQ(WeekdayFestivalDay(2015, 2, u"x"), 29);
}

TEST(LunarCalendar, YearNameAndAnimalFollowTheSixtyYearCycle) {
    const struct {
        int year;
        const char16_t* name;
        const char16_t* animal;
    } cases[] = {{1901, u"辛丑年", u"牛"}, {1984, u"甲子年", u"鼠"}, {2000, u"庚辰年", u"龙"},
                 {2025, u"乙巳年", u"蛇"}, {2026, u"丙午年", u"马"}, {2043, u"癸亥年", u"猪"}};
    // 1984 starts the cycle and 2043 closes it, sixty years on.
    for (const auto& c : cases) {
        EXPECT_EQ(calendar::LunarYearName(c.year), QString::fromUtf16(c.name)) << c.year;
        EXPECT_EQ(calendar::LunarYearAnimal(c.year), QString::fromUtf16(c.animal)) << c.year;
    }
}
