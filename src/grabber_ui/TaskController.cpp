/*
 * Carries out the main window's task commands: new task, task settings, delete and restart. The
 * window's request signals start them. Each handler first checks the crawl state, then runs a
 * modal dialog, then reads or writes task records through the window's task list. Errors come back
 * as exceptions and are turned into messages in the window. The wizard and the settings dialog
 * both edit window.CurrentTask in place, so that record is what newTask adds and what
 * editTaskSettings stores. Delete and restart follow a fixed order: load the record, check its
 * folders, stop its queued downloads, and only then remove files and update the view.
 */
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
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace grabber;

namespace {

// Turns an exception's message, read as UTF-8, into text for the window's message area.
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

    connect(&window, &DownloaderWindow::newTaskRequested, this, &TaskController::newTask);
    connect(&window, &DownloaderWindow::taskSettingsRequested, this,
            &TaskController::editTaskSettings);
    connect(&window, &DownloaderWindow::deleteTaskRequested, this, &TaskController::deleteTask);
    connect(&window, &DownloaderWindow::restartTaskRequested, this, &TaskController::restartTask);
}

void TaskController::newTask() {
    if (crawl_.refuseWhileRunning()) return;
    if (taskWizard->exec() != QDialog::Accepted) return;
    // The wizard set CurrentTask; a Quick task is not added to the list but started through the
    // main address box with the address typed in the wizard.
    if (window_.CurrentTask.TaskType == kQuickTask) {
        window_.addressBox->setEditText(taskWizard->pages->quickAddressBox->currentText());
        crawl_.quickStart();
        return;
    }
    try {
        window_.addTask(window_.CurrentTask);
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
        return;
    }
    // ResumeMode is cleared so the new task runs from its start instead of resuming an earlier
    // crawl.
    crawl_.state().ResumeMode = false;
    crawl_.run();
}

void TaskController::editTaskSettings(int task) {
    try {
        // The settings dialog edits CurrentTask, so the stored record is loaded into it first;
        // after Cancel, CurrentTask still holds this loaded record.
        window_.CurrentTask = window_.tasks().LoadTask(task);
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
        return;
    }
    if (taskSettingsDialog->exec() != QDialog::Accepted) return;
    try {
        // The tree keeps its caption until the list is next loaded.
        window_.tasks().StoreTask(task, window_.CurrentTask);
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
    }
}

bool TaskController::checkedFolders(const GrabberTask& task, TaskFolders* folders) {
    // Only TaskFolderError is turned into a message; any other exception from OwnFolders goes on
    // to the caller.
    try {
        *folders = OwnFolders(task, window_.Settings.DownFolder, window_.storage());
        return true;
    } catch (const TaskFolderError& e) {
        window_.showMessage(Text(e));
        return false;
    }
}

bool TaskController::isBeingWritten(const QString& path) const {
    return crawl_.scheduler().Writing(path);
}

void TaskController::stopDownloadsOf(const GrabberTask& task, const TaskFolders& folders) {
    const CrawlState& state = crawl_.state();
    // Nothing is stopped when the downloads are already finished or a cancel is already under way.
    if (state.DownloadsFinished || state.CancelRequested) return;
    // The running crawl is matched by storage folder or by cleaned pictures folder, and each test
    // needs a non-empty value, so an empty field on both sides never counts as a match.
    const bool same =
        (!task.StorageFolder.isEmpty() && state.StorageFolder == task.StorageFolder) ||
        (!folders.pictures.isEmpty() &&
         QDir::cleanPath(state.CurrentPicturesFolder) == folders.pictures);
    if (same) crawl_.stopTask();
}

void TaskController::deleteTask(int task) {
    if (crawl_.state().TaskRunning) {
        // The crawl would write the task's pictures and lists again as it goes.
        window_.showMessage(tr("Please stop current task before deleting it."));
        return;
    }
    if (deleteTaskDialog->exec() != QDialog::Accepted) return;
    // The two boxes are read right after the dialog closes. With pictures only, the files go but
    // the task stays; with settings and results, the task itself is removed.
    const bool pictures = deleteTaskDialog->deletePicturesCheck->isChecked();
    const bool settings = deleteTaskDialog->deleteSettingsAndResultsCheck->isChecked();
    GrabberTask record;
    TaskFolders folders;
    try {
        record = RecordFolders(window_.tasks(), task);
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
        return;
    }
    // Folders are checked before anything is deleted, so a refused folder leaves the task and its
    // files as they were.
    if (!checkedFolders(record, &folders)) return;
    const WritingTest writing = [this](const QString& path) { return isBeingWritten(path); };
    stopDownloadsOf(record, folders);
    // The writing test is handed on so RemoveTaskFolders can ask the scheduler whether a file is
    // still being written.
    RemoveTaskFolders(folders, pictures, settings, writing);

    QTreeWidgetItem* root = window_.taskTree->topLevelItem(0);
    if (!settings) {
        // The task stays; its thumbnails are listed again from what is left.
        if (pictures && window_.selectedTaskIndex() == task)
            window_.listTaskPictures(root->child(task));
        return;
    }
    // The record is removed before the tree node, and both use the same index, so the list and the
    // tree stay in step.
    window_.tasks().RemoveTask(task);
    {
        // The node goes without a selection change being handled against the shortened list.
        const QSignalBlocker block(window_.taskTree);
        delete root->takeChild(task);
    }
    // The view, the browse list, the grid and the counts show the tree's last node as it now
    // is, even when that node was already selected or is the root.
    window_.showSelectionAfterRemoval(root->childCount() > 0 ? root->childCount() - 1
                                                             : kRootSelected);
    try {
        // The list is saved last. A failed save is only reported, and the task stays removed in
        // memory.
        window_.tasks().Save();
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
    }
}

void TaskController::restartTask(int task) {
    if (crawl_.refuseWhileRunning()) return;
    // The question defaults to No, so pressing Enter keeps the pictures.
    if (QMessageBox::question(
            &window_, window_.windowTitle(),
            tr("This will delete the pictures downloaded. Are you sure to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    GrabberTask record;
    TaskFolders folders;
    try {
        record = window_.tasks().LoadTask(task);
    } catch (const std::exception& e) {
        window_.showMessage(Text(e));
        return;
    }
    if (!checkedFolders(record, &folders)) return;
    stopDownloadsOf(record, folders);
    // A restart removes both the pictures and the settings and results, with the same writing test
    // that delete uses.
    RemoveTaskFolders(folders, true, true,
                      [this](const QString& path) { return isBeingWritten(path); });
    // The thumbnail view is left alone while ThumbnailsBusy is set, so the three views are never
    // cleared while thumbnails are still being listed.
    if (!window_.ThumbnailsBusy) {
        // The view, its cells and the browse list stay aligned: all three are emptied.
        window_.thumbnailList->clear();
        window_.ThumbnailCells.clear();
        window_.BrowseList.Clear();
    }
    // The loaded record becomes CurrentTask because run() starts the working task record.
    window_.CurrentTask = record;
    crawl_.state().ResumeMode = false;
    crawl_.run();
}
