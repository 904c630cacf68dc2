#include "calendar/CalendarMonth.h"

#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace calendar;

namespace {

QString Iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The day of a build with the given date; fails the test when the build lacks it.
const CalendarDay& DayOf(const CalendarMonth& month, const QDate& date) {
    // A linear search; it throws rather than returning a reference to nothing, and gtest reports
    // the uncaught exception with the date in its message.
    for (const CalendarDay& day : month.Days()) {
        if (day.Date == date) return day;
    }
    throw std::runtime_error("date not in the build: " + Iso(date).toStdString());
}

// Every day of the build on which an entry with this text (marker and number ignored) lies.
QList<QDate> DaysWith(const CalendarMonth& month, const QString& word) {
    QList<QDate> found;
    for (const CalendarDay& day : month.Days()) {
        for (const QString& entry : day.JR) {
            if (entry.endsWith(word) && entry.size() - word.size() <= 3) found.append(day.Date);
        }
    }
    return found;
}

} // namespace

TEST(AddFestivalWords, SplitsWordsAndNumbersHolidays) {
    QStringList jr;
    int counter = 1;
    // The counter carries across calls, so holiday numbers keep rising from row to row; only a
    // row's first word takes the "*" and a number, and runs of spaces yield no empty words.
    AddFestivalWords(jr, u"*国庆节 世界音乐日 国际老人节", counter);
    AddFestivalWords(jr, u" 国际音乐日", counter);
    AddFestivalWords(jr, u"*元宵节  中国情人节 ", counter);
    EXPECT_EQ(jr, QStringList({"*1国庆节", "??世界音乐日", "??国际老人节", "??国际音乐日",
                               "*2元宵节", "??中国情人节"}));
    // Two holiday rows were added, so the counter moved from 1 to 3.
    EXPECT_EQ(counter, 3);
}

TEST(CalendarMonth, February2024GregorianMode) {
    CalendarMonth month;
    ASSERT_TRUE(month.SetMonth(true, QDate(2024, 2, 17)));
    EXPECT_TRUE(month.GregorianMonth());
    EXPECT_EQ(month.DayCount(), 29);
    EXPECT_EQ(month.Days().Count(), 29);
    // FirstWeekday counts Sunday as 1, so Thursday 1 February 2024 gives 5 (and Monday gives 2
    // further on).
    EXPECT_EQ(month.FirstWeekday(), 5);
    EXPECT_EQ(month.Day(0).Date, QDate(2024, 2, 1));

    const CalendarDay& term = month.Day(3);
    // Solar terms take the marker "*0" and never use the holiday counter.
    EXPECT_EQ(term.JR, QStringList({"*0立春"}));
    EXPECT_EQ(term.TermTime, SolarTermTime(2024, 2));
    EXPECT_FALSE(month.Day(4).TermTime.isValid());

    const CalendarDay& newYear = month.Day(9);
    EXPECT_EQ(newYear.Lunar, (LunarDate{2024, 1, 1, false}));
    EXPECT_EQ(newYear.JR.value(0), "*1春节");
    // 元宵节 is the second holiday of the build, after 春节 on day 9.
    EXPECT_EQ(month.Day(23).JR, QStringList({"*2元宵节", "??中国情人节"}));
    // New Year's Eve: the last day of the twelfth month, numbered after the table's holidays.
    EXPECT_EQ(month.Day(8).Lunar, (LunarDate{2023, 12, 30, false}));
    EXPECT_EQ(month.Day(8).JR, QStringList({"*3除夕"}));
    // Day accepts only 0 to DayCount() - 1 and throws std::out_of_range otherwise.
    EXPECT_THROW(month.Day(29), std::out_of_range);
    EXPECT_THROW(month.Day(-1), std::out_of_range);
}

