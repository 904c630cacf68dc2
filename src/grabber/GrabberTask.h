#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

namespace grabber {

// What a task's TaskType field holds.
inline const QString kNormalTask = QStringLiteral("0");
inline const QString kAdvancedTask = QStringLiteral("1");
inline const QString kQuickTask = QStringLiteral("2");

// Which links a crawl follows (PageLocation).
enum PageLocationKind : std::int32_t {
    kAnyWhere = 0,
    kWithinCurrentSite = 1,
    kDirectoryAndSubDirectories = 2,
    kWithinCurrentDirectory = 3,
};

// One grabber task: 21 fields, stored one a line in "GTask.lis" in this order.
struct GrabberTask {
    QString TaskName;       // 0: caption in the task tree
    QString StartAddress;   // 1
    QString Reserved2;      // 2: always empty
    QString PicturesFolder; // 3: DownFolder + "/" + folder name
    std::int32_t Levels = 9;
    std::int32_t PageLocation = kWithinCurrentSite;
    std::int32_t IdleSeconds = 10;
    std::int32_t SizeLargerKB = 0;
    std::int32_t SizeSmallerKB = 0;
    std::int32_t WidthLarger = 0;
    std::int32_t HeightLarger = 0;
    std::int32_t ManualLogin = 0; // 11: 1 = pause on the starting page for a log-in
    QString TaskType = kNormalTask;
    QString GrabFromLinks = QStringLiteral("0"); // 13: "1" = pictures from links (Advanced)
    QString DownloadMustInclude;                 // 14
    QString SearchMustInclude;                   // 15
    QString LinkSubstringFrom;                   // 16
    QString LinkSubstringTo;                     // 17
    QString Reserved18;                          // 18: always empty
    QString StorageFolder;                       // 19: folder name under "task/"
    QString Reserved20;                          // 20: always empty

    static constexpr int kFieldCount = 21;

    // The record as its 21 lines, integers in decimal.
    QStringList ToLines() const;
    // Reads a record from 21 lines (a shorter list reads missing fields as empty). Throws
    // ConvertError when one of fields 4 to 11 is not a decimal 32-bit integer.
    static GrabberTask FromLines(const QStringList& lines);

    bool operator==(const GrabberTask&) const = default;
};

// A field that should hold a number does not.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& value);
};

// A task list file that cannot be read or written; the message names the file.
class TaskListError : public std::runtime_error {
public:
    explicit TaskListError(const QString& message);
};

// Parses decimal text as a 32-bit signed integer the way the task list and the stores need it:
// surrounding spaces allowed, nothing else. Throws ConvertError.
std::int32_t ParseInt32(const QString& text);

// "GTask.lis" held as its lines. Task k owns lines 21k..21k+20; surplus lines at the end form
// no task but are kept and written back. Every change is saved at once, atomically.
class TaskList {
public:
    // The file beside the program: ProgramDir()/"GTask.lis".
    static QString DefaultPath();
    // The largest task list read; a bigger file is refused rather than loaded.
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;

    explicit TaskList(QString path = DefaultPath());

    const QString& Path() const { return path_; }
    const QStringList& Lines() const { return lines_; }

    // Creates the file empty when it does not exist.
    void CreateIfMissing();
    // Replaces the lines with the file's (CR LF, LF or CR line ends). Throws TaskListError when
    // the file cannot be read; the list is then left as it was, and Save refuses to replace the
    // unread file until a later Load succeeds.
    void Load();
    // Writes the lines, each ended by CR LF, replacing the file atomically. Throws TaskListError.
    void Save() const;
    bool LoadFailed() const { return loadFailed_; }

    int TaskCount() const { return int(lines_.size()) / GrabberTask::kFieldCount; }
    // Field 0 of task k, without converting any other field.
    QString TaskName(int k) const;

    // Task k as a record. Throws ConvertError for a non-numeric field 4..11, std::out_of_range
    // for a k that names no task.
    GrabberTask LoadTask(int k) const;
    // Writes task over task k's lines and saves.
    void StoreTask(int k, const GrabberTask& task);
    // Adds task after the last complete task (before any surplus lines) and saves. Returns its
    // index.
    int AppendTask(const GrabberTask& task);
    // Deletes task k's lines. Does not save; the caller saves.
    void RemoveTask(int k);

private:
    void CheckIndex(int k) const;

    QString path_;
    QStringList lines_;
    bool loadFailed_ = false;
};

// The folders of a new task called name: PicturesFolder = downFolder + "/" + u and
// StorageFolder = u, where u is SafeName(name), or UniqueFolderName's "(n)" + that name when
// that folder already exists. Throws TaskListError when no numbered name is free.
void AssignTaskFolders(GrabberTask& task, const QString& downFolder, const QString& name);

// Tree navigation over tasks 0..count-1; selected is a task index, kRootSelected or
// kNoSelection. Return the new selection, or selected unchanged when nothing happens.
inline constexpr int kRootSelected = -1;
inline constexpr int kNoSelection = -2;
int PreviousTask(int selected, int count);
int NextTask(int selected, int count);

} // namespace grabber
