#pragma once
#include "platform/IniFile.h"

#include <QLocale>
#include <QString>
#include <array>

// The main program's options, one field per key of settings.ini. The initial values are the one
// default of each key: every reader gives them to a missing or unreadable key, so that a window
// shows what is in effect.
struct Settings {
    int CalendarChecked = 1;
    int CalendarSize = 2;
    int CalendarLocation = 1;
    int CalendarSty = 0;
    int KeepReadable = 1; // 1: the calendar's and notice's texts are kept readable on any picture
    int NoticeChecked = 0;
    int NoticeSize = 2;
    int NoticeLocation = 4; // where the notice is drawn: the calendar's nine places, 4 the middle
    int NoticeUpcomingDays = 7; // the notice box lists the notices due this many days ahead
    int NoticeNotify = 1;       // 1: the day's notices are sent to the desktop's notifications
    QString HolidayRegion = QStringLiteral("CN"); // days off marked for it; empty: none
    int CurrentImageIndex = 0;
    int OptionStartWin = 0; // follows the autostart entry, which a fresh install lacks
    int OptionStartMin = 1;
    int OptionShowIcon = 0;
    int OptionStartQuit = 0;
    int OptionRotateType = 2;
    double OptionRotateHours = 30;
    int OptionEachMonitor = 0; // 1: a different picture on each monitor
    int rgStyleControl = 1;
    int tbDisplayInterval = 8000;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Section names as they stand in the file; "Calender" and "Calendar" are two sections.
namespace SettingsSection {
inline const QString Calender = QStringLiteral("Calender Settings");
inline const QString Calendar = QStringLiteral("Calendar Settings");
inline const QString Notice = QStringLiteral("Notice Settings");
inline const QString General = QStringLiteral("General Options");
inline const QString ScreenSaver = QStringLiteral("ScreenSaver");
} // namespace SettingsSection

// settings.ini in the program folder.
QString SettingsFilePath();

// Which keys a reader reads: all of the calendar, notice and general sections, or only the
// options window's (the general options but the current index).
enum class SettingsKeys { All, Options };

// Reads those keys into s, each missing or unreadable key taking its default (Settings{}).
void ReadSettings(Settings& s, const platform::IniFile& ini, SettingsKeys keys = SettingsKeys::All);
// Reads rgStyleControl and tbDisplayInterval of the screen saver's section.
void ReadScreenSaverSummary(Settings& s, const platform::IniFile& ini);

// Writers; each key reaches the file at once. A refused write throws IniWriteError and the
// keys after it are not written.
void WriteCurrentIndex(const Settings& s, platform::IniFile& ini);
void WriteWallpaperWindowSettings(const Settings& s, platform::IniFile& ini);
void WriteOptionSettings(const Settings& s, platform::IniFile& ini);

// The general float format: up to 15 significant digits, no trailing zeros, the locale's decimal
// separator and no group separators.
QString FormatFloat(double value, const QLocale& locale = QLocale());
// The reverse; false when the text is not a number in that locale.
bool ParseFloat(const QString& text, double* value, const QLocale& locale = QLocale());

// Rounds to the nearest integer, halves to the even neighbour, clamped to the int range
// (NaN gives 0).
int RoundHalfEven(double value);

// The seven status lines of the main window.
struct Summary {
    std::array<QString, 7> lines;
    bool quitLineVisible = false; // the last line shows only when the program quits after start
};
Summary BuildSummary(const Settings& s, int pictureCount, const QLocale& locale = QLocale());
