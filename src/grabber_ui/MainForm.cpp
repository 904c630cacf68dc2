/*
 * Builds the downloader's main window: its menus and actions, two toolbars, the split panes and
 * the status bar, then loads the task list and settings. The left side shows the task tree or a
 * folder tree above a preview area, and the right side shows thumbnails above a link grid. Many
 * actions are handled here; others only re-emit the click as a signal (new, stop, delete, resume,
 * restart, task settings, create thumbnails, quick start) for other code to act on. The task tree
 * mirrors tasks_, with a single root whose child k is task k. FormClose saves tasks and settings
 * once, whether the window closes or the application quits.
 */
#include "grabber_ui/MainForm.h"

#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using grabber::kNoSelection;
using grabber::kRootSelected;

namespace {

const QString kCaption = QStringLiteral("Morvane - Pictures Downloader");

// Converts an exception's what() text for display in a message box.
QString Message(const std::exception& e) {
    return QString::fromStdString(e.what());
}

} // namespace

// Order matters: CreateActions makes the menus that CreateToolBars puts on buttons and that the
// pane context menus pop up.
TMainForm::TMainForm(platform::RegistryStore& store, grabber::PasswordVault& vault, QWidget* parent)
    : QMainWindow(parent), store_(store), vault_(vault) {
    setWindowTitle(kCaption);
    setMinimumSize(450, 325);
    resize(1000, 700);
    // The default opens a file or folder with the desktop's handler; the member can be replaced.
    OpenPath = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    CreateActions();
    CreateToolBars();
    CreatePanes();
    CreateStatusBar();
    CreateBrowsing();
    optionForm_ = new DownloadSettingsDialog(Settings, store_, vault_, this);
    FormCreate();
    // A session that ends without closing the window still gets the task list and settings saved.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TMainForm::FormClose);
}

TMainForm::~TMainForm() {
    // FormDestroy: the completion lock goes with the window; no download thread may outlive it.
    DestroyBrowsing();
    // The tray icon is hidden explicitly as the window goes away.
    if (TrayIcon1) TrayIcon1->hide();
}

