/*
 * Checks how a NoticeList keeps repeating notices: the file they are saved to apart from
 * noticelist.dat, how hand-edited lines read back, which notices count for a day and the week
 * ahead, and that a save interrupted by SIGKILL leaves a whole file. The helpers build notices
 * whose start and end are one midnight, so notices read back compare equal to the originals down
 * to the time. The crash test forks a child that saves two large lists in turn until the parent
 * kills it, then reads the file the child left.
 */
#include "calendar/NoticeList.h"
#include "sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace calendar;

namespace {

// The United Kingdom locale gives noticelist.dat its day/month/year dates, as in the "02/03/2026"
// line expected below.
const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);

// Notices here start and end at midnight, so a notice read back from a file compares equal to the
// one saved.
QDateTime Midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A one-day repeating notice: start and end are the same midnight of its first day, and repeat
// says how it comes back.
DailyNotice Repeating(const QDate& first, NoticeRepeat repeat, QStringList text) {
    return DailyNotice{Midnight(first), Midnight(first), std::move(text), repeat};
}

} // namespace

// Repeating notices go to a file of their own; noticelist.dat keeps its form and its one-off
// notices, and both read back to the same list.
TEST(RepeatingNotices, KeptInTheirOwnFileBesideNoticelist) {
    TestSandbox box;
    NoticeList list;
    // One one-off notice, a yearly lunar one with two texts (the second holds a comma), a yearly
    // Gregorian one on 29 February and a monthly lunar one whose only text is blanks.
    list.Items() << DailyNotice{Midnight(QDate(2026, 3, 2)), Midnight(QDate(2026, 3, 2)), {"once"}}
                 << Repeating(QDate(2020, 5, 30), NoticeRepeat::YearlyLunar,
                              {QString::fromUtf8("妈妈生日"), "cake, candles"})
                 << Repeating(QDate(2024, 2, 29), NoticeRepeat::YearlyGregorian, {"leap"})
                 << Repeating(QDate(2026, 1, 19), NoticeRepeat::MonthlyLunar, {"  "}); // blank
    const QString plain = box.Path("noticelist.dat"), repeats = box.Path("noticerepeat.dat");
    QString error;
    // Save writes the one-off notice and SaveRepeating the three repeating ones, each to its own
    // file.
    ASSERT_TRUE(list.Save(plain, &error, kUk)) << error.toStdString();
    ASSERT_TRUE(list.SaveRepeating(repeats, &error)) << error.toStdString();
    // Only the one-off notice is in noticelist.dat: start, end and text joined by the separator
    // marker, ending in CRLF.
    EXPECT_EQ(TestSandbox::ReadFile(plain),
              QByteArray("02/03/2026[separator]02/03/2026[separator]once\r\n"));
    const QByteArray text = TestSandbox::ReadFile(repeats);
    // A repeating line holds the kind, the ISO start date and the texts joined by commas,
    // tab-separated; a text with a comma in it is quoted.
    EXPECT_TRUE(text.contains(
        QString::fromUtf8("yearly-lunar\t2020-05-30\t妈妈生日,\"cake, candles\"\r\n").toUtf8()))
        << text.toStdString();
    EXPECT_TRUE(text.contains("yearly\t2024-02-29\tleap\r\n"));
    // The notice whose text is only blanks is not written, which is why three notices come back
    // below.
    EXPECT_FALSE(text.contains("\nmonthly-lunar\t")); // blank text

    NoticeList back;
    // Both loads add to the same list, the one-off notice first, so the order matches the list
    // that was saved.
    EXPECT_TRUE(back.Load(plain, kUk).unreadable.isEmpty());
    EXPECT_TRUE(back.LoadRepeating(repeats).unreadable.isEmpty());
    ASSERT_EQ(back.Items().size(), 3);
    EXPECT_EQ(back.Items()[0], list.Items()[0]);
    EXPECT_EQ(back.Items()[1], list.Items()[1]);
    EXPECT_EQ(back.Items()[2], list.Items()[2]);
}

