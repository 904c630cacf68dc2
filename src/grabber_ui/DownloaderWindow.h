#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"
#include "grabber/TaskStorage.h"
#include "grabber_ui/ImageFileList.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QListWidget;
class QModelIndex;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class RegistryStore;
}
namespace grabber {
class PasswordVault;
}
class DownloadSettingsDialog;
class PictureViewer;
class BrowseState;

// The downloader's main window: the task tree, the thumbnail and browser pane, the picture grid
// and the status bar, with the tool bars whose buttons open the drop-down menus.
class DownloaderWindow : public QMainWindow {
    Q_OBJECT
public:
    DownloaderWindow(platform::RegistryStore& store, grabber::PasswordVault& vault,
                     QWidget* parent = nullptr);
    ~DownloaderWindow() override;

    // --- State shared with the crawl, the downloads and the dialogs ---
    grabber::DownloadSettings Settings;
    grabber::GrabberTask CurrentTask;
    bool TaskRunning = false;
    bool CancelRequested = false;
    QMutex CompletionLock; // held by download threads while they report completion
    grabber::TaskList& Tasks() { return tasks_; }
    const grabber::TaskStorage& Storage() const { return storage_; }

    // --- Controls ---
    QToolBar* menuToolBar;
    QToolButton* fileMenuButton;
    QToolButton* taskMenuButton;
    QToolButton* viewMenuButton;
    QToolButton* thumbnailsMenuButton;
    QToolBar* taskToolBar;
    QAction* previousTaskButton;
    QAction* nextTaskButton;
    QAction* newTaskButton;
    QAction* stopTaskButton;
    QAction* browseButton;
    QComboBox* addressBox;
    QAction* quickStartButton;

    QMenu* fileMenu;
    QAction* downloadSettingsAction;
    QAction* browseAction;
    QAction* minimizeToTrayAction;
    QAction* exitAction;
    QMenu* taskMenu; // also the task tree's pop-up menu
    QAction* newTaskAction;
    QAction* stopTaskAction;
    QAction* deleteTaskAction;
    QAction* resumeTaskAction;
    QAction* restartTaskAction;
    QAction* taskSettingsAction;
    QAction* openTaskFolderAction;
    QMenu* viewMenu;
    QAction* taskTreeAction;
    QAction* folderTreeAction;
    QAction* previewPaneAction;
    QAction* gridPaneAction;
    QMenu* thumbnailsMenu;
    QAction* createThumbnailsAction;
    QMenu* gridMenu;
    QAction* copyLinkAction;
    QAction* exportListsAction;

    QSplitter* mainSplitter;
    QSplitter* leftSplitter;
    QStackedWidget* browserPane; // taskTree or folderTree
    QTreeWidget* taskTree;
    QTreeView* folderTree;
    QFrame* previewPanel;
    QLabel* previewLabel;
    QSplitter* rightSplitter;
    QStackedWidget* thumbnailPane; // thumbnailList over the embedded browser
    QListWidget* thumbnailList;
    QFrame* gridPanel;
    QTreeWidget* pictureGrid;
    QLabel* pictureCountLabel;          // how many pictures are listed
    QLabel* detailLabel;                // the selected picture's time, or a crawl's live counts
    QLabel* messageLabel;               // the crawl's messages
    QProgressBar* thumbnailProgressBar; // a listing's thumbnails drawn so far
    QSystemTrayIcon* trayIcon = nullptr;

    DownloadSettingsDialog* Options() const { return optionsDialog_; }
    PictureViewer* Viewer() const { return viewer_; }

