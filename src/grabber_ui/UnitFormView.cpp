/*
 * Runs the picture viewer window. TViewerImage paints one picture stretched over its own size, and
 * TFormView holds it in a grey panel inside a scroll area, with a tool bar, menus, a pop-up menu
 * and six status panels whose actions all lead to a few operations. Step moves the shared
 * TImageFileList, loads its current picture through ViewerPictures and asks for the next one to be
 * decoded ahead; the click handlers then reset the zoom with ShowAtZoom. ShowAtZoom sizes the
 * panel and picture, places them with PlacePanel and refreshes the status; level_, fullScreen_ and
 * wasMaximized_ keep the zoom and screen state between calls.
 */
#include "grabber_ui/UnitFormView.h"

#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/ImageFileList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

const QString kCaption = QStringLiteral("Morvane - Pictures Downloader");
const QColor kAreaGrey(128, 128, 128);

enum class Glyph { ZoomIn, ZoomOut, Fit, FullScreen, Thumbnails };

// The tool bar's small pictures, drawn rather than shipped.
QIcon GlyphIcon(Glyph glyph) {
    // Drawn at 40 by 40 and scaled by 2, so the coordinates below lie on a 20 by 20 grid and the
    // tool bar's 20-pixel icons come from twice the pixels.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const QColor ink(40, 60, 90);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    switch (glyph) {
    // A magnifier: a lens centred at (8, 8), a thicker handle toward the lower right and a minus
    // bar; ZoomIn adds the upright bar that makes it a plus.
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.2, 12.2), QPointF(17, 17));
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (glyph == Glyph::ZoomIn) p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
        break;
    case Glyph::Fit: {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 3.5, 17, 13), 2, 2);
        p.drawText(QRectF(1.5, 3.5, 17, 13), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case Glyph::FullScreen: {
        QPainterPath corners;
        // Each array is a corner and the directions its two 5-unit arms run, so every arm points
        // inward along an edge; {18, 2, -1, 1} draws from (13, 2) to (18, 2), then down to (18,
        // 7).
        for (auto [x, y, dx, dy] : {std::array{2, 2, 1, 1}, std::array{18, 2, -1, 1},
                                    std::array{2, 18, 1, -1}, std::array{18, 18, -1, -1}}) {
            corners.moveTo(x + 5 * dx, y);
            corners.lineTo(x, y);
            corners.lineTo(x, y + 5 * dy);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(corners);
        p.fillRect(QRectF(6, 6, 8, 8), QColor(120, 160, 210));
        break;
    }
    case Glyph::Thumbnails:
        // Two by two squares of 6.5 units, one every 8 units from 2.5, spanning 2.5 to 17 on both
        // axes.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.fillRect(QRectF(2.5 + 8 * c, 2.5 + 8 * r, 6.5, 6.5), QColor(90, 130, 190));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// --- TViewerImage ---

void TViewerImage::SetPicture(QImage picture) {
    // Dropping shrunk_ makes the next paint rescale the new picture rather than show the old
    // picture's shrunk copy.
    picture_ = std::move(picture);
    shrunk_ = QImage();
    update();
}

void TViewerImage::resizeEvent(QResizeEvent* event) {
    // The shrunk copy matches the old size only; clearing it makes the next paint rebuild it.
    shrunk_ = QImage();
    QWidget::resizeEvent(event);
}

void TViewerImage::paintEvent(QPaintEvent* event) {
    // Returning here also keeps the divisions by width() and height() below from seeing zero.
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    const QRect exposed = event->rect();
    // At the picture's own size the exposed rectangle is the same picture pixels, copied without
    // scaling.
    if (size() == picture_.size()) {
        p.drawImage(exposed.topLeft(), picture_, exposed);
        return;
    }
    // Only when both sides shrink; a widget narrower but taller than the picture takes the
    // enlarged path.
    if (width() < picture_.width() && height() < picture_.height()) {
        // Shrunk once per size with area averaging, then painted as it is.
        if (shrunk_.size() != size())
            shrunk_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(exposed.topLeft(), shrunk_, exposed);
        return;
    }
    // Enlarged: only the exposed part of the picture is drawn.
    const double sx = double(picture_.width()) / width(), sy = double(picture_.height()) / height();
    const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx,
                        exposed.height() * sy);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(exposed), picture_, source);
}

void TViewerImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // DoubleClicked is optional; TFormView sets it to go back to the browser.
    if (DoubleClicked) DoubleClicked();
    event->accept();
}

// --- TFormView ---