// Hand-edited lines that do not read are kept and written back; the file is bounded.
TEST(RepeatingNotices, UnreadableLinesAreKeptAndLargeFilesRefused) {
    TestSandbox box;
    // Seven lines: a comment, an unknown kind, 30 February, spaces for tabs, an empty line, an
    // upper-case kind with a padded date ending in LF alone, and a monthly lunar line with no text
    // ending in CR alone.
    const QString path = box.WriteFile("noticerepeat.dat", "# a comment\r\n"
                                                           "weekly\t2026-01-01\tnope\r\n"
                                                           "yearly\t2026-02-30\tno such day\r\n"
                                                           "yearly 2026-02-03 no tabs\r\n"
                                                           "\r\n"
                                                           "YEARLY\t 2026-02-03 \tyes\n"
                                                           "monthly-lunar\t2026-02-17\t\r");
    NoticeList list;
    const NoticeList::LoadResult r = list.LoadRepeating(path);
    // The unknown kind, the impossible date and the line without tabs are unreadable; the comment
    // and the empty line count neither as unreadable nor as notices.
    EXPECT_EQ(r.unreadable.size(), 3);
    ASSERT_EQ(list.Items().size(), 2);
    EXPECT_EQ(list.Items()[0].Repeat, NoticeRepeat::YearlyGregorian);
    EXPECT_EQ(list.Items()[0].Start.date(), QDate(2026, 2, 3));
    // RepeatFileText is the text a save would write; the unreadable lines come back exactly as
    // they were read.
    const QByteArray again = list.RepeatFileText();
    EXPECT_TRUE(again.contains("weekly\t2026-01-01\tnope\r\n"));
    EXPECT_TRUE(again.contains("yearly 2026-02-03 no tabs\r\n"));

    // A NUL inside a text is a character of it, not an end.
    const QString nul = box.WriteFile("nul.dat", QByteArray("yearly\t2026-03-03\ta\0b,c\r\n", 25));
    NoticeList withNul;
    EXPECT_TRUE(withNul.LoadRepeating(nul).unreadable.isEmpty());
    ASSERT_EQ(withNul.Items().size(), 1);
    // The comma splits the texts, and the NUL stays inside the first one.
    EXPECT_EQ(withNul.Items()[0].Text, QStringList({QString("a") + QChar(0) + "b", "c"}));

    // A file just over 4 MiB is refused as a whole: not read, an error given and no notices added.
    const QString big = box.WriteFile("big.dat", QByteArray((4 << 20) + 1, 'x'));
    NoticeList none;
    const NoticeList::LoadResult refused = none.LoadRepeating(big);
    EXPECT_FALSE(refused.read);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_TRUE(none.Items().isEmpty());
    // A missing file still counts as read, giving no notices, unlike a refused one.
    EXPECT_TRUE(NoticeList().LoadRepeating(box.Path("missing.dat")).read);
}

