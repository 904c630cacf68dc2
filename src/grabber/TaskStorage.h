#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace grabber {

// One row of the picture grid: Name, Link, Width, Height (width and height decimal or empty).
struct GridRow {
    QString Name;
    QString Link;
    QString Width;
    QString Height;
    bool operator==(const GridRow&) const = default;
};

// What a task's storage folder holds: the picture grid, the five crawl lists and the three
// counters. PictureUrls, SavedNames and Rows are index-aligned.
struct TaskStorageData {
    QList<GridRow> Rows;
    QStringList VisitedUrls;
    QStringList WantUrls;
    QStringList TempUrls;
    QStringList PictureUrls;
    QStringList SavedNames;
    int CurrentLevel = 1;
    int CurrentPage = 1;
    int DownloadPosition = 0;
    bool operator==(const TaskStorageData&) const = default;
};

// A storage folder that cannot be written, or whose name would leave the "task" folder.
class TaskStorageError : public std::runtime_error {
public:
    explicit TaskStorageError(const QString& message);
};

// The storage files of the tasks, in folders named by StorageFolder under root (by default the
// "task" folder beside the program). A save of several files is one change: the new files are
// staged beside the old ones, a marker then records that the stage is complete, and only then are
// they renamed into place. A save interrupted before the marker leaves the old files; one
// interrupted after it is finished by the next load. So a reader of a loaded storage never sees
// lists of one save beside positions of another.
class TaskStorage {
public:
    static QString DefaultRoot();
    // The largest storage file read; a bigger one is treated like a missing one.
    static constexpr qint64 kMaxFileBytes = qint64(256) << 20;

    explicit TaskStorage(QString root = DefaultRoot());
    const QString& Root() const { return root_; }

    // root/storageFolder. Throws TaskStorageError when storageFolder is not one plain folder
    // name (empty, "..", a path, an absolute path).
    QString FolderOf(const QString& storageFolder) const;

    // Writes all seven files (the folder created with its parents), counters last.
    void SaveTaskStorage(const QString& storageFolder, const TaskStorageData& data) const;
    // Writes, as one change and without waiting for the disk, the files whose content differs
    // from previous (all seven when previous is null): what a walk saves as it goes, so that a
    // run that ends without its final save (a crash, a kill) resumes close to where it was.
    void SaveWalkProgress(const QString& storageFolder, const TaskStorageData& data,
                          const TaskStorageData* previous) const;
    // Writes "counti.dat" only, without waiting for the disk to hold it.
    void SaveCounters(const QString& storageFolder, const TaskStorageData& data) const;
    // Reads the files back into data: the grid always (empty when "listview.dat" is missing),
    // each list only when its file exists, the counters from "counti.dat" with 1, 1, 0 when a
    // line is missing or not a number. A save that was interrupted after its stage was complete
    // is finished first.
    void LoadTaskStorage(const QString& storageFolder, TaskStorageData& data) const;

    // The grid rows of "listview.dat" alone (the browsing side reads only these).
    QList<GridRow> LoadGrid(const QString& storageFolder) const;

    // Grid rows as the file's lines, four a row, and back (floor(lines / 4) rows).
    static QStringList GridLines(const QList<GridRow>& rows);
    static QList<GridRow> GridRows(const QStringList& lines);

private:
    QString root_;
};

} // namespace grabber
