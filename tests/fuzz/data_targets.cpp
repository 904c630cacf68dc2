/*
 * Fuzz targets for the program's data readers: each takes the fuzzer's bytes, mostly writes them
 * to a file in a per-process scratch folder, loads them through the real reader and, when the
 * input is accepted, checks what was kept: that it writes and reads back unchanged, stays within
 * its bounds and keeps related lists aligned. Check aborts on any broken rule, which stops both
 * libFuzzer and the replay test on that input. An input the reader refuses ends the target early;
 * every target returns 0. Scratch builds the paths inside FuzzScratchFolder, which is created on
 * first use.
 */
#include "data_targets.h"

#include "calendar/DayMarks.h"
#include "calendar/HolidayCalendar.h"
#include "calendar/NoticeList.h"
#include "grabber/CrawlState.h"
#include "grabber/GrabberTask.h"
#include "grabber/Harvest.h"
#include "grabber/ResumeDownloads.h"
#include "grabber/TaskStorage.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/RegistryStore.h"
#include "wallpaper/PictureList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdlib>
#include <string>

namespace {

// A fault the target found: libFuzzer and the replay test both stop on it.
void Check(bool ok) {
    // Aborting, rather than throwing or returning, is what both the fuzzer and the replay test
    // stop on.
    if (!ok) std::abort();
}

// Copies the fuzzer's bytes, NULs included, since the length is given.
QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString Scratch(const QString& name) {
    return QDir(QString::fromUtf8(FuzzScratchFolder())).filePath(name);
}

// Creates the parent folders and truncates the file; a failed open or a short write counts as a
// fault.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

} // namespace

// The folder, named after the process id, is made on the first call only; the static string keeps
// the returned pointer valid for the rest of the program.
const char* FuzzScratchFolder() {
    static const std::string folder = [] {
        QString path = QDir::temp().filePath(
            QStringLiteral("morvane-fuzz-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(path);
        return path.toStdString();
    }();
    return folder.c_str();
}

// A list the reader refuses ends the run with no checks.
int FuzzPictureList(const std::uint8_t* data, std::size_t size) {
    const QString path = Scratch(QStringLiteral("piclist.dat"));
    Write(path, Bytes(data, size));
    PictureEntries entries;
    QString error, refused;
    if (!ReadPictureListFile(path, &entries, &error, &refused)) return 0;
    // What is kept is written and read back unchanged, and nothing kept is longer than valid.
    for (const PictureEntry& e : entries) {
        // Location and name are bounded in UTF-8 bytes, the size text in characters.
        Check(e.location.toUtf8().size() <= MaxPictureLocationBytes());
        Check(e.name.toUtf8().size() <= MaxPictureNameBytes());
        Check(e.size.size() <= kMaxSizeTextLength); // characters
    }
    QStringList again;
    // Formatting the entries and parsing them again must give the same entries and refuse no line.
    Check(ParsePictureList(QString::fromUtf8(FormatPictureList(entries)), &again) == entries);
    Check(again.isEmpty());
    PictureListSorter sorter;
    // Sorting by each of the three columns only has to run through without a fault.
    for (int column = 0; column < 3; ++column)
        sorter.SortBy(entries, column);
    return 0;
}

int FuzzTaskList(const std::uint8_t* data, std::size_t size) {
    const QString path = Scratch(QStringLiteral("GTask.lis"));
    Write(path, Bytes(data, size));
    // A list that does not load throws TaskListError and counts as refused.
    grabber::TaskList tasks(path);
    try {
        tasks.Load();
    } catch (const grabber::TaskListError&) {
        return 0;
    }
    for (int k = 0; k < tasks.TaskCount(); ++k) {
        (void)tasks.TaskName(k);
        try {
            // A task that loads must come back unchanged through ToLines and FromLines; a task
            // that throws ConvertError is skipped and the next is tried.
            const grabber::GrabberTask task = tasks.LoadTask(k);
            Check(grabber::GrabberTask::FromLines(task.ToLines()) == task);
        } catch (const grabber::ConvertError&) {
        }
    }
    return 0;
}

// For example the bytes "a\0b" write "a" to listview.dat and "b" to visitedurl.dat; parts after
// the seventh are dropped.
int FuzzTaskStorage(const std::uint8_t* data, std::size_t size) {
    // The input is split at NUL bytes into the storage files, in this order.
    static const char* const kFiles[] = {"listview.dat", "visitedurl.dat", "wanturls.dat",
                                         "tempurls.dat", "pictureurl.dat", "savedname.dat",
                                         "counti.dat"};
    const QString root = Scratch(QStringLiteral("task"));
    const QString folder = root + QStringLiteral("/t");
    // Removes the files of the previous input, so a file this input does not supply stays missing.
    QDir(folder).removeRecursively();
    const QList<QByteArray> parts = Bytes(data, size).split('\0');
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(kFiles)); ++i)
        Write(folder + u'/' + QLatin1String(kFiles[i]), parts[i]);
    const grabber::TaskStorage storage(root);
    grabber::TaskStorageData loaded;
    storage.LoadTaskStorage(QStringLiteral("t"), loaded);
    // Bounds the rows by what the input supplies: with no visited URLs and an 8-byte listview.dat
    // at most 3 rows may load (12 ≤ 0 + 8 + 4).
    Check(loaded.Rows.size() * 4 <= loaded.VisitedUrls.size() + parts.value(0).size() + 4);
    // What a resumed crawl hands out again: only real positions of the lists, each once.
    grabber::CrawlState state;
    state.Lists = loaded;
    state.CurrentPicturesFolder = Scratch(QStringLiteral("pictures"));
    // Every index handed out again must be a position of both SavedNames and PictureUrls, and none
    // may repeat.
    const QList<int> again = grabber::MissingHandedOut(state.Lists, state.CurrentPicturesFolder);
    QSet<int> seen;
    for (int index : again) {
        Check(index >= 0 && index < state.Lists.SavedNames.size());
        Check(index < state.Lists.PictureUrls.size());
        Check(!seen.contains(index));
        seen.insert(index);
    }
    return 0;
}