// Every notice of a day counts, repeating ones on each occurrence; the week ahead is listed
// nearest first.
TEST(RepeatingNotices, NoticesOfADayAndTheDaysAhead) {
    // A trip from 19 to 21 May, a lunar birthday first kept on 30 May 2020, an anniversary on 24
    // May and a monthly lunar notice from 17 May 2026.
    NoticeList list;
    list.Items() << DailyNotice{Midnight(QDate(2026, 5, 19)),
                                Midnight(QDate(2026, 5, 21)),
                                {"trip"}}
                 << Repeating(QDate(2020, 5, 30), NoticeRepeat::YearlyLunar, {"mum"})
                 << Repeating(QDate(2024, 5, 24), NoticeRepeat::YearlyGregorian, {"anniv"})
                 << Repeating(QDate(2026, 5, 17), NoticeRepeat::MonthlyLunar, {"初一"});
    // 四月初八 2026 is 24 May: two notices that day.
    const QList<const DailyNotice*> day = list.NoticesForDay(QDate(2026, 5, 24));
    // Both notices of 24 May come back, in the order of the list.
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day[0]->Text, QStringList{"mum"});
    EXPECT_EQ(day[1]->Text, QStringList{"anniv"});
    // A day strictly inside the trip has no notice of its own, while NoticeForDay finds the trip
    // on its last day.
    EXPECT_TRUE(list.NoticesForDay(QDate(2026, 5, 20)).isEmpty()); // inside the trip
    EXPECT_EQ(list.NoticeForDay(QDate(2026, 5, 21))->Text, QStringList{"trip"});

    // Counting from 18 May, 19 May is one day ahead and 24 May, with both yearly notices, six days
    // ahead; a window of zero days lists nothing.
    const auto ahead = list.UpcomingNotices(QDate(2026, 5, 18), 7);
    ASSERT_EQ(ahead.size(), 4);
    EXPECT_EQ(ahead[0].inDays, 1);
    EXPECT_EQ(ahead[0].notice->Text, QStringList{"trip"});
    EXPECT_EQ(ahead[1].inDays, 3);
    EXPECT_EQ(ahead[2].inDays, 6);
    EXPECT_EQ(ahead[3].inDays, 6);
    EXPECT_TRUE(list.UpcomingNotices(QDate(2026, 5, 18), 0).isEmpty());
    // Only the one-off notices in the days asked for are read ahead of time.
    TestSandbox box;
    QString error;
    // Only the trip goes to noticelist.dat; the repeating notices are not written by Save.
    ASSERT_TRUE(list.Save(box.Path("noticelist.dat"), &error, kUk));
    NoticeList some;
    // A range beginning on 21 May still takes the trip, which ends that day; one beginning on 22
    // May takes nothing.
    some.LoadNoticesBetween(box.Path("noticelist.dat"), QDate(2026, 5, 21), QDate(2026, 5, 30),
                            kUk);
    EXPECT_EQ(some.Items().size(), 1);
    NoticeList none;
    none.LoadNoticesBetween(box.Path("noticelist.dat"), QDate(2026, 5, 22), QDate(2026, 5, 30),
                            kUk);
    EXPECT_TRUE(none.Items().isEmpty());
}

// A save stopped by kill -9 at any moment leaves the old file or the new one, whole.
TEST(RepeatingNotices, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TestSandbox box;
    const QString path = box.Path("noticerepeat.dat");
    NoticeList a, b;
    // 3000 notices in each list make each save long enough for the kill to land during a write.
    for (int k = 0; k < 3000; ++k) {
        a.Items() << Repeating(QDate(2000, 1, 1).addDays(k), NoticeRepeat::YearlyLunar,
                               {QStringLiteral("first list %1").arg(k)});
        b.Items() << Repeating(QDate(2001, 1, 1).addDays(k), NoticeRepeat::MonthlyLunar,
                               {QStringLiteral("second list, longer %1").arg(k)});
    }
    QString error;
    ASSERT_TRUE(a.SaveRepeating(path, &error));
    // The exact bytes each list saves to; the file must later match one of them byte for byte.
    const QByteArray textA = a.RepeatFileText(), textB = b.RepeatFileText();
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child only saves, b then a, forever; it never leaves this loop until it is killed.
        if (child == 0) {
            for (;;) {
                b.SaveRepeating(path, nullptr);
                a.SaveRepeating(path, nullptr);
            }
        }
        // Waits from 2000 µs up to 9816 µs (round 8: 2000 + 977 × 8), so the kills fall at
        // different points of a save.
        usleep(useconds_t(2000 + 977 * (round % 9)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QByteArray now = TestSandbox::ReadFile(path);
        // A mix of the two texts or a cut-off file matches neither and fails.
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ", " << now.size();
        NoticeList back;
        // The file left behind must also read fully, all 3000 notices and no unreadable line.
        EXPECT_TRUE(back.LoadRepeating(path).unreadable.isEmpty());
        EXPECT_EQ(back.Items().size(), 3000);
    }
}
