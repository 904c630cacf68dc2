#include "grabber/TaskStorage.h"

#include "grabber/FileNames.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace grabber {

namespace {

const QString kGrid = QStringLiteral("listview.dat");
const QString kVisited = QStringLiteral("visitedurl.dat");
const QString kWant = QStringLiteral("wanturls.dat");
const QString kTemp = QStringLiteral("tempurls.dat");
const QString kPictures = QStringLiteral("pictureurl.dat");
const QString kSaved = QStringLiteral("savedname.dat");
const QString kCounters = QStringLiteral("counti.dat");

// The file's lines; nullopt when it is missing or cannot be read whole.
std::optional<QStringList> ReadLines(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QString text;
    if (!platform::ReadTextFile(path, &text, nullptr, TaskStorage::kMaxFileBytes))
        return std::nullopt;
    return platform::SplitLines(text);
}

// A save in progress: every file it replaces is first written as "." + name + ".new"; the
// marker, written once all of them are complete, lists their names, one a line.
const QString kCommitMarker = QStringLiteral(".saving");

QString StagedName(const QString& name) {
    return u'.' + name + QStringLiteral(".new");
}

const QStringList& StorageFileNames() {
    static const QStringList names = {kGrid, kVisited, kWant, kTemp, kPictures, kSaved, kCounters};
    return names;
}

// Replaces path with data; with sync, waits until the disk holds it. Without, a power failure may
// lose the file, which a resume reads like a crawl that saved less: the walk goes over pages
// again and adopts the pictures it finds on disk, nothing doubled.
void Replace(const QString& path, const QByteArray& data, bool sync) {
    QString error;
    const bool written = sync ? platform::WriteFileAtomically(path, data, &error)
                              : platform::ReplaceFileWithoutSync(path, {data}, &error);
    if (!written) throw TaskStorageError(error);
}

bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Finishes a save whose stage was complete (its marker exists) and removes what a save
// interrupted earlier left staged. Only the storage's own file names are taken from the marker.
// A file that cannot be replaced keeps its old content, as a failed save leaves it.
void FinishInterruptedSave(const QString& folder) {
    const QString marker = platform::JoinPath(folder, kCommitMarker);
    QStringList committed;
    if (QFileInfo::exists(marker)) {
        QString text;
        if (platform::ReadTextFile(marker, &text, nullptr, 4096))
            committed = platform::SplitLines(text);
    }
    for (const QString& name : StorageFileNames()) {
        const QString staged = platform::JoinPath(folder, StagedName(name));
        if (!QFileInfo::exists(staged)) continue;
        if (!committed.contains(name) || !RenameOver(staged, platform::JoinPath(folder, name)))
            QFile::remove(staged);
    }
    QFile::remove(marker);
}

// Replaces the named files of folder as one change (see TaskStorage).
void Commit(const QString& folder, const QList<std::pair<QString, QByteArray>>& files, bool sync) {
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw TaskStorageError(
            QCoreApplication::translate("TaskStorage", "Unable to create the folder %1")
                .arg(folder));
    FinishInterruptedSave(folder);
    if (files.isEmpty()) return;
    QStringList names;
    for (const auto& [name, data] : files) {
        Replace(platform::JoinPath(folder, StagedName(name)), data, sync);
        names << name;
    }
    const QString marker = platform::JoinPath(folder, kCommitMarker);
    Replace(marker, platform::JoinLinesCrLf(names), sync);
    for (const QString& name : names)
        if (!RenameOver(platform::JoinPath(folder, StagedName(name)),
                        platform::JoinPath(folder, name)))
            throw TaskStorageError(
                QCoreApplication::translate("TaskStorage", "Cannot write file \"%1\".")
                    .arg(platform::JoinPath(folder, name)));
    QFile::remove(marker);
}

// Replaces path with lines without waiting for the disk: the counters follow every picture
// handed out once a crawl has ended, and a wait for the disk each time would hold the downloads
// back. After a power failure they may be missing, which a resume reads as the start of the
// crawl: pictures fetched again, nothing lost.
void ReplaceLines(const QString& path, const QStringList& lines) {
    QString error;
    if (!platform::ReplaceFileWithoutSync(path, {platform::JoinLinesCrLf(lines)}, &error))
        throw TaskStorageError(error);
}

std::optional<int> Counter(const QStringList& lines, int i) {
    if (i >= lines.size()) return std::nullopt;
    bool ok = false;
    const int value = lines[i].trimmed().toInt(&ok, 10);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

QStringList CounterLines(const TaskStorageData& data) {
    return {QString::number(data.CurrentLevel), QString::number(data.CurrentPage),
            QString::number(data.DownloadPosition)};
}

} // namespace

TaskStorageError::TaskStorageError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString TaskStorage::DefaultRoot() {
    // One spelling on a case-sensitive file system: "Task", or an existing "task" folder.
    const QString dir = platform::ProgramDir();
    const QString upper = platform::JoinPath(dir, QStringLiteral("Task"));
    const QString lower = platform::JoinPath(dir, QStringLiteral("task"));
    if (!QFileInfo(upper).isDir() && QFileInfo(lower).isDir()) return lower;
    return upper;
}

TaskStorage::TaskStorage(QString root) : root_(std::move(root)) {}

QString TaskStorage::FolderOf(const QString& storageFolder) const {
    if (!IsSafeName(storageFolder))
        throw TaskStorageError(
            QCoreApplication::translate("TaskStorage",
                                        "\"%1\" is not a usable task storage folder name.")
                .arg(storageFolder.left(80)));
    return platform::JoinPath(root_, storageFolder);
}

QStringList TaskStorage::GridLines(const QList<GridRow>& rows) {
    QStringList lines;
    lines.reserve(rows.size() * 4);
    for (const GridRow& row : rows)
        lines << row.Name << row.Link << row.Width << row.Height;
    return lines;
}

QList<GridRow> TaskStorage::GridRows(const QStringList& lines) {
    QList<GridRow> rows;
    rows.reserve(lines.size() / 4);
    for (qsizetype r = 0; r + 4 <= lines.size(); r += 4)
        rows.append({lines[r], lines[r + 1], lines[r + 2], lines[r + 3]});
    return rows;
}

namespace {

// The files of data, in the order they are written, counters last; with previous, only those
// whose content differs from it.
QList<std::pair<QString, QByteArray>> StorageFiles(const TaskStorageData& data,
                                                   const TaskStorageData* previous) {
    QList<std::pair<QString, QByteArray>> files;
    auto add = [&](const QString& name, const QStringList& lines, const QStringList* before) {
        if (!previous || lines != *before) files.append({name, platform::JoinLinesCrLf(lines)});
    };
    if (!previous || data.Rows != previous->Rows)
        files.append({kGrid, platform::JoinLinesCrLf(TaskStorage::GridLines(data.Rows))});
    add(kVisited, data.VisitedUrls, previous ? &previous->VisitedUrls : nullptr);
    add(kWant, data.WantUrls, previous ? &previous->WantUrls : nullptr);
    add(kTemp, data.TempUrls, previous ? &previous->TempUrls : nullptr);
    add(kPictures, data.PictureUrls, previous ? &previous->PictureUrls : nullptr);
    add(kSaved, data.SavedNames, previous ? &previous->SavedNames : nullptr);
    const QStringList counters = CounterLines(data);
    if (!previous || counters != CounterLines(*previous))
        files.append({kCounters, platform::JoinLinesCrLf(counters)});
    return files;
}

} // namespace

void TaskStorage::SaveTaskStorage(const QString& storageFolder, const TaskStorageData& data) const {
    Commit(FolderOf(storageFolder), StorageFiles(data, nullptr), true);
}

void TaskStorage::SaveWalkProgress(const QString& storageFolder, const TaskStorageData& data,
                                   const TaskStorageData* previous) const {
    Commit(FolderOf(storageFolder), StorageFiles(data, previous), false);
}

void TaskStorage::SaveCounters(const QString& storageFolder, const TaskStorageData& data) const {
    // Saved after every download: the folder, made by the crawl's start, is made again only
    // when it has gone, so that a save costs no failing mkdir.
    const QString folder = FolderOf(storageFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw TaskStorageError(
            QCoreApplication::translate("TaskStorage", "Unable to create the folder %1")
                .arg(folder));
    ReplaceLines(platform::JoinPath(folder, kCounters), CounterLines(data));
}

QList<GridRow> TaskStorage::LoadGrid(const QString& storageFolder) const {
    const auto lines = ReadLines(platform::JoinPath(FolderOf(storageFolder), kGrid));
    return lines ? GridRows(*lines) : QList<GridRow>();
}

void TaskStorage::LoadTaskStorage(const QString& storageFolder, TaskStorageData& data) const {
    const QString folder = FolderOf(storageFolder);
    if (QFileInfo(folder).isDir()) FinishInterruptedSave(folder);
    data.Rows = LoadGrid(storageFolder);

    const std::pair<const QString*, QStringList*> lists[] = {
        {&kVisited, &data.VisitedUrls},  {&kWant, &data.WantUrls},    {&kTemp, &data.TempUrls},
        {&kPictures, &data.PictureUrls}, {&kSaved, &data.SavedNames},
    };
    for (const auto& [name, list] : lists)
        if (auto lines = ReadLines(platform::JoinPath(folder, *name))) *list = std::move(*lines);

    if (const auto lines = ReadLines(platform::JoinPath(folder, kCounters))) {
        const auto level = Counter(*lines, 0);
        const auto page = Counter(*lines, 1);
        const auto position = Counter(*lines, 2);
        if (level && page && position) {
            data.CurrentLevel = *level;
            data.CurrentPage = *page;
            data.DownloadPosition = *position;
        } else {
            data.CurrentLevel = 1;
            data.CurrentPage = 1;
            data.DownloadPosition = 0;
        }
    }
}

} // namespace grabber
