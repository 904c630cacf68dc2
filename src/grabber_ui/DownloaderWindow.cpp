/*
 * Builds and runs the downloader's main window. The constructor creates the actions, tool bars,
 * panes, status bar and browsing state, then the settings dialog, which shares the Settings
 * member. Last, it loads the task list and settings. The task tree mirrors the task list: one
 * root, and child k holds task k. While a task runs, any selection change is reverted. Closing the
 * window and quitting the application both reach saveAndStop, whose work runs once. Work done
 * outside the window is requested through signals.
 */
#include "grabber_ui/DownloaderWindow.h"

#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

using grabber::kNoSelection;
using grabber::kRootSelected;

namespace {

// QT_TRANSLATE_NOOP only marks the caption for translation under the "DownloaderWindow" context;
// tr(kCaption) translates it where it is used.
const char kCaption[] = QT_TRANSLATE_NOOP("DownloaderWindow", "Morvane - Pictures Downloader");

QString Message(const std::exception& e) {
    return QString::fromStdString(e.what());
}

} // namespace

DownloaderWindow::DownloaderWindow(platform::RegistryStore& store, grabber::PasswordVault& vault,
                                   QWidget* parent)
    : QMainWindow(parent), store_(store), vault_(vault) {
    setWindowTitle(tr(kCaption));
    setMinimumSize(450, 325);
    resize(1000, 700);
    // By default a path opens through the desktop's file handler.
    OpenPath = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    createActions();
    createToolBars();
    createPanes();
    createStatusBar();
    createBrowsing();
    // The dialog holds a reference to Settings, so pressing OK there updates this window's copy
    // directly.
    optionsDialog_ = new DownloadSettingsDialog(Settings, store_, vault_, this);
    // This call must come after the create calls, because it fills taskTree and addressBox.
    loadTasksAndSettings();
    // A session that ends without closing the window still gets the task list and settings saved.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DownloaderWindow::saveAndStop);
}

DownloaderWindow::~DownloaderWindow() {
    // The completion lock goes with the window; no download thread may outlive it.
    destroyBrowsing();
    if (trayIcon) trayIcon->hide();
}

void DownloaderWindow::loadTasksAndSettings() {
    // The lock for finished downloads is CompletionLock; the browser arrives with the crawl.
    QDir().mkpath(storage_.Root());
    try {
        tasks_.CreateIfMissing();
        tasks_.Load();
    } catch (const std::exception& e) {
        // The tree then holds only its root, and the unread file is left as it is.
        QTimer::singleShot(0, this, [this, text = Message(e)] { showMessage(text); });
    }
    loadTaskTree();
    Settings = grabber::LoadSettings(store_, vault_);
    // The address box offers one entry, shown at start: the web-mail log-in page.
    addressBox->clear();
    addressBox->addItem(grabber::WebMailLoginAddress(store_));
    TaskRunning = false;
}

void DownloaderWindow::closeEvent(QCloseEvent* event) {
    saveAndStop();
    QMainWindow::closeEvent(event);
}

void DownloaderWindow::saveAndStop() {
    // closeEvent and aboutToQuit can both arrive. closed_ lets only the first call save, and later
    // calls return at once.
    if (closed_) return;
    closed_ = true;
    // Save errors are swallowed so that closing or quitting is never blocked.
    try {
        tasks_.Save();
    } catch (...) {
    }
    try {
        grabber::SaveSettings(store_, vault_, Settings);
    } catch (...) {
    }
    TaskRunning = false;
    // CancelRequested is left set for the running crawl to notice.
    CancelRequested = true;
    if (trayIcon) trayIcon->hide();
}

QTreeWidgetItem* DownloaderWindow::taskTreeRoot() const {
    return taskTree->topLevelItem(0);
}

