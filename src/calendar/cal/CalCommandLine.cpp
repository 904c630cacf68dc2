/*
 * Turns the calendar tool's arguments into a Command. ParseArguments walks the arguments once,
 * collecting flags, at most one mode option (--convert, --from-lunar, --range or --ics) and the
 * remaining positional words. After the loop it checks which combinations are allowed. When no
 * mode option was given, ParseView reads the positional year, month or date as a Gregorian or
 * lunar month view. Every failure writes a translated message to error and returns false, leaving
 * the caller's command as it was.
 */
#include "CalCommandLine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace calendar::cli {

QString UsageText() {
    // The usage text is translated under the "CalCommandLine" context, like every message in this
    // file.
    return QCoreApplication::translate(
        "CalCommandLine",
        "Usage: morvane-cal [-1 | -3 | -y] [-m | -s] [--color=WHEN] [YEAR [MONTH]]\n"
        "       morvane-cal [-m | -s] [--color=WHEN] --lunar [YYYY-MM-DD | YEAR [MONTH[L]]]\n"
        "       morvane-cal --convert YYYY-MM-DD\n"
        "       morvane-cal --from-lunar YYYY-M-D[L]\n"
        "       morvane-cal --range FROM TO [--csv]\n"
        "       morvane-cal --ics FROM TO [-o FILE]\n"
        "\n"
        "Gregorian calendar with the Chinese lunar calendar, festivals and solar terms,\n"
        "for the Gregorian years 1901 to 2100.\n"
        "\n"
        "  YEAR [MONTH]          the month (1-12) of YEAR, or all of YEAR; default: this month\n"
        "  -1                    one month (the default)\n"
        "  -3                    the month before, the month and the month after\n"
        "  -y                    the whole year (this year unless YEAR is given)\n"
        "  -m, -s                weeks start on Monday, on Sunday; default: as the locale has it\n"
        "  --lunar               the lunar month containing today or YYYY-MM-DD; with YEAR, the\n"
        "                        lunar year YEAR (1901-2099), with MONTH its month (L: leap "
        "month)\n"
        "  --convert DATE        a Gregorian day with its lunar date, solar term and festivals\n"
        "  --from-lunar Y-M-D[L] the Gregorian day of a lunar date (L: in the leap month)\n"
        "  --range FROM TO       every day from FROM to TO (YYYY-MM-DD); with --csv one line a "
        "day:\n"
        "                        date,lunar_year,lunar_month,lunar_day,leap,solar_term,festivals\n"
        "  --ics FROM TO         festivals and solar terms from FROM to TO as an iCalendar file\n"
        "  -o, --output FILE     write the iCalendar file to FILE instead of standard output\n"
        "  --color=WHEN          highlight today and mark festivals: auto (default), always, "
        "never\n"
        "  -h, --help            show this help\n"
        "  -V, --version         print the version\n"
        "\n"
        "Exit status: 0 on success, 1 when output cannot be written, 2 on wrong arguments.\n");
}

namespace {

bool ParseInt(const QString& text, int* value) {
    // Only one to four plain digits are accepted: no sign, spaces or fifth digit. So toInt cannot
    // fail or overflow here, and "+12" or "12a" are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch()) return false;
    *value = text.toInt();
    return true;
}

bool InRange(const QDate& d) {
    return d >= FirstSupportedDay() && d <= LastSupportedDay();
}

bool ParseDate(const QString& text, QDate* date, QString* error) {
    // The pattern only checks the shape; QDate refuses impossible days. For example, "2023-02-30"
    // matches but gives an invalid date and the first message. Output is written only on success.
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const auto m = form.match(text);
    const QDate d = m.hasMatch()
                        ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                        : QDate();
    if (!d.isValid()) {
        *error = QCoreApplication::translate("CalCommandLine",
                                             "'%1' is not a date of the form YYYY-MM-DD")
                     .arg(text);
        return false;
    }
    if (!InRange(d)) {
        *error = QCoreApplication::translate(
                     "CalCommandLine", "%1 is outside the supported days 1901-01-01 to 2100-12-31")
                     .arg(text);
        return false;
    }
    *date = d;
    return true;
}

bool ParseLunarDate(const QString& text, LunarDate* lunar, QString* error) {
    // A trailing L or l marks the leap month. The pattern checks only the shape; IsValidLunarDate
    // decides whether that day exists.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})([Ll]?)$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        *error = QCoreApplication::translate(
                     "CalCommandLine", "'%1' is not a lunar date of the form YYYY-M-D or YYYY-M-DL")
                     .arg(text);
        return false;
    }
    const LunarDate d{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                      !m.captured(4).isEmpty()};
    if (!IsValidLunarDate(d)) {
        *error = QCoreApplication::translate(
                     "CalCommandLine", "there is no lunar date %1 in the lunar years 1901 to 2099")
                     .arg(text);
        return false;
    }
    *lunar = d;
    return true;
}

