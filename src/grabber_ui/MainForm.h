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
class TFormView;
class MainFormBrowse;

// The downloader's main window: the task tree, the thumbnail and browser pane, the picture grid
// and the status bar, with the tool bars whose buttons open the drop-down menus.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(platform::RegistryStore& store, grabber::PasswordVault& vault,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- State shared with the crawl, the downloads and the dialogs ---
    grabber::DownloadSettings Settings;
    grabber::GrabberTask CurrentTask;
    bool TaskRunning = false;
    bool CancelRequested = false;
    QMutex CompletionLock; // held by download threads while they report completion
    grabber::TaskList& Tasks() { return tasks_; }
    const grabber::TaskStorage& Storage() const { return storage_; }

    // --- Controls ---
    QToolBar* ToolBar1;
    QToolButton* FileButton;
    QToolButton* TaskButton;
    QToolButton* ViewButton;
    QToolButton* ThumbnailsButton;
    QToolBar* ToolBar2;
    QAction* ToolButton7; // Previous Task
    QAction* ToolButton8; // Next Task
    QAction* ToolButton5; // New Task
    QAction* StopTaskButton;
    QAction* ToolButton20; // Browse ...
    QComboBox* IEAddress1;
    QAction* ToolButton14; // Quick Start

    QMenu* FileMenu;
    QAction* DownloadSettings1;
    QAction* ViewMode1; // &Browse ...
    QAction* MinimizetoSystemTray1;
    QAction* Exit1;
    QMenu* TaskMenu; // also the task tree's pop-up menu
    QAction* NewTask1;
    QAction* StopTask1;
    QAction* DeleteTask1;
    QAction* ResumeTask1;
    QAction* RestartTask1;
    QAction* Settings1;
    QAction* oTaskFolder1;
    QMenu* ViewMenu;
    QAction* BrowserTask1;   // "Task"
    QAction* BrowserFolder1; // "Folder"
    QAction* PreviewPane1;
    QAction* GridPane1;
    QMenu* ThumbnailsMenu;
    QAction* DownloadAll2; // &Create Thumbnails
    QMenu* GridMenu;
    QAction* CopyURLtoClipboard1;
    QAction* ExpertLists1;

    QSplitter* MainSplitter;
    QSplitter* LeftSplitter;
    QStackedWidget* BrowserPane; // TreeView1 or ShellTreeView1
    QTreeWidget* TreeView1;
    QTreeView* ShellTreeView1;
    QFrame* Left_Bottom_Panel;
    QLabel* Image1;
    QSplitter* RightSplitter;
    QStackedWidget* ThumbnailPane; // ListView1 over the embedded browser
    QListWidget* ListView1;
    QFrame* Right_Button_Panel;
    QTreeWidget* ListView2;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QProgressBar* ProgressBar1;
    QSystemTrayIcon* TrayIcon1 = nullptr;

    DownloadSettingsDialog* OptionForm() const { return optionForm_; }
    TFormView* FormView() const { return formView_; }

    // --- Browsing ---
    // The browse list and the thumbnail cells: once a build is complete, entry i of BrowseList,
    // cell i of ImageList1 and item i of ListView1 belong to the same picture.
    TImageFileList BrowseList;
    QList<QImage> ImageList1; // 80 x 80 cells, RGB32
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
    void ShellTreeView1Change(const QModelIndex& folder);
    void ListView1SelectItem();
    void ListView1DblClick();
    void ListView1KeyDown();  // Enter
    void ViewMode1Click();    // "&Browse ..."
    void ToolButton20Click(); // "Browse ..."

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
    // A modal message box with the window's caption.
    // A message box; details, when given, go under the text.
    void ShowMessage(const QString& text, const QString& details = {});

    // --- Handlers ---
    void FormCreate();
    void FormClose();
    void ToolButton7Click();
    void ToolButton8Click();
    void TreeView1Change(QTreeWidgetItem* node);
    void ListTaskPictures(QTreeWidgetItem* node);
    void DownloadSettings1Click();
    void ToolButton4Click();  // "Task"
    void ToolButton17Click(); // "Folder"
    void ToolButton18Click(); // "&Preview Pane"
    void ToolButton19Click(); // "&Grid Pane"
    void oTaskFolder1Click();
    void CopyURLtoClipboard1Click();
    void ExpertLists1Click();
    void MinimizetoSystemTray1Click();
    void Restore1Click();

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
    void TreeView1Changing(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    QTreeWidgetItem* Root() const;
    void CreateBrowsing();
    void DestroyBrowsing();
    void TakeThumbnails();
    void FinishThumbnails();
    void AddThumbnail(const QImage& cell, const QString& path);

    platform::RegistryStore& store_;
    grabber::PasswordVault& vault_;
    grabber::TaskList tasks_;
    grabber::TaskStorage storage_;
    DownloadSettingsDialog* optionForm_ = nullptr;
    TFormView* formView_ = nullptr;
    struct BrowseDeleter {
        void operator()(MainFormBrowse* browse) const;
    };
    std::unique_ptr<MainFormBrowse, BrowseDeleter> browse_;
    QFileSystemModel* folderModel_ = nullptr;
    bool revertingSelection_ = false;
    bool closed_ = false;
};
