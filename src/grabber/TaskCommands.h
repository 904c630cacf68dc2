#pragma once
#include "grabber/GrabberTask.h"

#include <QString>
#include <functional>
#include <stdexcept>

// What Restart and Delete remove of a stored task, and the folder helpers they use.
namespace grabber {

class TaskStorage;

// Tells whether a file is still being written (a running download's picture or its temporary
// file); such files are left where they are.
using WritingTest = std::function<bool(const QString& path)>;

// True when the file exists and writing says it is being written.
bool FileInUse(const QString& path, const WritingTest& writing);

// Deletes every entry inside folder, the folder itself excepted: sub-folders are emptied the same
// way and removed, files are deleted unless FileInUse. A symbolic link is removed as a link and
// never followed. Stops and returns false when a sub-folder cannot be removed (something stayed
// inside it); true when every entry was visited.
bool DeleteFolderContents(const QString& folder, const WritingTest& writing);

// The path trimmed of spaces and ended by "/" unless it is empty.
QString WithTrailingBackslash(const QString& path);

// A task record whose folders are not the task's own: nothing of it may be deleted.
class TaskFolderError : public std::runtime_error {
public:
    explicit TaskFolderError(const QString& message);
};

// The folders a task owns on disk. An empty path means the record names none.
struct TaskFolders {
    QString pictures; // strictly inside the download folder
    QString storage;  // one folder directly inside the storage root
};

// Task k's name and folder fields read from its lines without converting its numbers, so that a
// record damaged elsewhere can still be deleted. Throws std::out_of_range for a k that names no
// task.
GrabberTask RecordFolders(const TaskList& tasks, int k);

// The task's own folders, checked before anything is deleted: PicturesFolder must lie inside
// downFolder (not be it) and StorageFolder must be one plain folder name, and neither may be a
// symbolic link or be reached through one that leads out of its parent. Throws TaskFolderError
// naming the task and the place otherwise (a home folder, "/", "..", another task's root).
TaskFolders OwnFolders(const GrabberTask& task, const QString& downFolder,
                       const TaskStorage& storage);

// Empties and removes the chosen folders (a folder whose removal fails, because a file in use
// stayed inside, is left).
void RemoveTaskFolders(const TaskFolders& folders, bool pictures, bool storage,
                       const WritingTest& writing);

} // namespace grabber
