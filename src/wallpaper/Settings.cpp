/*
 * Reads and writes the Settings fields in settings.ini and builds the main window's summary lines.
 * Integer keys are read from a table of section, key and member pointer. The writers name their
 * keys one by one in a fixed order. Floats pass through FormatFloat and ParseFloat with the same
 * default locale, so a written value reads back in that locale. BuildSummary turns a Settings and
 * a picture count into seven lines.
 */
#include "Settings.h"

#include "platform/Paths.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>

using platform::IniFile;

QString SettingsFilePath() {
    return platform::JoinPath(platform::ProgramDir(), "settings.ini");
}

namespace {

// section points to one of the SettingsSection names. field is a pointer to an int member of
// Settings. optionKey marks the rows read under SettingsKeys::Options.
struct IntKey {
    const QString* section;
    const char* key;
    int Settings::*field;
    bool optionKey; // one of the keys the options window reads
};

// NoticeUpcomingDays, NoticeNotify, HolidayRegion, OptionRotateHours and the two screen-saver
// fields have no row. OptionRotateHours is read separately, the screen-saver pair by
// ReadScreenSaverSummary, and the rest keep whatever s already held. CalendarSty alone sits in the
// "Calendar" section.
const IntKey kIntKeys[] = {
    {&SettingsSection::Calender, "CalendarChecked", &Settings::CalendarChecked, false},
    {&SettingsSection::Calender, "CalendarSize", &Settings::CalendarSize, false},
    {&SettingsSection::Calender, "CalendarLocation", &Settings::CalendarLocation, false},
    {&SettingsSection::Calendar, "CalendarSty", &Settings::CalendarSty, false},
    {&SettingsSection::Calender, "KeepReadable", &Settings::KeepReadable, false},
    {&SettingsSection::Notice, "NoticeChecked", &Settings::NoticeChecked, false},
    {&SettingsSection::Notice, "NoticeSize", &Settings::NoticeSize, false},
    {&SettingsSection::Notice, "NoticeLocation", &Settings::NoticeLocation, false},
    {&SettingsSection::General, "CurrentImageIndex", &Settings::CurrentImageIndex, false},
    {&SettingsSection::General, "OptionStartWin", &Settings::OptionStartWin, true},
    {&SettingsSection::General, "OptionStartMin", &Settings::OptionStartMin, true},
    {&SettingsSection::General, "OptionShowIcon", &Settings::OptionShowIcon, true},
    {&SettingsSection::General, "OptionStartQuit", &Settings::OptionStartQuit, true},
    {&SettingsSection::General, "OptionRotateType", &Settings::OptionRotateType, true},
    {&SettingsSection::General, "OptionEachMonitor", &Settings::OptionEachMonitor, true},
};

const QString kRotateHours = QStringLiteral("OptionRotateHours");

// The key is read as text with an empty default. def is returned when ParseFloat rejects it, for
// example "abc" or a non-finite value.
double ReadFloat(const IniFile& ini, const QString& section, const QString& key, double def) {
    const QString text = ini.ReadString(section, key, QString());
    double v = def;
    return ParseFloat(text, &v) ? v : def;
}

} // namespace

// The defaults are built once. Under Options every row without optionKey is skipped, which leaves
// CurrentImageIndex and the calendar and notice fields as they were. OptionRotateHours is read in
// both modes.
void ReadSettings(Settings& s, const IniFile& ini, SettingsKeys keys) {
    static const Settings defaults;
    for (const IntKey& k : kIntKeys) {
        if (keys == SettingsKeys::Options && !k.optionKey) continue;
        s.*k.field = ini.ReadInteger(*k.section, QString::fromLatin1(k.key), defaults.*k.field);
    }
    s.OptionRotateHours =
        ReadFloat(ini, SettingsSection::General, kRotateHours, defaults.OptionRotateHours);
}

// Touches only these two fields of s.
void ReadScreenSaverSummary(Settings& s, const IniFile& ini) {
    static const Settings defaults;
    s.rgStyleControl =
        ini.ReadInteger(SettingsSection::ScreenSaver, "rgStyleControl", defaults.rgStyleControl);
    s.tbDisplayInterval = ini.ReadInteger(SettingsSection::ScreenSaver, "tbDisplayInterval",
                                          defaults.tbDisplayInterval);
}

void WriteCurrentIndex(const Settings& s, IniFile& ini) {
    ini.WriteInteger(SettingsSection::General, "CurrentImageIndex", s.CurrentImageIndex);
}

