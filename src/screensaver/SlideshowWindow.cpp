/*
 * A full-screen window that hosts the transition view, owns the player shared by the view and the
 * slideshow, and ends on user input. start grabs input, records the pointer position and starts
 * the slideshow. Every mouse or key handler funnels into end, which closes the window once, after
 * the current event.
 */
#include "SlideshowWindow.h"

#include "TransitionView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

SlideshowWindow::SlideshowWindow(std::optional<QString> mainDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainDir_(std::move(mainDir)) {
    setObjectName(QStringLiteral("SlideshowWindow"));
    setWindowTitle(tr("Morvane Screen Saver"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    transitionView = new TransitionView(player_, this);
    // The filter lets pointer moves and presses over the view reach the window's handlers.
    transitionView->installEventFilter(this);
    layout->addWidget(transitionView);
    slideShow_ = new SlideShow(player_, this);
}

SlideshowWindow::~SlideshowWindow() {
    // Releases the grabs and stops the timer and the player before the window goes.
    stop();
}

void SlideshowWindow::start() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
    // Keys and the mouse belong to the screen saver while it runs.
    grabKeyboard();
    grabMouse();
    // Recorded after the grab; pointer moves are measured from this point.
    start_ = QCursor::pos();
    // In device pixels; the view's resizeEvent sets it again if the layout resizes the view
    // afterwards.
    player_.SetScreenSize(transitionView->size() * devicePixelRatio());
    started_ = true;
    slideShow_->Start(mainDir_);
}

void SlideshowWindow::stop() {
    releaseKeyboard();
    releaseMouse();
    slideShow_->DisplayTimer->stop();
    player_.Stop();
}

void SlideshowWindow::end() {
    // Further input while closing is ignored, so close is queued only once.
    if (ending_) return;
    ending_ = true;
    // Closed once the event that ended it is handled.
    QTimer::singleShot(0, this, [this] { close(); });
}

void SlideshowWindow::onPointerMoved(QPoint globalPos) {
    // Moves before start are ignored, since start_ is not yet set.
    if (started_ && MovedFarEnoughToEnd(start_, globalPos)) end();
}

void SlideshowWindow::onMouseButtonPressed() {
    end();
}

void SlideshowWindow::onClicked() {
    end();
}

void SlideshowWindow::onKeyPressed() {
    end();
}

void SlideshowWindow::mouseMoveEvent(QMouseEvent* event) {
    onPointerMoved(event->globalPosition().toPoint());
}

void SlideshowWindow::mousePressEvent(QMouseEvent*) {
    onMouseButtonPressed();
}

void SlideshowWindow::mouseReleaseEvent(QMouseEvent*) {
    onClicked();
}

void SlideshowWindow::keyPressEvent(QKeyEvent*) {
    onKeyPressed();
}

bool SlideshowWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view forwards its mouse movements and presses to the window's handlers.
    if (watched == transitionView) {
        if (event->type() == QEvent::MouseMove)
            onPointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::MouseButtonPress)
            onMouseButtonPressed();
    }
    // The event is not consumed, so the view still receives it.
    return QWidget::eventFilter(watched, event);
}
