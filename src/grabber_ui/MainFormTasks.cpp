/*
 * Runs the window's task commands: a new task through the wizard, task settings, delete and
 * restart, each started by a window signal. The dialogs are given the window's CurrentTask and
 * Settings, and ToolButton5Click reads the wizard's result from CurrentTask. Delete and restart
 * first work out the task's folders, then stop the crawl's downloads into them. After that they
 * remove the folders, asking the scheduler which paths are still being written. Running a task is
 * left to the crawl object.
 */
#include "grabber_ui/MainFormTasks.h"

#include "grabber_ui/DeleteTaskDialog.h"
#include "grabber_ui/MainForm.h"
#include "grabber_ui/MainFormCrawl.h"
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

TMainFormTasks::TMainFormTasks(TMainForm& form, TMainFormCrawl& crawl)
    : QObject(&form), form_(form), crawl_(crawl) {
    // The dialogs have the window as parent, so they are destroyed with it.
    TaskWizardForm = new NewTaskWizard(form.CurrentTask, form.Settings, &form);
    TaskSettingForm = new TaskSettingsDialog(form.CurrentTask, form.Settings, &form);
    DeleteTaskForm = new DeleteTaskDialog(&form);
    // The wizard's Quick address box offers what the main window's box starts with.
    for (int i = 0; i < form.IEAddress1->count(); ++i)
        TaskWizardForm->pages->quickAddressBox->addItem(form.IEAddress1->itemText(i));

    connect(&form, &TMainForm::NewTaskRequested, this, &TMainFormTasks::ToolButton5Click);
    connect(&form, &TMainForm::TaskSettingsRequested, this, &TMainFormTasks::Settings1Click);
    connect(&form, &TMainForm::DeleteTaskRequested, this, &TMainFormTasks::DeleteTask1Click);
    connect(&form, &TMainForm::RestartTaskRequested, this, &TMainFormTasks::RestartTask1Click);
}

void TMainFormTasks::ToolButton5Click() {
    if (crawl_.RefuseWhileRunning()) return;
    if (TaskWizardForm->exec() != QDialog::Accepted) return;
    // A quick task goes through the crawl's quick start via the window's address box, which adds
    // the task and runs it there.
    if (form_.CurrentTask.TaskType == kQuickTask) {
        form_.IEAddress1->setEditText(TaskWizardForm->pages->quickAddressBox->currentText());
        crawl_.ToolButton14Click();
        return;
    }
    try {
        form_.AddTask(form_.CurrentTask);
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
        return;
    }
    // The new task runs from its start.
    crawl_.State().ResumeMode = false;
    crawl_.Run();
}

void TMainFormTasks::Settings1Click(int task) {
    try {
        // Loaded into CurrentTask so the dialog shows this task; a rejected dialog stores nothing.
        form_.CurrentTask = form_.Tasks().LoadTask(task);
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
        return;
    }
    if (TaskSettingForm->exec() != QDialog::Accepted) return;
    try {
        // The tree keeps its caption until the list is next loaded.
        form_.Tasks().StoreTask(task, form_.CurrentTask);
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
    }
}

// Only TaskFolderError is caught and reported; other exceptions pass to the caller.
bool TMainFormTasks::CheckedFolders(const GrabberTask& task, TaskFolders* folders) {
    try {
        *folders = OwnFolders(task, form_.Settings.DownFolder, form_.Storage());
        return true;
    } catch (const TaskFolderError& e) {
        form_.ShowMessage(Text(e));
        return false;
    }
}

bool TMainFormTasks::Writing(const QString& path) const {
    return crawl_.Scheduler().Writing(path);
}

void TMainFormTasks::StopDownloadsOf(const GrabberTask& task, const TaskFolders& folders) {
    const CrawlState& state = crawl_.State();
    // Nothing to stop when downloads are done or a stop is already asked for.
    if (state.DownloadsFinished || state.CancelRequested) return;
    // Empty values never match; the crawl's pictures folder is cleaned before it is compared with
    // folders.pictures as given.
    const bool same =
        (!task.StorageFolder.isEmpty() && state.StorageFolder == task.StorageFolder) ||
        (!folders.pictures.isEmpty() &&
         QDir::cleanPath(state.CurrentPicturesFolder) == folders.pictures);
    if (same) crawl_.FileOpenItemClick();
}

void TMainFormTasks::DeleteTask1Click(int task) {
    if (crawl_.State().TaskRunning) {
        // The crawl would write the task's pictures and lists again as it goes.
        form_.ShowMessage(QStringLiteral("Please stop current task before deleting it."));
        return;
    }
    if (DeleteTaskForm->exec() != QDialog::Accepted) return;
    const bool pictures = DeleteTaskForm->deletePicturesCheck->isChecked();
    const bool settings = DeleteTaskForm->deleteSettingsAndResultsCheck->isChecked();
    GrabberTask record;
    TaskFolders folders;
    try {
        record = RecordFolders(form_.Tasks(), task);
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
        return;
    }
    if (!CheckedFolders(record, &folders)) return;
    const WritingTest writing = [this](const QString& path) { return Writing(path); };
    StopDownloadsOf(record, folders);
    RemoveTaskFolders(folders, pictures, settings, writing);

    QTreeWidgetItem* root = form_.TreeView1->topLevelItem(0);
    // The record and settings stay, so the tree keeps its child.
    if (!settings) {
        // The task stays; its thumbnails are listed again from what is left.
        if (pictures && form_.SelectedTaskIndex() == task)
            form_.ListTaskPictures(root->child(task));
        return;
    }
    form_.Tasks().RemoveTask(task);
    // Tree child k and task k match because the tree has one child for each task, in list order.
    delete root->takeChild(task);
    // Selects the last remaining task: deleting one of 3 leaves 2 and selects index 1. With none
    // left, the root is selected.
    form_.SelectTask(root->childCount() > 0 ? root->childCount() - 1 : kRootSelected);
    try {
        // A failed save is reported, but the task is already gone from the list and the tree.
        form_.Tasks().Save();
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
    }
}

void TMainFormTasks::RestartTask1Click(int task) {
    if (crawl_.RefuseWhileRunning()) return;
    // No is the default button, so Enter keeps the pictures.
    if (QMessageBox::question(
            &form_, form_.windowTitle(),
            QStringLiteral("This will delete the pictures downloaded. Are you sure to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    GrabberTask record;
    TaskFolders folders;
    try {
        record = form_.Tasks().LoadTask(task);
    } catch (const std::exception& e) {
        form_.ShowMessage(Text(e));
        return;
    }
    if (!CheckedFolders(record, &folders)) return;
    StopDownloadsOf(record, folders);
    RemoveTaskFolders(folders, true, true, [this](const QString& path) { return Writing(path); });
    // While a listing is being built, the view, cells and list are left to the build.
    if (!form_.ThumbnailsBusy) {
        // The view, its cells and the browse list stay aligned: all three are emptied.
        form_.ListView1->clear();
        form_.ImageList1.clear();
        form_.BrowseList.Clear();
    }
    // The loaded record becomes the task the run uses.
    form_.CurrentTask = record;
    crawl_.State().ResumeMode = false;
    crawl_.Run();
}