TEST(CalendarMonth, SameDayRowsKeepTableOrderAndTermsComeFirst) {
    CalendarMonth month;
    ASSERT_TRUE(month.SetMonth(true, QDate(2005, 10, 1)));
    // The lunar pass runs first: 重阳节 (11 October 2005) takes holiday number 1.
    EXPECT_EQ(month.Day(0).JR,
              QStringList({"*2国庆节", "??世界音乐日", "??国际老人节", "??国际音乐日"}));
    // Only the tail of 8 October is checked: its last two solar rows keep their table order.
    EXPECT_EQ(month.Day(7).JR.mid(month.Day(7).JR.size() - 2),
              QStringList({"??全国高血压日", "??世界视觉日"}));

    ASSERT_TRUE(month.SetMonth(true, QDate(1917, 10, 1)));
    // The term comes first, then the lunar holiday, then the solar rows, whatever the tables' own
    // order.
    EXPECT_EQ(DayOf(month, {1917, 10, 24}).JR,
              QStringList({"*0霜降", "*1重阳节", "??联合国日", "??世界发展信息日"}));

    ASSERT_TRUE(month.SetMonth(true, QDate(2005, 1, 1)));
    // A January weekday row that lands on Sunday 30 January 2005; a February build never carries
    // it.
    EXPECT_EQ(DaysWith(month, "世界麻风日"), QList<QDate>({{2005, 1, 30}}));
    ASSERT_TRUE(month.SetMonth(true, QDate(2015, 2, 1)));
    EXPECT_TRUE(DaysWith(month, "世界麻风日").isEmpty());
}

// January 1938 runs from the last day of lunar month 11 through month 12 to lunar New Year on
// 31 January: every festival must land on the day it names.
TEST(CalendarMonth, GregorianMonthAcrossThreeLunarMonths) {
    CalendarMonth month;
    ASSERT_TRUE(month.SetMonth(true, QDate(1938, 1, 15)));
    EXPECT_EQ(month.Day(0).Lunar, (LunarDate{1937, 11, 30, false}));
    for (const CalendarDay& day : month.Days())
        EXPECT_EQ(day.Lunar, *SolarToLunar(day.Date));
    EXPECT_EQ(DaysWith(month, "春节"), QList<QDate>({{1938, 1, 31}}));
    EXPECT_EQ(DaysWith(month, "除夕"), QList<QDate>({{1938, 1, 30}}));
    EXPECT_EQ(DaysWith(month, "腊八节"), QList<QDate>({{1938, 1, 9}}));
    EXPECT_EQ(DaysWith(month, "新年元旦"), QList<QDate>({{1938, 1, 1}}));
    // The numbers follow the passes, not the dates: lunar 春节 is 1 and 除夕 is 2, and solar 新年元旦 is 3
    // although it is the month's first day.
    EXPECT_EQ(DayOf(month, {1938, 1, 30}).JR.value(0), "*2除夕");
    EXPECT_EQ(DayOf(month, {1938, 1, 1}).JR.value(0), "*3新年元旦");
    EXPECT_EQ(DayOf(month, {1938, 1, 31}).JR.value(0), "*1春节");
}

// Lunar month 1 of 1938 runs from 31 January through all of February to 1 March.
TEST(CalendarMonth, LunarMonthAcrossThreeGregorianMonths) {
    CalendarMonth month;
    // In lunar mode any date in the month builds from lunar day 1, here 31 January.
    ASSERT_TRUE(month.SetMonth(false, QDate(1938, 2, 20)));
    EXPECT_FALSE(month.GregorianMonth());
    EXPECT_EQ(month.DayCount(), 30);
    EXPECT_EQ(month.Day(0).Date, QDate(1938, 1, 31));
    EXPECT_EQ(month.FirstWeekday(), 2); // a Monday
    EXPECT_EQ(month.Day(29).Date, QDate(1938, 3, 1));
    EXPECT_EQ(month.Day(29).Lunar, (LunarDate{1938, 1, 30, false}));
    // A lunar build takes solar festivals from every Gregorian month it touches, here 1 March.
    EXPECT_EQ(DaysWith(month, "国际海豹日"), QList<QDate>({{1938, 3, 1}}));
    EXPECT_EQ(DaysWith(month, "世界湿地日"), QList<QDate>({{1938, 2, 2}}));
    EXPECT_EQ(DaysWith(month, "元宵节"), QList<QDate>({{1938, 2, 14}}));
    EXPECT_EQ(DaysWith(month, "立春"), QList<QDate>({SolarTermTime(1938, 2).date()}));
    EXPECT_EQ(DaysWith(month, "雨水"), QList<QDate>({SolarTermTime(1938, 3).date()}));
}

