// The main window's controls: the menus and their commands, the two tool bars, the panes and
// the status bar.
#include "grabber_ui/DownloaderWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds each QAction once, parented to the window, and files it into the menus. createToolBars
// reads fileMenu, taskMenu, viewMenu and thumbnailsMenu to make its buttons, so this must run
// before it.
void DownloaderWindow::createActions() {
    // The handler may be a member slot, a signal or a lambda, because connect accepts any of them
    // with the window as context. Each action is parented to the window, which therefore owns and
    // deletes it.
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    downloadSettingsAction =
        action(tr("&Download Settings"), &DownloaderWindow::editDownloadSettings);
    browseAction = action(tr("&Browse ..."), &DownloaderWindow::browsePictures);
    minimizeToTrayAction =
        action(tr("&Minimize to System Tray"), &DownloaderWindow::minimizeToTray);
    exitAction = action(tr("E&xit"), &DownloaderWindow::close);
    fileMenu = new QMenu(tr("&File"), this);
    fileMenu->addActions({downloadSettingsAction, browseAction, minimizeToTrayAction});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    // Turns a signal that takes a task index into a handler with no arguments. It reads
    // selectedTaskIndex when the action fires, not when the action is built, and emits only for an
    // index of 0 or more. With the third task selected, Delete emits deleteTaskRequested(2); with
    // no task selected, Delete, Resume, Restart and Settings do nothing.
    auto onTask = [this](void (DownloaderWindow::*signal)(int)) {
        return [this, signal] {
            const int k = selectedTaskIndex();
            if (k >= 0) emit(this->*signal)(k);
        };
    };
    newTaskAction = action(tr("&New"), &DownloaderWindow::newTaskRequested);
    stopTaskAction = action(tr("&Stop"), &DownloaderWindow::stopTaskRequested);
    deleteTaskAction = action(tr("&Delete"), onTask(&DownloaderWindow::deleteTaskRequested));
    resumeTaskAction = action(tr("&Resume"), onTask(&DownloaderWindow::resumeTaskRequested));
    restartTaskAction = action(tr("R&estart "), onTask(&DownloaderWindow::restartTaskRequested));
    taskSettingsAction = action(tr("Se&ttings"), onTask(&DownloaderWindow::taskSettingsRequested));
    openTaskFolderAction =
        action(tr("&Open destination folder"), &DownloaderWindow::openTaskFolder);
    taskMenu = new QMenu(tr("T&ask"), this);
    taskMenu->addActions({newTaskAction, stopTaskAction});
    taskMenu->addSeparator();
    taskMenu->addActions({deleteTaskAction, resumeTaskAction, restartTaskAction});
    taskMenu->addSeparator();
    taskMenu->addActions({taskSettingsAction, openTaskFolderAction});

    taskTreeAction = action(tr("Task"), &DownloaderWindow::showTaskTree);
    folderTreeAction = action(tr("Folder"), &DownloaderWindow::showFolderTree);
    previewPaneAction = action(tr("&Preview Pane"), &DownloaderWindow::togglePreviewPane);
    gridPaneAction = action(tr("&Grid Pane"), &DownloaderWindow::toggleGridPane);
    // All four view actions are checkable, and only Folder starts unchecked. This matches the task
    // tree, page 0 of browserPane, being the one shown first.
    for (QAction* a : {taskTreeAction, folderTreeAction, previewPaneAction, gridPaneAction}) {
        a->setCheckable(true);
        a->setChecked(a != folderTreeAction);
    }
    // A QActionGroup is exclusive by default, so checking Task unchecks Folder and the reverse.
    // The preview and grid toggles stay outside the group and remain independent.
    auto* panes = new QActionGroup(this);
    panes->addAction(taskTreeAction);
    panes->addAction(folderTreeAction);
    viewMenu = new QMenu(tr("&View"), this);
    QMenu* browserPane = viewMenu->addMenu(tr("&Browser Pane"));
    browserPane->addActions({taskTreeAction, folderTreeAction});
    viewMenu->addActions({previewPaneAction, gridPaneAction});

    createThumbnailsAction =
        action(tr("&Create Thumbnails"), &DownloaderWindow::createThumbnailsRequested);
    thumbnailsMenu = new QMenu(tr("&Thumbnails"), this);
    thumbnailsMenu->addAction(createThumbnailsAction);

    copyLinkAction = action(tr("&Copy URL to clipboard"), &DownloaderWindow::copyLinkToClipboard);
    exportListsAction = action(tr("&Export lists"), &DownloaderWindow::exportLists);
    // Has no title and is never put on the menu tool bar; it opens only as the picture grid's
    // context menu, set up in createPanes.
    gridMenu = new QMenu(this);
    gridMenu->addActions({copyLinkAction, exportListsAction});
}

