// Runs the built morvane-cal for its arguments, exit codes and outputs.
#include "CalTextRender.h"
#include "cal_run.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Forwards to RunCal, whose CalRun result is read here as exitCode, out and err; env entries are
// NAME=value strings such as COLUMNS=80.
CalRun Cal(const QStringList& args, const QStringList& env = {}) {
    return RunCal(args, env);
}

// Blank lines are dropped, so indexes into the result count only non-blank lines: in a month view
// the title is 0, the lunar subtitle 1 and the weekday header 2.
QStringList Lines(const QByteArray& out) {
    return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Each case is a malformed command line: an unknown option, month 13, the years 1900 and 2101, too
// many operands, impossible dates, a reversed range, missing operands, bad lunar dates and modes
// that cannot be combined.
TEST(CalProgram, WrongArgumentsGiveTheReasonAPointerToHelpAndExitCode2) {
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
        {"-3", "2024"},
        {"-y", "--lunar"},
        {"-1", "-3"},
        {"-y", "--convert", "2024-01-01"},
    };
    // Every case must exit with 2, print nothing on standard output, and write a message that
    // starts with the program's name.
    for (const QStringList& args : cases) {
        // Puts the arguments into any failure message, so the failing case can be told from the
        // others.
        SCOPED_TRACE(args.join(' ').toStdString());
        const CalRun r = Cal(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("morvane-cal: ")) << r.err.toStdString();
        // The reason and one line that points to the help, not the whole usage.
        const QList<QByteArray> lines = r.err.split('\n');
        // A message of the form "reason\nTry...\n" splits into exactly three pieces, the last one
        // empty because of the final newline; a printed usage text would give more pieces.
        ASSERT_EQ(lines.size(), 3) << r.err.toStdString();
        EXPECT_EQ(lines[1], "Try 'morvane-cal --help' for more information.");
        EXPECT_TRUE(lines[2].isEmpty());
    }
    // Here -o is present but the second date is not, and the reason must name the missing TO.
    const CalRun noTo = Cal({"--ics", "2024-01-01", "-o", "x.ics"});
    EXPECT_TRUE(noTo.err.startsWith("morvane-cal: --ics 2024-01-01: TO is missing"))
        << noTo.err.toStdString();
    EXPECT_TRUE(Cal({"--range"}).err.startsWith("morvane-cal: --range needs two dates"));
    const CalRun help = Cal({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: morvane-cal"));
    EXPECT_TRUE(help.out.contains("--version"));
    // The long and short forms both print the same single version line, with nothing on standard
    // error.
    for (const char* option : {"--version", "-V"}) {
        const CalRun version = Cal({option});
        EXPECT_EQ(version.exitCode, 0) << option;
        EXPECT_EQ(version.out, "morvane-cal 4.00\n") << option;
        EXPECT_TRUE(version.err.isEmpty()) << option;
    }
}

TEST(CalProgram, MonthGridShowsLunarDaysFestivalsAndTerms) {
    const CalRun r = Cal({"2024", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_FALSE(text.contains(u'\x1b')); // not a terminal: no colours
    const QStringList lines = Lines(r.out);
    // At least the title, subtitle and weekday header, then each week as a row of day numbers
    // followed by a row of lunar text.
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), "February 2024");
    EXPECT_EQ(lines[2].simplified(), "Sun Mon Tue Wed Thu Fri Sat");
    // 1 February 2024 is a Thursday: its number sits under "Thu", lunar 廿二 below it.
    EXPECT_EQ(lines[3].indexOf(u'1'), lines[2].indexOf("Thu") + 1);
    EXPECT_TRUE(lines[4].trimmed().startsWith(QStringLiteral("廿二")));
    // Listing lines hold the ISO date, the weekday, two spaces and the names; "*" follows a
    // holiday and a solar term stands in brackets.
    EXPECT_TRUE(text.contains(QStringLiteral("2024-02-10 Sat  春节*, 国际气象节")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-02-04 Sun  [立春]")));
    // This is the second week's lunar row: 4 February (立春) and 9 February (除夕) both fall in the
    // week of 4 to 10 February.
    EXPECT_TRUE(lines[6].contains(QStringLiteral("立春")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("除夕")));

    // The subtitle names both lunar years, because 春节 on 10 February starts the first month of
    // 2024 partway through this month.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("2023 癸卯年(兔) 十二月 · 2024 甲辰年(龙) 一月")));

    // A Gregorian date selects the lunar month containing it: 20 February lies in the month from
    // 10 February to 9 March, 20 days in February and 9 in March, giving 29.
    const CalRun lunar = Cal({"--lunar", "2024-02-20"});
    ASSERT_EQ(lunar.exitCode, 0);
    EXPECT_TRUE(
        lunar.out.contains(QStringLiteral("Lunar 2024 甲辰年(龙) 一月 (29 days)").toUtf8()));
    EXPECT_TRUE(lunar.out.contains("2024-02-10 to 2024-03-09"));
    // The same month named by lunar year and month number must print exactly the same output.
    EXPECT_EQ(Cal({"--lunar", "2024", "1"}).out, lunar.out);
    const CalRun lunarYear = Cal({"--lunar", "2023"});
    ASSERT_EQ(lunarYear.exitCode, 0);
    EXPECT_TRUE(lunarYear.out.startsWith(QStringLiteral("Lunar 2023 癸卯年(兔)").toUtf8()) ||
                QString::fromUtf8(lunarYear.out).split(u'\n')[0].trimmed() ==
                    QStringLiteral("Lunar 2023 癸卯年(兔)"));
    // Twelve months and the leap second, three to a row.
    EXPECT_EQ(QString::fromUtf8(lunarYear.out).count(QRegularExpression(" days\\)")), 13);
    // The 2023 leap month follows 二月 and has 29 days.
    EXPECT_TRUE(lunarYear.out.contains(QStringLiteral("闰二月 (29 days)").toUtf8()));
}

// The year and the three-month views put months side by side (three unless the terminal is
// narrower); weeks start on the day -m, -s or the locale says.
TEST(CalProgram, MonthsSideBySideAndFirstDayOfWeek) {
    const CalRun year = Cal({"-y", "2026"});
    ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
    // A bare year is the same as -y with that year.
    EXPECT_EQ(Cal({"2026"}).out, year.out);
    const QStringList lines = QString::fromUtf8(year.out).split(u'\n');
    EXPECT_EQ(lines[0].trimmed(), "2026");
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("lunar 2025 乙巳年(蛇) · 2026 丙午年(马)"));
    // Twelve months placed three across and four rows down keep the year well under 70 lines.
    EXPECT_LT(lines.size(), 70);
    // Each alternative matches a row of exactly three month names, so four matches mean the whole
    // year is laid out three across.
    const QRegularExpression rowOfThree(
        "^ +January +February +March$|^ +April +May +June$|^ +July +August +September$|"
        "^ +October +November +December$");
    EXPECT_EQ(lines.filter(rowOfThree).size(), 4) << year.out.toStdString();
    // The 1st of January 2026, a Thursday, below "Th" of the first month only.
    const int header = int(lines.indexOf(QRegularExpression(" Su +Mo.*")));
    ASSERT_GT(header, 0);
    // 1 January is a holiday and so is marked "*"; February's and March's 1st share this row, but
    // indexOf finds January's first.
    EXPECT_EQ(lines[header + 1].indexOf("1*"), lines[header].indexOf("Th") + 1);
    // Three "Su" in one header line means three months stand side by side.
    EXPECT_EQ(lines[header].count("Su"), 3);

    // At 80 columns only two months fit across, so January and February share one row.
    const CalRun narrow = Cal({"-y", "2026"}, {"COLUMNS=80"});
    EXPECT_EQ(QString::fromUtf8(narrow.out)
                  .count(QRegularExpression("^ +January +February$",
                                            QRegularExpression::MultilineOption)),
              1);

    // -3 shows the month before, the given month and the month after, here crossing into the
    // previous year.
    const CalRun three = Cal({"-3", "2026", "1"});
    ASSERT_EQ(three.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(three.out).contains(QRegularExpression(
        "^ +December 2025 +January 2026 +February 2026$", QRegularExpression::MultilineOption)));

    // The first column comes from -m or -s when given, otherwise from the locale, and LC_TIME wins
    // over LANG; en_US and the default start on Sunday, en_GB and de_DE on Monday.
    struct Case {
        QStringList args, env;
        const char* firstColumn;
    } cases[] = {
        {{"2026", "2"}, {}, "Sun"},
        {{"2026", "2"}, {"LANG=en_US.UTF-8"}, "Sun"},
        {{"2026", "2"}, {"LANG=en_GB.UTF-8"}, "Mon"},
        {{"2026", "2"}, {"LANG=en_US.UTF-8", "LC_TIME=de_DE.UTF-8"}, "Mon"},
        {{"-s", "2026", "2"}, {"LANG=en_GB.UTF-8"}, "Sun"},
        {{"-m", "2026", "2"}, {}, "Mon"},
        {{"-m", "-y", "2026"}, {}, "Mo"},
    };
    for (const Case& c : cases) {
        const CalRun r = Cal(c.args, c.env);
        const QStringList l = QString::fromUtf8(r.out).split(u'\n');
        // The header line is found whatever its indentation, and its first word after simplified()
        // is the weekday that opens the week.
        const qsizetype at = l.indexOf(QRegularExpression(" +(Sun|Mon|Su|Mo)\\b.*"));
        ASSERT_GE(at, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(l[at].simplified().section(u' ', 0, 0), c.firstColumn)
            << (c.args + c.env).join(' ').toStdString();
    }
    // With Monday first, the 1st of February 2026 (a Sunday) stands in the last column.
    const QStringList monday = QString::fromUtf8(Cal({"-m", "2026", "2"}).out).split(u'\n');
    // The first week row then holds only that one day, so its '1' is the row's first.
    EXPECT_EQ(monday[3].indexOf(u'1'), monday[2].indexOf("Sun") + 1);
}

// Side by side views fit the terminal's width, whatever tells it: no line, legend included, is
// wider, with colours or without.
TEST(CalProgram, SideBySideViewsFitTheTerminal) {
    // Each view is checked at several widths and with colour forced both off and on.
    const QStringList views[] = {{"-y", "2026"}, {"-3", "2026", "1"}, {"--lunar", "2025"}};
    for (int columns : {80, 72, 40, 106}) {
        for (const QStringList& view : views) {
            for (const char* color : {"--color=never", "--color=always"}) {
                const QStringList args = view + QStringList{color};
                SCOPED_TRACE((args.join(' ') + " at " + QString::number(columns)).toStdString());
                const CalRun r = Cal(args, {"COLUMNS=" + QString::number(columns)});
                ASSERT_EQ(r.exitCode, 0);
                // The colour escape sequences are removed before measuring, so only visible text
                // counts toward a line's width.
                static const QRegularExpression colour("\x1b\\[[0-9;]*m");
                int widest = 0;
                for (const QString& line : QString::fromUtf8(r.out).remove(colour).split(u'\n'))
                    widest = std::max(widest, calendar::cli::DisplayWidth(line));
                EXPECT_LE(widest, columns);
                // The output must also use the room it has: at 106 columns the widest line is at
                // least 100, from 72 up at least 66, otherwise at least 30; at 80 it must
                // therefore be 66 to 80 wide.
                EXPECT_GE(widest, columns >= 106 ? 100 : columns >= 72 ? 66 : 30);
            }
        }
    }
    // Output through a pager with standard error elsewhere: the controlling terminal tells.
    QProcess script;
    // script runs the command on a pseudo-terminal set to 80 columns, with standard output piped
    // through cat and standard error sent to /dev/null, so the width can only come from the
    // controlling terminal.
    script.start("script", {"-qc",
                            "stty cols 80; " + QStringLiteral(MORVANE_CAL_PROGRAM) +
                                " -y 2026 --color=always 2>/dev/null | cat",
                            "/dev/null"});
    // Waits up to 60 seconds for script and the program to finish.
    ASSERT_TRUE(script.waitForFinished(60000));
    const QString piped = QString::fromUtf8(script.readAllStandardOutput());
    // The trailing \s* lets a line end in the carriage return a pseudo-terminal adds, and one
    // "January February" row means the 80 columns were used.
    EXPECT_EQ(piped.count(QRegularExpression("^ +January +February\\s*$",
                                             QRegularExpression::MultilineOption)),
              1)
        << piped.toStdString();
}

// Where a lunar month starts, every compact month shows its name in two characters, the
// eleventh and twelfth as 冬月 and 腊月 and a leap month as 闰 and its number.
TEST(CalProgram, CompactMonthsNameEveryLunarMonthWhereItStarts) {
    struct Case {
        QStringList args;
        QStringList names;
    } cases[] = {
        {{"-3", "2025", "12"}, {"十月", "冬月", "腊月"}},
        {{"-3", "2025", "7"}, {"六月", "闰六"}}, // 七月 starts on 处暑, which the cell shows
        {{"-3", "2026", "4"}, {"二月", "三月", "四月"}},
    };
    for (const Case& c : cases) {
        // Colour is turned off so escape codes do not stick to the words collected below.
        const QString text = QString::fromUtf8(Cal(c.args + QStringList{"--color=never"}).out);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The lunar names of the grid lines, after the title, subtitle and weekday lines.
        QStringList gridNames;
        // The title, subtitle and weekday lines are skipped; rows starting with a digit (day rows
        // and listing lines) and the legend starting with '(' are dropped, leaving the lunar rows,
        // whose words are collected.
        for (const QString& line : text.split(u'\n').mid(3))
            if (!line.trimmed().isEmpty() && !line.trimmed().front().isDigit() &&
                !line.startsWith('('))
                gridNames += line.split(u' ', Qt::SkipEmptyParts);
        // No lunar row may show 初一: the first day of a lunar month shows the month's name instead.
        EXPECT_FALSE(gridNames.contains(QStringLiteral("初一"))) << text.toStdString();
        for (const QString& name : c.names)
            EXPECT_TRUE(gridNames.contains(name)) << name.toStdString() << "\n"
                                                  << text.toStdString();
    }
}

// The marks of the grid and the legend agree: "*" only for a holiday, "+" for any other
// festival or solar term, and every marked day, no other, in the list below.
TEST(CalProgram, MarksAgreeWithTheLegend) {
    for (const QStringList& args : {QStringList{"2026", "2"}, QStringList{"2024", "10"}}) {
        const CalRun r = Cal(args);
        const QString text = QString::fromUtf8(r.out);
        EXPECT_TRUE(text.contains("(* holiday, + other festival or solar term, [ ] solar term)"));
        // A day number followed by its mark: "*", "+" or a space for none.
        const QRegularExpression day("(\\d+)([*+ ])");
        int marked = 0;
        for (const QString& line : text.split(u'\n').mid(3)) {
            // The grid ends at the first empty line, before the legend and the listing.
            if (line.isEmpty()) break;
            // Lunar rows are skipped; only rows of day numbers carry marks.
            if (!line.trimmed().front().isDigit()) continue;
            // A space is appended so the row's last day, which has nothing after it, still matches
            // as unmarked.
            for (auto it = day.globalMatch(line + u' '); it.hasNext();) {
                const auto m = it.next();
                const QDate date(args[0].toInt(), args[1].toInt(), m.captured(1).toInt());
                // The listing line for the date, indented by two spaces, or an empty string when
                // the date is not listed.
                const QString listed =
                    text.split(u'\n').filter("  " + date.toString(Qt::ISODate) + ' ').value(0);
                SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
                // An unmarked day must not be listed.
                if (m.captured(2) == " ") {
                    EXPECT_TRUE(listed.isEmpty());
                    continue;
                }
                ++marked;
                ASSERT_FALSE(listed.isEmpty());
                // The grid shows "*" exactly when the listed names include a holiday's "*".
                EXPECT_EQ(m.captured(2) == "*", listed.contains(u'*')) << listed.toStdString();
            }
        }
        // More than five marked days show that the grid was actually parsed.
        EXPECT_GT(marked, 5);
    }
}

TEST(CalProgram, TodayIsHighlightedOnlyWithColour) {
    const QDate today = QDate::currentDate();
    // With no date the current month is shown.
    const CalRun plain = Cal({"--color=never"});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(plain.out.contains('\x1b'));
    // The title's month name is the English one, as QLocale::c() gives it.
    EXPECT_TRUE(plain.out.contains(QLocale::c().monthName(today.month()).toUtf8()));
    const CalRun colored = Cal({"--color=always"});
    ASSERT_EQ(colored.exitCode, 0);
    const QByteArray reverse = "\x1b[7m";
    ASSERT_EQ(colored.out.count(reverse), 2); // the number and the lunar text of today
    const qsizetype at = colored.out.indexOf(reverse);
    // The text from the first reverse-video start to the next reset "\x1b[0m", which is today's
    // number cell.
    const QByteArray cell = colored.out.mid(at, colored.out.indexOf("\x1b[0m", at) - at);
    // Inside the highlight the day number is padded by a space on each side.
    EXPECT_TRUE(cell.contains(" " + QByteArray::number(today.day()) + " ")) << cell.toStdString();
}

TEST(CalProgram, ConvertsBothWays) {
    const CalRun to = Cal({"--convert", "2004-03-21"});
    ASSERT_EQ(to.exitCode, 0);
    EXPECT_TRUE(to.out.contains("Date:        2004-03-21 Sunday"));
    // The lunar form ends in "L" for a leap month; feeding that form back through --from-lunar
    // must give the same output.
    EXPECT_TRUE(to.out.contains(QStringLiteral("2004 闰二月初一 (2004-2-1L)").toUtf8()));
    EXPECT_EQ(Cal({"--from-lunar", "2004-2-1L"}).out, to.out);
    // The lunar date 2023-12-25 falls on 4 February 2024, the day of 立春.
    const CalRun term = Cal({"--from-lunar", "2023-12-25"});
    EXPECT_TRUE(term.out.contains("2024-02-04"));
    EXPECT_TRUE(term.out.contains(QStringLiteral("Solar term:  立春").toUtf8()));
}

TEST(CalProgram, CsvHasOneLinePerDay) {
    const CalRun r = Cal({"--range", "2024-02-08", "2024-02-11", "--csv"});
    ASSERT_EQ(r.exitCode, 0);
    // The fields are the date, lunar year, month and day, a leap flag, the solar term and the
    // festivals joined by ';', without the grid's "*".
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("2024-02-08,2023,12,29,0,,\n"
                                                       "2024-02-09,2023,12,30,0,,除夕\n"
                                                       "2024-02-10,2024,1,1,0,,春节;国际气象节\n"
                                                       "2024-02-11,2024,1,2,0,,\n"));
    // 2004-03-21 is 闰二月初一, so its leap flag is 1 and its lunar day restarts at 1; 春分 fills the
    // solar-term field of the day before.
    const CalRun leap = Cal({"--range", "2004-03-20", "2004-03-21", "--csv"});
    EXPECT_EQ(QString::fromUtf8(leap.out),
              QStringLiteral("2004-03-20,2004,2,30,0,春分,\n"
                             "2004-03-21,2004,2,1,1,,世界森林日;消除种族歧视国际日;世界儿歌日\n"));

    // The whole range the program accepts, 1901 to 2100, one line per day.
    const CalRun all = Cal({"--range", "1901-01-01", "2100-12-31", "--csv"});
    ASSERT_EQ(all.exitCode, 0);
    const QStringList lines = Lines(all.out);
    // daysTo does not count the last day, hence the added one.
    ASSERT_EQ(lines.size(), QDate(1901, 1, 1).daysTo(QDate(2100, 12, 31)) + 1);
    QDate expected(1901, 1, 1);
    int bad = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(u',');
        // Every line needs seven fields and the next consecutive date; bad++ < 3 reports only the
        // first three wrong lines, while expected still advances on every line.
        if ((f.size() != 7 || f[0] != expected.toString(Qt::ISODate)) && bad++ < 3) {
            ADD_FAILURE() << line.toStdString();
        }
        expected = expected.addDays(1);
    }
    // 1 January 1901 lies in the eleventh month of lunar 1900, even though 1900 itself is rejected
    // as an argument.
    EXPECT_EQ(lines.first(), "1901-01-01,1900,11,11,0,,新年元旦");
}

TEST(CalProgram, IcsIsValidICalendarWithCrLfLines) {
    TestSandbox box;
    const QString path = box.Path("lunar.ics");
    // With -o the calendar goes to the file and standard output stays empty.
    const CalRun r = Cal({"--ics", "2024-01-01", "2024-12-31", "-o", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const QByteArray ics = TestSandbox::ReadFile(path);
    ASSERT_TRUE(ics.endsWith("END:VCALENDAR\r\n"));
    // Every line feed must belong to a CRLF pair.
    EXPECT_EQ(ics.count('\n'), ics.count("\r\n"));

    QStringList lines; // unfolded
    for (const QByteArray& raw : ics.split('\n')) {
        if (raw.isEmpty()) continue;
        ASSERT_TRUE(raw.endsWith('\r'));
        // Each physical line, not counting its CR, is at most 75 octets.
        ASSERT_LE(raw.size() - 1, 75);
        const QString line = QString::fromUtf8(raw.chopped(1));
        // A line starting with a space continues the previous one, and is joined to it without
        // that space.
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

    // A property name, optional NAME=value parameters, a colon and the value; every unfolded line
    // must have this shape.
    const QRegularExpression property("^[A-Z-]+(;[A-Z-]+=[^:;]+)*:.*$");
    // DTSTAMP must be a UTC date-time.
    const QRegularExpression stamp("^DTSTAMP:\\d{8}T\\d{6}Z$");
    QSet<QString> uids;
    QStringList event;
    int events = 0;
    bool springFestival = false, startOfSpring = false;
    for (const QString& line : lines) {
        EXPECT_TRUE(property.match(line).hasMatch()) << line.toStdString();
        // A BEGIN line starts collecting an event, which must not already be open; the lines up to
        // END are appended and checked together.
        if (line == "BEGIN:VEVENT") {
            EXPECT_TRUE(event.isEmpty());
            event = {line};
            continue;
        }
        // Lines outside events, the calendar's own properties, are skipped.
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
        // All-day events: DTEND is the day after DTSTART, e.g. 20240210 to 20240211 for 春节.
        springFestival |= all.contains(QStringLiteral("DTSTART;VALUE=DATE:20240210\n"
                                                      "DTEND;VALUE=DATE:20240211\nSUMMARY:春节"));
        startOfSpring |= all.contains(QStringLiteral("20240204\nDTEND;VALUE=DATE:20240205\n"
                                                     "SUMMARY:立春"));
        event.clear();
    }
    EXPECT_GT(events, 150);
    // Equal counts mean every UID is distinct.
    EXPECT_EQ(uids.size(), events);
    EXPECT_TRUE(springFestival);
    EXPECT_TRUE(startOfSpring);

    // Standard output by default; an unwritable file is an error that leaves nothing behind.
    const CalRun toStdout = Cal({"--ics", "2024-02-10", "2024-02-10"});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_TRUE(toStdout.out.startsWith("BEGIN:VCALENDAR\r\n"));
    // The folder does not exist, so the write fails with exit code 1, names the path and creates
    // no file.
    const CalRun denied =
        Cal({"--ics", "2024-01-01", "2024-01-31", "-o", box.Path("no/dir/x.ics")});
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_TRUE(denied.err.contains("no/dir/x.ics"));
    EXPECT_FALSE(QFile::exists(box.Path("no/dir/x.ics")));
}

// -o writes a terminal, a pipe or a device directly and never replaces it; a regular file is
// replaced whole, and through a link the link stays. Failures give the system's reason.
TEST(CalProgram, IcsOutputToSpecialFilesIsWrittenNotReplaced) {
    TestSandbox box;
    const QStringList ics = {"--ics", "2024-02-10", "2024-02-10", "-o"};
    // lstat does not follow links, so this tells whether the path itself is still a FIFO.
    auto isFifo = [](const QString& p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };

    const QString fifo = box.Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A non-blocking reader is opened first, so the program's open for writing finds a reader, and
    // its output stays in the pipe until read after it exits.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const CalRun toFifo = Cal(ics + QStringList{fifo});
    char buffer[4096];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(toFifo.exitCode, 0) << toFifo.err.toStdString();
    // n is -1 when nothing could be read, which counts as empty.
    EXPECT_TRUE(QByteArray(buffer, n > 0 ? int(n) : 0).startsWith("BEGIN:VCALENDAR\r\n"));
    // The FIFO was written into, not replaced by a regular file.
    EXPECT_TRUE(isFifo(fifo));

    const CalRun toStdout = Cal(ics + QStringList{"/dev/stdout"});
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_TRUE(toStdout.out.startsWith("BEGIN:VCALENDAR\r\n"));

    // A full device: a node of its own where the system allows one, else a link to /dev/full.
    QString full = box.Path("full");
    // Creating a character device node can need privileges; without them a symbolic link to
    // /dev/full is used.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        full = box.Path("full-link");
        ASSERT_TRUE(QFile::link("/dev/full", full));
    }
    const CalRun toFull = Cal(ics + QStringList{full});
    // Writing to a full device fails, and the system's reason for it reaches the message with exit
    // code 1.
    EXPECT_EQ(toFull.exitCode, 1);
    EXPECT_TRUE(toFull.err.contains("No space left on device")) << toFull.err.toStdString();
    struct stat st {};
    // stat follows a link, so this checks that the device is still a character device.
    ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    const QString target = box.WriteFile("cal/target.ics", "old");
    // A mode other than the default is set so that keeping it on replacement can be checked.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = box.Path("link.ics");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(Cal(ics + QStringList{link}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(TestSandbox::ReadFile(target).startsWith("BEGIN:VCALENDAR\r\n"));
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Only the target remains in its folder, hidden files included, so no leftover file sits
    // beside it after the replacement.
    EXPECT_EQ(QDir(box.Path("cal")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"target.ics"});

    // A directory as the output fails with exit code 1 and the system's reason.
    const CalRun folder = Cal(ics + QStringList{box.Path("cal")});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains("Is a directory")) << folder.err.toStdString();
}

TEST(IcsFolding, SplitsLongLinesBetweenCharacters) {
    using calendar::cli::FoldIcsLine;
    // A short line only gets CRLF appended.
    EXPECT_EQ(FoldIcsLine("SUMMARY:x"), "SUMMARY:x\r\n");
    const QByteArray exact(75, 'a');
    // A line of exactly 75 octets is not folded.
    EXPECT_EQ(FoldIcsLine(exact), exact + "\r\n");
    // Splitting only between three-octet characters, the first piece holds at most 74 octets, 8
    // plus 22 characters, so the rest must go on a continuation line.
    const QByteArray line = "SUMMARY:" + QStringLiteral("节").repeated(40).toUtf8(); // 128 octets
    const QByteArray folded = FoldIcsLine(line);
    QByteArray joined;
    for (const QByteArray& piece : folded.split('\n')) {
        if (piece.isEmpty()) continue;
        EXPECT_LE(piece.size() - 1, 75);
        // Each piece decodes as whole characters, with no replacement character from a split
        // sequence.
        EXPECT_TRUE(QString::fromUtf8(piece).isValidUtf16());
        EXPECT_FALSE(QString::fromUtf8(piece).contains(QChar::ReplacementCharacter));
        // The CR of each piece is dropped (split already took the LF), and so is the leading space
        // of each continuation, which must rebuild the original line.
        joined += joined.isEmpty() ? piece.chopped(1) : piece.chopped(1).mid(1);
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(folded.count("\r\n "), 1);
}
