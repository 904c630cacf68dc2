#include "grabber_ui/PictureViewer.h"

#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/ViewerGlyphs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

const QString kCaption = QStringLiteral("Morvane - Pictures Downloader");
const QColor kAreaGrey(128, 128, 128);

} // namespace

PictureViewer::PictureViewer(ImageFileList& list, QWidget* parent)
    : QMainWindow(parent), list_(list) {
    setWindowTitle(kCaption);
    EndProgram = [] { QCoreApplication::quit(); };
    CreateActions();
    CreatePictureArea();
    CreateStatusBar();
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 768);
}

void PictureViewer::CreateActions() {
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QStyle* s = style();
    toolBar = addToolBar(QStringLiteral("Viewer"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(20, 20));
    toolBar->setStyleSheet(QStringLiteral("QToolButton { min-width: 25px; min-height: 25px; }"));
    auto button = [&](const QIcon& icon, const QString& hint, auto handler) {
        QAction* a = action(hint, handler);
        a->setIcon(icon);
        a->setToolTip(hint);
        toolBar->addAction(a);
        return a;
    };
    backToBrowserButton =
        button(ViewerGlyphIcon(ViewerGlyph::Thumbnails), QStringLiteral("Download ..."),
               &PictureViewer::OnBackToBrowserTriggered);
    toolBar->addSeparator();
    previousButton = button(s->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Previous"),
                            &PictureViewer::GoToPreviousPicture);
    nextButton = button(s->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Next"),
                        &PictureViewer::GoToNextPicture);
    toolBar->addSeparator();
    zoomInButton = button(ViewerGlyphIcon(ViewerGlyph::ZoomIn), QStringLiteral("Zoom In"),
                          &PictureViewer::OnZoomInButtonTriggered);
    zoomOutButton = button(ViewerGlyphIcon(ViewerGlyph::ZoomOut), QStringLiteral("Zoom Out"),
                           &PictureViewer::OnZoomOutButtonTriggered);
    zoomResetButton = button(ViewerGlyphIcon(ViewerGlyph::Fit), QStringLiteral("Fit Image"),
                             &PictureViewer::ResetZoom);
    toolBar->addSeparator();
    fullScreenButton =
        button(ViewerGlyphIcon(ViewerGlyph::FullScreen), QStringLiteral("Full Screen"),
               &PictureViewer::OnFullScreenButtonTriggered);

    backToBrowserAction =
        action(QStringLiteral("&Download ..."), &PictureViewer::OnBackToBrowserTriggered);
    exitAction = action(QStringLiteral("&Exit"), &PictureViewer::OnExitActionTriggered);
    fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(backToBrowserAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);
    zoomInAction = action(QStringLiteral("Zoom &In"), &PictureViewer::OnZoomInActionTriggered);
    zoomOutAction = action(QStringLiteral("Zoom &Out"), &PictureViewer::OnZoomOutActionTriggered);
    fullScreenAction =
        action(QStringLiteral("&Full Screen"), &PictureViewer::OnFullScreenActionTriggered);
    zoomMenu = menuBar()->addMenu(QStringLiteral("&Zoom"));
    zoomMenu->addActions({zoomInAction, zoomOutAction});
    zoomMenu->addSeparator();
    zoomMenu->addAction(fullScreenAction);
    connect(zoomMenu, &QMenu::aboutToShow, this, &PictureViewer::OnZoomMenuAboutToShow);
    previousAction = action(QStringLiteral("&Previous"), &PictureViewer::GoToPreviousPicture);
    nextAction = action(QStringLiteral("&Next"), &PictureViewer::GoToNextPicture);
    firstAction = action(QStringLiteral("&First"), &PictureViewer::GoToFirstPicture);
    lastAction = action(QStringLiteral("&Last"), &PictureViewer::GoToLastPicture);
    viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->addActions({previousAction, nextAction, firstAction, lastAction});

    contextMenu = new QMenu(this);
    contextMenu->addAction(QStringLiteral("Previous"), this, &PictureViewer::GoToPreviousPicture);
    contextMenu->addAction(QStringLiteral("Next"), this, &PictureViewer::GoToNextPicture);
    contextMenu->addAction(QStringLiteral("First"), this, &PictureViewer::GoToFirstPicture);
    contextMenu->addAction(QStringLiteral("Last"), this, &PictureViewer::GoToLastPicture);
    contextMenu->addSeparator();
    fullScreenToggleAction = contextMenu->addAction(QStringLiteral("Full Screen"), this,
                                                    &PictureViewer::ToggleFullScreen);
    fullScreenToggleAction->setCheckable(true);
}

void PictureViewer::CreatePictureArea() {
    scrollArea = new QScrollArea;
    scrollArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollArea->setLineWidth(2);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(false);
    QPalette grey = scrollArea->palette();
    grey.setColor(QPalette::Window, kAreaGrey);
    scrollArea->viewport()->setPalette(grey);
    scrollArea->viewport()->setAutoFillBackground(true);
    scrollContent_ = new QWidget;
    scrollContent_->setPalette(grey);
    scrollContent_->setAutoFillBackground(true);
    picturePanel = new QWidget(scrollContent_);
    picturePanel->setPalette(grey);
    picturePanel->setAutoFillBackground(true);
    pictureCanvas = new PictureCanvas(picturePanel);
    pictureCanvas->DoubleClicked = [this] { OnPictureCanvasDoubleClicked(); };
    scrollArea->setWidget(scrollContent_);
    setCentralWidget(scrollArea);
    for (QObject* o :
         {static_cast<QObject*>(scrollArea), static_cast<QObject*>(scrollArea->viewport()),
          static_cast<QObject*>(scrollContent_), static_cast<QObject*>(picturePanel),
          static_cast<QObject*>(pictureCanvas)})
        o->installEventFilter(this);
}

void PictureViewer::CreateStatusBar() {
    const int widths[6] = {50, 120, 50, 50, 50, 500};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel;
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 5)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        if (i == 4) panel->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(panel, i == 5 ? 1 : 0);
        statusLabels[i] = panel;
    }
    statusLabels[5]->setText(QStringLiteral("Press SPACE to view next picture in sequence."));
}

