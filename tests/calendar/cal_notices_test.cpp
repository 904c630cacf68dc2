// morvane-cal with the wallpaper's notices and the official days off.
#include "cal_run.h"
#include "calendar/NoticeList.h"
#include "sandbox.h"

#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// morvane-cal with the sandbox's program folder, the C locale and the data shipped in the source.
CalRun Cal(const TestSandbox& box, const QStringList& args) {
    return RunCal(args, {QStringLiteral("MORVANE_HOME=") + box.Home()});
}

QDateTime Midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A one-off notice today, Mother's birthday on its lunar date in five days (first entered a year
// before), a 29 February anniversary and a lunar monthly notice, saved where the program reads
// them.
NoticeList WriteNotices(const TestSandbox& box, const QDate& today) {
    NoticeList list;
    const LunarDate due = *SolarToLunar(today.addDays(5));
    const QDate first = LunarToSolar({due.Year - 1, due.Month, due.Day, false});
    list.Items() << DailyNotice{Midnight(today), Midnight(today), {"Dentist at 10:30"}}
                 << DailyNotice{Midnight(first),
                                Midnight(first),
                                {"Mother's birthday"},
                                NoticeRepeat::YearlyLunar}
                 << DailyNotice{Midnight(QDate(2024, 2, 29)),
                                Midnight(QDate(2024, 2, 29)),
                                {"Leap, day"},
                                NoticeRepeat::YearlyGregorian}
                 << DailyNotice{Midnight(QDate(2025, 1, 29)),
                                Midnight(QDate(2025, 1, 29)),
                                {"初一 incense"},
                                NoticeRepeat::MonthlyLunar};
    QString error;
    EXPECT_TRUE(list.Save(box.Home() + "/noticelist.dat", &error, QLocale::c()));
    EXPECT_TRUE(list.SaveRepeating(box.Home() + "/noticerepeat.dat", &error));
    return list;
}

} // namespace