void TMainForm::CreateActions() {
    // Each action is owned by the window; handler may be a slot, a signal or a member function,
    // and is connected to triggered.
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    DownloadSettings1 =
        action(QStringLiteral("&Download Settings"), &TMainForm::DownloadSettings1Click);
    ViewMode1 = action(QStringLiteral("&Browse ..."), &TMainForm::ViewMode1Click);
    MinimizetoSystemTray1 =
        action(QStringLiteral("&Minimize to System Tray"), &TMainForm::MinimizetoSystemTray1Click);
    Exit1 = action(QStringLiteral("E&xit"), &TMainForm::close);
    FileMenu = new QMenu(QStringLiteral("&File"), this);
    FileMenu->addActions({DownloadSettings1, ViewMode1, MinimizetoSystemTray1});
    FileMenu->addSeparator();
    FileMenu->addAction(Exit1);

    // Wraps a task signal in a slot that emits it with the selected index, and only when
    // SelectedTaskIndex gives k >= 0, the index of a task under the root.
    auto onTask = [this](void (TMainForm::*signal)(int)) {
        return [this, signal] {
            const int k = SelectedTaskIndex();
            if (k >= 0) emit(this->*signal)(k);
        };
    };
    NewTask1 = action(QStringLiteral("&New"), &TMainForm::NewTaskRequested);
    StopTask1 = action(QStringLiteral("&Stop"), &TMainForm::StopTaskRequested);
    DeleteTask1 = action(QStringLiteral("&Delete"), onTask(&TMainForm::DeleteTaskRequested));
    ResumeTask1 = action(QStringLiteral("&Resume"), onTask(&TMainForm::ResumeTaskRequested));
    RestartTask1 = action(QStringLiteral("R&estart "), onTask(&TMainForm::RestartTaskRequested));
    Settings1 = action(QStringLiteral("Se&ttings"), onTask(&TMainForm::TaskSettingsRequested));
    oTaskFolder1 =
        action(QStringLiteral("&Open destination folder"), &TMainForm::oTaskFolder1Click);
    TaskMenu = new QMenu(QStringLiteral("T&ask"), this);
    TaskMenu->addActions({NewTask1, StopTask1});
    TaskMenu->addSeparator();
    TaskMenu->addActions({DeleteTask1, ResumeTask1, RestartTask1});
    TaskMenu->addSeparator();
    TaskMenu->addActions({Settings1, oTaskFolder1});

    BrowserTask1 = action(QStringLiteral("Task"), &TMainForm::ToolButton4Click);
    BrowserFolder1 = action(QStringLiteral("Folder"), &TMainForm::ToolButton17Click);
    PreviewPane1 = action(QStringLiteral("&Preview Pane"), &TMainForm::ToolButton18Click);
    GridPane1 = action(QStringLiteral("&Grid Pane"), &TMainForm::ToolButton19Click);
    // All four are checkable; every one but Folder starts checked, matching the task tree shown
    // first and both extra panes visible.
    for (QAction* a : {BrowserTask1, BrowserFolder1, PreviewPane1, GridPane1}) {
        a->setCheckable(true);
        a->setChecked(a != BrowserFolder1);
    }
    // The group makes Task and Folder exclusive, so checking one unchecks the other.
    auto* panes = new QActionGroup(this);
    panes->addAction(BrowserTask1);
    panes->addAction(BrowserFolder1);
    ViewMenu = new QMenu(QStringLiteral("&View"), this);
    QMenu* browserPane = ViewMenu->addMenu(QStringLiteral("&Browser Pane"));
    browserPane->addActions({BrowserTask1, BrowserFolder1});
    ViewMenu->addActions({PreviewPane1, GridPane1});

    DownloadAll2 =
        action(QStringLiteral("&Create Thumbnails"), &TMainForm::CreateThumbnailsRequested);
    ThumbnailsMenu = new QMenu(QStringLiteral("&Thumbnails"), this);
    ThumbnailsMenu->addAction(DownloadAll2);

    CopyURLtoClipboard1 =
        action(QStringLiteral("&Copy URL to clipboard"), &TMainForm::CopyURLtoClipboard1Click);
    ExpertLists1 = action(QStringLiteral("&Export lists"), &TMainForm::ExpertLists1Click);
    // The grid menu has no title; it is only popped up from the grid's context-menu request.
    GridMenu = new QMenu(this);
    GridMenu->addActions({CopyURLtoClipboard1, ExpertLists1});
}

void TMainForm::CreateToolBars() {
    ToolBar1 = addToolBar(QStringLiteral("Menu"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    auto menuButton = [this](QMenu* menu) {
        auto* b = new QToolButton;
        b->setText(menu->title());
        b->setMenu(menu);
        // InstantPopup opens the menu on the first click instead of needing the arrow.
        b->setPopupMode(QToolButton::InstantPopup);
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        return b;
    };
    FileButton = menuButton(FileMenu);
    TaskButton = menuButton(TaskMenu);
    ViewButton = menuButton(ViewMenu);
    ThumbnailsButton = menuButton(ThumbnailsMenu);
    // The break puts the task toolbar on its own row below the menu buttons.
    addToolBarBreak();

    ToolBar2 = addToolBar(QStringLiteral("Tasks"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar2->setIconSize(QSize(32, 32));
    QStyle* s = style();
    ToolButton7 =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Previous Task"),
                            this, &TMainForm::ToolButton7Click);
    ToolButton8 =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Next Task"),
                            this, &TMainForm::ToolButton8Click);
    ToolButton5 =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                            QStringLiteral("New Task"), this, &TMainForm::NewTaskRequested);
    StopTaskButton =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Stop Task"),
                            this, &TMainForm::StopTaskRequested);
    ToolButton20 =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView),
                            QStringLiteral("Browse ..."), this, &TMainForm::ToolButton20Click);
    ToolButton20->setIconText(QStringLiteral("Browse ..."));
    ToolBar2->addSeparator();
    IEAddress1 = new QComboBox;
    IEAddress1->setEditable(true);
    IEAddress1->setMinimumWidth(320);
    IEAddress1->setInsertPolicy(QComboBox::NoInsert);
    ToolBar2->addWidget(IEAddress1);
    ToolButton14 =
        ToolBar2->addAction(s->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Quick Start"),
                            this, [this] { emit QuickStartRequested(IEAddress1->currentText()); });
}