// Builds two fixed rows: the menu buttons, then a break, then the task buttons with the address
// box. Qt's saveState and restoreState tell tool bars apart by object name, which is why each bar
// gets one.
void DownloaderWindow::createToolBars() {
    menuToolBar = addToolBar(tr("Menu"));
    menuToolBar->setObjectName(QStringLiteral("menuToolBar"));
    menuToolBar->setMovable(false);
    // Each menu becomes a flat button that opens its menu on press (InstantPopup has no separate
    // arrow). Its text is copied from the menu title, so mnemonics such as "&File" carry over to
    // the button.
    auto menuButton = [this](QMenu* menu) {
        auto* b = new QToolButton;
        b->setText(menu->title());
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setAutoRaise(true);
        menuToolBar->addWidget(b);
        return b;
    };
    fileMenuButton = menuButton(fileMenu);
    taskMenuButton = menuButton(taskMenu);
    viewMenuButton = menuButton(viewMenu);
    thumbnailsMenuButton = menuButton(thumbnailsMenu);
    // Without this break the task tool bar would sit on the same row as the menu buttons.
    addToolBarBreak();

    taskToolBar = addToolBar(tr("Tasks"));
    taskToolBar->setObjectName(QStringLiteral("taskToolBar"));
    taskToolBar->setMovable(false);
    taskToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    taskToolBar->setIconSize(QSize(32, 32));
    QStyle* s = style();
    previousTaskButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_ArrowBack), tr("Previous Task"), this,
                               &DownloaderWindow::selectPreviousTask);
    nextTaskButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_ArrowForward), tr("Next Task"), this,
                               &DownloaderWindow::selectNextTask);
    newTaskButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder), tr("New Task"),
                               this, &DownloaderWindow::newTaskRequested);
    stopTaskButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_BrowserStop), tr("Stop Task"), this,
                               &DownloaderWindow::stopTaskRequested);
    browseButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView), tr("Browse ..."),
                               this, &DownloaderWindow::onBrowseButtonTriggered);
    // When no icon text is set, Qt derives it from the text with a trailing "..." removed; setting
    // it explicitly keeps the dots under the icon.
    browseButton->setIconText(tr("Browse ..."));
    taskToolBar->addSeparator();
    addressBox = new QComboBox;
    addressBox->setEditable(true);
    addressBox->setMinimumWidth(320);
    // NoInsert stops Enter from adding the typed address to the drop-down list. Quick Start reads
    // currentText directly, whether the address was typed or picked, and passes empty text on
    // unchanged.
    addressBox->setInsertPolicy(QComboBox::NoInsert);
    taskToolBar->addWidget(addressBox);
    quickStartButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_MediaPlay), tr("Quick Start"), this,
                               [this] { emit quickStartRequested(addressBox->currentText()); });
}

