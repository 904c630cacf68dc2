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
    grabber::TaskList& tasks() { return tasks_; }
    const grabber::TaskStorage& storage() const { return storage_; }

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

    DownloadSettingsDialog* options() const { return optionsDialog_; }
    PictureViewer* viewer() const { return viewer_; }

    // --- Browsing ---
    // The browse list and the thumbnail cells: once a build is complete, entry i of BrowseList,
    // cell i of ThumbnailCells and item i of thumbnailList belong to the same picture.
    ImageFileList BrowseList;
    QList<QImage> ThumbnailCells; // 80 x 80 cells, RGB32
    bool ThumbnailsBusy = false;
    // Selection changes: the task tree's node, the folder tree's path ("" for a virtual folder).
    void listFolderPictures(const QString& folder);
    // Lists the browse list's pictures as thumbnails, drawn on worker threads and added in list
    // order; unreadable pictures are dropped from the list. Returns at once: ThumbnailsBusy is
    // true (and the window takes no input) until the last cell is added.
    void buildThumbnails();
    // A finished download, successful or not: its thumbnail is appended when it can be read.
    void showDownloadedPicture(const QString& path);
    // Shows a picture in the preview pane; throws when it cannot be read (the pane stays empty).
    void showPanePreview(const QString& path);
    void openViewer();
    void onFolderTreeCurrentChanged(const QModelIndex& folder);
    void onThumbnailListSelectionChanged();
    void onThumbnailListItemDoubleClicked();
    void onThumbnailListEnterPressed();
    // Opens the viewer, saying first when nothing is listed.
    void browsePictures();
    void onBrowseButtonTriggered();

    // Opens a file or folder with the desktop's default program. Replaceable for tests.
    std::function<void(const QString&)> OpenPath;

    // --- Task tree ---
    // The selected task's index, grabber::kRootSelected or grabber::kNoSelection.
    int selectedTaskIndex() const;
    // Selects task k (kRootSelected for the root) through the selection guard.
    void selectTask(int k);
    // Rebuilds the tree from the task list: the root "Grabber Task" and one child a task.
    void loadTaskTree();
    // After a task's removal: selects task k (kRootSelected for the root) and shows it as it now
    // is, its pictures and grid for a task, an empty view, browse list and grid for the root.
    void showSelectionAfterRemoval(int k);
    // Empties the thumbnail view, its cells, the browse list, the preview, the grid and the
    // counts, ending a listing in progress.
    void clearListing();
    // Ends a thumbnail listing in progress and empties the thumbnails and the browse list.
    void dropThumbnails();
    // Appends task to the task list (saved at once), adds its tree child and selects it.
    int addTask(const grabber::GrabberTask& task);

    // Sets a status bar panel's text (0: counts of the pictures listed, 1: a crawl's live
    // counts, shown while it has text, 2: crawl messages).
    void setStatusText(int panel, const QString& text);
    // A modal message box with the window's caption; details, when given, go under the text.
    void showMessage(const QString& text, const QString& details = {});

    // --- Handlers ---
    // Reads the task list into the tree (a list that cannot be read is reported, and the tree
    // shows only its root) and the settings.
    void loadTasksAndSettings();
    // Saves the task list and the settings and asks a running crawl to stop: once, when the
    // window closes or the session ends.
    void saveAndStop();
    void selectPreviousTask();
    void selectNextTask();
    void showTask(QTreeWidgetItem* node);
    void listTaskPictures(QTreeWidgetItem* node);
    void editDownloadSettings();
    void showTaskTree();
    void showFolderTree();
    void togglePreviewPane();
    void toggleGridPane();
    void openTaskFolder();
    void copyLinkToClipboard();
    void exportLists();
    void minimizeToTray();
    void restoreFromTray();

signals:
    // Commands whose work lies outside this window: the crawl (New, Stop, Quick Start), the
    // task commands and dialogs, the viewer and the gallery.
    void newTaskRequested();
    void stopTaskRequested();
    void quickStartRequested(const QString& address);
    void deleteTaskRequested(int task);
    void resumeTaskRequested(int task);
    void restartTaskRequested(int task);
    void taskSettingsRequested(int task);
    void createThumbnailsRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createToolBars();
    void createPanes();
    void createStatusBar();
    void onTaskTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    QTreeWidgetItem* taskTreeRoot() const;
    void createBrowsing();
    void destroyBrowsing();
    void takeThumbnails();
    void finishThumbnails();
    // Status panel 0: how many pictures the view lists, in the form of the last listing.
    void showPictureCount();
    void addThumbnail(const QImage& cell, const QString& path);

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