bool ParseYear(const QString& text, int first, int last, int* year, QString* error) {
    // The bounds are inclusive. Callers pass 1901 to 2100 for Gregorian years and 1901 to 2099 for
    // lunar years.
    if (!ParseInt(text, year) || *year < first || *year > last) {
        *error = QCoreApplication::translate("CalCommandLine", "'%1' is not a year from %2 to %3")
                     .arg(text)
                     .arg(first)
                     .arg(last);
        return false;
    }
    return true;
}

bool ParseMonth(const QString& text, int* month, QString* error) {
    if (!ParseInt(text, month) || *month < 1 || *month > 12) {
        *error = QCoreApplication::translate("CalCommandLine", "'%1' is not a month from 1 to 12")
                     .arg(text);
        return false;
    }
    return true;
}

// Positional arguments of the month views.
// span: the -1, -3 or -y that was given, empty for none.
bool ParseView(const QStringList& positional, bool lunar, const QString& span, const QDate& today,
               Command* c, QString* error) {
    if (positional.size() > 2) {
        *error = QCoreApplication::translate("CalCommandLine", "too many arguments");
        return false;
    }
    // With no span, one word picks a year and two words pick a month. "2024" gives GregorianYear,
    // "2024 5" gives May 2024, and no words give today's month. With -y and YEAR MONTH, the year
    // view is shown and the month is still checked.
    if (!lunar) {
        c->year = today.year();
        c->month = today.month();
        if (!positional.isEmpty() && !ParseYear(positional[0], 1901, 2100, &c->year, error))
            return false;
        if (positional.size() == 2 && !ParseMonth(positional[1], &c->month, error)) return false;
        // With a lone YEAR, -1 and -3 are refused rather than read as the year view.
        if (positional.size() == 1 && (span == u"-1" || span == u"-3")) {
            *error =
                QCoreApplication::translate("CalCommandLine", "%1 needs YEAR and MONTH, or no date")
                    .arg(span);
            return false;
        }
        const bool year = span == u"-y" || (span.isEmpty() && positional.size() == 1);
        c->mode = year ? Mode::GregorianYear
                       : (span == u"-3" ? Mode::GregorianThree : Mode::GregorianMonth);
        return true;
    }
    if (!span.isEmpty()) {
        *error = QCoreApplication::translate("CalCommandLine", "%1 cannot be combined with --lunar")
                     .arg(span);
        return false;
    }
    // A first word containing a dash is read as a YYYY-MM-DD day; with no word, today is used. The
    // view is the lunar month containing that day.
    if (positional.isEmpty() || positional[0].contains(u'-')) {
        c->mode = Mode::LunarMonthOf;
        c->date = today;
        if (positional.size() == 2) {
            *error = QCoreApplication::translate("CalCommandLine", "too many arguments");
            return false;
        }
        if (!positional.isEmpty() && !ParseDate(positional[0], &c->date, error)) return false;
        const auto lunarDate = SolarToLunar(c->date);
        // A day before the lunar new year belongs to the previous lunar year. So supported
        // Gregorian days near either end can fall outside lunar years 1901 to 2099.
        if (!lunarDate || lunarDate->Year < 1901 || lunarDate->Year > 2099) {
            *error = QCoreApplication::translate(
                         "CalCommandLine",
                         "the lunar month of %1 is outside the lunar years 1901 to 2099")
                         .arg(c->date.toString(Qt::ISODate));
            return false;
        }
        return true;
    }
    if (!ParseYear(positional[0], 1901, 2099, &c->year, error)) return false;
    if (positional.size() == 1) {
        c->mode = Mode::LunarYear;
        return true;
    }
    QString month = positional[1];
    // For example, "2023 2L" is chopped to month 2 with leap set, and it is accepted only if
    // LeapMonth(2023) returns 2.
    const bool leap = month.endsWith(u'L') || month.endsWith(u'l');
    if (leap) month.chop(1);
    if (!ParseMonth(month, &c->month, error)) return false;
    if (leap && LeapMonth(c->year) != c->month) {
        *error = QCoreApplication::translate("CalCommandLine", "lunar year %1 has no leap month %2")
                     .arg(c->year)
                     .arg(c->month);
        return false;
    }
    c->mode = Mode::LunarMonth;
    // The lunar month view starts at day 1 of the chosen month.
    c->lunar = {c->year, c->month, 1, leap};
    return true;
}

} // namespace