void DownloaderWindow::loadTaskTree() {
    // The blocker stops clear() and the rebuild from emitting currentItemChanged, which would
    // otherwise list pictures for passing items.
    const QSignalBlocker block(taskTree);
    taskTree->clear();
    auto* root = new QTreeWidgetItem(taskTree, {tr("Grabber Task")});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Child k holds task k, the index mapping that selectedTaskIndex, selectTask and addTask rely
    // on.
    for (int k = 0; k < tasks_.TaskCount(); ++k)
        new QTreeWidgetItem(root, {tasks_.TaskName(k)});
    root->setExpanded(true);
}

int DownloaderWindow::selectedTaskIndex() const {
    QTreeWidgetItem* node = taskTree->currentItem();
    if (!node) return kNoSelection;
    if (node == taskTreeRoot()) return kRootSelected;
    // A child's position is its task index, so the second child gives 1.
    return taskTreeRoot()->indexOfChild(node);
}

void DownloaderWindow::selectTask(int k) {
    // child(k) is null for an index past the end, and then the selection is left unchanged.
    QTreeWidgetItem* node = k == kRootSelected ? taskTreeRoot() : taskTreeRoot()->child(k);
    if (node) taskTree->setCurrentItem(node);
}

int DownloaderWindow::addTask(const grabber::GrabberTask& task) {
    const int k = tasks_.AppendTask(task);
    // Inserting at the index AppendTask returned keeps tree child k aligned with task k.
    taskTreeRoot()->insertChild(k, new QTreeWidgetItem({task.TaskName}));
    // Changing the selection fires currentItemChanged, which shows the new task unless a task is
    // running.
    selectTask(k);
    return k;
}

void DownloaderWindow::onTaskTreeCurrentItemChanged(QTreeWidgetItem* current,
                                                    QTreeWidgetItem* previous) {
    // Restoring the previous item fires currentItemChanged again; this flag makes that nested call
    // return immediately.
    if (revertingSelection_) return;
    if (TaskRunning) {
        revertingSelection_ = true;
        taskTree->setCurrentItem(previous);
        revertingSelection_ = false;
        showMessage(tr("Please wait for completing current task."));
        return;
    }
    showTask(current);
}

void DownloaderWindow::selectPreviousTask() {
    const int k = grabber::PreviousTask(selectedTaskIndex(), tasks_.TaskCount());
    // The selection is changed only when the target differs, so re-listing the same task is
    // skipped.
    if (k != selectedTaskIndex()) selectTask(k);
}

void DownloaderWindow::selectNextTask() {
    const int k = grabber::NextTask(selectedTaskIndex(), tasks_.TaskCount());
    if (k != selectedTaskIndex()) selectTask(k);
}

void DownloaderWindow::showTask(QTreeWidgetItem* node) {
    listTaskPictures(node);
}

void DownloaderWindow::setStatusText(int panel, const QString& text) {
    QLabel* panels[] = {pictureCountLabel, detailLabel, messageLabel};
    // Index 0 is the count, 1 the detail and 2 the message panel; any other index sets nothing.
    if (panel >= 0 && panel < 3) panels[panel]->setText(text);
    if (panel == 1) detailLabel->setVisible(!text.isEmpty());
}

void DownloaderWindow::showMessage(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Information, tr(kCaption), text, QMessageBox::Ok, this);
    box.setInformativeText(details);
    box.exec();
}

void DownloaderWindow::editDownloadSettings() {
    optionsDialog_->exec();
}

void DownloaderWindow::showTaskTree() {
    taskTreeAction->setChecked(true);
    browserPane->setCurrentWidget(taskTree);
}

