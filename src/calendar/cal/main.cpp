// morvane-cal: the month calendar with lunar dates, festivals and solar terms on a terminal.
#include "calargs.h"
#include "calrender.h"

#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace calendar;
using namespace calendar::cli;

namespace {

bool Write(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

bool UseColor(ColorWhen when) {
    if (when != ColorWhen::Auto) return when == ColorWhen::Always;
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColor && *noColor) &&
           !(term && QByteArrayView(term) == "dumb");
}

int Fail(const QString& message) {
    std::fprintf(stderr, "morvane-cal: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Every lunar month of a lunar year, first to last.
QString RenderLunarYear(int year, const GridStyle& style) {
    QString out;
    TCnMonth month;
    QDate first = LunarToSolar({year, 1, 1, false});
    while (SolarToLunar(first) && SolarToLunar(first)->Year == year &&
           month.SetMonth(false, first)) {
        if (!out.isEmpty()) out += u'\n';
        out += RenderMonth(month, style);
        first = first.addDays(month.DayCount());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QDate today = QDate::currentDate();

    Command command;
    QString error;
    if (!ParseArguments(args, today, &command, &error)) {
        std::fprintf(stderr, "morvane-cal: %s\n\n%s", error.toLocal8Bit().constData(),
                     UsageText().toLocal8Bit().constData());
        return 2;
    }
    const GridStyle style{UseColor(command.color), today};
    TCnMonth month;
    QString text;
    switch (command.mode) {
    case Mode::Help:
        text = UsageText();
        break;
    case Mode::GregorianMonth:
        month.SetMonth(true, QDate(command.year, command.month, 1));
        text = RenderMonth(month, style);
        break;
    case Mode::GregorianYear:
        for (int m = 1; m <= 12; ++m) {
            month.SetMonth(true, QDate(command.year, m, 1));
            if (m > 1) text += u'\n';
            text += RenderMonth(month, style);
        }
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
        text = RenderLunarYear(command.year, style);
        break;
    case Mode::Convert:
        text = DescribeDay(command.date);
        break;
    case Mode::FromLunar:
        text = DescribeDay(LunarToSolar(command.lunar));
        break;
    case Mode::Range: {
        bool ok = true;
        const Sink sink = [&](const QByteArray& bytes) { ok = ok && Write(bytes); };
        if (command.csv) {
            WriteCsv(command.from, command.to, sink);
        } else {
            WriteDayList(command.from, command.to, sink);
        }
        if (!ok || std::fflush(stdout) != 0) return Fail(QStringLiteral("cannot write the output"));
        return 0;
    }
    case Mode::Ics: {
        const QDateTime stamp = QDateTime::currentDateTimeUtc();
        if (command.output.isEmpty()) {
            bool ok = true;
            WriteIcs(command.from, command.to, stamp,
                     [&](const QByteArray& bytes) { ok = ok && Write(bytes); });
            if (!ok || std::fflush(stdout) != 0) {
                return Fail(QStringLiteral("cannot write the output"));
            }
            return 0;
        }
        // The file appears whole or not at all, and a failed write leaves an old file as it was.
        QSaveFile file(command.output);
        if (!file.open(QIODevice::WriteOnly)) {
            return Fail(
                QStringLiteral("cannot write %1: %2").arg(command.output, file.errorString()));
        }
        WriteIcs(command.from, command.to, stamp,
                 [&](const QByteArray& bytes) { file.write(bytes); });
        if (!file.commit()) {
            return Fail(
                QStringLiteral("cannot write %1: %2").arg(command.output, file.errorString()));
        }
        return 0;
    }
    }
    if (!Write(text.toUtf8()) || std::fflush(stdout) != 0) {
        return Fail(QStringLiteral("cannot write the output"));
    }
    return 0;
}
