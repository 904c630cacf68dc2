/*
 * Builds the day records of one Gregorian or one lunar month. SetMonth finds the month's first
 * solar day and its lunar date. Build then walks forward day by day, tagging each day that carries
 * a solar term. AddFestivals splits the built days into runs per Gregorian and per lunar month and
 * puts each festival row on the day it names. Every build clears the previous days and restarts
 * holiday numbering at 1.
 */
#include "calendar/CalendarMonth.h"

#include <stdexcept>

namespace calendar {

// Rows are read by position: characters 0-1 are the month, 2-3 are the day, and the text from the
// marker on goes to AddFestivalWords. Rows that share a date, such as the two for 0321, each add
// their own words to that day, in table order.
const std::array<QStringView, 96> SolarFestivals = {
    u"0101*新年元旦",
    u"0202 世界湿地日",
    u"0207 国际声援南非日",
    u"0210 国际气象节",
    u"0212 国际足球比赛日",
    u"0214 西方情人节",
    u"0301 国际海豹日",
    u"0303 全国爱耳日",
    u"0308 国际妇女节",
    u"0312 植树节 孙中山逝世纪念日",
    u"0314 国际警察日",
    u"0315 国际消费者权益日",
    u"0317 中国国医节 国际航海日",
    u"0321 世界森林日 消除种族歧视国际日",
    u"0321 世界儿歌日",
    u"0322 世界水日",
    u"0323 世界气象日",
    u"0324 世界防治结核病日",
    u"0325 全国中小学生安全教育日",
    u"0330 巴勒斯坦国土日",
    u"0401 愚人节 全国爱国卫生运动月(四月) 税收宣传月(四月)",
    u"0407 世界卫生日",
    u"0422 世界地球日",
    u"0423 世界图书和版权日",
    u"0424 亚非新闻工作者日",
    u"0501*国际劳动节",
    u"0504 中国五四青年节",
    u"0505 碘缺乏病防治日",
    u"0508 世界红十字日",
    u"0512 国际护士节",
    u"0515 国际家庭日",
    u"0517 世界电信日",
    u"0518 国际博物馆日",
    u"0520 全国学生营养日",
    u"0523 国际牛奶日",
    u"0531 世界无烟日",
    u"0601*国际儿童节",
    u"0605 世界环境日",
    u"0606 全国爱眼日",
    u"0617 防治荒漠化和干旱日",
    u"0623 国际奥林匹克日",
    u"0625 全国土地日",
    u"0626 国际反毒品日",
    u"0701 中国共产党建党日 世界建筑日",
    u"0702 国际体育记者日",
    u"0707 中国人民抗日战争纪念日",
    u"0711 世界人口日",
    u"0730 非洲妇女日",
    u"0801 中国建军节",
    u"0808 中国男子节(爸爸节)",
    u"0815 日本正式宣布无条件投降日",
    u"0908 国际扫盲日 国际新闻工作者日",
    u"0910*教师节",
    u"0914 世界清洁地球日",
    u"0916 国际臭氧层保护日",
    u"0918 九·一八事变纪念日",
    u"0920 国际爱牙日",
    u"0927 世界旅游日",
    u"1001*国庆节 世界音乐日 国际老人节",
    u"1001 国际音乐日",
    u"1002 国际和平与民主自由斗争日",
    u"1004 世界动物日",
    u"1008 全国高血压日",
    u"1008 世界视觉日",
    u"1009 世界邮政日 万国邮联日",
    u"1010 辛亥革命纪念日 世界精神卫生日",
    u"1013 世界保健日 国际教师节",
    u"1014 世界标准日",
    u"1015 国际盲人节(白手杖节)",
    u"1016 世界粮食日",
    u"1017 世界消除贫困日",
    u"1022 世界传统医药日",
    u"1024 联合国日 世界发展信息日",
    u"1031 世界勤俭日",
    u"1107 十月社会主义革命纪念日",
    u"1108 中国记者日",
    u"1109 全国消防安全宣传教育日",
    u"1110 世界青年节",
    u"1111 国际科学与和平周(本日所属的一周)",
    u"1112 孙中山诞辰纪念日",
    u"1114 世界糖尿病日",
    u"1117 国际大学生节 世界学生节",
    u"1121 世界问候日 世界电视日",
    u"1129 国际声援巴勒斯坦人民国际日",
    u"1201 世界艾滋病日",
    u"1203 世界残疾人日",
    u"1205 国际经济和社会发展志愿人员日",
    u"1208 国际儿童电视日",
    u"1209 世界足球日",
    u"1210 世界人权日",
    u"1212 西安事变纪念日",
    u"1213 南京大屠杀(1937年)纪念日！紧记血泪史！",
    u"1221 国际篮球日",
    u"1224 平安夜",
    u"1225*圣诞节",
    u"1229 国际生物多样性日",
};

// The month comes from the first two characters. The next two go unparsed to WeekdayFestivalDay
// along with the year.
const std::array<QStringView, 12> WeekdayFestivals = {
    u"0110 黑人日",
    u"0150 世界麻风日",
    u"0520 国际母亲节",
    u"0530 全国助残日",
    u"0630 父亲节",
    u"0911 劳动节",
    u"0932 国际和平日",
    u"0940 国际聋人节 世界儿童日",
    u"0950 世界海事日",
    u"1011 国际住房日",
    u"1013 国际减轻自然灾害日(减灾日)",
    u"1144 感恩节",
};

// The day-00 row is matched against the month before regular month 1, not against any month 1.
// Being last in the table, it is numbered after every other lunar holiday of the same build.
const std::array<QStringView, 11> LunarFestivals = {
    u"0101*春节",   u"0115*元宵节 中国情人节", u"0202 龙抬头节", u"0323 妈祖生辰 (天上圣母诞辰)",
    u"0505*端午节", u"0707 七七中国情人节",    u"0815*中秋节",   u"0909*重阳节",
    u"1208 腊八节", u"1223 灶君(祭灶)节",      u"0100*除夕",
};

// The returned reference points into the vector and holds only until the next Add may reallocate
// it, so Build uses it before adding the next day.
CalendarDay& CalendarDays::Add(CalendarDay day) {
    days_.push_back(std::move(day));
    return days_.back();
}

const CalendarDay& CalendarDays::Get(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("CalendarDays index out of range");
    return days_[size_t(index)];
}

CalendarDay& CalendarDays::Get(int index) {
    return const_cast<CalendarDay&>(static_cast<const CalendarDays&>(*this).Get(index));
}

namespace {

QString Joined(QStringView a, QStringView b) {
    QString text;
    text.reserve(a.size() + b.size());
    text += a;
    text += b;
    return text;
}

} // namespace

void AddFestivalWords(QStringList& jr, QStringView text, int& holidayCounter) {
    QStringView rest = text.trimmed();
    for (;;) {
        const qsizetype blank = rest.indexOf(u' ');
        const QStringView word = blank < 0 ? rest : rest.left(blank);
        // Doubled blanks would give empty words: they name nothing and are not added.
        if (!word.isEmpty()) {
            if (word.startsWith(u'*')) {
                jr.append(Joined(QString(u'*' + QString::number(holidayCounter)), word.mid(1)));
                ++holidayCounter;
            } else {
                jr.append(Joined(FestivalMarker, word));
            }
        }
        if (blank < 0) break;
        rest = rest.mid(blank + 1);
    }
}

namespace {

int TwoDigits(QStringView row, int at) {
    // Example: for a row starting "0815", offset 0 gives 8 and offset 2 gives 15. Each row must
    // start with four digits.
    return row[at].digitValue() * 10 + row[at + 1].digitValue();
}

int LunarMonthLength(const LunarDate& d) {
    return d.IsLeap ? LeapMonthDays(d.Year) : LunarMonthDays(d.Year, d.Month);
}

// Day 0 of the lunar month that follows d's month (leap or not).
LunarDate NextLunarMonth(const LunarDate& d) {
    // Regular month m is followed by leap month m when the year's leap month is m. Otherwise m
    // goes to m + 1, and 12 goes to month 1 of the next year. Day 0 lets Build's ++lunar.Day land
    // on day 1.
    if (!d.IsLeap && LeapMonth(d.Year) == d.Month) return {d.Year, d.Month, 0, true};
    if (d.Month >= 12) return {d.Year + 1, 1, 0, false};
    return {d.Year, d.Month + 1, 0, false};
}

// A run of consecutive built days in one Gregorian or one lunar month.
struct Segment {
    int year = 0;
    int month = 0;
    bool isLeap = false;
    int firstIndex = 0; // index of the run's first day in the build
    int fromDay = 0;    // day of the month of the run's first day
    int toDay = 0;      // day of the month of the run's last day
};

struct TermOfMonth {
    QDate first, second;
    int firstTerm = 0;
};

// Each Gregorian month holds two consecutive terms: month 1 gives terms 0 and 1, and month 12
// gives 22 and 23.
TermOfMonth TermsOf(int year, int month) {
    const int term = 2 * month - 2;
    return {SolarTermDate(year, term), SolarTermDate(year, term + 1), term};
}

} // namespace

bool CalendarMonth::SetMonth(bool gregorianMonth, const QDate& date) {
    if (gregorianMonth) {
        const QDate first(date.year(), date.month(), 1);
        const auto lunar = SolarToLunar(first);
        return lunar && Build(first, *lunar, true);
    }
    auto lunar = SolarToLunar(date);
    if (!lunar) return false;
    // Only Day changes, so converting back gives the solar date of day 1 of the same lunar month,
    // leap flag included. A date on lunar day 17 yields the date 16 days earlier.
    lunar->Day = 1;
    const QDate first = LunarToSolar(*lunar);
    return first != InvalidSolarDate() && Build(first, *lunar, false);
}

bool CalendarMonth::Build(const QDate& first, const LunarDate& firstLunar, bool gregorianMonth) {
    // This check comes before any member changes, so a refused month keeps the previous build
    // whole, as SetMonth promises.
    if (firstLunar.Year < FirstTableYear || firstLunar.Year > LastTableYear) return false;
    gregorianMonth_ = gregorianMonth;
    const int l1 = LunarMonthLength(firstLunar);
    // QDate numbers Monday 1 to Sunday 7, so % 7 + 1 maps Sunday to 1, Monday to 2 and Saturday to
    // 7.
    firstWeekday_ = first.dayOfWeek() % 7 + 1;
    dayCount_ = gregorianMonth ? SolarMonthDays(first.year(), first.month()) : l1;

    // terms belongs to the Gregorian month of the current day. A lunar build refreshes it whenever
    // its walk reaches a day 1.
    int termYear = first.year();
    TermOfMonth terms = TermsOf(termYear, first.month());
    // Terms are tagged during the walk and festivals only afterwards, so a term entry always comes
    // first in its day's JR.
    const auto markTerm = [&](CalendarDay& day) {
        int term = -1;
        if (terms.first == day.Date) {
            term = terms.firstTerm;
        } else if (terms.second == day.Date) {
            term = terms.firstTerm + 1;
        }
        if (term < 0) return;
        day.TermTime = SolarTermTime(termYear, term);
        day.JR.append(Joined(SolarTermMarker, SolarTermNames[size_t(term)]));
    };

    days_.Clear();
    markTerm(days_.Add(CalendarDay{first, firstLunar, {}, {}}));
    QDate date = first;
    LunarDate lunar = firstLunar;
    int monthLength = l1;
    for (int k = 1; k < dayCount_; ++k) {
        date = date.addDays(1);
        if (gregorianMonth) {
            // Only a Gregorian walk crosses lunar month ends. After day 29 of a 29-day month comes
            // day 0 of the next month, which the ++ below turns into day 1.
            if (lunar.Day >= monthLength) {
                lunar = NextLunarMonth(lunar);
                monthLength = LunarMonthLength(lunar);
            }
        } else if (date.day() == 1) {
            termYear = date.year();
            terms = TermsOf(termYear, date.month());
        }
        ++lunar.Day;
        markTerm(days_.Add(CalendarDay{date, lunar, {}, {}}));
    }

    holidayCounter_ = 1;
    AddFestivals();
    return true;
}

void CalendarMonth::AddFestivalToDay(int index, QStringView row) {
    // mid(4) drops the MMDD digits and keeps the marker. A blank marker is trimmed away, and a '*'
    // makes the first word a holiday.
    AddFestivalWords(days_.Get(index).JR, row.mid(4), holidayCounter_);
}

// Each row lands on the built day whose date it names, and only there, whichever and however
// many Gregorian or lunar months the build touches. The passes run lunar, Gregorian, weekday,
// each in table order, so holidays are numbered in that order.
void CalendarMonth::AddFestivals() {
    // A run starts at index 0 and at each day 1. For example, a Gregorian month that opens on day
    // 20 of a 30-day lunar month gets the lunar runs 20..30 at index 0 and 1.. at index 11.
    std::vector<Segment> solar, lunar;
    for (int i = 0; i < dayCount_; ++i) {
        const CalendarDay& day = days_.Get(i);
        const int d = day.Date.day();
        if (d == 1 || i == 0) {
            solar.push_back({day.Date.year(), day.Date.month(), false, i, d, d});
        } else {
            solar.back().toDay = d;
        }
        const LunarDate& l = day.Lunar;
        if (l.Day == 1 || i == 0) {
            lunar.push_back({l.Year, l.Month, l.IsLeap, i, l.Day, l.Day});
        } else {
            lunar.back().toDay = l.Day;
        }
    }

    for (QStringView row : LunarFestivals) {
        const int m = TwoDigits(row, 0);
        const int d = TwoDigits(row, 2);
        for (const Segment& s : lunar) {
            const LunarDate ofSegment{s.year, s.month, 0, s.isLeap};
            int day = d;
            // Example for the 0100 row: regular month 12 is followed by month 1, so day becomes
            // month 12's length, say 30. If the year's leap month is 12, the row lands on the last
            // day of leap 12 instead.
            if (d == 0) {
                // Day 0: the last day of the month before regular month m.
                const LunarDate next = NextLunarMonth(ofSegment);
                if (next.Month != m || next.IsLeap) continue;
                day = LunarMonthLength(ofSegment);
            } else if (s.month != m || s.isLeap) {
                continue;
            }
            // The run's offset gives the build index: a run starting at index 11 on day 1 puts day
            // 15 at index 25.
            if (day >= s.fromDay && day <= s.toDay) {
                AddFestivalToDay(s.firstIndex + day - s.fromDay, row);
            }
        }
    }
    for (QStringView row : SolarFestivals) {
        const int m = TwoDigits(row, 0);
        const int d = TwoDigits(row, 2);
        for (const Segment& s : solar) {
            if (s.month == m && d >= s.fromDay && d <= s.toDay) {
                AddFestivalToDay(s.firstIndex + d - s.fromDay, row);
            }
        }
    }
    for (QStringView row : WeekdayFestivals) {
        const int m = TwoDigits(row, 0);
        for (const Segment& s : solar) {
            if (s.month != m) continue;
            // A returned day outside the built part of its month is not placed.
            const int d = WeekdayFestivalDay(s.year, m, row.mid(2, 2));
            if (d >= s.fromDay && d <= s.toDay) AddFestivalToDay(s.firstIndex + d - s.fromDay, row);
        }
    }
}

} // namespace calendar