TEST(CalendarMonth, LunarModeTakesTermsAndFestivalsOfBothGregorianMonths) {
    CalendarMonth month;
    // Lunar month 8 of 2005 runs from 4 September to 2 October.
    ASSERT_TRUE(month.SetMonth(false, QDate(2005, 9, 18)));
    EXPECT_EQ(month.Day(0).Date, QDate(2005, 9, 4));
    EXPECT_EQ(month.DayCount(), 29);
    EXPECT_EQ(DaysWith(month, "白露"), QList<QDate>({SolarTermTime(2005, 16).date()}));
    EXPECT_EQ(DaysWith(month, "秋分"), QList<QDate>({SolarTermTime(2005, 17).date()}));
    EXPECT_EQ(DaysWith(month, "中秋节"), QList<QDate>({{2005, 9, 18}}));
    EXPECT_EQ(DaysWith(month, "国庆节"), QList<QDate>({{2005, 10, 1}}));
    EXPECT_EQ(DaysWith(month, "国际和平日"), QList<QDate>({{2005, 9, 20}})); // 3rd Tuesday
    // 中秋节 comes from the lunar pass, so it is numbered before 教师节, which falls eight days earlier.
    EXPECT_EQ(DayOf(month, {2005, 9, 18}).JR.value(0), "*1中秋节");
    EXPECT_EQ(DayOf(month, {2005, 9, 10}).JR.value(0), "*2教师节");
}

TEST(CalendarMonth, LeapMonthGetsNoFestivalOfItsNumber) {
    CalendarMonth month;
    // 2004 has a leap month after month 2; 龙抬头节 (2-2) belongs to the regular month only.
    ASSERT_TRUE(month.SetMonth(false, QDate(2004, 3, 25)));
    // 25 March 2004 lies in the leap month after month 2.
    EXPECT_TRUE(month.Day(0).Lunar.IsLeap);
    EXPECT_TRUE(DaysWith(month, "龙抬头节").isEmpty());
    ASSERT_TRUE(month.SetMonth(true, QDate(2004, 3, 1)));
    EXPECT_TRUE(DaysWith(month, "龙抬头节").isEmpty());
    ASSERT_TRUE(month.SetMonth(true, QDate(2004, 2, 1)));
    // Only the regular month 2 holds day 2, on 21 February.
    EXPECT_EQ(DaysWith(month, "龙抬头节"), QList<QDate>({{2004, 2, 21}}));
}

TEST(CalendarMonth, UnconvertibleMonthsKeepThePreviousBuild) {
    CalendarMonth month;
    ASSERT_TRUE(month.SetMonth(true, QDate(2000, 6, 1)));
    // A failed SetMonth returns false and leaves the earlier build (June 2000) in place, as
    // checked below.
    EXPECT_FALSE(month.SetMonth(true, QDate()));
    EXPECT_FALSE(month.SetMonth(false, QDate()));
    EXPECT_FALSE(month.SetMonth(true, QDate(1900, 12, 1)));
    EXPECT_FALSE(month.SetMonth(true, QDate(2101, 1, 1)));
    // Gregorian January 1901 builds, but its lunar month belongs to lunar year 1900, which the
    // lunar mode refuses.
    EXPECT_FALSE(month.SetMonth(false, QDate(1901, 1, 5)));   // lunar year 1900
    EXPECT_FALSE(month.SetMonth(false, QDate(2100, 12, 31))); // lunar year 2100
    EXPECT_TRUE(month.GregorianMonth());
    EXPECT_EQ(month.DayCount(), 30);
    EXPECT_EQ(month.Day(0).Date, QDate(2000, 6, 1));
    EXPECT_TRUE(month.SetMonth(true, QDate(1901, 1, 1)));
    EXPECT_TRUE(month.SetMonth(true, QDate(2100, 12, 31)));
    // Index 30 is the last day of December 2100, the end of the range.
    EXPECT_EQ(month.Day(30).Lunar, *SolarToLunar({2100, 12, 31}));
}