TEST(CalNotices, DueNoticesWithBothDates) {
    TestSandbox box;
    const QDate today = QDate::currentDate();
    WriteNotices(box, today);
    const CalRun r = Cal(box, {"--notices", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    const QString inFive = today.addDays(5).toString(Qt::ISODate);
    ASSERT_FALSE(lines.filter("Dentist").isEmpty()) << out.toStdString();
    EXPECT_TRUE(lines.filter("Dentist")[0].startsWith(today.toString(Qt::ISODate)));
    EXPECT_TRUE(lines.filter("Dentist")[0].contains("today"));
    const QStringList birthday = lines.filter("Mother's birthday");
    ASSERT_EQ(birthday.size(), 1) << out.toStdString();
    EXPECT_TRUE(birthday[0].startsWith(inFive));
    EXPECT_TRUE(birthday[0].contains("in 5 days"));
    EXPECT_TRUE(birthday[0].contains(LunarDateText(today.addDays(5))));
    EXPECT_TRUE(birthday[0].contains("every year on its lunar date"));

    const CalRun shorter = Cal(box, {"--notices", "3"});
    EXPECT_FALSE(shorter.out.contains("Mother's birthday"));
    EXPECT_EQ(Cal(box, {"--notices", "400"}).exitCode, 2);
}

// The iCalendar output carries the notices and the days off, and a strict parser reads it: the
// lunar birthday on the same days as --notices lists, 29 February on the last day of February.
TEST(CalNotices, IcsCarriesNoticesAndDaysOffAndValidates) {
    TestSandbox box;
    const QDate today = QDate::currentDate();
    WriteNotices(box, today);
    const QString ics = box.Path("out.ics");
    const CalRun r = Cal(
        box, {"--ics", "2025-09-01", "2025-10-31", "--years", "3", "--region", "CN", "-o", ics});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString check = box.WriteFile("check.py", R"(
import sys, datetime, icalendar, dateutil.rrule
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for e in cal.walk('VEVENT'):
    for key in ('UID', 'DTSTAMP', 'DTSTART', 'SUMMARY'):
        assert key in e, (key, e)
    rule = e.get('RRULE')
    start = e.decoded('DTSTART')
    if rule:
        # The next days the rule gives, as a calendar program works them out.
        first = datetime.datetime.combine(start, datetime.time())
        days = dateutil.rrule.rrulestr(rule.to_ical().decode(), dtstart=first)[:4]
        print(start.isoformat(), str(e.get('SUMMARY')), 'repeats',
              ' '.join(d.date().isoformat() for d in days))
    else:
        print(start.isoformat(), str(e.get('SUMMARY')))
)");
    // Debian's own Python, where python3-icalendar is installed (another python3 may come first
    // on the path).
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {check, ics});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList events = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    EXPECT_TRUE(events.contains(QString::fromUtf8("2025-10-01 休 国庆节")));
    EXPECT_TRUE(events.contains(QString::fromUtf8("2025-09-28 班 国庆节")));
    EXPECT_TRUE(
        events.contains("2024-02-29 Leap, day repeats 2024-02-29 2025-02-28 2026-02-28 2027-02-28"))
        << events.join(u'\n').toStdString();
    EXPECT_TRUE(events.filter("Dentist").isEmpty()); // a one-off notice outside the range
    // Three years of the lunar birthday, the first on the day --notices gives.
    const QStringList birthdays = events.filter("Mother's birthday");
    ASSERT_EQ(birthdays.size(), 3) << events.join(u'\n').toStdString();
    EXPECT_TRUE(birthdays[0].startsWith(today.addDays(5).toString(Qt::ISODate)));
    for (const QString& b : birthdays) {
        const QDate d = QDate::fromString(b.left(10), Qt::ISODate);
        EXPECT_EQ(SolarToLunar(d)->Month, SolarToLunar(today.addDays(5))->Month) << b.toStdString();
    }
    // The lunar monthly notice: one a lunar month, 12 or 13 a lunar year.
    EXPECT_GE(events.filter(QString::fromUtf8("初一 incense")).size(), 36);
}

// The month views carry the wallpaper's marks: 休 and 班 after the numbers, "!" before a day
// with a notice; --region none leaves the days off out.
TEST(CalNotices, MonthViewsMarkDaysOffWorkDaysAndNotices) {
    TestSandbox box;
    box.WriteFile("home/noticerepeat.dat", "yearly\t2020-10-20\tanniversary\r\n");
    const CalRun month = Cal(box, {"2025", "10", "--region", "CN"});
    ASSERT_EQ(month.exitCode, 0) << month.err.toStdString();
    const QString out = QString::fromUtf8(month.out);
    EXPECT_TRUE(out.contains(QString::fromUtf8(" 1*休"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("11 班")));
    EXPECT_TRUE(out.contains("!20"));
    EXPECT_TRUE(out.contains(QString::fromUtf8("(! notice, 休 day off, 班 make-up work day)")));
    const CalRun three = Cal(box, {"-3", "2025", "10", "--region", "CN"});
    EXPECT_TRUE(QString::fromUtf8(three.out).contains(QString::fromUtf8("班")));
    // The notice's mark stays, with the legend; no day is marked 休.
    const QString legend = QString::fromUtf8("(! notice, 休 day off, 班 make-up work day)");
    const CalRun none = Cal(box, {"2025", "10", "--region", "none"});
    EXPECT_TRUE(QString::fromUtf8(none.out).contains("!20"));
    EXPECT_FALSE(QString::fromUtf8(none.out).remove(legend).contains(QString::fromUtf8("休")));
    // A year the data does not cover: nothing marked.
    const CalRun later = Cal(box, {"2040", "10", "--region", "CN"});
    EXPECT_FALSE(QString::fromUtf8(later.out).remove(legend).contains(QString::fromUtf8("休")));
}