void PictureViewer::LoadCurrent() {
    const QString path = list_.Current();
    pictureCanvas->SetPicture(pictures_.Load(path));
}

void PictureViewer::ShowViewer() {
    if (fullScreen_)
        showFullScreen();
    else
        showMaximized();
    raise();
    activateWindow();
    setFocus();
}

void PictureViewer::ShowAtZoom(bool reset, double factor) {
    picturePanel->hide();
    const QSize picture = pictureCanvas->Picture().size();
    QSize size;
    if (reset) {
        level_ = kZoomResetLevel;
        size = picture;
    } else {
        size = ZoomedSize(picture, factor);
    }
    // The point at the middle of the view stays there when the zoom changes.
    QScrollBar* h = scrollArea->horizontalScrollBar();
    QScrollBar* v = scrollArea->verticalScrollBar();
    const QSize old = picturePanel->size();
    const QSize view = scrollArea->viewport()->size();
    const double cx = old.width() > 0 ? (h->value() + view.width() / 2.0) / old.width() : 0.5;
    const double cy = old.height() > 0 ? (v->value() + view.height() / 2.0) / old.height() : 0.5;
    picturePanel->resize(size);
    pictureCanvas->setGeometry(0, 0, size.width(), size.height());
    PlacePicturePanel();
    if (reset) {
        h->setValue(0);
        v->setValue(0);
    } else {
        h->setValue(int(cx * size.width() - view.width() / 2.0));
        v->setValue(int(cy * size.height() - view.height() / 2.0));
    }
    picturePanel->show();
    if (reset) {
        SetZoomInEnabled(true);
        SetZoomOutEnabled(true);
    }
    UpdateViewerStatus();
}

void PictureViewer::PlacePicturePanel() {
    const QPoint at = ViewerPanelPosition(scrollArea->size(), picturePanel->size());
    picturePanel->move(at);
    scrollContent_->resize(at.x() + picturePanel->width(), at.y() + picturePanel->height());
}

void PictureViewer::UpdateViewerStatus() {
    statusLabels[0]->setText(ViewerPositionText(list_.Index(), list_.Count()));
    QString path;
    try {
        path = list_.Current();
    } catch (const std::out_of_range&) {
    }
    auto fit = [](QLabel* panel, const QString& text, int least = 0) {
        panel->setText(text);
        panel->setFixedWidth(std::max(least, panel->fontMetrics().horizontalAdvance(text) + 20));
    };
    // The time keeps its 120 pixels unless the font needs more to show it whole.
    fit(statusLabels[1],
        path.isEmpty() ? QString() : ViewerTimeText(QFileInfo(path).lastModified()), 120);
    fit(statusLabels[2], FileNamePart(path));
    fit(statusLabels[3], PictureSizeText(pictureCanvas->Picture().size()));
    statusLabels[4]->setFixedWidth(50);
    statusLabels[4]->setText(ZoomPercentText(level_));
}

void PictureViewer::Step(const std::function<void()>& move, int ahead) {
    QString path;
    try {
        move();
        path = list_.Current();
        LoadCurrent();
    } catch (const std::exception&) {
        QMessageBox box(QMessageBox::Critical, kCaption,
                        QStringLiteral("Error in reading ") + path + QStringLiteral("!\n"),
                        QMessageBox::Yes, this);
        box.exec();
        return;
    }
    const int count = list_.Count();
    if (count > 1)
        pictures_.DecodeAhead(list_.Items().at(((list_.Index() + ahead) % count + count) % count));
}

void PictureViewer::ShowNextPicture() {
    Step([this] { list_.Next(); }, 1);
}

void PictureViewer::ShowPreviousPicture() {
    Step([this] { list_.Previous(); }, -1);
}

void PictureViewer::ShowFirstPicture() {
    Step([this] { list_.SetIndex(0); }, 1);
}

void PictureViewer::ShowLastPicture() {
    Step([this] { list_.SetIndex(list_.Count() - 1); }, -1);
}

void PictureViewer::ReturnToBrowser() {
    emit BrowserRequested(list_.Index());
    hide();
}