void DownloaderWindow::showFolderTree() {
    // The file-system model is created on first use. Later calls only switch the pane.
    if (!folderModel_) {
        folderModel_ = new QFileSystemModel(this);
        // The tree shows directories and drives only, without the "." and ".." entries.
        folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        folderModel_->setRootPath(QDir::rootPath());
        folderTree->setModel(folderModel_);
        // Every column after the first (the name) is hidden.
        for (int c = 1; c < folderModel_->columnCount(); ++c)
            folderTree->hideColumn(c);
        // The home folder is shown open at the top once the folder holding it has been read.
        const QString home = QDir::homePath();
        folderTree->expand(folderModel_->index(home));
        folderTree->scrollTo(folderModel_->index(home)); // opens the folders above it
        // The shared pointer lets the lambda disconnect its own connection after the first
        // matching load. Capturing it by value keeps it alive as long as the lambda is.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(folderModel_, &QFileSystemModel::directoryLoaded, this,
                        [this, home, once](const QString& loaded) {
                            // The lambda acts once either the home folder's parent or the home
                            // folder itself has loaded. For "/home/user", that means "/home" or
                            // "/home/user".
                            if (loaded != QFileInfo(home).path() && loaded != home) return;
                            disconnect(*once);
                            // After the model has sorted what it read.
                            QTimer::singleShot(200, this, [this, home] {
                                folderTree->scrollTo(folderModel_->index(home),
                                                     QAbstractItemView::PositionAtTop);
                            });
                        });
        connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &DownloaderWindow::onFolderTreeCurrentChanged);
    }
    folderTreeAction->setChecked(true);
    browserPane->setCurrentWidget(folderTree);
}

void DownloaderWindow::togglePreviewPane() {
    previewPanel->setVisible(previewPaneAction->isChecked());
}

void DownloaderWindow::toggleGridPane() {
    gridPanel->setVisible(gridPaneAction->isChecked());
}

void DownloaderWindow::openTaskFolder() {
    const int k = selectedTaskIndex();
    // Only a non-negative index names a task; any other value ends here.
    if (k < 0) return;
    const QString folder = tasks_.Lines().value(k * grabber::GrabberTask::kFieldCount + 3);
    if (!folder.isEmpty() && OpenPath) OpenPath(folder);
}

void DownloaderWindow::copyLinkToClipboard() {
    QTreeWidgetItem* row = pictureGrid->currentItem();
    // Column 1 holds the link; it is copied only when the current row is also selected.
    if (row && row->isSelected()) QGuiApplication::clipboard()->setText(row->text(1));
}

void DownloaderWindow::exportLists() {
    // An empty grid writes no file.
    if (pictureGrid->topLevelItemCount() == 0) return;
    QStringList links;
    for (int r = 0; r < pictureGrid->topLevelItemCount(); ++r)
        links << pictureGrid->topLevelItem(r)->text(1);
    const QString path =
        platform::JoinPath(platform::ProgramDir(), QStringLiteral("exportlists.txt"));
    QString error;
    // The links are written with CRLF line ends. On failure the error is shown and the file is not
    // opened.
    if (!platform::WriteFileAtomically(path, platform::JoinLinesCrLf(links), &error)) {
        showMessage(error);
        return;
    }
    if (OpenPath) OpenPath(path);
}

void DownloaderWindow::minimizeToTray() {
    // The tray icon is built on first use, with the standard desktop icon when the window has
    // none.
    if (!trayIcon) {
        trayIcon = new QSystemTrayIcon(
            windowIcon().isNull() ? style()->standardIcon(QStyle::SP_DesktopIcon) : windowIcon(),
            this);
        trayIcon->setToolTip(QStringLiteral("Tessaly"));
        auto* menu = new QMenu(this);
        QAction* restore =
            menu->addAction(tr("&Restore"), this, &DownloaderWindow::restoreFromTray);
        menu->setDefaultAction(restore);
        menu->addSeparator();
        menu->addAction(tr("&Exit"), this, &DownloaderWindow::close);
        trayIcon->setContextMenu(menu);
        connect(trayIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // Only a double-click restores the window. Exit goes through close(), and so
                    // through closeEvent and saveAndStop.
                    if (reason == QSystemTrayIcon::DoubleClick) restoreFromTray();
                });
    }
    trayIcon->show();
    showMinimized();
}

void DownloaderWindow::restoreFromTray() {
    showNormal();
    activateWindow();
    // Hiding the icon here means it shows only while the window sits minimized to the tray.
    if (trayIcon) trayIcon->hide();
}
