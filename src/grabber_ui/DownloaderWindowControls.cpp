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

void DownloaderWindow::createActions() {
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    downloadSettingsAction =
        action(QStringLiteral("&Download Settings"), &DownloaderWindow::editDownloadSettings);
    browseAction = action(QStringLiteral("&Browse ..."), &DownloaderWindow::browsePictures);
    minimizeToTrayAction =
        action(QStringLiteral("&Minimize to System Tray"), &DownloaderWindow::minimizeToTray);
    exitAction = action(QStringLiteral("E&xit"), &DownloaderWindow::close);
    fileMenu = new QMenu(QStringLiteral("&File"), this);
    fileMenu->addActions({downloadSettingsAction, browseAction, minimizeToTrayAction});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    auto onTask = [this](void (DownloaderWindow::*signal)(int)) {
        return [this, signal] {
            const int k = selectedTaskIndex();
            if (k >= 0) emit(this->*signal)(k);
        };
    };
    newTaskAction = action(QStringLiteral("&New"), &DownloaderWindow::newTaskRequested);
    stopTaskAction = action(QStringLiteral("&Stop"), &DownloaderWindow::stopTaskRequested);
    deleteTaskAction =
        action(QStringLiteral("&Delete"), onTask(&DownloaderWindow::deleteTaskRequested));
    resumeTaskAction =
        action(QStringLiteral("&Resume"), onTask(&DownloaderWindow::resumeTaskRequested));
    restartTaskAction =
        action(QStringLiteral("R&estart "), onTask(&DownloaderWindow::restartTaskRequested));
    taskSettingsAction =
        action(QStringLiteral("Se&ttings"), onTask(&DownloaderWindow::taskSettingsRequested));
    openTaskFolderAction =
        action(QStringLiteral("&Open destination folder"), &DownloaderWindow::openTaskFolder);
    taskMenu = new QMenu(QStringLiteral("T&ask"), this);
    taskMenu->addActions({newTaskAction, stopTaskAction});
    taskMenu->addSeparator();
    taskMenu->addActions({deleteTaskAction, resumeTaskAction, restartTaskAction});
    taskMenu->addSeparator();
    taskMenu->addActions({taskSettingsAction, openTaskFolderAction});

    taskTreeAction = action(QStringLiteral("Task"), &DownloaderWindow::showTaskTree);
    folderTreeAction = action(QStringLiteral("Folder"), &DownloaderWindow::showFolderTree);
    previewPaneAction =
        action(QStringLiteral("&Preview Pane"), &DownloaderWindow::togglePreviewPane);
    gridPaneAction = action(QStringLiteral("&Grid Pane"), &DownloaderWindow::toggleGridPane);
    for (QAction* a : {taskTreeAction, folderTreeAction, previewPaneAction, gridPaneAction}) {
        a->setCheckable(true);
        a->setChecked(a != folderTreeAction);
    }
    auto* panes = new QActionGroup(this);
    panes->addAction(taskTreeAction);
    panes->addAction(folderTreeAction);
    viewMenu = new QMenu(QStringLiteral("&View"), this);
    QMenu* browserPane = viewMenu->addMenu(QStringLiteral("&Browser Pane"));
    browserPane->addActions({taskTreeAction, folderTreeAction});
    viewMenu->addActions({previewPaneAction, gridPaneAction});

    createThumbnailsAction =
        action(QStringLiteral("&Create Thumbnails"), &DownloaderWindow::createThumbnailsRequested);
    thumbnailsMenu = new QMenu(QStringLiteral("&Thumbnails"), this);
    thumbnailsMenu->addAction(createThumbnailsAction);

    copyLinkAction =
        action(QStringLiteral("&Copy URL to clipboard"), &DownloaderWindow::copyLinkToClipboard);
    exportListsAction = action(QStringLiteral("&Export lists"), &DownloaderWindow::exportLists);
    gridMenu = new QMenu(this);
    gridMenu->addActions({copyLinkAction, exportListsAction});
}

void DownloaderWindow::createToolBars() {
    menuToolBar = addToolBar(QStringLiteral("Menu"));
    menuToolBar->setObjectName(QStringLiteral("menuToolBar"));
    menuToolBar->setMovable(false);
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
    addToolBarBreak();

    taskToolBar = addToolBar(QStringLiteral("Tasks"));
    taskToolBar->setObjectName(QStringLiteral("taskToolBar"));
    taskToolBar->setMovable(false);
    taskToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    taskToolBar->setIconSize(QSize(32, 32));
    QStyle* s = style();
    previousTaskButton = taskToolBar->addAction(s->standardIcon(QStyle::SP_ArrowBack),
                                                QStringLiteral("Previous Task"), this,
                                                &DownloaderWindow::selectPreviousTask);
    nextTaskButton = taskToolBar->addAction(s->standardIcon(QStyle::SP_ArrowForward),
                                            QStringLiteral("Next Task"), this,
                                            &DownloaderWindow::selectNextTask);
    newTaskButton = taskToolBar->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                                           QStringLiteral("New Task"), this,
                                           &DownloaderWindow::newTaskRequested);
    stopTaskButton =
        taskToolBar->addAction(s->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("Stop Task"),
                               this, &DownloaderWindow::stopTaskRequested);
    browseButton = taskToolBar->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QStringLiteral("Browse ..."), this,
                                          &DownloaderWindow::onBrowseButtonTriggered);
    browseButton->setIconText(QStringLiteral("Browse ..."));
    taskToolBar->addSeparator();
    addressBox = new QComboBox;
    addressBox->setEditable(true);
    addressBox->setMinimumWidth(320);
    addressBox->setInsertPolicy(QComboBox::NoInsert);
    taskToolBar->addWidget(addressBox);
    quickStartButton = taskToolBar->addAction(
        s->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Quick Start"), this,
        [this] { emit quickStartRequested(addressBox->currentText()); });
}

void DownloaderWindow::createPanes() {
    taskTree = new QTreeWidget;
    taskTree->setHeaderHidden(true);
    taskTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    taskTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(taskTree, &QTreeWidget::currentItemChanged, this,
            &DownloaderWindow::onTaskTreeCurrentItemChanged);
    connect(taskTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { taskMenu->popup(taskTree->viewport()->mapToGlobal(at)); });

    folderTree = new QTreeView;
    folderTree->setHeaderHidden(true);
    folderTree->setRootIsDecorated(false);
    browserPane = new QStackedWidget;
    browserPane->addWidget(taskTree);
    browserPane->addWidget(folderTree);

    previewPanel = new QFrame;
    previewPanel->setObjectName(QStringLiteral("previewPanel"));
    previewPanel->setStyleSheet(QStringLiteral("#previewPanel { background: grey; }"));
    previewLabel = new QLabel(previewPanel);
    previewLabel->hide();

    leftSplitter = new QSplitter(Qt::Vertical);
    leftSplitter->setHandleWidth(3);
    leftSplitter->addWidget(browserPane);
    leftSplitter->addWidget(previewPanel);
    leftSplitter->setSizes({400, 210});
    leftSplitter->setStretchFactor(0, 1);

    thumbnailList = new QListWidget;
    thumbnailList->setViewMode(QListView::IconMode);
    thumbnailList->setIconSize(QSize(80, 80));
    thumbnailList->setResizeMode(QListView::Adjust);
    thumbnailList->setMovement(QListView::Static);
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
    pictureGrid->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Link"),
                                  QStringLiteral("Width"), QStringLiteral("Height")});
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
    mainSplitter->setSizes({226, 774});
    mainSplitter->setStretchFactor(1, 1);
    setCentralWidget(mainSplitter);
}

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
