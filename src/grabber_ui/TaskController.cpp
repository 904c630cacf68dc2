#include "grabber_ui/TaskController.h"

#include "grabber_ui/CrawlController.h"
#include "grabber_ui/DeleteTaskDialog.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/NewTaskWizard.h"
#include "grabber_ui/TaskPages.h"
#include "grabber_ui/TaskSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QTreeWidget>

using namespace grabber;

namespace {

QString Text(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

TaskController::TaskController(DownloaderWindow& window, CrawlController& crawl)
    : QObject(&window), window_(window), crawl_(crawl) {
    taskWizard = new NewTaskWizard(window.CurrentTask, window.Settings, &window);
    taskSettingsDialog = new TaskSettingsDialog(window.CurrentTask, window.Settings, &window);
    deleteTaskDialog = new DeleteTaskDialog(&window);
    // The wizard's Quick address box offers what the main window's box starts with.
    for (int i = 0; i < window.addressBox->count(); ++i)
        taskWizard->pages->quickAddressBox->addItem(window.addressBox->itemText(i));

    connect(&window, &DownloaderWindow::NewTaskRequested, this, &TaskController::NewTask);
    connect(&window, &DownloaderWindow::TaskSettingsRequested, this,
            &TaskController::EditTaskSettings);
    connect(&window, &DownloaderWindow::DeleteTaskRequested, this, &TaskController::DeleteTask);
    connect(&window, &DownloaderWindow::RestartTaskRequested, this, &TaskController::RestartTask);
}

void TaskController::NewTask() {
    if (crawl_.RefuseWhileRunning()) return;
    if (taskWizard->exec() != QDialog::Accepted) return;
    if (window_.CurrentTask.TaskType == kQuickTask) {
        window_.addressBox->setEditText(taskWizard->pages->quickAddressBox->currentText());
        crawl_.QuickStart();
        return;
    }
    try {
        window_.AddTask(window_.CurrentTask);
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
        return;
    }
    crawl_.State().ResumeMode = false;
    crawl_.Run();
}

void TaskController::EditTaskSettings(int task) {
    try {
        window_.CurrentTask = window_.Tasks().LoadTask(task);
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
        return;
    }
    if (taskSettingsDialog->exec() != QDialog::Accepted) return;
    try {
        // The tree keeps its caption until the list is next loaded.
        window_.Tasks().StoreTask(task, window_.CurrentTask);
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
    }
}

bool TaskController::CheckedFolders(const GrabberTask& task, TaskFolders* folders) {
    try {
        *folders = OwnFolders(task, window_.Settings.DownFolder, window_.Storage());
        return true;
    } catch (const TaskFolderError& e) {
        window_.ShowMessage(Text(e));
        return false;
    }
}

bool TaskController::Writing(const QString& path) const {
    return crawl_.Scheduler().Writing(path);
}

void TaskController::StopDownloadsOf(const GrabberTask& task, const TaskFolders& folders) {
    const CrawlState& state = crawl_.State();
    if (state.DownloadsFinished || state.CancelRequested) return;
    const bool same =
        (!task.StorageFolder.isEmpty() && state.StorageFolder == task.StorageFolder) ||
        (!folders.pictures.isEmpty() &&
         QDir::cleanPath(state.CurrentPicturesFolder) == folders.pictures);
    if (same) crawl_.StopTask();
}

void TaskController::DeleteTask(int task) {
    if (crawl_.State().TaskRunning) {
        // The crawl would write the task's pictures and lists again as it goes.
        window_.ShowMessage(QStringLiteral("Please stop current task before deleting it."));
        return;
    }
    if (deleteTaskDialog->exec() != QDialog::Accepted) return;
    const bool pictures = deleteTaskDialog->deletePicturesCheck->isChecked();
    const bool settings = deleteTaskDialog->deleteSettingsAndResultsCheck->isChecked();
    GrabberTask record;
    TaskFolders folders;
    try {
        record = RecordFolders(window_.Tasks(), task);
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
        return;
    }
    if (!CheckedFolders(record, &folders)) return;
    const WritingTest writing = [this](const QString& path) { return Writing(path); };
    StopDownloadsOf(record, folders);
    RemoveTaskFolders(folders, pictures, settings, writing);

    QTreeWidgetItem* root = window_.taskTree->topLevelItem(0);
    if (!settings) {
        // The task stays; its thumbnails are listed again from what is left.
        if (pictures && window_.SelectedTaskIndex() == task)
            window_.ListTaskPictures(root->child(task));
        return;
    }
    window_.Tasks().RemoveTask(task);
    delete root->takeChild(task);
    window_.SelectTask(root->childCount() > 0 ? root->childCount() - 1 : kRootSelected);
    try {
        window_.Tasks().Save();
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
    }
}

void TaskController::RestartTask(int task) {
    if (crawl_.RefuseWhileRunning()) return;
    if (QMessageBox::question(
            &window_, window_.windowTitle(),
            QStringLiteral("This will delete the pictures downloaded. Are you sure to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    GrabberTask record;
    TaskFolders folders;
    try {
        record = window_.Tasks().LoadTask(task);
    } catch (const std::exception& e) {
        window_.ShowMessage(Text(e));
        return;
    }
    if (!CheckedFolders(record, &folders)) return;
    StopDownloadsOf(record, folders);
    RemoveTaskFolders(folders, true, true, [this](const QString& path) { return Writing(path); });
    if (!window_.ThumbnailsBusy) {
        // The view, its cells and the browse list stay aligned: all three are emptied.
        window_.thumbnailList->clear();
        window_.ThumbnailCells.clear();
        window_.BrowseList.Clear();
    }
    window_.CurrentTask = record;
    crawl_.State().ResumeMode = false;
    crawl_.Run();
}
