// Runs the built morvane-cal for its arguments, exit codes and outputs.
#include "calrender.h"
#include "sandbox.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct CalRun {
    int exitCode = -1;
    QByteArray out, err;
};

CalRun Cal(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(MORVANE_CAL_PROGRAM), args);
    CalRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QStringList Lines(const QByteArray& out) {
    return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(CalProgram, WrongArgumentsGiveUsageAndExitCode2) {
    const QStringList cases[] = {
        {"--bogus"},
        {"2024", "13"},
        {"1900"},
        {"2101", "1"},
        {"2024", "2", "3"},
        {"abc"},
        {"--convert"},
        {"--convert", "2024-02-30"},
        {"--convert", "1900-12-31"},
        {"--convert", "2024-02-01", "--range", "2024-01-01", "2024-01-02"},
        {"--range", "2024-02-02", "2024-02-01"},
        {"--range", "2024-02-02"},
        {"--csv"},
        {"2024", "--csv"},
        {"-o", "x.ics"},
        {"--ics", "2024-01-01", "2024-01-02", "-o"},
        {"--from-lunar", "2024-1-31"},
        {"--from-lunar", "2004-3-1L"},
        {"--from-lunar", "2100-1-1"},
        {"--from-lunar", "2024-0-1"},
        {"--lunar", "2100", "1"},
        {"--lunar", "2024", "5L"},
        {"--lunar", "1901-01-05"},
        {"--lunar", "--convert", "2024-01-01"},
        {"--color=sometimes"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CalRun r = Cal(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("morvane-cal: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Usage: morvane-cal"));
    }
    const CalRun help = Cal({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: morvane-cal"));
}

TEST(CalProgram, MonthGridShowsLunarDaysFestivalsAndTerms) {
    const CalRun r = Cal({"2024", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_FALSE(text.contains(u'\x1b')); // not a terminal: no colours
    const QStringList lines = Lines(r.out);
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), "February 2024");
    EXPECT_EQ(lines[2].simplified(), "Sun Mon Tue Wed Thu Fri Sat");
    // 1 February 2024 is a Thursday: its number sits under "Thu", lunar 廿二 below it.
    EXPECT_EQ(lines[3].indexOf(u'1'), lines[2].indexOf("Thu") + 1);
    EXPECT_TRUE(lines[4].trimmed().startsWith(QStringLiteral("廿二")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-02-10 Sat  春节*, 国际气象节")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-02-04 Sun  [立春]")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("立春")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("除夕")));

    const CalRun year = Cal({"2024"});
    ASSERT_EQ(year.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(year.out).count(
                  QRegularExpression("^ +[A-Z][a-z]+ 2024$", QRegularExpression::MultilineOption)),
              12);

    const CalRun lunar = Cal({"--lunar", "2024-02-20"});
    ASSERT_EQ(lunar.exitCode, 0);
    EXPECT_TRUE(lunar.out.contains("Lunar 2024 " + QStringLiteral("一月").toUtf8() + " (29 days)"));
    EXPECT_TRUE(lunar.out.contains("2024-02-10 to 2024-03-09"));
    EXPECT_EQ(Cal({"--lunar", "2024", "1"}).out, lunar.out);
    const CalRun lunarYear = Cal({"--lunar", "2023"});
    ASSERT_EQ(lunarYear.exitCode, 0);
    EXPECT_EQ(lunarYear.out.count("Lunar 2023 "), 13); // twelve months and the leap second
    EXPECT_TRUE(lunarYear.out.contains(QStringLiteral("闰二月").toUtf8()));
}

TEST(CalProgram, TodayIsHighlightedOnlyWithColour) {
    const QDate today = QDate::currentDate();
    const CalRun plain = Cal({"--color=never"});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(plain.out.contains('\x1b'));
    EXPECT_TRUE(plain.out.contains(QLocale::c().monthName(today.month()).toUtf8()));
    const CalRun colored = Cal({"--color=always"});
    ASSERT_EQ(colored.exitCode, 0);
    const QByteArray reverse = "\x1b[7m";
    ASSERT_EQ(colored.out.count(reverse), 2); // the number and the lunar text of today
    const qsizetype at = colored.out.indexOf(reverse);
    const QByteArray cell = colored.out.mid(at, colored.out.indexOf("\x1b[0m", at) - at);
    EXPECT_TRUE(cell.contains(" " + QByteArray::number(today.day()) + " ")) << cell.toStdString();
}

TEST(CalProgram, ConvertsBothWays) {
    const CalRun to = Cal({"--convert", "2004-03-21"});
    ASSERT_EQ(to.exitCode, 0);
    EXPECT_TRUE(to.out.contains("Date:        2004-03-21 Sunday"));
    EXPECT_TRUE(to.out.contains(QStringLiteral("2004 闰二月初一 (2004-2-1L)").toUtf8()));
    EXPECT_EQ(Cal({"--from-lunar", "2004-2-1L"}).out, to.out);
    const CalRun term = Cal({"--from-lunar", "2023-12-25"});
    EXPECT_TRUE(term.out.contains("2024-02-04"));
    EXPECT_TRUE(term.out.contains(QStringLiteral("Solar term:  立春").toUtf8()));
}

TEST(CalProgram, CsvHasOneLinePerDay) {
    const CalRun r = Cal({"--range", "2024-02-08", "2024-02-11", "--csv"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("2024-02-08,2023,12,29,0,,\n"
                                                       "2024-02-09,2023,12,30,0,,除夕\n"
                                                       "2024-02-10,2024,1,1,0,,春节;国际气象节\n"
                                                       "2024-02-11,2024,1,2,0,,\n"));
    const CalRun leap = Cal({"--range", "2004-03-20", "2004-03-21", "--csv"});
    EXPECT_EQ(QString::fromUtf8(leap.out),
              QStringLiteral("2004-03-20,2004,2,30,0,春分,\n"
                             "2004-03-21,2004,2,1,1,,世界森林日;消除种族歧视国际日;世界儿歌日\n"));

    const CalRun all = Cal({"--range", "1901-01-01", "2100-12-31", "--csv"});
    ASSERT_EQ(all.exitCode, 0);
    const QStringList lines = Lines(all.out);
    ASSERT_EQ(lines.size(), QDate(1901, 1, 1).daysTo(QDate(2100, 12, 31)) + 1);
    QDate expected(1901, 1, 1);
    int bad = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(u',');
        if ((f.size() != 7 || f[0] != expected.toString(Qt::ISODate)) && bad++ < 3) {
            ADD_FAILURE() << line.toStdString();
        }
        expected = expected.addDays(1);
    }
    EXPECT_EQ(lines.first(), "1901-01-01,1900,11,11,0,,新年元旦");
}

TEST(CalProgram, IcsIsValidICalendarWithCrLfLines) {
    TestSandbox box;
    const QString path = box.Path("lunar.ics");
    const CalRun r = Cal({"--ics", "2024-01-01", "2024-12-31", "-o", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const QByteArray ics = TestSandbox::ReadFile(path);
    ASSERT_TRUE(ics.endsWith("END:VCALENDAR\r\n"));
    EXPECT_EQ(ics.count('\n'), ics.count("\r\n"));

    QStringList lines; // unfolded
    for (const QByteArray& raw : ics.split('\n')) {
        if (raw.isEmpty()) continue;
        ASSERT_TRUE(raw.endsWith('\r'));
        ASSERT_LE(raw.size() - 1, 75);
        const QString line = QString::fromUtf8(raw.chopped(1));
        if (line.startsWith(u' ')) {
            ASSERT_FALSE(lines.isEmpty());
            lines.last() += line.mid(1);
        } else {
            lines.append(line);
        }
    }
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "BEGIN:VCALENDAR");
    EXPECT_TRUE(lines.contains("VERSION:2.0"));
    EXPECT_TRUE(lines.contains("PRODID:-//Morvane//morvane-cal 4.0//EN"));

    const QRegularExpression property("^[A-Z-]+(;[A-Z-]+=[^:;]+)*:.*$");
    const QRegularExpression stamp("^DTSTAMP:\\d{8}T\\d{6}Z$");
    QSet<QString> uids;
    QStringList event;
    int events = 0;
    bool springFestival = false, startOfSpring = false;
    for (const QString& line : lines) {
        EXPECT_TRUE(property.match(line).hasMatch()) << line.toStdString();
        if (line == "BEGIN:VEVENT") {
            EXPECT_TRUE(event.isEmpty());
            event = {line};
            continue;
        }
        if (event.isEmpty()) continue;
        event.append(line);
        if (line != "END:VEVENT") continue;
        ++events;
        const QString all = event.join(u'\n');
        EXPECT_EQ(event.filter(QRegularExpression("^UID:")).size(), 1) << all.toStdString();
        EXPECT_EQ(event.filter(stamp).size(), 1) << all.toStdString();
        EXPECT_EQ(event.filter(QRegularExpression("^DTSTART;VALUE=DATE:\\d{8}$")).size(), 1);
        EXPECT_EQ(event.filter(QRegularExpression("^SUMMARY:.+")).size(), 1);
        uids.insert(event.filter(QRegularExpression("^UID:")).value(0));
        springFestival |= all.contains(QStringLiteral("DTSTART;VALUE=DATE:20240210\n"
                                                      "DTEND;VALUE=DATE:20240211\nSUMMARY:春节"));
        startOfSpring |= all.contains(QStringLiteral("20240204\nDTEND;VALUE=DATE:20240205\n"
                                                     "SUMMARY:立春"));
        event.clear();
    }
    EXPECT_GT(events, 150);
    EXPECT_EQ(uids.size(), events);
    EXPECT_TRUE(springFestival);
    EXPECT_TRUE(startOfSpring);

    // Standard output by default; an unwritable file is an error that leaves nothing behind.
    const CalRun toStdout = Cal({"--ics", "2024-02-10", "2024-02-10"});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_TRUE(toStdout.out.startsWith("BEGIN:VCALENDAR\r\n"));
    const CalRun denied =
        Cal({"--ics", "2024-01-01", "2024-01-31", "-o", box.Path("no/dir/x.ics")});
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_TRUE(denied.err.contains("no/dir/x.ics"));
    EXPECT_FALSE(QFile::exists(box.Path("no/dir/x.ics")));
}

TEST(IcsFolding, SplitsLongLinesBetweenCharacters) {
    using calendar::cli::FoldIcsLine;
    EXPECT_EQ(FoldIcsLine("SUMMARY:x"), "SUMMARY:x\r\n");
    const QByteArray exact(75, 'a');
    EXPECT_EQ(FoldIcsLine(exact), exact + "\r\n");
    const QByteArray line = "SUMMARY:" + QStringLiteral("节").repeated(40).toUtf8(); // 128 octets
    const QByteArray folded = FoldIcsLine(line);
    QByteArray joined;
    for (const QByteArray& piece : folded.split('\n')) {
        if (piece.isEmpty()) continue;
        EXPECT_LE(piece.size() - 1, 75);
        EXPECT_TRUE(QString::fromUtf8(piece).isValidUtf16());
        EXPECT_FALSE(QString::fromUtf8(piece).contains(QChar::ReplacementCharacter));
        joined += joined.isEmpty() ? piece.chopped(1) : piece.chopped(1).mid(1);
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(folded.count("\r\n "), 1);
}