TFormView::TFormView(TImageFileList& list, QWidget* parent) : QMainWindow(parent), list_(list) {
    // Quitting the application by default; the exit item and closing the window both call
    // EndProgram.
    setWindowTitle(kCaption);
    EndProgram = [] { QCoreApplication::quit(); };
    CreateActions();
    CreatePictureArea();
    CreateStatusBar();
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 768);
}

void TFormView::CreateActions() {
    // Each QAction is owned by the window and wired to a member handler; a menu item and a tool
    // button get separate actions even when they call the same handler.
    auto action = [this](const QString& text, auto handler) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QStyle* s = style();
    ToolBar1 = addToolBar(QStringLiteral("Viewer"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    // The 25-pixel minimum leaves room around the 20-pixel icons.
    ToolBar1->setStyleSheet(QStringLiteral("QToolButton { min-width: 25px; min-height: 25px; }"));
    auto button = [&](const QIcon& icon, const QString& hint, auto handler) {
        QAction* a = action(hint, handler);
        a->setIcon(icon);
        a->setToolTip(hint);
        ToolBar1->addAction(a);
        return a;
    };
    ToolButtonReturnBrowMode = button(GlyphIcon(Glyph::Thumbnails), QStringLiteral("Download ..."),
                                      &TFormView::ToolButtonReturnBrowModeClick);
    ToolBar1->addSeparator();
    ToolButtonPreImage = button(s->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Previous"),
                                &TFormView::ToolButtonPreImageClick);
    ToolButtonNextImage = button(s->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Next"),
                                 &TFormView::ToolButtonNextImageClick);
    ToolBar1->addSeparator();
    ToolButtonZoomIn = button(GlyphIcon(Glyph::ZoomIn), QStringLiteral("Zoom In"),
                              &TFormView::ToolButtonZoomInClick);
    ToolButtonZoomOut = button(GlyphIcon(Glyph::ZoomOut), QStringLiteral("Zoom Out"),
                               &TFormView::ToolButtonZoomOutClick);
    ToolButtonZoomOrigin = button(GlyphIcon(Glyph::Fit), QStringLiteral("Fit Image"),
                                  &TFormView::ToolButtonZoomOriginClick);
    ToolBar1->addSeparator();
    ToolButton7 = button(GlyphIcon(Glyph::FullScreen), QStringLiteral("Full Screen"),
                         &TFormView::ToolButton7Click);

    // A separate action from the tool button, so enabling one leaves the other as it is.
    MenuDownload =
        action(QStringLiteral("&Download ..."), &TFormView::ToolButtonReturnBrowModeClick);
    MenuExit = action(QStringLiteral("&Exit"), &TFormView::MenuExitClick);
    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFile->addAction(MenuDownload);
    MenuFile->addSeparator();
    MenuFile->addAction(MenuExit);
    MenuZoomIN = action(QStringLiteral("Zoom &In"), &TFormView::MenuZoomINClick);
    MenuZoomOut = action(QStringLiteral("Zoom &Out"), &TFormView::MenuZoomOutClick);
    MenuFullScreen = action(QStringLiteral("&Full Screen"), &TFormView::MenuFullScreenClick);
    MenuZoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    MenuZoom->addActions({MenuZoomIN, MenuZoomOut});
    MenuZoom->addSeparator();
    MenuZoom->addAction(MenuFullScreen);
    // Each opening of the Zoom menu recomputes its items' enabled state from the picture's shown
    // and full heights.
    connect(MenuZoom, &QMenu::aboutToShow, this, &TFormView::MenuZoomClick);
    MenuPrevious = action(QStringLiteral("&Previous"), &TFormView::ToolButtonPreImageClick);
    MenuNext = action(QStringLiteral("&Next"), &TFormView::ToolButtonNextImageClick);
    MenuFirstPage = action(QStringLiteral("&First"), &TFormView::MenuFirstPageClick);
    MenuLastPage = action(QStringLiteral("&Last"), &TFormView::MenuLastPageClick);
    MenuView = menuBar()->addMenu(QStringLiteral("&View"));
    MenuView->addActions({MenuPrevious, MenuNext, MenuFirstPage, MenuLastPage});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Previous"), this, &TFormView::ToolButtonPreImageClick);
    PopupMenu1->addAction(QStringLiteral("Next"), this, &TFormView::ToolButtonNextImageClick);
    PopupMenu1->addAction(QStringLiteral("First"), this, &TFormView::MenuFirstPageClick);
    PopupMenu1->addAction(QStringLiteral("Last"), this, &TFormView::MenuLastPageClick);
    PopupMenu1->addSeparator();
    PopMenuScreenState = PopupMenu1->addAction(QStringLiteral("Full Screen"), this,
                                               &TFormView::PopMenuScreenStateClick);
    // Checkable so ScrollBox1MouseDown can tick it to show the full-screen state just before it
    // pops up.
    PopMenuScreenState->setCheckable(true);
}

void TFormView::CreatePictureArea() {
    // canvas_ is the scrolled widget and Panel1 sits inside it at the position PlacePanel gives;
    // widget resizing is off, so the canvas keeps the size PlacePanel sets and the scroll ranges
    // follow it.
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setLineWidth(2);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setWidgetResizable(false);
    // Viewport, canvas and panel share one grey, so the space around a small picture looks the
    // same everywhere.
    QPalette grey = ScrollBox1->palette();
    grey.setColor(QPalette::Window, kAreaGrey);
    ScrollBox1->viewport()->setPalette(grey);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    canvas_ = new QWidget;
    canvas_->setPalette(grey);
    canvas_->setAutoFillBackground(true);
    Panel1 = new QWidget(canvas_);
    Panel1->setPalette(grey);
    Panel1->setAutoFillBackground(true);
    Image1 = new TViewerImage(Panel1);
    Image1->DoubleClicked = [this] { Image1DblClick(); };
    ScrollBox1->setWidget(canvas_);
    setCentralWidget(ScrollBox1);
    // Filtering the scroll area catches its resizes; the other four route context-menu events to
    // PopupMenu1.
    for (QObject* o :
         {static_cast<QObject*>(ScrollBox1), static_cast<QObject*>(ScrollBox1->viewport()),
          static_cast<QObject*>(canvas_), static_cast<QObject*>(Panel1),
          static_cast<QObject*>(Image1)})
        o->installEventFilter(this);
}

void TFormView::CreateStatusBar() {
    // Five fixed panels and a sixth for the hint; UpdateViewerStatus later refits panels 1 to 3 to
    // their text.
    const int widths[6] = {50, 120, 50, 50, 50, 500};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel;
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 5)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        if (i == 4) panel->setAlignment(Qt::AlignCenter);
        // Stretch 1 only for the last panel, so it takes all the width left over.
        statusBar()->addWidget(panel, i == 5 ? 1 : 0);
        StatusPanels[i] = panel;
    }
    StatusPanels[5]->setText(QStringLiteral("Press SPACE to view next picture in sequence."));
}