// Nests three splitters. On the left, the stacked task/folder trees sit over the preview panel; on
// the right, the thumbnail list sits over the picture grid; a horizontal splitter joins the two
// columns. The stretch factors send extra window space to the trees, the thumbnails and the right
// column.
void DownloaderWindow::createPanes() {
    taskTree = new QTreeWidget;
    taskTree->setHeaderHidden(true);
    taskTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    taskTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(taskTree, &QTreeWidget::currentItemChanged, this,
            &DownloaderWindow::onTaskTreeCurrentItemChanged);
    // customContextMenuRequested reports its point in viewport coordinates for a scroll area,
    // hence the mapping through viewport() before the shared task menu pops up.
    connect(taskTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { taskMenu->popup(taskTree->viewport()->mapToGlobal(at)); });

    folderTree = new QTreeView;
    folderTree->setHeaderHidden(true);
    folderTree->setRootIsDecorated(false);
    // The task tree is page 0, so it is the page shown when the window opens.
    browserPane = new QStackedWidget;
    browserPane->addWidget(taskTree);
    browserPane->addWidget(folderTree);

    previewPanel = new QFrame;
    previewPanel->setObjectName(QStringLiteral("previewPanel"));
    // The ID selector confines the grey background to the panel itself, so the child label does
    // not inherit it.
    previewPanel->setStyleSheet(QStringLiteral("#previewPanel { background: grey; }"));
    // Has no layout. showPanePreview hides it, then sets its pixmap and geometry for each picture
    // inside the panel's contents rectangle.
    previewLabel = new QLabel(previewPanel);
    previewLabel->hide();

    leftSplitter = new QSplitter(Qt::Vertical);
    leftSplitter->setHandleWidth(3);
    leftSplitter->addWidget(browserPane);
    leftSplitter->addWidget(previewPanel);
    // Starts at 400 px for the trees and 210 px for the preview. Only the tree stretches, so
    // growing the window leaves the preview's height alone.
    leftSplitter->setSizes({400, 210});
    leftSplitter->setStretchFactor(0, 1);

    thumbnailList = new QListWidget;
    thumbnailList->setViewMode(QListView::IconMode);
    thumbnailList->setIconSize(QSize(80, 80));
    thumbnailList->setResizeMode(QListView::Adjust);
    thumbnailList->setMovement(QListView::Static);
    // The list's base colour is swapped for the Button colour, the same colour the thumbnail cells
    // are filled with, so the cells blend into the list background.
    QPalette face = thumbnailList->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    thumbnailList->setPalette(face);
    thumbnailPane = new QStackedWidget;
    thumbnailPane->addWidget(thumbnailList);

    pictureGrid = new QTreeWidget;
    pictureGrid->setRootIsDecorated(false);
    pictureGrid->setUniformRowHeights(true);
    pictureGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    pictureGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pictureGrid->setHeaderLabels({tr("Name"), tr("Link"), tr("Width"), tr("Height")});
    // The widths add up to 550 px. With the last section not stretching, a wider grid leaves blank
    // space to the right of Height instead of widening it.
    const int widths[] = {100, 290, 80, 80};
    pictureGrid->header()->setStretchLastSection(false);
    for (int c = 0; c < 4; ++c)
        pictureGrid->setColumnWidth(c, widths[c]);
    // A style sheet that draws the cells' borders draws their selection too: each state is named
    // so that selected text keeps a background it can be read on, focused or not.
    pictureGrid->setStyleSheet(QStringLiteral(
        "QTreeView::item { border: 1px solid #d0d0d0; }"
        "QTreeView::item:selected:active { background: palette(highlight);"
        " color: palette(highlighted-text); }"
        "QTreeView::item:selected:!active { background: #d6dce5; color: palette(text); }"));
    pictureGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pictureGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        gridMenu->popup(pictureGrid->viewport()->mapToGlobal(at));
    });
    gridPanel = new QFrame;
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(pictureGrid);

    rightSplitter = new QSplitter(Qt::Vertical);
    rightSplitter->setHandleWidth(3);
    rightSplitter->addWidget(thumbnailPane);
    rightSplitter->addWidget(gridPanel);
    rightSplitter->setSizes({480, 130});
    rightSplitter->setStretchFactor(0, 1);

    mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->setHandleWidth(3);
    mainSplitter->addWidget(leftSplitter);
    mainSplitter->addWidget(rightSplitter);
    // The two columns start at 226 and 774 px. Only the right column stretches, so resizing the
    // window widens the thumbnails and grid, not the trees.
    mainSplitter->setSizes({226, 774});
    mainSplitter->setStretchFactor(1, 1);
    setCentralWidget(mainSplitter);
}

// The count label and the progress bar are fixed at 200 px. The message label takes stretch 1, so
// it takes the rest of the bar's width. As a permanent widget the progress bar sits at the right
// edge, hidden until buildThumbnails shows it. The detail label starts hidden.
void DownloaderWindow::createStatusBar() {
    pictureCountLabel = new QLabel;
    pictureCountLabel->setFixedWidth(200);
    detailLabel = new QLabel;
    detailLabel->hide();
    messageLabel = new QLabel;
    thumbnailProgressBar = new QProgressBar;
    thumbnailProgressBar->setFixedWidth(200);
    thumbnailProgressBar->setTextVisible(false);
    thumbnailProgressBar->hide();
    statusBar()->addWidget(pictureCountLabel);
    statusBar()->addWidget(detailLabel);
    statusBar()->addWidget(messageLabel, 1);
    statusBar()->addPermanentWidget(thumbnailProgressBar);
}
