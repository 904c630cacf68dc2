#pragma once
#include "grabber/GrabberTask.h"

#include <QString>

// The contents of the New Task Wizard and of Task Settings (the same controls in both), and how
// they fill a task record and are filled from one.
namespace grabber {

enum class TaskChoice { Normal, Advanced, Quick };

struct TaskFormValues {
    TaskChoice type = TaskChoice::Normal;
    QString quickAddress; // the Quick choice's address box
    QString name;         // Adv1
    QString address;      // Adv2
    QString searchMustInclude;
    QString downloadMustInclude;
    bool grabFromLinks = false;
    QString linkFrom;
    QString linkTo;
    bool manualLogin = false;
    int levels = 9;
    int pageLocation = kWithinCurrentSite; // -1 when no location is chosen
    int idleSeconds = 10;
    bool sizeLargerOn = false;
    int sizeLarger = 0;
    bool sizeSmallerOn = false;
    int sizeSmaller = 0;
    bool widthOn = false;
    int width = 0;
    bool heightOn = false;
    int height = 0;

    bool operator==(const TaskFormValues&) const = default;
};

// What the page-location choice, the levels and the idle time accept.
inline constexpr int kMaxLevels = 999;
inline constexpr int kMaxIdleSeconds = 59; // a page wait is at most 59 seconds
inline constexpr int kMaxPixels = 65535;

// The message the wizard's first page shows for its Next, or empty when it may go on.
QString TypePageError(const TaskFormValues& values);
// The message of the second page's Next, or empty; *focusAddress tells which box is at fault.
QString GeneralPageError(const TaskFormValues& values, bool* focusAddress);

// How Task Settings treats the folders of the task it edits.
enum class FolderRule {
    Assign,          // new folders for the name, as for a new task (the wizard)
    KeepWhenSameName // the task keeps its folders unless its name or download folder changed
};

// Fills task from the form in the dialogs' order: link options, type and logon, reserved fields
// and storage cleared, name and address, folders, levels, location and idle time, size filters.
// Throws TaskListError when no folder name is free for the name.
void FillTask(const TaskFormValues& values, GrabberTask& task, const QString& downFolder,
              FolderRule rule);

// Sets the form from a task, as Task Settings shows one: the type choice ("0" Normal, "1"
// Advanced, anything else Quick), the Quick address box only for a Quick task, the location only
// for values 0 to 3 (others leave it as it was), each size box checked exactly when its field is
// not 0.
void ShowTask(const GrabberTask& task, TaskFormValues& values);

} // namespace grabber
