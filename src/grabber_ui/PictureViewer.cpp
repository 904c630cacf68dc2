/*
 * Shows the current file of an ImageFileList in a main window. Stepping moves the list, loads the
 * file through pictures_ into a PictureCanvas inside a grey scroll area, and resets the zoom with
 * showAtZoom. The zoom is either fitted (fitted_ with fitFactor_) or a level_ between 1 and
 * kZoomLevels; showAtZoom sizes the panel and canvas and keeps the view's centre, and
 * placePicturePanel positions them. Toolbar, menus, keys and the context menu all lead to the same
 * handlers. An event filter refits on resize and raises the context menu; Return or a double click
 * emits browserRequested and hides, and closing or Exit calls EndProgram.
 */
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

const char kCaption[] = QT_TRANSLATE_NOOP("PictureViewer", "Morvane - Pictures Downloader");
const QColor kAreaGrey(128, 128, 128);

} // namespace

// list_ is a reference and must outlive the viewer. By default EndProgram quits the application,
// and it can be replaced.
PictureViewer::PictureViewer(ImageFileList& list, QWidget* parent)
    : QMainWindow(parent), list_(list) {
    setWindowTitle(tr(kCaption));
    EndProgram = [] { QCoreApplication::quit(); };
    createActions();
    createPictureArea();
    createStatusBar();
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 768);
}