void TFormView::LoadCurrent() {
    // Exceptions from Current() or Load pass to the caller; Step reports them in a message box.
    const QString path = list_.Current();
    Image1->SetPicture(pictures_.Load(path));
}

void TFormView::ShowViewer() {
    // fullScreen_ keeps the last mode across hiding and showing.
    if (fullScreen_)
        showFullScreen();
    else
        showMaximized();
    // Brought in front and focused so the keys handled by FormKeyDown reach this window.
    raise();
    activateWindow();
    setFocus();
}

void TFormView::ShowAtZoom(bool reset, double factor) {
    // Hidden while resized and moved, then shown again once its size, position and scroll are set.
    Panel1->hide();
    const QSize picture = Image1->Picture().size();
    QSize size;
    // A reset sets level_ to kZoomResetLevel and shows the picture at its own size; otherwise
    // ZoomedSize applies the given factor.
    if (reset) {
        level_ = kZoomResetLevel;
        size = picture;
    } else {
        size = ZoomedSize(picture, factor);
    }
    // The point at the middle of the view stays there when the zoom changes.
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    const QSize old = Panel1->size();
    const QSize view = ScrollBox1->viewport()->size();
    // The view's centre as a fraction of the old panel: panel 2000 wide, scroll 500, view 1000
    // gives (500 + 500) / 2000 = 0.5; at a new width of 4000 the scroll becomes 0.5 × 4000 − 500 =
    // 1500. An empty panel counts as centred.
    const double cx = old.width() > 0 ? (h->value() + view.width() / 2.0) / old.width() : 0.5;
    const double cy = old.height() > 0 ? (v->value() + view.height() / 2.0) / old.height() : 0.5;
    Panel1->resize(size);
    Image1->setGeometry(0, 0, size.width(), size.height());
    // Must follow the resize, since the position depends on the panel's new size, and it sizes
    // canvas_ so the scroll ranges are current before setValue.
    PlacePanel();
    if (reset) {
        h->setValue(0);
        v->setValue(0);
    } else {
        h->setValue(int(cx * size.width() - view.width() / 2.0));
        v->setValue(int(cy * size.height() - view.height() / 2.0));
    }
    Panel1->show();
    if (reset) {
        SetZoomInEnabled(true);
        SetZoomOutEnabled(true);
    }
    UpdateViewerStatus();
}