int FuzzIniStore(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(Bytes(data, size));
    platform::IniDocument document(text);
    QStringList sections;
    for (const QString& line : document.Lines()) {
        const QString t = line.trimmed();
        // A section is any trimmed line starting with '[' that holds a ']'; "[Main] x" gives
        // "Main".
        if (t.startsWith(u'[') && t.contains(u']')) sections.append(t.mid(1, t.indexOf(u']') - 1));
    }
    for (const QString& section : sections) {
        Check(document.HasSection(section));
        for (const QString& key : document.Keys(section))
            (void)document.Value(section, key);
    }
    // With no section in the input, "S" is used; setting, reading and removing a value must work
    // on any document.
    const QString section = sections.value(0, QStringLiteral("S"));
    document.SetValue(section, QStringLiteral("Fuzz"), QStringLiteral("v"));
    Check(document.Value(section, QStringLiteral("Fuzz")) == QStringLiteral("v"));
    Check(document.RemoveValue(section, QStringLiteral("Fuzz")));

    // The same text as a file, read through the INI file and the store built on it.
    const QString path = Scratch(QStringLiteral("store.ini"));
    Write(path, Bytes(data, size));
    const platform::IniFile ini(path);
    // Only the first four sections are read, which keeps each input's run short.
    for (const QString& s : sections.mid(0, 4)) {
        (void)ini.ReadString(s, QStringLiteral("Key"), QString());
        (void)ini.ReadInteger(s, QStringLiteral("Key"), 0);
    }
    const platform::FileRegistryStore store(path);
    for (const QString& s : sections.mid(0, 4))
        for (const QString& name : store.ValueNames(s))
            (void)store.ReadString(s, name);
    return 0;
}

