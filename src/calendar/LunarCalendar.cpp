/*
 * Converts between Gregorian and Chinese lunar dates, works out the 24 solar terms, and names
 * lunar days, months and years. Both conversions count days from a fixed lunar new year and step
 * over whole lunar years and months. Those lengths come only from LunarYearTable, through YearWord
 * and the month-length functions. Solar terms are a base instant plus a per-year step and a
 * per-term minute offset.
 */
#include "calendar/LunarCalendar.h"

#include <bit>
#include <cmath>

namespace calendar {

// One word per lunar year from FirstTableYear on. The code reads bits 15 down to 4 as months 1 to
// 12, where a set bit means 30 days, and the low four bits as the leap month's number, with 0 or
// 0xF meaning none. A following year's low bits of 0xF make this year's leap month 30 days.
const std::array<uint16_t, LastTableYear - FirstTableYear + 1> LunarYearTable = {
    0x4BD8, 0x4AE0, 0xA570, 0x54D5, 0xD260, 0xD950, 0x5554, 0x56AF, 0x9AD0, 0x55D2, // 1900
    0x4AE0, 0xA5B6, 0xA4D0, 0xD250, 0xD295, 0xB54F, 0xD6A0, 0xADA2, 0x95B0, 0x4977, // 1910
    0x497F, 0xA4B0, 0xB4B5, 0x6A50, 0x6D40, 0xAB54, 0x2B6F, 0x9570, 0x52F2, 0x4970, // 1920
    0x6566, 0xD4A0, 0xEA50, 0x6A95, 0x5ADF, 0x2B60, 0x86E3, 0x92EF, 0xC8D7, 0xC95F, // 1930
    0xD4A0, 0xD8A6, 0xB55F, 0x56A0, 0xA5B4, 0x25DF, 0x92D0, 0xD2B2, 0xA950, 0xB557, // 1940
    0x6CA0, 0xB550, 0x5355, 0x4DAF, 0xA5B0, 0x4573, 0x52BF, 0xA9A8, 0xE950, 0x6AA0, // 1950
    0xAEA6, 0xAB50, 0x4B60, 0xAAE4, 0xA570, 0x5260, 0xF263, 0xD950, 0x5B57, 0x56A0, // 1960
    0x96D0, 0x4DD5, 0x4AD0, 0xA4D0, 0xD4D4, 0xD250, 0xD558, 0xB540, 0xB6A0, 0x95A6, // 1970
    0x95BF, 0x49B0, 0xA974, 0xA4B0, 0xB27A, 0x6A50, 0x6D40, 0xAF46, 0xAB60, 0x9570, // 1980
    0x4AF5, 0x4970, 0x64B0, 0x74A3, 0xEA50, 0x6B58, 0x5AC0, 0xAB60, 0x96D5, 0x92E0, // 1990
    0xC960, 0xD954, 0xD4A0, 0xDA50, 0x7552, 0x56A0, 0xABB7, 0x25D0, 0x92D0, 0xCAB5, // 2000
    0xA950, 0xB4A0, 0xBAA4, 0xAD50, 0x55D9, 0x4BA0, 0xA5B0, 0x5176, 0x52BF, 0xA930, // 2010
    0x7954, 0x6AA0, 0xAD50, 0x5B52, 0x4B60, 0xA6E6, 0xA4E0, 0xD260, 0xEA65, 0xD530, // 2020
    0x5AA0, 0x76A3, 0x96D0, 0x4AFB, 0x4AD0, 0xA4D0, 0xD0B6, 0xD25F, 0xD520, 0xDD45, // 2030
    0xB5A0, 0x56D0, 0x55B2, 0x49B0, 0xA577, 0xA4B0, 0xAA50, 0xB255, 0x6D2F, 0xADA0, // 2040
    0x4B63, 0x937F, 0x49F8, 0x4970, 0x64B0, 0x68A6, 0xEA5F, 0x6B20, 0xA6C4, 0xAAEF, // 2050
    0x92E0, 0xD2E3, 0xC960, 0xD557, 0xD4A0, 0xDA50, 0x5D55, 0x56A0, 0xA6D0, 0x55D4, // 2060
    0x52D0, 0xA9B8, 0xA950, 0xB4A0, 0xB6A6, 0xAD50, 0x55A0, 0xABA4, 0xA5B0, 0x52B0, // 2070
    0xB273, 0x6930, 0x7337, 0x6AA0, 0xAD50, 0x4B55, 0x4B6F, 0xA570, 0x54E4, 0xD260, // 2080
    0xE968, 0xD520, 0xDAA0, 0x6AA6, 0x56DF, 0x4AE0, 0xA9D4, 0xA4D0, 0xD150, 0xF252, // 2090
    0xD520,                                                                         // 2100
};

const std::array<int32_t, 24> SolarTermMinutes = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758,
};

const std::array<QStringView, 24> SolarTermNames = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨",
    u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑",
    u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};