void TFormView::PlacePanel() {
    // The canvas is made just large enough to hold the panel at its offset, which sets how far the
    // view can scroll.
    const QPoint at = ViewerPanelPosition(ScrollBox1->size(), Panel1->size());
    Panel1->move(at);
    canvas_->resize(at.x() + Panel1->width(), at.y() + Panel1->height());
}

void TFormView::UpdateViewerStatus() {
    StatusPanels[0]->setText(ViewerPositionText(list_.Index(), list_.Count()));
    QString path;
    // An index outside the list throws here; the time and name panels then stay empty instead of
    // failing.
    try {
        path = list_.Current();
    } catch (const std::out_of_range&) {
    }
    // Sets the text and makes the panel 20 pixels wider than it, but never narrower than least.
    auto fit = [](QLabel* panel, const QString& text, int least = 0) {
        panel->setText(text);
        panel->setFixedWidth(std::max(least, panel->fontMetrics().horizontalAdvance(text) + 20));
    };
    // The time keeps its 120 pixels unless the font needs more to show it whole.
    fit(StatusPanels[1],
        path.isEmpty() ? QString() : ViewerTimeText(QFileInfo(path).lastModified()), 120);
    fit(StatusPanels[2], FileNamePart(path));
    fit(StatusPanels[3], PictureSizeText(Image1->Picture().size()));
    StatusPanels[4]->setFixedWidth(50);
    StatusPanels[4]->setText(ZoomPercentText(level_));
}

// move changes the list's position; ahead is +1 or -1, the direction the next step is likely to
// take.
void TFormView::Step(const std::function<void()>& move, int ahead) {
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
    // Wraps in both directions: Index 0, ahead -1, count 5 gives ((0 − 1) % 5 + 5) % 5 = 4, the
    // last entry. With one picture or none nothing is decoded ahead.
    const int count = list_.Count();
    if (count > 1)
        pictures_.DecodeAhead(list_.Items().at(((list_.Index() + ahead) % count + count) % count));
}

void TFormView::ShowNextPicture() {
    Step([this] { list_.Next(); }, 1);
}

void TFormView::ShowPreviousPicture() {
    Step([this] { list_.Previous(); }, -1);
}

void TFormView::ShowFirstPicture() {
    // After the first picture the second is decoded ahead; after the last, the one before it.
    Step([this] { list_.SetIndex(0); }, 1);
}

void TFormView::ShowLastPicture() {
    Step([this] { list_.SetIndex(list_.Count() - 1); }, -1);
}

void TFormView::ReturnToBrowser() {
    // Emitted before hiding, carrying the index for the main window's thumbnail selection.
    emit BrowserRequested(list_.Index());
    hide();
}

void TFormView::EnterFullScreen() {
    menuBar()->hide();
    ToolBar1->hide();
    statusBar()->hide();
    ScrollBox1->setFrameShape(QFrame::NoFrame); // the border lies outside the screen
    // Recorded only when entering from a normal window, so a second call while full screen keeps
    // the state to return to; a hidden window counts as maximised.
    if (!fullScreen_) wasMaximized_ = isMaximized() || !isVisible();
    showFullScreen();
    fullScreen_ = true;
    ShowAtZoom(true, 1.0);
}