bool ParseArguments(const QStringList& args, const QDate& today, Command* command, QString* error) {
    // The command is built in a local copy and written to *command only after every check passes.
    Command c;
    QStringList positional;
    bool lunar = false;
    QString modeOption; // the one option that chose a mode other than a month view
    QString span;       // -1, -3 or -y
    // Only one mode option may appear. A second one, even a repeat of the same option, is refused
    // with both named.
    const auto chooseMode = [&](const QString& option, Mode mode) {
        if (!modeOption.isEmpty()) {
            *error = QCoreApplication::translate("CalCommandLine", "%1 cannot be combined with %2")
                         .arg(option, modeOption);
            return false;
        }
        modeOption = option;
        c.mode = mode;
        return true;
    };
    // Takes the next argument whatever it looks like and advances i past it. At the end of the
    // list it reports that the option needs a value.
    const auto value = [&](int& i, const QString& option, QString* out) {
        if (i + 1 >= args.size()) {
            *error = QCoreApplication::translate("CalCommandLine", "%1 needs a value").arg(option);
            return false;
        }
        *out = args[++i];
        return true;
    };

    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString v1, v2;
        // Help and version end parsing at once and set only the mode. Later arguments are not
        // read, and the rest of *command keeps its old values.
        if (arg == u"-h" || arg == u"--help") {
            command->mode = Mode::Help;
            return true;
        } else if (arg == u"-V" || arg == u"--version") {
            command->mode = Mode::Version;
            return true;
        } else if (arg == u"--lunar") {
            lunar = true;
        } else if (arg == u"-1" || arg == u"-3" || arg == u"-y") {
            // Repeating the same span is allowed; two different spans are not.
            if (!span.isEmpty() && span != arg) {
                *error =
                    QCoreApplication::translate("CalCommandLine", "%1 cannot be combined with %2")
                        .arg(arg, span);
                return false;
            }
            span = arg;
        } else if (arg == u"-m" || arg == u"-s") {
            // When both -m and -s are given, the last one wins.
            c.firstDay = arg == u"-m" ? Qt::Monday : Qt::Sunday;
        } else if (arg == u"--csv") {
            c.csv = true;
        } else if (arg.startsWith(u"--color")) {
            // A bare --color means always. Otherwise only "=auto", "=always" or "=never" may
            // follow, and anything else starting with --color, such as --colors, is refused.
            // arg[7] exists because such an argument is longer than "--color".
            const QString when = arg.mid(8);
            if (arg == u"--color") {
                c.color = ColorWhen::Always;
            } else if (arg[7] == u'=' && when == u"auto") {
                c.color = ColorWhen::Auto;
            } else if (arg[7] == u'=' && when == u"always") {
                c.color = ColorWhen::Always;
            } else if (arg[7] == u'=' && when == u"never") {
                c.color = ColorWhen::Never;
            } else {
                *error = QCoreApplication::translate("CalCommandLine",
                                                     "'%1': WHEN is auto, always or never")
                             .arg(arg);
                return false;
            }
        } else if (arg == u"--convert") {
            if (!chooseMode(arg, Mode::Convert) || !value(i, arg, &v1) ||
                !ParseDate(v1, &c.date, error)) {
                return false;
            }
        } else if (arg == u"--from-lunar") {
            if (!chooseMode(arg, Mode::FromLunar) || !value(i, arg, &v1) ||
                !ParseLunarDate(v1, &c.lunar, error)) {
                return false;
            }
        } else if (arg == u"--range" || arg == u"--ics") {
            if (!chooseMode(arg, arg == u"--range" ? Mode::Range : Mode::Ics)) return false;
            // Both dates must be present and neither may start with a dash. So "--range 2024-01-01
            // --csv" reports the missing TO instead of reading --csv as a date. The message also
            // says whether FROM is missing.
            if (i + 2 >= args.size() || args[i + 2].startsWith(u'-')) {
                *error = i + 1 >= args.size() || args[i + 1].startsWith(u'-')
                             ? QCoreApplication::translate("CalCommandLine",
                                                           "%1 needs two dates, FROM and TO")
                                   .arg(arg)
                             : QCoreApplication::translate("CalCommandLine",
                                                           "%1 %2: TO is missing (%1 FROM TO)")
                                   .arg(arg, args[i + 1]);
                return false;
            }
            if (!value(i, arg, &v1) || !value(i, arg, &v2) || !ParseDate(v1, &c.from, error) ||
                !ParseDate(v2, &c.to, error)) {
                return false;
            }
            // FROM equal to TO is allowed and gives a one-day span.
            if (c.from > c.to) {
                *error = QCoreApplication::translate("CalCommandLine", "%1: %2 comes after %3")
                             .arg(arg, v1, v2);
                return false;
            }
        } else if (arg == u"-o" || arg == u"--output") {
            if (!value(i, arg, &c.output)) return false;
            if (c.output.isEmpty()) {
                *error =
                    QCoreApplication::translate("CalCommandLine", "%1 needs a file name").arg(arg);
                return false;
            }
        } else if (arg.startsWith(u'-') && arg.size() > 1 && !arg[1].isDigit()) {
            *error = QCoreApplication::translate("CalCommandLine", "unknown option '%1'").arg(arg);
            return false;
        } else {
            positional.append(arg);
        }
    }

    // These checks run after the loop, because --csv and --output may come before the option that
    // chooses the mode.
    if (c.csv && c.mode != Mode::Range) {
        *error = QCoreApplication::translate("CalCommandLine", "--csv goes with --range");
        return false;
    }
    if (!c.output.isEmpty() && c.mode != Mode::Ics) {
        *error = QCoreApplication::translate("CalCommandLine", "--output goes with --ics");
        return false;
    }
    // A mode option takes all its input from its own values, so spans, --lunar and positional
    // words are refused alongside it.
    if (!modeOption.isEmpty()) {
        if (!span.isEmpty()) {
            *error = QCoreApplication::translate("CalCommandLine", "%1 cannot be combined with %2")
                         .arg(span, modeOption);
            return false;
        }
        if (lunar) {
            *error =
                QCoreApplication::translate("CalCommandLine", "--lunar cannot be combined with %1")
                    .arg(modeOption);
            return false;
        }
        if (!positional.isEmpty()) {
            *error = QCoreApplication::translate("CalCommandLine", "unexpected argument '%1'")
                         .arg(positional[0]);
            return false;
        }
    } else if (!ParseView(positional, lunar, span, today, &c, error)) {
        return false;
    }
    *command = c;
    return true;
}

int LocaleFirstDay() {
    const QLocale locale = QLocale::system();
    // The C locale is treated as starting weeks on Sunday; any other system locale gives its own
    // first day. The result is a Qt::DayOfWeek value as an int.
    return locale.language() == QLocale::C ? Qt::Sunday : locale.firstDayOfWeek();
}

} // namespace calendar::cli
