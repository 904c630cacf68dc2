#pragma once
#include "grabber/TaskCommands.h"

#include <QObject>

class TMainForm;
class TMainFormCrawl;
class NewTaskWizard;
class TaskSettingsDialog;
class DeleteTaskDialog;

// The main window's task commands: New Task through the wizard, Task Settings, Delete and
// Restart. The dialogs are created with it and live as long as the window.
class TMainFormTasks : public QObject {
    Q_OBJECT
public:
    TMainFormTasks(TMainForm& form, TMainFormCrawl& crawl);

    NewTaskWizard* TaskWizardForm;
    TaskSettingsDialog* TaskSettingForm;
    DeleteTaskDialog* DeleteTaskForm;

    void ToolButton5Click();          // New Task
    void Settings1Click(int task);    // Se&ttings
    void DeleteTask1Click(int task);  // &Delete
    void RestartTask1Click(int task); // R&estart

private:
    // The task's own folders, or nothing after telling the user why they are refused.
    bool CheckedFolders(const grabber::GrabberTask& task, grabber::TaskFolders* folders);
    // Downloads still queued for the task are not started (it is being cleared).
    void StopDownloadsOf(const grabber::GrabberTask& task, const grabber::TaskFolders& folders);
    bool Writing(const QString& path) const;

    TMainForm& form_;
    TMainFormCrawl& crawl_;
};
