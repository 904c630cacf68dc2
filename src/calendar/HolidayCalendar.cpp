/*
 * Parses holidays.dat into per-region maps and answers lookups on them, and it chooses and caches
 * the file the program reads. Parse stores valid lines in days_ (date to kind and name) and years_
 * (covered years), and counts malformed ones. ProgramHolidays reloads the file HolidayFilePath
 * picks only when its path, size or modification time changes.
 */
#include "calendar/HolidayCalendar.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>

namespace calendar {

namespace {

constexpr int kMaxNameLength = 64;

bool IsRegionCode(QStringView code) {
    if (code.isEmpty() || code.size() > 8) return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

// A YYYY-MM-DD date of the years the calendar may show.
QDate IsoDay(QStringView text) {
    // Exactly ten characters are required before the ISO parse, and years outside 1900–2200 give
    // an invalid date.
    if (text.size() != 10) return {};
    const QDate d = QDate::fromString(text.toString(), Qt::ISODate);
    return d.isValid() && d.year() >= 1900 && d.year() <= 2200 ? d : QDate();
}

// The version line's date of a file, read from its first lines only; invalid when none.
QDate FileVersion(const QString& path) {
    QFile file(path);
    if (!platform::OpenRegularFile(path, file)) return {};
    // Only the first 64 lines are looked at, each of at most 4096 bytes, so a large file is not
    // scanned.
    for (int k = 0; k < 64 && !file.atEnd(); ++k) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith(QStringLiteral("version ")))
            return QDate::fromString(line.mid(8).trimmed(), Qt::ISODate);
    }
    return {};
}

} // namespace

HolidayCalendar HolidayCalendar::Parse(QStringView text) {
    HolidayCalendar c;
    int entries = 0;
    platform::ForEachLine(text, [&](QStringView raw) {
        const QStringView line = raw.trimmed();
        // Blank and comment lines are neither stored nor counted as skipped.
        if (line.isEmpty() || line.startsWith(u'#')) return true;
        const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words[0] == u"version") {
            c.version_ = IsoDay(words[1]);
            return true;
        }
        const QDate day = words.size() >= 3 ? IsoDay(words[1]) : QDate();
        const DayKind kind = words.size() < 3      ? DayKind::Ordinary
                             : words[2] == u"off"  ? DayKind::Off
                             : words[2] == u"work" ? DayKind::Work
                                                   : DayKind::Ordinary;
        // A line such as "CN 2024-02-10 off NAME" is stored. A lower-case region, a bad date or a
        // kind other than off or work counts as skipped.
        if (!IsRegionCode(words.value(0)) || !day.isValid() || kind == DayKind::Ordinary) {
            ++c.skipped_;
            return true;
        }
        // Duplicates count too: the same region and day inserted twice keeps the later entry but
        // uses two of the allowance. Past the allowance the callback returns false, and that entry
        // is not stored.
        if (++entries > kMaxHolidayEntries) return false;
        const QString region = words[0].toString();
        QString name = words.size() > 3 ? words[3].toString() : QString();
        name.truncate(kMaxNameLength);
        c.days_[region].insert(day, Entry{kind, name});
        c.years_[region].insert(day.year());
        return true;
    });
    return c;
}

HolidayCalendar HolidayCalendar::Load(const QString& path, QString* error) {
    QString text;
    if (!platform::ReadTextFile(path, &text, error, kMaxHolidayFileBytes)) return {};
    return Parse(text);
}

QStringList HolidayCalendar::Regions() const {
    QStringList r = days_.keys();
    r.sort();
    return r;
}

DayKind HolidayCalendar::Kind(QStringView region, const QDate& day) const {
    const auto found = days_.constFind(region.toString());
    if (found == days_.constEnd()) return DayKind::Ordinary;
    // QMap::value gives a default Entry for an absent day, so unmarked days read as Ordinary.
    return found->value(day).kind;
}

QString HolidayCalendar::Name(QStringView region, const QDate& day) const {
    const auto found = days_.constFind(region.toString());
    return found == days_.constEnd() ? QString() : found->value(day).name;
}

bool HolidayCalendar::Covers(QStringView region, int year) const {
    const auto found = years_.constFind(region.toString());
    return found != years_.constEnd() && found->contains(year);
}

// Example: years {2012, 2004, 2005, 2006} sort into the runs 2004–2006 and 2012, giving
// "2004–2006, 2012"; a region with no years gives an empty text.
QString HolidayCalendar::CoveredYearsText(QStringView region) const {
    QList<int> years = years_.value(region.toString()).values();
    std::sort(years.begin(), years.end());
    QStringList ranges;
    for (qsizetype i = 0; i < years.size();) {
        qsizetype j = i;
        while (j + 1 < years.size() && years[j + 1] == years[j] + 1)
            ++j;
        ranges << (i == j ? QString::number(years[i])
                          : QStringLiteral("%1–%2").arg(years[i]).arg(years[j]));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

QMap<QDate, DayKind> HolidayCalendar::DaysBetween(QStringView region, const QDate& from,
                                                  const QDate& to) const {
    QMap<QDate, DayKind> out;
    const auto found = days_.constFind(region.toString());
    if (found == days_.constEnd()) return out;
    // lowerBound starts at the first marked day on or after from, and the walk stops at the first
    // one after to.
    for (auto it = found->lowerBound(from); it != found->constEnd() && it.key() <= to; ++it)
        out.insert(it.key(), it->kind);
    return out;
}

QString NewestHolidayFile(const QStringList& copies) {
    QString best;
    QDate bestVersion;
    for (const QString& path : copies) {
        const QDate version = FileVersion(path);
        // The first copy is taken whatever its version; later ones replace it only with a valid,
        // strictly later version. Example: a copy without a version, then 2024-01-01, then
        // 2024-01-01 again picks the second.
        if (best.isEmpty() ||
            (version.isValid() && (!bestVersion.isValid() || version > bestVersion))) {
            best = path;
            bestVersion = version;
        }
    }
    return best;
}

QString HolidayFilePath() {
    const QString name = QStringLiteral("holidays.dat");
    const QString newest = NewestHolidayFile(platform::ShippedFileCandidates(name));
    return newest.isEmpty() ? platform::ShippedFile(name) : newest;
}

std::shared_ptr<const HolidayCalendar> ProgramHolidays() {
    static QMutex mutex;
    static QString loadedKey;
    static std::shared_ptr<const HolidayCalendar> loaded;
    const QString path = HolidayFilePath();
    const QFileInfo info(path);
    const QString key = path + u'|' + QString::number(info.size()) + u'|' +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    // Loading happens under the lock, so concurrent callers wait and then reuse one calendar. A
    // caller's shared_ptr keeps its calendar alive after a reload replaces it.
    const QMutexLocker lock(&mutex);
    if (!loaded || key != loadedKey) {
        loaded = std::make_shared<const HolidayCalendar>(HolidayCalendar::Load(path));
        loadedKey = key;
    }
    return loaded;
}

QStringList HolidayRegionChoices() {
    return {QString(), QStringLiteral("CN")};
}

} // namespace calendar
