/*
 * Works out which folders a stored task owns and deletes them. RecordFolders takes the name and
 * folder fields straight from the task's lines. OwnFolders checks those fields against the
 * download folder and the storage root and throws TaskFolderError at the first doubt.
 * RemoveTaskFolders then empties and removes the chosen folders, sparing the files the writing
 * callback reports. Containment is checked first on the cleaned text and then on disk, rejecting
 * symbolic links and canonical paths that leave the parent.
 */
#include "grabber/TaskCommands.h"

#include "grabber/TaskStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace grabber {

namespace {

QString Cleaned(QString path) {
    path = QDir::cleanPath(path);
    // A lone "/" is kept, so the root stays a valid path.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool StrictlyInside(const QString& path, const QString& folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    // The added slash keeps "/dl/pics2" from counting as inside "/dl/pics", and the length test
    // means a folder is never inside itself.
    return path.size() > prefix.size() && path.startsWith(prefix);
}

// Where path really lies when it exists: no component below parent is a symbolic link, and its
// canonical form stays strictly inside parent's. A path that does not exist passes: there is
// nothing to delete there.
bool PhysicallyInside(const QString& path, const QString& parent) {
    // A dangling link does not exist but is still a link, so it goes on to be checked.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    // Walks up from path while it is still below parent: for /dl/a/b under /dl, it checks /dl/a/b
    // and then /dl/a.
    for (QString at = path; StrictlyInside(at, parent); at = QFileInfo(at).path())
        if (QFileInfo(at).isSymLink()) return false;
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    // An empty canonical path means the path could not be resolved, and that is refused too.
    return !real.isEmpty() && !realParent.isEmpty() && StrictlyInside(real, realParent);
}

[[noreturn]] void Refuse(const GrabberTask& task, const QString& place, const QString& owner) {
    throw TaskFolderError(
        QCoreApplication::translate(
            "TaskCommands", "The task \"%1\" names \"%2\", which is not a folder of its own inside "
                            "%3. Nothing was deleted.")
            .arg(task.TaskName.left(80), place.left(200), owner));
}

} // namespace

TaskFolderError::TaskFolderError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

bool FileInUse(const QString& path, const WritingTest& writing) {
    const QFileInfo info(path);
    // A dangling link is still passed to writing, while a missing file returns false at once.
    if (!info.exists() && !info.isSymLink()) return false;
    return writing && writing(path);
}

bool DeleteFolderContents(const QString& folder, const WritingTest& writing) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        if (entry.isDir() && !entry.isSymLink()) {
            DeleteFolderContents(path, writing);
            // The child's own result is ignored. rmdir fails when anything stayed inside, which
            // stops the walk and leaves this folder's later entries unvisited.
            if (!QDir().rmdir(path)) return false;
        } else if (!FileInUse(path, writing)) {
            QFile::remove(path); // a link goes as a link
        }
    }
    return true;
}

QString WithTrailingBackslash(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(u'/')) return trimmed;
    return trimmed + u'/';
}

GrabberTask RecordFolders(const TaskList& tasks, int k) {
    tasks.TaskName(k); // checks k
    const QStringList& lines = tasks.Lines();
    // Each task fills kFieldCount consecutive lines, and offsets 0, 3 and 19 hold its name,
    // pictures folder and storage folder.
    const int first = k * GrabberTask::kFieldCount;
    GrabberTask task;
    task.TaskName = lines[first];
    task.PicturesFolder = lines[first + 3];
    task.StorageFolder = lines[first + 19];
    return task;
}

TaskFolders OwnFolders(const GrabberTask& task, const QString& downFolder,
                       const TaskStorage& storage) {
    TaskFolders folders;
    if (!task.PicturesFolder.trimmed().isEmpty()) {
        const QString down = Cleaned(downFolder);
        const QString pictures = Cleaned(task.PicturesFolder);
        // Refused when the download folder is empty, the pictures path is relative, or the path is
        // not inside the download folder, whether by text or on disk.
        if (down.isEmpty() || !QDir::isAbsolutePath(task.PicturesFolder) ||
            !StrictlyInside(pictures, down) || !PhysicallyInside(pictures, down))
            Refuse(task, task.PicturesFolder,
                   QCoreApplication::translate("TaskCommands", "the download folder %1").arg(down));
        folders.pictures = pictures;
    }
    if (!task.StorageFolder.isEmpty()) {
        const QString root = Cleaned(storage.Root());
        QString folder;
        try {
            folder = Cleaned(storage.FolderOf(task.StorageFolder));
        } catch (const TaskStorageError&) {
            // An unusable storage name rejected by FolderOf becomes the same refusal, naming the
            // task.
            Refuse(task, task.StorageFolder,
                   QCoreApplication::translate("TaskCommands", "the task folder %1").arg(root));
        }
        if (!PhysicallyInside(folder, root))
            Refuse(task, task.StorageFolder,
                   QCoreApplication::translate("TaskCommands", "the task folder %1").arg(root));
        folders.storage = folder;
    }
    return folders;
}

void RemoveTaskFolders(const TaskFolders& folders, bool pictures, bool storage,
                       const WritingTest& writing) {
    for (const auto& [chosen, folder] :
         {std::pair{pictures, folders.pictures}, std::pair{storage, folders.storage}}) {
        // Pictures are handled first, then storage; folders that are unchosen, unrecorded or
        // already gone are skipped.
        if (!chosen || folder.isEmpty() || !QFileInfo(folder).isDir()) continue;
        DeleteFolderContents(folder, writing);
        QDir().rmdir(folder); // fails, and is left, while something stayed inside
    }
}

} // namespace grabber