namespace {

struct Row {
    int month;
    // A weekday code has the ordinal as its tens digit and the weekday (Sunday 0) as its units
    // digit, as ExpectedFestivals reads it.
    int day; // the day, or the weekday code NW
    bool holiday;
    QStringList words;
};

// Each text is two digits of month, two digits of day, a '*' for a holiday in column 4, then
// space-separated words; "1001*ab cd" gives month 10, day 1, a holiday, words ab and cd.
template <size_t N> QList<Row> Parse(const std::array<QStringView, N>& table) {
    QList<Row> rows;
    for (QStringView text : table) {
        const QString words = text.mid(5).toString();
        rows.append({text.left(2).toInt(), text.mid(2, 2).toInt(), text[4] == u'*',
                     words.split(u' ', Qt::SkipEmptyParts)});
    }
    return rows;
}

// The festival entries a day must carry, decided from its own dates alone. Each holiday found
// also appends its place in the order of the passes (pass, row) to holidayOrder.
QStringList ExpectedFestivals(const CalendarDay& day, const QList<Row>& lunar,
                              const QList<Row>& solar, const QList<Row>& weekday,
                              QList<int>& holidayOrder) {
    QStringList words;
    const auto add = [&](const Row& row, int pass) {
        const QList<Row>& table = pass == 0 ? lunar : pass == 1 ? solar : weekday;
        // The key is pass * 1000 plus the row index, taken from the row's address in its table;
        // sorted keys give pass order, then row order.
        if (row.holiday) holidayOrder.append(pass * 1000 + int(&row - table.data()));
        for (int i = 0; i < row.words.size(); ++i) {
            // Numbers are left out here because the checker strips them from the actual entries
            // before comparing.
            words.append((i == 0 && row.holiday ? "*" : "??") + row.words[i]);
        }
    };
    const auto tomorrow = SolarToLunar(day.Date.addDays(1));
    for (const Row& row : lunar) {
        // A lunar row with day 0 is New Year's Eve, the day before lunar 1-1; it does not depend
        // on month 12 having 29 or 30 days.
        const bool eve = row.day == 0 && tomorrow && *tomorrow == LunarDate{tomorrow->Year, 1, 1};
        if (eve ||
            (!day.Lunar.IsLeap && day.Lunar.Month == row.month && day.Lunar.Day == row.day)) {
            add(row, 0);
        }
    }
    for (const Row& row : solar) {
        if (day.Date.month() == row.month && day.Date.day() == row.day) add(row, 1);
    }
    for (const Row& row : weekday) {
        const int n = row.day / 10, w = row.day % 10;
        if (day.Date.month() != row.month || day.Date.dayOfWeek() % 7 != w) continue;
        const int fromStart = (day.Date.day() - 1) / 7 + 1;
        // fromEnd is 5 for the last such weekday of the month and 6 for the one before it. On
        // Sunday 30 January 2005, fromStart = 29 / 7 + 1 = 5 and fromEnd = 1 / 7 + 5 = 5, so both
        // a fifth-Sunday row and a last-Sunday row match.
        const int fromEnd = (day.Date.daysInMonth() - day.Date.day()) / 7 + 5;
        if (n == fromStart || n == fromEnd) add(row, 2);
    }
    return words;
}

} // namespace

