/*
 * Reads and writes the task list as a flat list of lines, 21 per task, and converts one slot to
 * and from a GrabberTask. TaskList keeps the lines in memory. Load fills them and records whether
 * an existing file failed to read, and Save refuses to write after such a failure so that an
 * unreadable file is not replaced. StoreTask and AppendTask save at once, while RemoveTask leaves
 * saving to the caller. The file also holds the folder naming for new tasks and tree navigation.
 */
#include "grabber/GrabberTask.h"

#include "grabber/FileNames.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>

namespace grabber {

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Values quoted in messages are cut so that a damaged file cannot flood a message box.
QString Shown(const QString& value) {
    // A value of 61 or more characters shows as its first 60 characters followed by "...".
    return value.size() > 60 ? value.left(60) + QStringLiteral("...") : value;
}

} // namespace

ConvertError::ConvertError(const QString& value)
    : std::runtime_error(
          Utf8(QCoreApplication::translate("GrabberTask", "'%1' is not a valid integer value")
                   .arg(Shown(value)))) {}

TaskListError::TaskListError(const QString& message) : std::runtime_error(Utf8(message)) {}

std::int32_t ParseInt32(const QString& text) {
    bool ok = false;
    // Parsing as 64-bit lets out-of-range text such as "3000000000" reach the range check. Empty
    // text fails to parse, so an integer field missing from the file throws ConvertError.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw ConvertError(text);
    return std::int32_t(value);
}

QStringList GrabberTask::ToLines() const {
    auto num = [](std::int32_t v) { return QString::number(v); };
    return {TaskName,           StartAddress,      Reserved2,           PicturesFolder,
            num(Levels),        num(PageLocation), num(IdleSeconds),    num(SizeLargerKB),
            num(SizeSmallerKB), num(WidthLarger),  num(HeightLarger),   num(ManualLogin),
            TaskType,           GrabFromLinks,     DownloadMustInclude, SearchMustInclude,
            LinkSubstringFrom,  LinkSubstringTo,   Reserved18,          StorageFolder,
            Reserved20};
}

GrabberTask GrabberTask::FromLines(const QStringList& lines) {
    // Missing lines read as empty; for fields 4 to 11 that empty text makes ParseInt32 throw.
    auto at = [&](int i) { return i < lines.size() ? lines[i] : QString(); };
    GrabberTask t;
    t.TaskName = at(0);
    t.StartAddress = at(1);
    t.Reserved2 = at(2);
    t.PicturesFolder = at(3);
    t.Levels = ParseInt32(at(4));
    t.PageLocation = ParseInt32(at(5));
    t.IdleSeconds = ParseInt32(at(6));
    t.SizeLargerKB = ParseInt32(at(7));
    t.SizeSmallerKB = ParseInt32(at(8));
    t.WidthLarger = ParseInt32(at(9));
    t.HeightLarger = ParseInt32(at(10));
    t.ManualLogin = ParseInt32(at(11));
    t.TaskType = at(12);
    t.GrabFromLinks = at(13);
    t.DownloadMustInclude = at(14);
    t.SearchMustInclude = at(15);
    t.LinkSubstringFrom = at(16);
    t.LinkSubstringTo = at(17);
    t.Reserved18 = at(18);
    t.StorageFolder = at(19);
    t.Reserved20 = at(20);
    return t;
}

QString TaskList::DefaultPath() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("GTask.lis"));
}

TaskList::TaskList(QString path) : path_(std::move(path)) {}

void TaskList::CreateIfMissing() {
    if (QFileInfo::exists(path_)) return;
    QString error;
    if (!platform::WriteFileAtomically(path_, QByteArray(), &error)) throw TaskListError(error);
}

void TaskList::Load() {
    QString text;
    QString error;
    if (!platform::ReadTextFile(path_, &text, &error, kMaxFileBytes)) {
        // Only a failed read of a file that exists blocks later saves. lines_ is not touched on
        // this path.
        loadFailed_ = QFileInfo::exists(path_);
        throw TaskListError(error);
    }
    lines_ = platform::SplitLines(text);
    loadFailed_ = false;
}

void TaskList::Save() const {
    if (loadFailed_)
        throw TaskListError(QCoreApplication::translate(
                                "GrabberTask", "%1 could not be read, so it is not overwritten.")
                                .arg(path_));
    QString error;
    if (!platform::WriteFileAtomically(path_, platform::JoinLinesCrLf(lines_), &error))
        throw TaskListError(error);
}

void TaskList::CheckIndex(int k) const {
    if (k < 0 || k >= TaskCount()) throw std::out_of_range("task index out of range");
}

QString TaskList::TaskName(int k) const {
    CheckIndex(k);
    return lines_[k * GrabberTask::kFieldCount];
}

GrabberTask TaskList::LoadTask(int k) const {
    CheckIndex(k);
    // mid takes exactly the 21 lines of slot k.
    return GrabberTask::FromLines(
        lines_.mid(k * GrabberTask::kFieldCount, GrabberTask::kFieldCount));
}

void TaskList::StoreTask(int k, const GrabberTask& task) {
    CheckIndex(k);
    const QStringList fields = task.ToLines();
    for (int i = 0; i < GrabberTask::kFieldCount; ++i)
        lines_[k * GrabberTask::kFieldCount + i] = fields[i];
    Save();
}

int TaskList::AppendTask(const GrabberTask& task) {
    // Surplus lines stay after the last task so that every task keeps its 21-line slot.
    const int k = TaskCount();
    const QStringList fields = task.ToLines();
    QStringList lines = lines_;
    for (int i = 0; i < GrabberTask::kFieldCount; ++i)
        lines.insert(k * GrabberTask::kFieldCount + i, fields[i]);
    // Save writes lines_, so the new lines are swapped in first and swapped back if Save throws,
    // leaving the list as it was.
    std::swap(lines, lines_);
    try {
        Save();
    } catch (...) {
        std::swap(lines, lines_);
        throw;
    }
    return k;
}

void TaskList::RemoveTask(int k) {
    CheckIndex(k);
    // Later tasks move down one slot, so their indexes drop by one.
    lines_.remove(k * GrabberTask::kFieldCount, GrabberTask::kFieldCount);
}

void AssignTaskFolders(GrabberTask& task, const QString& downFolder, const QString& name) {
    QString folder = SafeName(name, QStringLiteral("Task"));
    // Numbering happens only when a folder of that name exists; a plain file of that name does not
    // trigger it.
    if (QFileInfo(platform::JoinPath(downFolder, folder)).isDir()) {
        const QString unique = UniqueFolderName(downFolder, folder);
        if (unique.isEmpty())
            throw TaskListError(
                QCoreApplication::translate("GrabberTask", "No free folder name for \"%1\" in %2")
                    .arg(folder, downFolder));
        folder = unique;
    }
    // Both fields take the numbered name when one was needed.
    task.PicturesFolder = platform::JoinPath(downFolder, folder);
    task.StorageFolder = folder;
}

int PreviousTask(int selected, int count) {
    // Task 0, the root, no selection and an out-of-range index stay as they are.
    if (selected > 0 && selected < count) return selected - 1;
    return selected;
}

int NextTask(int selected, int count) {
    if (count <= 0) return selected;
    // From the root or from no selection the first task is chosen. From the last task the
    // selection stays.
    if (selected == kRootSelected || selected == kNoSelection) return 0;
    if (selected >= 0 && selected + 1 < count) return selected + 1;
    return selected;
}

} // namespace grabber