void PictureViewer::createActions() {
    // The handler is a generic parameter, so any PictureViewer member pointer can be connected to
    // triggered.
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QStyle* s = style();
    toolBar = addToolBar(tr("Viewer"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(20, 20));
    toolBar->setStyleSheet(QStringLiteral("QToolButton { min-width: 25px; min-height: 25px; }"));
    // Toolbar buttons are separate QActions from the menu items, so enabling a zoom command has to
    // set both, as setZoomInEnabled and setZoomOutEnabled do.
    auto button = [&](const QIcon& icon, const QString& hint, auto handler) {
        QAction* a = action(hint, handler);
        a->setIcon(icon);
        a->setToolTip(hint);
        toolBar->addAction(a);
        return a;
    };
    backToBrowserButton = button(ViewerGlyphIcon(ViewerGlyph::Thumbnails), tr("Download ..."),
                                 &PictureViewer::onBackToBrowserTriggered);
    toolBar->addSeparator();
    previousButton = button(s->standardIcon(QStyle::SP_ArrowLeft), tr("Previous"),
                            &PictureViewer::goToPreviousPicture);
    nextButton =
        button(s->standardIcon(QStyle::SP_ArrowRight), tr("Next"), &PictureViewer::goToNextPicture);
    toolBar->addSeparator();
    zoomInButton = button(ViewerGlyphIcon(ViewerGlyph::ZoomIn), tr("Zoom In"),
                          &PictureViewer::onZoomInButtonTriggered);
    zoomOutButton = button(ViewerGlyphIcon(ViewerGlyph::ZoomOut), tr("Zoom Out"),
                           &PictureViewer::onZoomOutButtonTriggered);
    zoomResetButton =
        button(ViewerGlyphIcon(ViewerGlyph::Fit), tr("Fit Image"), &PictureViewer::resetZoom);
    toolBar->addSeparator();
    fullScreenButton = button(ViewerGlyphIcon(ViewerGlyph::FullScreen), tr("Full Screen"),
                              &PictureViewer::onFullScreenButtonTriggered);

    backToBrowserAction = action(tr("&Download ..."), &PictureViewer::onBackToBrowserTriggered);
    exitAction = action(tr("&Exit"), &PictureViewer::onExitActionTriggered);
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(backToBrowserAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);
    zoomInAction = action(tr("Zoom &In"), &PictureViewer::onZoomInActionTriggered);
    zoomOutAction = action(tr("Zoom &Out"), &PictureViewer::onZoomOutActionTriggered);
    fitToWindowAction = action(tr("Fit to window"), &PictureViewer::onFitToWindowTriggered);
    fullScreenAction = action(tr("&Full Screen"), &PictureViewer::onFullScreenActionTriggered);
    zoomMenu = menuBar()->addMenu(tr("&Zoom"));
    zoomMenu->addActions({zoomInAction, zoomOutAction, fitToWindowAction});
    zoomMenu->addSeparator();
    zoomMenu->addAction(fullScreenAction);
    connect(zoomMenu, &QMenu::aboutToShow, this, &PictureViewer::onZoomMenuAboutToShow);
    previousAction = action(tr("&Previous"), &PictureViewer::goToPreviousPicture);
    nextAction = action(tr("&Next"), &PictureViewer::goToNextPicture);
    firstAction = action(tr("&First"), &PictureViewer::goToFirstPicture);
    lastAction = action(tr("&Last"), &PictureViewer::goToLastPicture);
    viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->addActions({previousAction, nextAction, firstAction, lastAction});

    // The context menu holds its own actions. Its full screen item is checkable and is brought in
    // line with fullScreen_ just before each popup.
    contextMenu = new QMenu(this);
    contextMenu->addAction(tr("Previous"), this, &PictureViewer::goToPreviousPicture);
    contextMenu->addAction(tr("Next"), this, &PictureViewer::goToNextPicture);
    contextMenu->addAction(tr("First"), this, &PictureViewer::goToFirstPicture);
    contextMenu->addAction(tr("Last"), this, &PictureViewer::goToLastPicture);
    contextMenu->addSeparator();
    fitToWindowMenuAction =
        contextMenu->addAction(tr("Fit to window"), this, &PictureViewer::onFitToWindowTriggered);
    fullScreenToggleAction =
        contextMenu->addAction(tr("Full Screen"), this, &PictureViewer::toggleFullScreen);
    fullScreenToggleAction->setCheckable(true);
}

// With widgetResizable off, scrollContent_ keeps the size placePicturePanel gives it, and that
// size sets the scroll ranges. The viewport, content and panel share the grey palette so space
// around the picture is grey. All five widgets get the event filter so resizes and context menus
// reach the viewer.
void PictureViewer::createPictureArea() {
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
    pictureCanvas->DoubleClicked = [this] { onPictureCanvasDoubleClicked(); };
    scrollArea->setWidget(scrollContent_);
    setCentralWidget(scrollArea);
    for (QObject* o :
         {static_cast<QObject*>(scrollArea), static_cast<QObject*>(scrollArea->viewport()),
          static_cast<QObject*>(scrollContent_), static_cast<QObject*>(picturePanel),
          static_cast<QObject*>(pictureCanvas)})
        o->installEventFilter(this);
}

// Builds six status labels: the first five have fixed widths and the last takes the remaining
// width. updateViewerStatus later refits labels 1 to 3, and label 4 holds the centred zoom text.
void PictureViewer::createStatusBar() {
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
    statusLabels[5]->setText(tr("Press SPACE to view next picture in sequence."));
}

// Load fills size with the picture's own size, which goes to the canvas along with the pixels.
void PictureViewer::loadCurrent() {
    const QString path = list_.Current();
    QSize size;
    QImage pixels = pictures_.Load(path, &size);
    pictureCanvas->setPicture(std::move(pixels), size);
}

// Reopening restores full screen if the viewer was left in it, otherwise shows it maximized.
void PictureViewer::showViewer() {
    if (fullScreen_)
        showFullScreen();
    else
        showMaximized();
    raise();
    activateWindow();
    setFocus();
}

// Three cases: a fitted reset recomputes fitFactor_ for the viewport, a plain reset shows the
// natural size, and a zoom leaves the fitted state. The panel stays hidden while its size and
// scroll position change and is shown at the end.
void PictureViewer::showAtZoom(bool reset, double factor) {
    picturePanel->hide();
    const QSize picture = pictureCanvas->pictureSize();
    QSize size;
    if (reset && fitted_) {
        level_ = kZoomResetLevel;
        fitFactor_ = FitFactor(picture, scrollArea->maximumViewportSize());
        size = ZoomedSize(picture, fitFactor_);
    } else if (reset) {
        level_ = kZoomResetLevel;
        size = picture;
    } else {
        fitted_ = false;
        size = ZoomedSize(picture, factor);
    }
    // The point at the middle of the view stays there when the zoom changes.
    QScrollBar* h = scrollArea->horizontalScrollBar();
    QScrollBar* v = scrollArea->verticalScrollBar();
    const QSize old = picturePanel->size();
    const QSize view = scrollArea->viewport()->size();
    // The centre is stored as a fraction of the old panel. With width 1000, scroll 200 and view
    // 400, cx = (200 + 200) / 1000 = 0.4. At a new width of 2000 the scroll becomes 0.4 * 2000 -
    // 200 = 600, keeping that point in the middle. An empty panel uses the middle, 0.5.
    const double cx = old.width() > 0 ? (h->value() + view.width() / 2.0) / old.width() : 0.5;
    const double cy = old.height() > 0 ? (v->value() + view.height() / 2.0) / old.height() : 0.5;
    picturePanel->resize(size);
    pictureCanvas->setGeometry(0, 0, size.width(), size.height());
    placePicturePanel();
    if (reset) {
        h->setValue(0);
        v->setValue(0);
    } else {
        h->setValue(int(cx * size.width() - view.width() / 2.0));
        v->setValue(int(cy * size.height() - view.height() / 2.0));
    }
    picturePanel->show();
    // Only resets set both zoom buttons; zoomIn and zoomOut change them step by step. A return of
    // 0 from ZoomLevelAbove or ZoomLevelBelow means no level lies beyond the fitted factor.
    if (reset) {
        // Fitted, a zoom is offered where a level lies beyond the fitted size.
        setZoomInEnabled(!fitted_ || ZoomLevelAbove(fitFactor_) != 0);
        setZoomOutEnabled(!fitted_ || ZoomLevelBelow(fitFactor_) != 0);
    }
    updateViewerStatus();
}

// scrollContent_ is sized to reach the panel's far corner so the scroll range covers it. Unfitted,
// the area used is the whole scroll area, frame included.
void PictureViewer::placePicturePanel() {
    // Fitted, the picture is centred in what the frame leaves, so that nothing scrolls.
    const QSize area = fitted_ ? scrollArea->maximumViewportSize() : scrollArea->size();
    const QPoint at = ViewerPanelPosition(area, picturePanel->size());
    picturePanel->move(at);
    scrollContent_->resize(at.x() + picturePanel->width(), at.y() + picturePanel->height());
}

// Current() can throw std::out_of_range, for example on an empty list. path then stays empty and
// the time text is blank.
void PictureViewer::updateViewerStatus() {
    statusLabels[0]->setText(ViewerPositionText(list_.Index(), list_.Count()));
    QString path;
    try {
        path = list_.Current();
    } catch (const std::out_of_range&) {
    }
    // Each label is sized to its text plus 20 pixels, but never below least.
    auto fit = [](QLabel* panel, const QString& text, int least = 0) {
        panel->setText(text);
        panel->setFixedWidth(std::max(least, panel->fontMetrics().horizontalAdvance(text) + 20));
    };
    // The time keeps its 120 pixels unless the font needs more to show it whole.
    fit(statusLabels[1],
        path.isEmpty() ? QString() : ViewerTimeText(QFileInfo(path).lastModified()), 120);
    fit(statusLabels[2], FileNamePart(path));
    fit(statusLabels[3], PictureSizeText(pictureCanvas->pictureSize()));
    statusLabels[4]->setFixedWidth(50);
    // A fitted view shows the fit factor as a percentage, otherwise the level's percentage.
    statusLabels[4]->setText(fitted_ ? FactorPercentText(fitFactor_) : ZoomPercentText(level_));
}

// Moves the list, then loads. On any exception the error names the path, which is still empty if
// the move or Current() threw, and the prefetch is skipped.
void PictureViewer::step(const std::function<void()>& move, int ahead) {
    QString path;
    try {
        move();
        path = list_.Current();
        loadCurrent();
    } catch (const std::exception&) {
        QMessageBox box(QMessageBox::Critical, tr(kCaption), tr("Error in reading %1!\n").arg(path),
                        QMessageBox::Yes, this);
        box.exec();
        return;
    }
    const int count = list_.Count();
    if (count > 1)
        pictures_.DecodeAhead(list_.Items().at(((list_.Index() + ahead) % count + count) % count));
}

void PictureViewer::showNextPicture() {
    step([this] { list_.Next(); }, 1);
}

void PictureViewer::showPreviousPicture() {
    step([this] { list_.Previous(); }, -1);
}

void PictureViewer::showFirstPicture() {
    step([this] { list_.SetIndex(0); }, 1);
}

void PictureViewer::showLastPicture() {
    step([this] { list_.SetIndex(list_.Count() - 1); }, -1);
}

// The index is emitted before hiding, so the receiver sees the picture that was being viewed.
void PictureViewer::returnToBrowser() {
    emit browserRequested(list_.Index());
    hide();
}

void PictureViewer::enterFullScreen() {
    menuBar()->hide();
    toolBar->hide();
    statusBar()->hide();
    scrollArea->setFrameShape(QFrame::NoFrame); // the border lies outside the screen
    // The window state is recorded only on the way in, so entering again while already full screen
    // does not overwrite it. A hidden window counts as maximized.
    if (!fullScreen_) wasMaximized_ = isMaximized() || !isVisible();
    showFullScreen();
    fullScreen_ = true;
    // Full screen starts fitted: a small picture fills the screen, a large one is seen whole.
    fitted_ = true;
    showAtZoom(true, 1.0);
}

// Leaving always drops fitting and shows the natural size, with scroll bars again shown as needed.
void PictureViewer::leaveFullScreen() {
    menuBar()->show();
    toolBar->show();
    statusBar()->show();
    scrollArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (wasMaximized_)
        showMaximized();
    else
        showNormal();
    fullScreen_ = false;
    fitted_ = false;
    showAtZoom(true, 1.0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PictureViewer::setZoomInEnabled(bool on) {
    zoomInAction->setEnabled(on);
    zoomInButton->setEnabled(on);
}

void PictureViewer::setZoomOutEnabled(bool on) {
    zoomOutAction->setEnabled(on);
    zoomOutButton->setEnabled(on);
}

// The menu items and the buttons are one action each in the window's controls but keep their
// own states, as the "&Zoom" menu's opening changes the items only.
void PictureViewer::zoomIn() {
    // From the fitted state, level_ is set one below the first level above the fit factor, so the
    // increment lands on that level. For example, 5 gives level_ 4 and then 5.
    if (fitted_) {
        // From the fitted size to the next level above it.
        const int above = ZoomLevelAbove(fitFactor_);
        if (above == 0) return;
        level_ = above - 1;
    }
    if (level_ >= kZoomLevels) return;
    ++level_;
    showAtZoom(false, ZoomFactor(level_));
    // At the top level Zoom In is turned off; from level 2 upward Zoom Out is turned back on.
    if (level_ == kZoomLevels)
        setZoomInEnabled(false);
    else if (level_ >= 2)
        setZoomOutEnabled(true);
}

// Mirrors zoomIn: from the fitted state the decrement lands on the first level below the fit
// factor, and level 1 turns Zoom Out off.
void PictureViewer::zoomOut() {
    if (fitted_) {
        const int below = ZoomLevelBelow(fitFactor_);
        if (below == 0) return;
        level_ = below + 1;
    }
    if (level_ <= 1) return;
    --level_;
    showAtZoom(false, ZoomFactor(level_));
    if (level_ == 1)
        setZoomOutEnabled(false);
    else if (level_ <= kZoomLevels - 1)
        setZoomInEnabled(true);
}

// Every navigation resets the zoom but keeps fitted_, so a fitted view stays fitted on the next
// picture.
void PictureViewer::goToPreviousPicture() {
    showPreviousPicture();
    showAtZoom(true, 1.0);
}

void PictureViewer::goToNextPicture() {
    showNextPicture();
    showAtZoom(true, 1.0);
}

void PictureViewer::goToFirstPicture() {
    showFirstPicture();
    showAtZoom(true, 1.0);
}

void PictureViewer::goToLastPicture() {
    showLastPicture();
    showAtZoom(true, 1.0);
}

void PictureViewer::onZoomInButtonTriggered() {
    zoomIn();
}

void PictureViewer::onZoomInActionTriggered() {
    zoomIn();
}

void PictureViewer::onZoomOutButtonTriggered() {
    zoomOut();
}

void PictureViewer::onZoomOutActionTriggered() {
    zoomOut();
}

// Leaves fitted mode and shows the picture at its natural size.
void PictureViewer::resetZoom() {
    fitted_ = false;
    showAtZoom(true, 1.0);
}

void PictureViewer::fitToWindow() {
    fitted_ = true;
    showAtZoom(true, 1.0);
}

void PictureViewer::onFitToWindowTriggered() {
    fitToWindow();
}

// Only the menu items are re-evaluated, and only from the displayed and natural heights of the
// picture.
void PictureViewer::onZoomMenuAboutToShow() {
    const ZoomMenuState state =
        EvaluateZoomMenu(pictureCanvas->height(), pictureCanvas->pictureSize().height());
    zoomInAction->setEnabled(state.zoomIn);
    zoomOutAction->setEnabled(state.zoomOut);
}

void PictureViewer::onFullScreenButtonTriggered() {
    enterFullScreen();
}

void PictureViewer::onFullScreenActionTriggered() {
    enterFullScreen();
}

void PictureViewer::toggleFullScreen() {
    if (fullScreen_)
        leaveFullScreen();
    else
        enterFullScreen();
}

void PictureViewer::updateFullScreenToggle() {
    fullScreenToggleAction->setChecked(fullScreen_);
}

void PictureViewer::onBackToBrowserTriggered() {
    returnToBrowser();
}

void PictureViewer::onPictureCanvasDoubleClicked() {
    returnToBrowser();
}

void PictureViewer::onExitActionTriggered() {
    if (EndProgram) EndProgram();
}

// Closing the viewer window ends the program by default, the same as Exit.
void PictureViewer::onClosed() {
    if (EndProgram) EndProgram();
}

void PictureViewer::keyPressEvent(QKeyEvent* event) {
    handleKey(event->key(), event->modifiers());
}

// Only the main-keyboard slash resets the zoom; the keypad slash is ignored. Escape acts only in
// full screen. The plus and minus keys obey the menu items' enabled state, which can differ from
// the buttons'.
void PictureViewer::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    QScrollBar* h = scrollArea->horizontalScrollBar();
    QScrollBar* v = scrollArea->verticalScrollBar();
    switch (key) {
    case Qt::Key_Space:
        goToNextPicture();
        break;
    case Qt::Key_Backspace:
        goToPreviousPicture();
        break;
    case Qt::Key_Slash:
        if (!keypad) resetZoom();
        break;
    case Qt::Key_Home:
        goToFirstPicture();
        break;
    case Qt::Key_End:
        goToLastPicture();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        returnToBrowser();
        break;
    case Qt::Key_Escape:
        if (fullScreen_) leaveFullScreen();
        break;
    case Qt::Key_PageUp:
        scrollOrStep(v, QAbstractSlider::SliderPageStepSub, false);
        break;
    case Qt::Key_PageDown:
        scrollOrStep(v, QAbstractSlider::SliderPageStepAdd, true);
        break;
    case Qt::Key_Up:
        scrollOrStep(v, QAbstractSlider::SliderSingleStepSub, false);
        break;
    case Qt::Key_Down:
        scrollOrStep(v, QAbstractSlider::SliderSingleStepAdd, true);
        break;
    case Qt::Key_Left:
        scrollOrStep(h, QAbstractSlider::SliderSingleStepSub, false);
        break;
    case Qt::Key_Right:
        scrollOrStep(h, QAbstractSlider::SliderSingleStepAdd, true);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (zoomInAction->isEnabled()) zoomIn();
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (zoomOutAction->isEnabled()) zoomOut();
        break;
    default:
        break;
    }
}

// Scrolls when the bar has a range. Otherwise the key steps to the next or previous picture: when
// the picture fits vertically, Down shows the next picture.
void PictureViewer::scrollOrStep(QScrollBar* bar, QAbstractSlider::SliderAction action,
                                 bool forward) {
    if (bar->maximum() > bar->minimum())
        bar->triggerAction(action);
    else if (forward)
        goToNextPicture();
    else
        goToPreviousPicture();
}

// The close is accepted and then EndProgram runs.
void PictureViewer::closeEvent(QCloseEvent* event) {
    event->accept();
    onClosed();
}

// A resize of the scroll area refits a fitted view or repositions the panel; the event still goes
// on to the base filter. Context menu events on the other watched widgets are consumed after the
// popup, so they do not travel further.
bool PictureViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea && event->type() == QEvent::Resize) {
        if (fitted_)
            showAtZoom(true, 1.0); // fitted again to the new size
        else
            placePicturePanel();
    }
    if (event->type() == QEvent::ContextMenu && watched != scrollArea) {
        updateFullScreenToggle();
        contextMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