// Every month of both modes over the whole range: days follow each other with their own lunar
// dates, terms lie on their days, every festival row lands on exactly the day it names, and the
// holidays of a build are numbered 1, 2, ... in the order they were added.
TEST(CalendarMonth, WholeRangeBothModesPlaceEveryEntryOnItsDay) {
    const QList<Row> lunar = Parse(LunarFestivals), solar = Parse(SolarFestivals),
                     weekday = Parse(WeekdayFestivals);
    CalendarMonth month;
    int failures = 0;
    int builds = 0;
    const auto check = [&](const QDate& asked) {
        ++builds;
        QList<int> holidayOrder;
        QMap<int, int> numberByOrder; // holiday number of the build, by place in pass order
        // After five failures the checks stop, so one fault cannot flood the output over thousands
        // of builds.
        for (int i = 0; i < month.DayCount() && failures < 5; ++i) {
            const CalendarDay& day = month.Day(i);
            QStringList festivals, terms;
            QList<int> numbers;
            for (const QString& entry : day.JR) {
                if (entry.startsWith(SolarTermMarker)) {
                    terms.append(entry.mid(2));
                } else if (entry.startsWith(u'*')) {
                    // This drops the digits after '*' and keeps the '*', so entries compare with
                    // the unnumbered expected text.
                    qsizetype digits = 1;
                    while (entry[digits].isDigit())
                        ++digits;
                    numbers.append(entry.mid(1, digits - 1).toInt());
                    festivals.append("*" + entry.mid(digits));
                } else {
                    festivals.append(entry);
                }
            }
            QStringList expectedTerms;
            for (int t = 0; t < 24; ++t) {
                if (SolarTermDate(day.Date.year(), t) == day.Date) {
                    expectedTerms.append(SolarTermNames[size_t(t)].toString());
                }
            }
            // Both lists are sorted, so only the set of entries on a day is compared; the order of
            // numbers is checked through numberByOrder.
            std::sort(festivals.begin(), festivals.end());
            QList<int> order;
            QStringList expected = ExpectedFestivals(day, lunar, solar, weekday, order);
            std::sort(expected.begin(), expected.end());
            // The k-th number is paired with the k-th holiday of the passes, which holds only if
            // the entries of a day follow pass order.
            if (order.size() == numbers.size()) {
                for (int k = 0; k < order.size(); ++k)
                    numberByOrder.insert(order[k], numbers[k]);
            }
            const bool ok = day.Lunar == *SolarToLunar(day.Date) &&
                            day.Date == month.Day(0).Date.addDays(i) && festivals == expected &&
                            terms == expectedTerms && day.TermTime.isValid() == !terms.isEmpty() &&
                            order.size() == numbers.size();
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "asked " << Iso(asked).toStdString() << ": day "
                              << Iso(day.Date).toStdString() << " has "
                              << day.JR.join('|').toStdString() << ", expected "
                              << expected.join('|').toStdString();
            }
        }
        // Ordered by pass and row, the holidays must be numbered 1, 2, 3, ...
        QList<int> expectedNumbers;
        for (int k = 1; k <= numberByOrder.size(); ++k)
            expectedNumbers.append(k);
        // QMap values come in key order, so they must read 1, 2, ... n.
        if (numberByOrder.values() != expectedNumbers && failures++ < 5) {
            ADD_FAILURE() << "asked " << Iso(asked).toStdString() << ": holidays misnumbered";
        }
    };
    for (int y = 1901; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            ASSERT_TRUE(month.SetMonth(true, QDate(y, m, 1)));
            // In Gregorian mode a build has exactly the days of its month.
            EXPECT_EQ(month.DayCount(), SolarMonthDays(y, m));
            check(QDate(y, m, 1));
        }
    }
    // Each step adds the build's length, so d is always the first day of the next lunar month; the
    // walk ends when the round trip through the lunar date gives QDate(1, 1, 1).
    for (QDate d(1901, 2, 19); LunarToSolar(*SolarToLunar(d)) != QDate(1, 1, 1);) {
        ASSERT_TRUE(month.SetMonth(false, d));
        EXPECT_EQ(month.Day(0).Date, d);
        check(d);
        d = d.addDays(month.DayCount());
    }
    // 200 years of 12 Gregorian months give 2400 builds, and the lunar months of the same years
    // must add more than 2400 again.
    EXPECT_GT(builds, 2400 + 2400);
}