void TMainForm::CreatePanes() {
    TreeView1 = new QTreeWidget;
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TMainForm::TreeView1Changing);
    // The request gives viewport coordinates, so they are mapped to the screen before the task
    // menu pops up there.
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TaskMenu->popup(TreeView1->viewport()->mapToGlobal(at)); });

    ShellTreeView1 = new QTreeView;
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setRootIsDecorated(false);
    // Index 0 is the task tree and 1 the folder tree; ToolButton4Click and ToolButton17Click
    // switch between them.
    BrowserPane = new QStackedWidget;
    BrowserPane->addWidget(TreeView1);
    BrowserPane->addWidget(ShellTreeView1);

    Left_Bottom_Panel = new QFrame;
    Left_Bottom_Panel->setObjectName(QStringLiteral("Left_Bottom_Panel"));
    Left_Bottom_Panel->setStyleSheet(QStringLiteral("#Left_Bottom_Panel { background: grey; }"));
    Image1 = new QLabel(Left_Bottom_Panel);
    Image1->hide();

    LeftSplitter = new QSplitter(Qt::Vertical);
    LeftSplitter->setHandleWidth(3);
    LeftSplitter->addWidget(BrowserPane);
    LeftSplitter->addWidget(Left_Bottom_Panel);
    LeftSplitter->setSizes({400, 210});
    // Extra height goes to the browser pane; the preview area keeps its size.
    LeftSplitter->setStretchFactor(0, 1);

    ListView1 = new QListWidget;
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(80, 80));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    // The thumbnail background takes the button colour, the same colour the command-line export
    // gives its cells.
    QPalette face = ListView1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    ListView1->setPalette(face);
    ThumbnailPane = new QStackedWidget;
    ThumbnailPane->addWidget(ListView1);

    ListView2 = new QTreeWidget;
    ListView2->setRootIsDecorated(false);
    ListView2->setUniformRowHeights(true);
    ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView2->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Link"),
                                QStringLiteral("Width"), QStringLiteral("Height")});
    const int widths[] = {100, 290, 80, 80};
    // With stretching off, the four fixed widths are kept and the header can scroll instead.
    ListView2->header()->setStretchLastSection(false);
    for (int c = 0; c < 4; ++c)
        ListView2->setColumnWidth(c, widths[c]);
    // A style sheet that draws the cells' borders draws their selection too: each state is named
    // so that selected text keeps a background it can be read on, focused or not.
    ListView2->setStyleSheet(QStringLiteral(
        "QTreeView::item { border: 1px solid #d0d0d0; }"
        "QTreeView::item:selected:active { background: palette(highlight);"
        " color: palette(highlighted-text); }"
        "QTreeView::item:selected:!active { background: #d6dce5; color: palette(text); }"));
    ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { GridMenu->popup(ListView2->viewport()->mapToGlobal(at)); });
    // The grid sits in this frame, so ToolButton19Click hides or shows the grid with it.
    Right_Button_Panel = new QFrame;
    auto* gridLayout = new QVBoxLayout(Right_Button_Panel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(ListView2);

    RightSplitter = new QSplitter(Qt::Vertical);
    RightSplitter->setHandleWidth(3);
    RightSplitter->addWidget(ThumbnailPane);
    RightSplitter->addWidget(Right_Button_Panel);
    RightSplitter->setSizes({480, 130});
    RightSplitter->setStretchFactor(0, 1);

    MainSplitter = new QSplitter(Qt::Horizontal);
    MainSplitter->setHandleWidth(3);
    MainSplitter->addWidget(LeftSplitter);
    MainSplitter->addWidget(RightSplitter);
    MainSplitter->setSizes({226, 774});
    MainSplitter->setStretchFactor(1, 1);
    setCentralWidget(MainSplitter);
}

void TMainForm::CreateStatusBar() {
    StatusPanel0 = new QLabel;
    StatusPanel0->setFixedWidth(200);
    StatusPanel1 = new QLabel;
    // Panel 1 stays hidden until SetStatusText gives it text.
    StatusPanel1->hide();
    StatusPanel2 = new QLabel;
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setFixedWidth(200);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2, 1);
    statusBar()->addPermanentWidget(ProgressBar1);
}

