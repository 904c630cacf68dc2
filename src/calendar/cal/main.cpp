// morvane-cal: the month calendar with lunar dates, festivals and solar terms on a terminal.
#include "CalCommandLine.h"
#include "CalOutputFile.h"
#include "CalTextRender.h"
#include "platform/ProgramInfo.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace calendar;
using namespace calendar::cli;

namespace {

// Succeeds only when fwrite takes every byte. Callers still flush stdout afterwards, because a
// failure of the buffered bytes shows up only there.
bool Write(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

// An explicit Always or Never decides alone. Auto colours only when stdout is a terminal, NO_COLOR
// is unset or empty, and TERM is not "dumb".
bool UseColor(ColorWhen when) {
    if (when != ColorWhen::Auto) return when == ColorWhen::Always;
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColor && *noColor) &&
           !(term && QByteArrayView(term) == "dumb");
}

// Prints the message to stderr with the program prefix and gives exit status 1. The argument-error
// path in main returns 2 instead.
int Fail(const QString& message) {
    std::fprintf(stderr, "morvane-cal: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Every lunar month of a lunar year, first to last.
QList<CalendarMonth> LunarYearMonths(int year) {
    // The loop starts at lunar 1-1 (non-leap) and steps by each built month's day count, so a leap
    // month turns up in its place. Example: a 30-day first month puts the next start 30 days
    // later. It stops once the day has no lunar date, falls in the next lunar year, or SetMonth
    // refuses it.
    QList<CalendarMonth> months;
    CalendarMonth month;
    QDate first = LunarToSolar({year, 1, 1, false});
    while (SolarToLunar(first) && SolarToLunar(first)->Year == year &&
           month.SetMonth(false, first)) {
        months << month;
        first = first.addDays(month.DayCount());
    }
    return months;
}

// The Gregorian months from `first` on, `count` of them, within the supported days.
QList<CalendarMonth> GregorianMonths(const QDate& first, int count) {
    QList<CalendarMonth> months;
    CalendarMonth month;
    for (int k = 0; k < count; ++k) {
        // Months outside 1901-01-01 to LastSupportedDay are dropped, so fewer than count may come
        // back. Example: the three-month view of January 1901 starts at 1900-12-01, which is
        // skipped and leaves two months.
        const QDate d = first.addMonths(k);
        if (d >= QDate(1901, 1, 1) && d <= LastSupportedDay() && month.SetMonth(true, d))
            months << month;
    }
    return months;
}

// The terminal's width in columns: COLUMNS, else the size of the terminal that standard output,
// standard error or the process's controlling terminal is (output piped to a pager still lands
// on the terminal); 0 when there is none.
int TerminalColumns() {
    // A COLUMNS value of zero, a negative number or text that is not a number falls through to
    // asking the terminals.
    if (const char* env = std::getenv("COLUMNS"); env && std::atoi(env) > 0) return std::atoi(env);
    winsize size{};
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (isatty(fd) && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    // O_NOCTTY keeps this open from making /dev/tty the controlling terminal. A failed ioctl or a
    // zero width gives 0, which MonthsPerRow treats as no terminal.
    const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return 0;
    const int columns = ioctl(tty, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
    close(tty);
    return columns;
}

// Months side by side: three where the terminal is wide enough (or there is no terminal), else
// as many as fit.
int MonthsPerRow() {
    const int columns = TerminalColumns();
    if (columns <= 0) return 3;
    // n months need 34n plus 2(n-1) columns, that is 36n-2, so n is (columns+2)/36. Example: 80
    // columns gives 82/36 = 2, and 106 gives 3. The clamp keeps at least one month and at most
    // three.
    return std::clamp((columns + 2) / (CompactMonthWidth + 2), 1, 3);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::InstallTranslations(QStringLiteral("morvane-cal"));
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // Read once, so the parser's defaults and the highlighted day in the grid agree.
    const QDate today = QDate::currentDate();

    Command command;
    QString error;
    if (!ParseArguments(args, today, &command, &error)) {
        std::fprintf(stderr, "morvane-cal: %s\n%s\n", error.toLocal8Bit().constData(),
                     QCoreApplication::translate("CalCommandLine",
                                                 "Try 'morvane-cal --help' for more information.")
                         .toLocal8Bit()
                         .constData());
        return 2;
    }
    // A firstDay of 0 means none was given, so the locale's first day is used. marks stays null,
    // so these grids show no notice or day-off marks.
    const GridStyle style{UseColor(command.color), today,
                          command.firstDay ? command.firstDay : LocaleFirstDay()};
    CalendarMonth month;
    QString text;
    // Every mode except Range and Ics builds the whole text and writes it once below. Range and
    // Ics stream through a sink and return on their own.
    switch (command.mode) {
    case Mode::Help:
        text = UsageText();
        break;
    case Mode::Version:
        text = QStringLiteral("morvane-cal %1\n").arg(QLatin1String(kMorvaneVersion));
        break;
    case Mode::GregorianMonth:
        month.SetMonth(true, QDate(command.year, command.month, 1));
        text = RenderMonth(month, style);
        break;
    case Mode::GregorianYear: {
        const int perRow = MonthsPerRow();
        text = YearHeading(command.year, perRow) +
               RenderMonths(GregorianMonths(QDate(command.year, 1, 1), 12), style, perRow, false);
        break;
    }
    case Mode::GregorianThree:
        // Starting one month early puts the requested month in the middle of the three.
        text = RenderMonths(GregorianMonths(QDate(command.year, command.month, 1).addMonths(-1), 3),
                            style, MonthsPerRow(), true);
        break;
    case Mode::LunarMonthOf:
        month.SetMonth(false, command.date);
        text = RenderMonth(month, style);
        break;
    case Mode::LunarMonth:
        month.SetMonth(false, LunarToSolar(command.lunar));
        text = RenderMonth(month, style);
        break;
    case Mode::LunarYear:
        text = LunarYearHeading(command.year, MonthsPerRow()) +
               RenderMonths(LunarYearMonths(command.year), style, MonthsPerRow(), false);
        break;
    case Mode::Convert:
        text = DescribeDay(command.date);
        break;
    case Mode::FromLunar:
        text = DescribeDay(LunarToSolar(command.lunar));
        break;
    case Mode::Range: {
        bool ok = true;
        // ok latches false at the first short write, and && then skips writing every later piece.
        const Sink sink = [&](const QByteArray& bytes) { ok = ok && Write(bytes); };
        if (command.csv) {
            WriteCsv(command.from, command.to, sink);
        } else {
            WriteDayList(command.from, command.to, sink);
        }
        if (!ok || std::fflush(stdout) != 0)
            return Fail(QCoreApplication::translate("CalCommandLine", "cannot write the output"));
        return 0;
    }
    case Mode::Ics: {
        const QDateTime stamp = QDateTime::currentDateTimeUtc();
        // With no output path, the file streams to stdout. Otherwise the whole file is gathered in
        // memory and handed to WriteOutputFile, which fills error when it fails.
        if (command.output.isEmpty()) {
            bool ok = true;
            WriteIcs(command.from, command.to, stamp,
                     [&](const QByteArray& bytes) { ok = ok && Write(bytes); });
            if (!ok || std::fflush(stdout) != 0) {
                return Fail(
                    QCoreApplication::translate("CalCommandLine", "cannot write the output"));
            }
            return 0;
        }
        QByteArray ics;
        WriteIcs(command.from, command.to, stamp, [&](const QByteArray& bytes) { ics += bytes; });
        if (!WriteOutputFile(command.output, ics, &error))
            return Fail(QCoreApplication::translate("CalCommandLine", "cannot write %1: %2")
                            .arg(command.output, error));
        return 0;
    }
    }
    if (!Write(text.toUtf8()) || std::fflush(stdout) != 0) {
        return Fail(QCoreApplication::translate("CalCommandLine", "cannot write the output"));
    }
    return 0;
}
