/*
 * Validates the task wizard's pages and copies values between the task dialogs' form and a
 * GrabberTask record. FillTask writes the form into the record after first deciding, from the
 * record as it stood, whether the record's folders may stay. ShowTask reads a record back into the
 * form and sets the Quick address and the page location only when the record allows them.
 */
#include "grabber/TaskForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace grabber {

namespace {

const char kAddressBlank[] = QT_TRANSLATE_NOOP("TaskForm", "Starting address can't be blank!");

// The task's folders were assigned for its name under this download folder.
bool FoldersBelong(const GrabberTask& task, const QString& name, const QString& downFolder) {
    if (task.TaskName != name || task.PicturesFolder.isEmpty() || task.StorageFolder.isEmpty())
        return false;
    // Folders are kept only when the pictures folder's parent is the download folder: "/dl/cats"
    // under "/dl/" cleans to "/dl" on both sides. After the download folder changes, new folders
    // are assigned instead.
    return QDir::cleanPath(QFileInfo(task.PicturesFolder).path()) == QDir::cleanPath(downFolder);
}

} // namespace

QString TypePageError(const TaskFormValues& values) {
    // Only the Quick choice needs an address on this page.
    if (values.type == TaskChoice::Quick && values.quickAddress.isEmpty())
        return QCoreApplication::translate("TaskForm", kAddressBlank);
    return {};
}

QString GeneralPageError(const TaskFormValues& values, bool* focusAddress) {
    *focusAddress = false;
    // focusAddress is false only for a missing name; after that check it is true, even when no
    // error is returned.
    if (values.name.isEmpty())
        return QCoreApplication::translate("TaskForm", "Task name can't be blank!");
    *focusAddress = true;
    if (values.address.isEmpty()) return QCoreApplication::translate("TaskForm", kAddressBlank);
    return {};
}

void FillTask(const TaskFormValues& values, GrabberTask& task, const QString& downFolder,
              FolderRule rule) {
    // The decision and the copies are made before StorageFolder is cleared below, since the
    // clearing would otherwise lose the record's folders.
    const bool keepFolders =
        rule == FolderRule::KeepWhenSameName && FoldersBelong(task, values.name, downFolder);
    const QString keptPictures = task.PicturesFolder;
    const QString keptStorage = task.StorageFolder;

    task.GrabFromLinks = values.grabFromLinks ? QStringLiteral("1") : QStringLiteral("0");
    task.DownloadMustInclude = values.downloadMustInclude;
    task.SearchMustInclude = values.searchMustInclude;
    task.LinkSubstringFrom = values.linkFrom;
    task.LinkSubstringTo = values.linkTo;

    task.TaskType = values.type == TaskChoice::Normal     ? kNormalTask
                    : values.type == TaskChoice::Advanced ? kAdvancedTask
                                                          : kQuickTask;
    task.ManualLogin = values.manualLogin ? 1 : 0;

    task.Reserved18.clear();
    task.StorageFolder.clear();
    task.Reserved20.clear();

    task.TaskName = values.name;
    task.StartAddress = values.address;
    task.Reserved2.clear();

    if (keepFolders) {
        task.PicturesFolder = keptPictures;
        task.StorageFolder = keptStorage;
    } else {
        // Under the wizard's rule, or after a change of name or download folder, the task gets
        // fresh folders for its name.
        AssignTaskFolders(task, downFolder, values.name);
    }

    task.Levels = values.levels;
    // A form without a location choice (-1) is stored as kAnyWhere.
    task.PageLocation = values.pageLocation < 0 ? kAnyWhere : values.pageLocation;
    task.IdleSeconds = values.idleSeconds;

    // An unchecked filter is stored as 0, and ShowTask treats 0 as unchecked, so a checked box
    // holding 0 comes back unchecked.
    task.SizeLargerKB = values.sizeLargerOn ? values.sizeLarger : 0;
    task.SizeSmallerKB = values.sizeSmallerOn ? values.sizeSmaller : 0;
    task.WidthLarger = values.widthOn ? values.width : 0;
    task.HeightLarger = values.heightOn ? values.height : 0;
}

void ShowTask(const GrabberTask& task, TaskFormValues& values) {
    values.type = task.TaskType == kNormalTask     ? TaskChoice::Normal
                  : task.TaskType == kAdvancedTask ? TaskChoice::Advanced
                                                   : TaskChoice::Quick;
    if (values.type == TaskChoice::Quick) values.quickAddress = task.StartAddress;
    values.name = task.TaskName;
    values.address = task.StartAddress;
    values.searchMustInclude = task.SearchMustInclude;
    values.downloadMustInclude = task.DownloadMustInclude;
    // Only an exact "1" turns the option on.
    values.grabFromLinks = task.GrabFromLinks == QStringLiteral("1");
    values.linkFrom = task.LinkSubstringFrom;
    values.linkTo = task.LinkSubstringTo;
    values.manualLogin = task.ManualLogin == 1;
    values.levels = task.Levels;
    // A location outside kAnyWhere..kWithinCurrentDirectory leaves the form's previous choice
    // unchanged.
    if (task.PageLocation >= kAnyWhere && task.PageLocation <= kWithinCurrentDirectory)
        values.pageLocation = task.PageLocation;
    values.idleSeconds = task.IdleSeconds;
    values.sizeLargerOn = task.SizeLargerKB != 0;
    values.sizeLarger = task.SizeLargerKB;
    values.sizeSmallerOn = task.SizeSmallerKB != 0;
    values.sizeSmaller = task.SizeSmallerKB;
    values.widthOn = task.WidthLarger != 0;
    values.width = task.WidthLarger;
    values.heightOn = task.HeightLarger != 0;
    values.height = task.HeightLarger;
}

} // namespace grabber