void TMainForm::FormCreate() {
    // The lock for finished downloads is CompletionLock; the browser arrives with the crawl.
    QDir().mkpath(storage_.Root());
    try {
        tasks_.CreateIfMissing();
        tasks_.Load();
    } catch (const std::exception& e) {
        // The tree then holds only its root, and the unread file is left as it is.
        QTimer::singleShot(0, this, [this, text = Message(e)] { ShowMessage(text); });
    }
    // Runs even after a failed load, so the tree always has its root.
    LoadTaskTree();
    Settings = grabber::LoadSettings(store_, vault_);
    TaskRunning = false;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Saves before the base class handles the close event.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMainForm::FormClose() {
    // closeEvent and aboutToQuit can both arrive, so closed_ makes the second call do nothing.
    if (closed_) return;
    closed_ = true;
    try {
        tasks_.Save();
    } catch (...) {
    }
    try {
        grabber::SaveSettings(store_, vault_, Settings);
    } catch (...) {
    }
    TaskRunning = false;
    CancelRequested = true;
    if (TrayIcon1) TrayIcon1->hide();
}

QTreeWidgetItem* TMainForm::Root() const {
    return TreeView1->topLevelItem(0);
}

void TMainForm::LoadTaskTree() {
    // Clearing and rebuilding would otherwise fire currentItemChanged, running TreeView1Changing
    // for items about to disappear.
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("Grabber Task")});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (int k = 0; k < tasks_.TaskCount(); ++k)
        new QTreeWidgetItem(root, {tasks_.TaskName(k)});
    root->setExpanded(true);
}

// Gives kNoSelection with no current item, kRootSelected for the root, and otherwise the child
// position, e.g. 2 for the third task.
int TMainForm::SelectedTaskIndex() const {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return kNoSelection;
    if (node == Root()) return kRootSelected;
    return Root()->indexOfChild(node);
}

void TMainForm::SelectTask(int k) {
    // QTreeWidgetItem::child gives null for an index out of range, so no item is selected then.
    QTreeWidgetItem* node = k == kRootSelected ? Root() : Root()->child(k);
    if (node) TreeView1->setCurrentItem(node);
}

int TMainForm::AddTask(const grabber::GrabberTask& task) {
    // The task gets the index AppendTask returns, and the node is inserted at the same position,
    // so the tree and tasks_ stay aligned.
    const int k = tasks_.AppendTask(task);
    Root()->insertChild(k, new QTreeWidgetItem({task.TaskName}));
    SelectTask(k);
    return k;
}

void TMainForm::TreeView1Changing(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // Setting the previous item back emits currentItemChanged again; the flag makes that nested
    // call return at once.
    if (revertingSelection_) return;
    if (TaskRunning) {
        revertingSelection_ = true;
        // While a task runs, the selection is put back and the pictures listed stay those of the
        // running task.
        TreeView1->setCurrentItem(previous);
        revertingSelection_ = false;
        ShowMessage(QStringLiteral("Please wait for completing current task."));
        return;
    }
    TreeView1Change(current);
}

void TMainForm::ToolButton7Click() {
    // A new selection is only made when it differs, so no needless change signal fires.
    const int k = grabber::PreviousTask(SelectedTaskIndex(), tasks_.TaskCount());
    if (k != SelectedTaskIndex()) SelectTask(k);
}

void TMainForm::ToolButton8Click() {
    const int k = grabber::NextTask(SelectedTaskIndex(), tasks_.TaskCount());
    if (k != SelectedTaskIndex()) SelectTask(k);
}

void TMainForm::TreeView1Change(QTreeWidgetItem* node) {
    ListTaskPictures(node);
}

void TMainForm::SetStatusText(int panel, const QString& text) {
    QLabel* panels[] = {StatusPanel0, StatusPanel1, StatusPanel2};
    // Indexes outside 0..2 are ignored.
    if (panel >= 0 && panel < 3) panels[panel]->setText(text);
    if (panel == 1) StatusPanel1->setVisible(!text.isEmpty());
}

void TMainForm::ShowMessage(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Information, kCaption, text, QMessageBox::Ok, this);
    box.setInformativeText(details);
    box.exec();
}

void TMainForm::DownloadSettings1Click() {
    optionForm_->exec();
}

void TMainForm::ToolButton4Click() {
    BrowserTask1->setChecked(true);
    BrowserPane->setCurrentWidget(TreeView1);
}

