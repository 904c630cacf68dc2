#include "grabber/TaskStorage.h"

#include "grabber/FileNames.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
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

void WriteLines(const QString& path, const QStringList& lines) {
    QString error;
    if (!platform::WriteFileAtomically(path, platform::JoinLinesCrLf(lines), &error))
        throw TaskStorageError(error);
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
        throw TaskStorageError(QStringLiteral("\"%1\" is not a usable task storage folder name.")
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

void TaskStorage::SaveTaskStorage(const QString& storageFolder, const TaskStorageData& data) const {
    const QString folder = FolderOf(storageFolder);
    if (!QDir().mkpath(folder))
        throw TaskStorageError(QStringLiteral("Unable to create the folder %1").arg(folder));
    WriteLines(platform::JoinPath(folder, kGrid), GridLines(data.Rows));
    WriteLines(platform::JoinPath(folder, kVisited), data.VisitedUrls);
    WriteLines(platform::JoinPath(folder, kWant), data.WantUrls);
    WriteLines(platform::JoinPath(folder, kTemp), data.TempUrls);
    WriteLines(platform::JoinPath(folder, kPictures), data.PictureUrls);
    WriteLines(platform::JoinPath(folder, kSaved), data.SavedNames);
    WriteLines(platform::JoinPath(folder, kCounters), CounterLines(data));
}

void TaskStorage::SaveCounters(const QString& storageFolder, const TaskStorageData& data) const {
    // Saved after every download: the folder, made by the crawl's start, is made again only
    // when it has gone, so that a save costs no failing mkdir.
    const QString folder = FolderOf(storageFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw TaskStorageError(QStringLiteral("Unable to create the folder %1").arg(folder));
    ReplaceLines(platform::JoinPath(folder, kCounters), CounterLines(data));
}

QList<GridRow> TaskStorage::LoadGrid(const QString& storageFolder) const {
    const auto lines = ReadLines(platform::JoinPath(FolderOf(storageFolder), kGrid));
    return lines ? GridRows(*lines) : QList<GridRow>();
}

void TaskStorage::LoadTaskStorage(const QString& storageFolder, TaskStorageData& data) const {
    const QString folder = FolderOf(storageFolder);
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