void TFormView::LeaveFullScreen() {
    menuBar()->show();
    ToolBar1->show();
    statusBar()->show();
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Returns to the window state EnterFullScreen recorded.
    if (wasMaximized_)
        showMaximized();
    else
        showNormal();
    fullScreen_ = false;
    ShowAtZoom(true, 1.0);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TFormView::SetZoomInEnabled(bool on) {
    MenuZoomIN->setEnabled(on);
    ToolButtonZoomIn->setEnabled(on);
}

void TFormView::SetZoomOutEnabled(bool on) {
    MenuZoomOut->setEnabled(on);
    ToolButtonZoomOut->setEnabled(on);
}

// The menu items and the buttons are one action each in the window's controls but keep their
// own states, as the "&Zoom" menu's opening changes the items only.
void TFormView::ZoomIn() {
    // level_ runs from 1 to kZoomLevels; reaching the top disables zoom in, and any step up from
    // level 1 or more re-enables zoom out.
    if (level_ >= kZoomLevels) return;
    ++level_;
    ShowAtZoom(false, ZoomFactor(level_));
    if (level_ == kZoomLevels)
        SetZoomInEnabled(false);
    else if (level_ >= 2)
        SetZoomOutEnabled(true);
}

void TFormView::ZoomOut() {
    // Reaching level 1 disables zoom out; any level below the top re-enables zoom in.
    if (level_ <= 1) return;
    --level_;
    ShowAtZoom(false, ZoomFactor(level_));
    if (level_ == 1)
        SetZoomOutEnabled(false);
    else if (level_ <= kZoomLevels - 1)
        SetZoomInEnabled(true);
}

void TFormView::ToolButtonPreImageClick() {
    // Every picture change ends at its own size scrolled to the top left, even when Step reported
    // an error and the old picture stayed.
    ShowPreviousPicture();
    ShowAtZoom(true, 1.0);
}

void TFormView::ToolButtonNextImageClick() {
    ShowNextPicture();
    ShowAtZoom(true, 1.0);
}

void TFormView::MenuFirstPageClick() {
    ShowFirstPicture();
    ShowAtZoom(true, 1.0);
}

void TFormView::MenuLastPageClick() {
    ShowLastPicture();
    ShowAtZoom(true, 1.0);
}

void TFormView::ToolButtonZoomInClick() {
    ZoomIn();
}

void TFormView::MenuZoomINClick() {
    ZoomIn();
}

void TFormView::ToolButtonZoomOutClick() {
    ZoomOut();
}

void TFormView::MenuZoomOutClick() {
    ZoomOut();
}

void TFormView::ToolButtonZoomOriginClick() {
    ShowAtZoom(true, 1.0);
}

void TFormView::MenuZoomClick() {
    // Changes the menu items only; the tool buttons keep the state ZoomIn, ZoomOut and resets gave
    // them.
    const ZoomMenuState state = EvaluateZoomMenu(Image1->height(), Image1->Picture().height());
    MenuZoomIN->setEnabled(state.zoomIn);
    MenuZoomOut->setEnabled(state.zoomOut);
}

void TFormView::ToolButton7Click() {
    EnterFullScreen();
}

void TFormView::MenuFullScreenClick() {
    EnterFullScreen();
}

void TFormView::PopMenuScreenStateClick() {
    // The pop-up item toggles, where the tool button and the Zoom menu item only enter full
    // screen.
    if (fullScreen_)
        LeaveFullScreen();
    else
        EnterFullScreen();
}

void TFormView::ScrollBox1MouseDown() {
    // Runs just before the pop-up opens, so its check mark shows the current mode.
    PopMenuScreenState->setChecked(fullScreen_);
}

void TFormView::ToolButtonReturnBrowModeClick() {
    ReturnToBrowser();
}

void TFormView::Image1DblClick() {
    ReturnToBrowser();
}

void TFormView::MenuExitClick() {
    if (EndProgram) EndProgram();
}

void TFormView::FormClose() {
    if (EndProgram) EndProgram();
}

void TFormView::keyPressEvent(QKeyEvent* event) {
    // Only the key and modifiers are passed, so FormKeyDown can be called without an event.
    FormKeyDown(event->key(), event->modifiers());
}

void TFormView::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    switch (key) {
    case Qt::Key_Space:
        ToolButtonNextImageClick();
        break;
    case Qt::Key_Backspace:
        ToolButtonPreImageClick();
        break;
    case Qt::Key_Slash:
        // Only the main keyboard's slash resets the zoom; the keypad's is ignored.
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
        // The plus and minus keys follow the menu items' enabled state, which MenuZoomClick and
        // the zoom steps set.
        if (MenuZoomIN->isEnabled()) ZoomIn();
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (MenuZoomOut->isEnabled()) ZoomOut();
        break;
    default:
        break;
    }
}

void TFormView::closeEvent(QCloseEvent* event) {
    // Closing always proceeds, then ends the program through EndProgram.
    event->accept();
    FormClose();
}

bool TFormView::eventFilter(QObject* watched, QEvent* event) {
    // The panel is placed again for the new view size; the event still goes on below.
    if (watched == ScrollBox1 && event->type() == QEvent::Resize) PlacePanel();
    // Context menus on the scroll area itself pass on; those on the viewport, canvas, panel or
    // picture open PopupMenu1 and are consumed.
    if (event->type() == QEvent::ContextMenu && watched != ScrollBox1) {
        ScrollBox1MouseDown();
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