namespace {

// Numerals one to ten at index 1 ... 10.
constexpr std::array<QStringView, 11> ChineseNumerals = {
    u"", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十",
};

// Day 0 of both conversions: 1900-01-31 is the first day of lunar year 1900; the reverse
// conversion counts from 2000-02-05, the first day of lunar year 2000.
const qint64 LunarBaseDay = QDate(1900, 1, 31).toJulianDay();
const qint64 Lunar2000Day = QDate(2000, 2, 5).toJulianDay();

// 1900-01-06 02:05:00, the instant the solar-term offsets count from, in ms since 1970 (UTC).
const qint64 SolarTermBaseMs =
    QDateTime(QDate(1900, 1, 6), QTime(2, 5), Qt::UTC).toMSecsSinceEpoch();

// Years outside the table read as 0: no leap month, every month 29 days, a 348-day year.
unsigned YearWord(int lunarYear) {
    if (lunarYear < FirstTableYear || lunarYear > LastTableYear) return 0;
    return LunarYearTable[static_cast<size_t>(lunarYear - FirstTableYear)];
}

} // namespace

int LeapMonth(int lunarYear) {
    const unsigned low = YearWord(lunarYear) & 0xF;
    return low == 0xF ? 0 : static_cast<int>(low);
}

int LeapMonthDays(int lunarYear) {
    if (LeapMonth(lunarYear) == 0) return 0;
    return (YearWord(lunarYear + 1) & 0xF) == 0xF ? 30 : 29;
}

int LunarMonthDays(int lunarYear, int month) {
    if (month > 12) return 29;
    // Month 1 uses the top bit and each later month the next bit down, so month 3 tests 0x2000 and
    // month 12 tests 0x0010. Every month below 2, month 0 and negatives included, reads month 1's
    // bit.
    const unsigned mask = month < 2 ? 0x8000u : 0x8000u >> (month - 1);
    return (YearWord(lunarYear) & mask) ? 30 : 29;
}

int LunarYearDays(int lunarYear) {
    // Twelve 29-day months make 348; each set month bit adds one day, and the leap month adds its
    // own length.
    return 348 + std::popcount(YearWord(lunarYear) & 0xFFF0u) + LeapMonthDays(lunarYear);
}

std::optional<LunarDate> SolarToLunar(const QDate& date) {
    if (!date.isValid() || date.year() < 1901 || date.year() > 2100) return std::nullopt;
    qint64 offset = date.toJulianDay() - LunarBaseDay;

    int year = FirstTableYear;
    int t = 0;
    // Whole lunar years are subtracted while days remain, and reaching exactly 0 means the date is
    // that year's first day. Overshooting below 0 steps back one year and restores its length.
    while (year < LastTableYear && offset > 0) {
        t = LunarYearDays(year);
        offset -= t;
        ++year;
    }
    if (offset < 0) {
        offset += t;
        --year;
    }

    const int leap = LeapMonth(year);
    bool isLeap = false;
    int m = 1;
    while (m < 13 && offset > 0) {
        // On first reaching the month after the leap month, m steps back and the leap month's
        // length is taken. The next pass then counts the ordinary month after it and clears
        // isLeap.
        if (leap > 0 && m == leap + 1 && !isLeap) {
            --m;
            isLeap = true;
            t = LeapMonthDays(year);
        } else {
            t = LunarMonthDays(year, m);
        }
        if (isLeap && m == leap + 1) isLeap = false;
        offset -= t;
        ++m;
    }
    // For a remainder of exactly 0 next to the leap month: after ordinary month leap, the date is
    // the leap month's first day; after the leap month, it is the first day of the next month.
    if (offset == 0 && leap > 0 && m == leap + 1) {
        if (isLeap) {
            isLeap = false;
        } else {
            isLeap = true;
            --m;
        }
    }
    // A negative remainder means the date lies in the month last subtracted, so that month's
    // length is added back and m steps back to it.
    if (offset < 0) {
        offset += t;
        --m;
    }
    return LunarDate{year, m, static_cast<int32_t>(offset + 1), isLeap};
}

bool IsValidLunarDate(const LunarDate& date) {
    // A month or day below 1 names no lunar day; without this check the table lookups would
    // read them as month 1 and accept them.
    if (date.Year < 1901 || date.Year > 2099) return false;
    if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31) return false;
    if (!date.IsLeap) return LunarMonthDays(date.Year, date.Month) >= date.Day;
    return date.Month == LeapMonth(date.Year) && LeapMonthDays(date.Year) >= date.Day;
}