    // --- Browsing ---
    // The browse list and the thumbnail cells: once a build is complete, entry i of BrowseList,
    // cell i of ThumbnailCells and item i of thumbnailList belong to the same picture.
    ImageFileList BrowseList;
    QList<QImage> ThumbnailCells; // 80 x 80 cells, RGB32
    bool ThumbnailsBusy = false;
    // Selection changes: the task tree's node, the folder tree's path ("" for a virtual folder).
    void ListFolderPictures(const QString& folder);
    // Lists the browse list's pictures as thumbnails, drawn on worker threads and added in list
    // order; unreadable pictures are dropped from the list. Returns at once: ThumbnailsBusy is
    // true (and the window takes no input) until the last cell is added.
    void BuildThumbnails();
    // A finished download, successful or not: its thumbnail is appended when it can be read.
    void ShowDownloadedPicture(const QString& path);
    // Shows a picture in the preview pane; throws when it cannot be read (the pane stays empty).
    void ShowPanePreview(const QString& path);
    void OpenViewer();
    void OnFolderTreeCurrentChanged(const QModelIndex& folder);
    void OnThumbnailListSelectionChanged();
    void OnThumbnailListItemDoubleClicked();
    void OnThumbnailListEnterPressed();
    // Opens the viewer, saying first when nothing is listed.
    void BrowsePictures();
    void OnBrowseButtonTriggered();

    // Opens a file or folder with the desktop's default program. Replaceable for tests.
    std::function<void(const QString&)> OpenPath;

    // --- Task tree ---
    // The selected task's index, grabber::kRootSelected or grabber::kNoSelection.
    int SelectedTaskIndex() const;
    // Selects task k (kRootSelected for the root) through the selection guard.
    void SelectTask(int k);
    // Rebuilds the tree from the task list: the root "Grabber Task" and one child a task.
    void LoadTaskTree();
    // Appends task to the task list (saved at once), adds its tree child and selects it.
    int AddTask(const grabber::GrabberTask& task);

    // Sets a status bar panel's text (0: counts of the pictures listed, 1: a crawl's live
    // counts, shown while it has text, 2: crawl messages).
    void SetStatusText(int panel, const QString& text);
    // A modal message box with the window's caption; details, when given, go under the text.
    void ShowMessage(const QString& text, const QString& details = {});

    // --- Handlers ---
    // Reads the task list into the tree (a list that cannot be read is reported, and the tree
    // shows only its root) and the settings.
    void LoadTasksAndSettings();
    // Saves the task list and the settings and asks a running crawl to stop: once, when the
    // window closes or the session ends.
    void SaveAndStop();
    void SelectPreviousTask();
    void SelectNextTask();
    void ShowTask(QTreeWidgetItem* node);
    void ListTaskPictures(QTreeWidgetItem* node);
    void EditDownloadSettings();
    void ShowTaskTree();
    void ShowFolderTree();
    void TogglePreviewPane();
    void ToggleGridPane();
    void OpenTaskFolder();
    void CopyLinkToClipboard();
    void ExportLists();
    void MinimizeToTray();
    void RestoreFromTray();

signals:
    // Commands whose work lies outside this window: the crawl (New, Stop, Quick Start), the
    // task commands and dialogs, the viewer and the gallery.
    void NewTaskRequested();
    void StopTaskRequested();
    void QuickStartRequested(const QString& address);
    void DeleteTaskRequested(int task);
    void ResumeTaskRequested(int task);
    void RestartTaskRequested(int task);
    void TaskSettingsRequested(int task);
    void CreateThumbnailsRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateToolBars();
    void CreatePanes();
    void CreateStatusBar();
    void OnTaskTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    QTreeWidgetItem* TaskTreeRoot() const;
    void CreateBrowsing();
    void DestroyBrowsing();
    void TakeThumbnails();
    void FinishThumbnails();
    void AddThumbnail(const QImage& cell, const QString& path);

    platform::RegistryStore& store_;
    grabber::PasswordVault& vault_;
    grabber::TaskList tasks_;
    grabber::TaskStorage storage_;
    DownloadSettingsDialog* optionsDialog_ = nullptr;
    PictureViewer* viewer_ = nullptr;
    struct BrowseDeleter {
        void operator()(BrowseState* browse) const;
    };
    std::unique_ptr<BrowseState, BrowseDeleter> browse_;
    QFileSystemModel* folderModel_ = nullptr;
    bool revertingSelection_ = false;
    bool closed_ = false;
};