int FuzzHarvest(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the task's kind and scope; then one element a line: "L address" a
    // link, "I address width height" an image, "F text", "T text", "D text", "S text" the
    // link markers and the two must-include filters.
    const QByteArray bytes = Bytes(data, size);
    grabber::GrabberTask task;
    grabber::HarvestHooks hooks;
    // The bits of the first byte: 1 the task type, 2 grabbing from links, 4 and 8 the page
    // location 0 to 3, 16 a width limit of 100, 32 a search engine host; empty input gives 0.
    const int mode = bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]);
    task.TaskType = mode & 1 ? grabber::kAdvancedTask : grabber::kNormalTask;
    task.GrabFromLinks = mode & 2 ? QStringLiteral("1") : QStringLiteral("0");
    task.PageLocation = (mode >> 2) & 3;
    task.WidthLarger = mode & 16 ? 100 : 0;
    hooks.searchEngineHost = mode & 32 ? QStringLiteral("images.search") : QString();
    // Sizes come without any network: ten pixels of width per character of the URL, ten of height.
    hooks.probeSizes = [](const QStringList& urls) {
        QList<QSize> sizes;
        for (const QString& url : urls)
            sizes.append(QSize(int(url.size()) * 10, 10));
        return sizes;
    };
    grabber::DocumentSnapshot document;
    // Each line's first character picks the element, and its text starts at index 2, after the
    // space.
    const QStringList lines = QString::fromUtf8(bytes.mid(1)).split(u'\n');
    for (const QString& line : lines) {
        const QString rest = line.mid(2);
        // An empty line is read as a space and so falls to the default, ignored.
        switch (line.isEmpty() ? u' ' : line[0].unicode()) {
        case u'L':
            document.links.append(rest);
            break;
        case u'I': {
            const QStringList f = rest.split(u' ');
            // A missing width or height becomes -1.
            document.images.append(
                {f.value(0), f.value(1, "-1").toInt(), f.value(2, "-1").toInt()});
            break;
        }
        case u'F':
            task.LinkSubstringFrom = rest;
            break;
        case u'T':
            task.LinkSubstringTo = rest;
            break;
        case u'D':
            task.DownloadMustInclude = rest;
            break;
        case u'S':
            task.SearchMustInclude = rest;
            break;
        default:
            break;
        }
    }
    grabber::CrawlState state;
    state.CurrentPicturesFolder = Scratch(QStringLiteral("pictures"));
    // The first link is the scope of the crawl; with no link a fixed example address is used.
    state.ScopeBase = document.links.value(0, QStringLiteral("http://site.example/a/"));
    // Two passes over the same page, so the checks also cover a page harvested again on top of the
    // state the first pass left.
    for (int page = 0; page < 2; ++page) {
        grabber::CollectLinks(document, task, state);
        grabber::HarvestPictures(document, task, state, hooks);
    }
    // The lists stay aligned, every picture is saved directly in the pictures folder, under a
    // name no other queued picture has.
    Check(state.Lists.PictureUrls.size() == state.Lists.SavedNames.size());
    Check(state.Lists.PictureUrls.size() == state.Lists.Rows.size());
    const QString folder = QDir(state.CurrentPicturesFolder).absolutePath();
    QSet<QString> names;
    for (const QString& saved : state.Lists.SavedNames) {
        Check(QFileInfo(saved).absolutePath() == folder);
        Check(!names.contains(saved));
        names.insert(saved);
    }
    for (const QString& link : state.Lists.TempUrls)
        Check(link.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
              link.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive));
    return 0;
}

int FuzzRepeatingNotices(const std::uint8_t* data, std::size_t size) {
    const QString path = Scratch(QStringLiteral("noticerepeat.dat"));
    Write(path, Bytes(data, size));
    calendar::NoticeList list;
    const calendar::NoticeList::LoadResult r = list.LoadRepeating(path);
    // A refused file, too large for instance, ends the run with no checks.
    if (!r.read) return 0;
    // What is read is written and read back unchanged, lines that did not read included.
    const QString again = Scratch(QStringLiteral("noticerepeat-again.dat"));
    QString error;
    Check(list.SaveRepeating(again, &error));
    calendar::NoticeList back;
    const calendar::NoticeList::LoadResult r2 = back.LoadRepeating(again);
    // Unreadable lines are written back, so the second load finds exactly the same ones.
    Check(r2.read && r2.unreadable == r.unreadable);
    QList<calendar::DailyNotice> kept;
    for (const calendar::DailyNotice& n : list.Items())
        if (n.Repeat != calendar::NoticeRepeat::Never && calendar::HasText(n)) kept << n;
    Check(back.Items() == kept);
    // Every notice answers for any day, in bounded time: the marks of a month, the week ahead.
    const QDate today(2026, 5, 18);
    (void)calendar::MarkDaysAround(today, &list, nullptr, {});
    (void)list.UpcomingNotices(today, 7);
    for (const calendar::DailyNotice& n : list.Items())
        (void)calendar::NextOccurrence(n.Start.date(), n.Repeat, today);
    return 0;
}

int FuzzHolidays(const std::uint8_t* data, std::size_t size) {
    const calendar::HolidayCalendar c =
        calendar::HolidayCalendar::Parse(QString::fromUtf8(Bytes(data, size)));
    for (const QString& region : c.Regions()) {
        // A region name has one to eight characters; its days from 1900 to 2200 stay within
        // kMaxHolidayEntries, each in a covered year and never Ordinary.
        Check(!region.isEmpty() && region.size() <= 8);
        (void)c.CoveredYearsText(region);
        const auto days = c.DaysBetween(region, QDate(1900, 1, 1), QDate(2200, 12, 31));
        Check(days.size() <= calendar::kMaxHolidayEntries);
        for (auto it = days.begin(); it != days.end(); ++it)
            Check(c.Covers(region, it.key().year()) && it.value() != calendar::DayKind::Ordinary);
    }
    return 0;
}
