#pragma once
#include "grabber/TaskCommands.h"

#include <QObject>

class DownloaderWindow;
class CrawlController;
class NewTaskWizard;
class TaskSettingsDialog;
class DeleteTaskDialog;

// The main window's task commands: New Task through the wizard, Task Settings, Delete and
// Restart. The dialogs are created with it and live as long as the window.
class TaskController : public QObject {
    Q_OBJECT
public:
    TaskController(DownloaderWindow& window, CrawlController& crawl);

    NewTaskWizard* taskWizard;
    TaskSettingsDialog* taskSettingsDialog;
    DeleteTaskDialog* deleteTaskDialog;

    void newTask();
    void editTaskSettings(int task);
    void deleteTask(int task);
    void restartTask(int task);

private:
    // The task's own folders, or nothing after telling the user why they are refused.
    bool checkedFolders(const grabber::GrabberTask& task, grabber::TaskFolders* folders);
    // Downloads still queued for the task are not started (it is being cleared).
    void stopDownloadsOf(const grabber::GrabberTask& task, const grabber::TaskFolders& folders);
    bool isBeingWritten(const QString& path) const;

    DownloaderWindow& window_;
    CrawlController& crawl_;
};