void TMainForm::ToolButton17Click() {
    // The folder model is built on first use only; it lists folders and drives, not files.
    if (!folderModel_) {
        folderModel_ = new QFileSystemModel(this);
        folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        folderModel_->setRootPath(QDir::rootPath());
        ShellTreeView1->setModel(folderModel_);
        // Only the name column stays visible.
        for (int c = 1; c < folderModel_->columnCount(); ++c)
            ShellTreeView1->hideColumn(c);
        // The home folder is shown open at the top once the folder holding it has been read.
        const QString home = QDir::homePath();
        ShellTreeView1->expand(folderModel_->index(home));
        ShellTreeView1->scrollTo(folderModel_->index(home)); // opens the folders above it
        // The shared pointer holds the connection so the lambda can disconnect itself once the
        // home folder or its parent has been read.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(folderModel_, &QFileSystemModel::directoryLoaded, this,
                        [this, home, once](const QString& loaded) {
                            if (loaded != QFileInfo(home).path() && loaded != home) return;
                            disconnect(*once);
                            // After the model has sorted what it read.
                            QTimer::singleShot(200, this, [this, home] {
                                ShellTreeView1->scrollTo(folderModel_->index(home),
                                                         QAbstractItemView::PositionAtTop);
                            });
                        });
        connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TMainForm::ShellTreeView1Change);
    }
    BrowserFolder1->setChecked(true);
    BrowserPane->setCurrentWidget(ShellTreeView1);
}

void TMainForm::ToolButton18Click() {
    Left_Bottom_Panel->setVisible(PreviewPane1->isChecked());
}

void TMainForm::ToolButton19Click() {
    Right_Button_Panel->setVisible(GridPane1->isChecked());
}

void TMainForm::oTaskFolder1Click() {
    const int k = SelectedTaskIndex();
    if (k < 0) return;
    // Lines holds kFieldCount lines per task, and field 3 of task k is its destination folder,
    // e.g. line k * kFieldCount + 3; value gives an empty string outside the list, and then
    // nothing opens.
    const QString folder = tasks_.Lines().value(k * grabber::GrabberTask::kFieldCount + 3);
    if (!folder.isEmpty() && OpenPath) OpenPath(folder);
}

void TMainForm::CopyURLtoClipboard1Click() {
    QTreeWidgetItem* row = ListView2->currentItem();
    // A current row that is not selected copies nothing.
    if (row && row->isSelected()) QGuiApplication::clipboard()->setText(row->text(1));
}

void TMainForm::ExpertLists1Click() {
    // An empty grid writes no file.
    if (ListView2->topLevelItemCount() == 0) return;
    QStringList links;
    for (int r = 0; r < ListView2->topLevelItemCount(); ++r)
        links << ListView2->topLevelItem(r)->text(1);
    const QString path =
        platform::JoinPath(platform::ProgramDir(), QStringLiteral("exportlists.txt"));
    QString error;
    // The grid's links are written one per line with CR LF endings; on failure the error text is
    // shown and nothing opens.
    if (!platform::WriteFileAtomically(path, platform::JoinLinesCrLf(links), &error)) {
        ShowMessage(error);
        return;
    }
    if (OpenPath) OpenPath(path);
}

void TMainForm::MinimizetoSystemTray1Click() {
    if (!TrayIcon1) {
        // The icon is made once; it uses a standard desktop icon when the window has none.
        TrayIcon1 = new QSystemTrayIcon(
            windowIcon().isNull() ? style()->standardIcon(QStyle::SP_DesktopIcon) : windowIcon(),
            this);
        TrayIcon1->setToolTip(QStringLiteral("Tessaly"));
        auto* menu = new QMenu(this);
        QAction* restore =
            menu->addAction(QStringLiteral("&Restore"), this, &TMainForm::Restore1Click);
        menu->setDefaultAction(restore);
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Exit"), this, &TMainForm::close);
        TrayIcon1->setContextMenu(menu);
        connect(TrayIcon1, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // A double-click restores the window, like the menu's default action.
                    if (reason == QSystemTrayIcon::DoubleClick) Restore1Click();
                });
    }
    TrayIcon1->show();
    showMinimized();
}

void TMainForm::Restore1Click() {
    showNormal();
    activateWindow();
    // The tray icon is hidden once the window is back.
    if (TrayIcon1) TrayIcon1->hide();
}