QDate LunarToSolar(const LunarDate& date) {
    if (!IsValidLunarDate(date)) return InvalidSolarDate();
    qint64 sum = 0;
    const int lm = LeapMonth(date.Year);
    for (int i = 1; i < date.Month; ++i) {
        sum += LunarMonthDays(date.Year, i);
        if (i == lm) sum += LeapMonthDays(date.Year);
    }
    sum += date.Day - 1;
    // A leap-month date also passes the ordinary month of the same number, which comes before it.
    if (date.Month == lm && date.IsLeap) sum += LunarMonthDays(date.Year, date.Month);
    // Whole years between date.Year and 2000 shift the count to days from Lunar2000Day. For
    // example, 2001 month 1 day 1 is Lunar2000Day plus the days of lunar year 2000.
    if (date.Year > 2000) {
        for (int y = 2000; y < date.Year; ++y)
            sum += LunarYearDays(y);
    } else if (date.Year < 2000) {
        for (int y = date.Year; y < 2000; ++y)
            sum -= LunarYearDays(y);
    }
    return QDate::fromJulianDay(Lunar2000Day + sum);
}

namespace {

qint64 SolarTermMs(int year, int term) {
    const double ms = 31556925974.7 * (year - 1900) + SolarTermMinutes[size_t(term)] * 60000.0;
    // nearbyint rounds halves to even in the default rounding mode.
    return SolarTermBaseMs + static_cast<qint64>(std::nearbyint(ms));
}

} // namespace

QDateTime SolarTermTime(int year, int term) {
    if (term < 0 || term > 23) return {};
    return QDateTime::fromMSecsSinceEpoch(SolarTermMs(year, term), Qt::UTC);
}

QDate SolarTermDate(int year, int term) {
    if (term < 0 || term > 23) return {};
    constexpr qint64 MsPerDay = 86400000;
    const qint64 ms = SolarTermMs(year, term);
    // Floor division: instants before 1970 have negative offsets.
    const qint64 days = ms >= 0 ? ms / MsPerDay : -((-ms + MsPerDay - 1) / MsPerDay);
    return QDate(1970, 1, 1).addDays(days);
}

int SolarMonthDays(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return Days[month - 1];
}

QString LunarDayName(const LunarDate& date) {
    const int d = date.Day;
    const auto named = [](QStringView prefix, int numeral) {
        QString name;
        name += prefix;
        name += ChineseNumerals[size_t(numeral)];
        return name;
    };
    if (d >= 1 && d <= 10) return named(u"初", d);
    if (d >= 11 && d <= 19) return named(u"十", d - 10);
    if (d == 20) return QStringLiteral("二十");
    if (d >= 21 && d <= 29) return named(u"廿", d - 20);
    if (d == 30) return QStringLiteral("三十");
    return {};
}

QString LunarMonthName(const LunarDate& date) {
    QString name;
    if (date.IsLeap) name += QStringView(u"闰");
    if (date.Month >= 1 && date.Month <= 10) {
        name += ChineseNumerals[size_t(date.Month)];
    } else if (date.Month == 11 || date.Month == 12) {
        name += QStringView(u"十");
        name += ChineseNumerals[size_t(date.Month - 10)];
    }
    name += QStringView(u"月");
    return name;
}

QString LunarYearName(int lunarYear) {
    static constexpr QStringView Stems = u"甲乙丙丁戊己庚辛壬癸";
    static constexpr QStringView Branches = u"子丑寅卯辰巳午未申酉戌亥";
    // Lunar year 4 (and every 60th after it) is 甲子.
    const int cycle = ((lunarYear - 4) % 60 + 60) % 60;
    return QString(Stems[cycle % 10]) + Branches[cycle % 12] + QChar(u'年');
}

QString LunarYearAnimal(int lunarYear) {
    static constexpr QStringView Animals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
    return QString(Animals[((lunarYear - 4) % 12 + 12) % 12]);
}

// The code is two digits: occurrence n, then weekday w with 0 for Sunday, since Qt's Sunday 7
// becomes 0 under % 7. An n from 1 to 4 counts from the month's first day; 5 and above count back
// from its last day, 5 meaning the last such weekday.
int WeekdayFestivalDay(int year, int month, QStringView code) {
    const int days = SolarMonthDays(year, month);
    const bool wellFormed = code.size() == 2 && code[0].isDigit() && code[1].isDigit();
    const int n = wellFormed ? code[0].digitValue() : 0;
    const int w = wellFormed ? code[1].digitValue() : -1;
    if (n >= 5) {
        int found = 0;
        for (int d = days; d >= 1; --d) {
            if (QDate(year, month, d).dayOfWeek() % 7 == w && ++found == n - 4) return d;
        }
        return 0;
    }
    int found = 0;
    // Example: "20" in May 2024 finds Sundays on the 5th and 12th and returns 12. A malformed code
    // gives n = 0, so this loop does not run.
    for (int d = 1; d <= days && n >= 1; ++d) {
        if (QDate(year, month, d).dayOfWeek() % 7 == w && ++found == n) return d;
    }
    // A failed forward count or a malformed code returns one past the month's last day; the
    // backward count returns 0 instead.
    return days + 1;
}

} // namespace calendar
