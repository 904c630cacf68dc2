#pragma once
// Command line of morvane-cal.
#include "calendar/LunarCalendar.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace calendar::cli {

enum class Mode {
    Help,
    Version,
    GregorianMonth, // year, month
    GregorianYear,  // year
    GregorianThree, // the month before year-month, it and the one after
    LunarMonthOf,   // the lunar month containing date
    LunarMonth,     // lunar month `lunar` (Year, Month, IsLeap)
    LunarYear,      // every month of lunar year `year`
    Convert,        // date
    FromLunar,      // lunar
    Range,          // from, to, csv
    Ics,            // from, to, output, years
    Notices,        // days
};

enum class ColorWhen { Auto, Always, Never };

struct Command {
    Mode mode = Mode::GregorianMonth;
    int year = 0;
    int month = 0;
    QDate date;
    LunarDate lunar;
    QDate from, to;
    bool csv = false;
    QString output; // --ics: file to write; empty = standard output
    ColorWhen color = ColorWhen::Auto;
    int firstDay = 0; // the weekday the grids start with (Qt::DayOfWeek); 0: the locale's
    int days = 30;    // --notices: the days ahead
    int years = 10;   // --ics: the years of lunar notices written as dated events
    bool regionSet = false;
    QString region; // --region: the days off of this region; "" for none
};

// The first day of the week of the user's locale (LC_ALL, LC_TIME, LANG): Sunday for the C
// locale, as terminal calendars have it.
int LocaleFirstDay();

// The first and last Gregorian days the calendar covers.
inline QDate FirstSupportedDay() {
    return {1901, 1, 1};
}
inline QDate LastSupportedDay() {
    return {2100, 12, 31};
}

// Parses the arguments after the program name. On a wrong argument returns false with a
// one-line reason in *error. today stands in for a missing date.
bool ParseArguments(const QStringList& args, const QDate& today, Command* command, QString* error);

QString UsageText();

} // namespace calendar::cli