void PictureViewer::EnterFullScreen() {
    menuBar()->hide();
    toolBar->hide();
    statusBar()->hide();
    scrollArea->setFrameShape(QFrame::NoFrame); // the border lies outside the screen
    if (!fullScreen_) wasMaximized_ = isMaximized() || !isVisible();
    showFullScreen();
    fullScreen_ = true;
    ShowAtZoom(true, 1.0);
}

void PictureViewer::LeaveFullScreen() {
    menuBar()->show();
    toolBar->show();
    statusBar()->show();
    scrollArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (wasMaximized_)
        showMaximized();
    else
        showNormal();
    fullScreen_ = false;
    ShowAtZoom(true, 1.0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PictureViewer::SetZoomInEnabled(bool on) {
    zoomInAction->setEnabled(on);
    zoomInButton->setEnabled(on);
}

void PictureViewer::SetZoomOutEnabled(bool on) {
    zoomOutAction->setEnabled(on);
    zoomOutButton->setEnabled(on);
}

// The menu items and the buttons are one action each in the window's controls but keep their
// own states, as the "&Zoom" menu's opening changes the items only.
void PictureViewer::ZoomIn() {
    if (level_ >= kZoomLevels) return;
    ++level_;
    ShowAtZoom(false, ZoomFactor(level_));
    if (level_ == kZoomLevels)
        SetZoomInEnabled(false);
    else if (level_ >= 2)
        SetZoomOutEnabled(true);
}

void PictureViewer::ZoomOut() {
    if (level_ <= 1) return;
    --level_;
    ShowAtZoom(false, ZoomFactor(level_));
    if (level_ == 1)
        SetZoomOutEnabled(false);
    else if (level_ <= kZoomLevels - 1)
        SetZoomInEnabled(true);
}

void PictureViewer::GoToPreviousPicture() {
    ShowPreviousPicture();
    ShowAtZoom(true, 1.0);
}

void PictureViewer::GoToNextPicture() {
    ShowNextPicture();
    ShowAtZoom(true, 1.0);
}

void PictureViewer::GoToFirstPicture() {
    ShowFirstPicture();
    ShowAtZoom(true, 1.0);
}

void PictureViewer::GoToLastPicture() {
    ShowLastPicture();
    ShowAtZoom(true, 1.0);
}

void PictureViewer::OnZoomInButtonTriggered() {
    ZoomIn();
}

void PictureViewer::OnZoomInActionTriggered() {
    ZoomIn();
}

void PictureViewer::OnZoomOutButtonTriggered() {
    ZoomOut();
}

void PictureViewer::OnZoomOutActionTriggered() {
    ZoomOut();
}

void PictureViewer::ResetZoom() {
    ShowAtZoom(true, 1.0);
}

void PictureViewer::OnZoomMenuAboutToShow() {
    const ZoomMenuState state =
        EvaluateZoomMenu(pictureCanvas->height(), pictureCanvas->Picture().height());
    zoomInAction->setEnabled(state.zoomIn);
    zoomOutAction->setEnabled(state.zoomOut);
}

void PictureViewer::OnFullScreenButtonTriggered() {
    EnterFullScreen();
}

void PictureViewer::OnFullScreenActionTriggered() {
    EnterFullScreen();
}

void PictureViewer::ToggleFullScreen() {
    if (fullScreen_)
        LeaveFullScreen();
    else
        EnterFullScreen();
}

void PictureViewer::UpdateFullScreenToggle() {
    fullScreenToggleAction->setChecked(fullScreen_);
}

void PictureViewer::OnBackToBrowserTriggered() {
    ReturnToBrowser();
}

void PictureViewer::OnPictureCanvasDoubleClicked() {
    ReturnToBrowser();
}

void PictureViewer::OnExitActionTriggered() {
    if (EndProgram) EndProgram();
}

void PictureViewer::OnClosed() {
    if (EndProgram) EndProgram();
}

void PictureViewer::keyPressEvent(QKeyEvent* event) {
    HandleKey(event->key(), event->modifiers());
}

void PictureViewer::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    QScrollBar* h = scrollArea->horizontalScrollBar();
    QScrollBar* v = scrollArea->verticalScrollBar();
    switch (key) {
    case Qt::Key_Space:
        GoToNextPicture();
        break;
    case Qt::Key_Backspace:
        GoToPreviousPicture();
        break;
    case Qt::Key_Slash:
        if (!keypad) ShowAtZoom(true, 1.0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ReturnToBrowser();
        break;
    case Qt::Key_Escape:
        if (fullScreen_) LeaveFullScreen();
        break;
    case Qt::Key_PageUp:
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Up:
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (zoomInAction->isEnabled()) ZoomIn();
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (zoomOutAction->isEnabled()) ZoomOut();
        break;
    default:
        break;
    }
}

void PictureViewer::closeEvent(QCloseEvent* event) {
    event->accept();
    OnClosed();
}

bool PictureViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea && event->type() == QEvent::Resize) PlacePicturePanel();
    if (event->type() == QEvent::ContextMenu && watched != scrollArea) {
        UpdateFullScreenToggle();
        contextMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
