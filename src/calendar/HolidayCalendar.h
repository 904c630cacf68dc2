#pragma once
// Official days off and make-up work days, by region, from the line-based file "holidays.dat":
// comment lines starting with "#", one "version YYYY-MM-DD" line (the day the data was made), and
// one day a line: REGION YYYY-MM-DD off|work [NAME]. A region covers the Gregorian years for
// which it has lines; a day of a year it does not cover is never marked.
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace calendar {

enum class DayKind { Ordinary, Off, Work };

class HolidayCalendar {
public:
    // Reads the file's text. Lines that do not follow the form are skipped and counted; entries
    // beyond the bounds (kMaxHolidayEntries) are ignored.
    static HolidayCalendar Parse(QStringView text);
    // Reads the file; an empty calendar, with *error naming the file, when it cannot be read or
    // is larger than kMaxHolidayFileBytes.
    static HolidayCalendar Load(const QString& path, QString* error = nullptr);

    QDate Version() const { return version_; }
    int SkippedLines() const { return skipped_; }
    QStringList Regions() const;

    DayKind Kind(QStringView region, const QDate& day) const;
    QString Name(QStringView region, const QDate& day) const;
    bool Covers(QStringView region, int year) const;
    // The covered years as ranges, "2004–2026" or "2004–2010, 2012".
    QString CoveredYearsText(QStringView region) const;
    // The marked days of [from, to], in date order.
    QMap<QDate, DayKind> DaysBetween(QStringView region, const QDate& from, const QDate& to) const;

private:
    struct Entry {
        DayKind kind = DayKind::Ordinary;
        QString name;
    };
    QHash<QString, QMap<QDate, Entry>> days_;
    QHash<QString, QSet<int>> years_;
    QDate version_;
    int skipped_ = 0;
};

inline constexpr qint64 kMaxHolidayFileBytes = qint64(1) << 20;
inline constexpr int kMaxHolidayEntries = 50000;

// The holidays.dat to read: of the copies in the program folder and where the shipped files lie,
// the one with the latest version line; the program folder's copy wins a tie, so that a user can
// update the data without a new release.
QString HolidayFilePath();
// Of these copies, the first with the latest version line (a copy without one counts as the
// oldest); empty for none.
QString NewestHolidayFile(const QStringList& copies);

// The calendar of HolidayFilePath, read again only when that file changes; safe from any thread.
// An unreadable file gives an empty calendar.
std::shared_ptr<const HolidayCalendar> ProgramHolidays();

// The region codes the settings offer: "" (none) and "CN".
QStringList HolidayRegionChoices();

} // namespace calendar