// The calendar and notice keys come first and the current index last, with CalendarSty going to
// the "Calendar" section as in the table.
void WriteWallpaperWindowSettings(const Settings& s, IniFile& ini) {
    ini.WriteInteger(SettingsSection::Calender, "CalendarChecked", s.CalendarChecked);
    ini.WriteInteger(SettingsSection::Calender, "CalendarSize", s.CalendarSize);
    ini.WriteInteger(SettingsSection::Calender, "CalendarLocation", s.CalendarLocation);
    ini.WriteInteger(SettingsSection::Calendar, "CalendarSty", s.CalendarSty);
    ini.WriteInteger(SettingsSection::Calender, "KeepReadable", s.KeepReadable);
    ini.WriteInteger(SettingsSection::Notice, "NoticeChecked", s.NoticeChecked);
    ini.WriteInteger(SettingsSection::Notice, "NoticeSize", s.NoticeSize);
    ini.WriteInteger(SettingsSection::Notice, "NoticeLocation", s.NoticeLocation);
    WriteCurrentIndex(s, ini);
}

void WriteOptionSettings(const Settings& s, IniFile& ini) {
    ini.WriteInteger(SettingsSection::General, "OptionStartWin", s.OptionStartWin);
    ini.WriteInteger(SettingsSection::General, "OptionStartMin", s.OptionStartMin);
    ini.WriteInteger(SettingsSection::General, "OptionShowIcon", s.OptionShowIcon);
    ini.WriteInteger(SettingsSection::General, "OptionRotateType", s.OptionRotateType);
    // Written as text in the current locale: 30 becomes "30", and 2.5 becomes "2,5" under a
    // comma-decimal locale.
    ini.WriteString(SettingsSection::General, kRotateHours, FormatFloat(s.OptionRotateHours));
    ini.WriteInteger(SettingsSection::General, "OptionStartQuit", s.OptionStartQuit);
    ini.WriteInteger(SettingsSection::General, "OptionEachMonitor", s.OptionEachMonitor);
}

QString FormatFloat(double value, const QLocale& locale) {
    // Works on a copy, so the caller's locale keeps its number options. Example: 1234567.5 gives
    // "1234567.5", not "1,234,567.5".
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = l.toString(value, 'g', 15);
    return text;
}

bool ParseFloat(const QString& text, double* value, const QLocale& locale) {
    bool ok = false;
    // Surrounding spaces are dropped first: " 2.5 " in the C locale gives 2.5. On failure *value
    // is left unchanged.
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// Under the default rounding mode 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. Results at or beyond
// the int limits are clamped before the cast.
int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

Summary BuildSummary(const Settings& s, int pictureCount, const QLocale& locale) {
    Summary out;
    auto& L = out.lines;
    if (pictureCount <= 0)
        L[0] = QCoreApplication::translate("Summary", "No picture is selected");
    else if (pictureCount == 1)
        L[0] = QCoreApplication::translate("Summary", "Only one picture is selected");
    else
        L[0] = QCoreApplication::translate("Summary", "Totally %1 pictures are selected")
                   .arg(pictureCount);

    // Type 2 means every startup. Any other value shows OptionRotateHours, formatted in the given
    // locale, as the minute count.
    L[1] = s.OptionRotateType == 2
               ? QCoreApplication::translate("Summary", "Rotates at every startup")
               : QCoreApplication::translate("Summary", "Rotates at every %1 minutes")
                     .arg(FormatFloat(s.OptionRotateHours, locale));
    L[2] = s.CalendarChecked == 1
               ? QCoreApplication::translate("Summary", "Displays calendar")
               : QCoreApplication::translate("Summary", "Doesn't display calendar");
    L[3] = s.NoticeChecked == 1
               ? QCoreApplication::translate("Summary", "Displays daily notice")
               : QCoreApplication::translate("Summary", "Doesn't display daily notice");
    // tbDisplayInterval is in milliseconds: 8000 gives 8, 2500 gives 2, and 3500 gives 4.
    L[4] = QCoreApplication::translate("Summary", "Rotates after %1 seconds")
               .arg(RoundHalfEven(s.tbDisplayInterval / 1000.0));
    // 1 means random and 0 means in turn. Every other value reads as a specified effect.
    if (s.rgStyleControl == 1)
        L[5] = QCoreApplication::translate("Summary", "Random uses transition effects");
    else if (s.rgStyleControl == 0)
        L[5] = QCoreApplication::translate("Summary", "Uses transition effects in turn");
    else
        L[5] = QCoreApplication::translate("Summary", "Uses specified transition effect");
    out.quitLineVisible = s.OptionStartQuit == 1;
    L[6] = out.quitLineVisible
               ? QCoreApplication::translate("Summary", "Exits after startup")
               : QCoreApplication::translate("Summary", "Doesn't exit after startup");
    return out;
}
