/*
 * Runs the full-screen slideshow. TfrmMatrix owns a PicShow component, a TPicShow widget that
 * paints it and a SlideShow that drives it. FormCreate must be called to cover the primary screen,
 * grab the keyboard and mouse, record the pointer's start and begin the slideshow. After that, a
 * key, a button press or release, or a far enough pointer move calls End, which queues a single
 * close. The destructor releases the grabs and stops the slideshow's timer and the component.
 * TPicShow repaints on each frameChanged and reports its size in device pixels on every resize.
 */
#include "f_matrix.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TPicShow::TPicShow(transitions::PicShow& show, QWidget* parent) : QWidget(parent), show_(show) {
    // Every paint covers the whole widget with the frame or with black, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse tracking lets moves without a button held reach the window's event filter.
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    connect(&show_, &transitions::PicShow::frameChanged, this, [this] { update(); });
}

void TPicShow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    bool drawn = false;
    show_.ReadFrame([&](const QImage& frame) {
        if (frame.isNull()) return;
        // Frames are in device pixels.
        p.drawImage(rect(), frame);
        drawn = true;
    });
    // Before the first frame, or while the frame is null, the widget shows black.
    if (!drawn) p.fillRect(rect(), Qt::black);
}

void TPicShow::resizeEvent(QResizeEvent*) {
    // For example, a 1920×1080 widget at ratio 1.5 asks for 2880×1620 frames, which drawImage then
    // maps onto rect().
    show_.SetScreenSize(size() * devicePixelRatio());
}

TfrmMatrix::TfrmMatrix(std::optional<QString> mainDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainDir_(std::move(mainDir)) {
    setObjectName(QStringLiteral("TfrmMatrix"));
    setWindowTitle(QStringLiteral("Morvane Screen Saver"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PicShow = new TPicShow(component_, this);
    // The child widget receives the mouse events itself; the filter lets the window see them too.
    PicShow->installEventFilter(this);
    layout->addWidget(PicShow);
    // slideShow_ is a Qt child, so Qt deletes it after ~TfrmMatrix's body. FormDestroy in the
    // destructor can therefore still stop its Timer.
    slideShow_ = new SlideShow(component_, this);
}

TfrmMatrix::~TfrmMatrix() {
    FormDestroy();
}

void TfrmMatrix::FormCreate() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
    // Keys and the mouse belong to the screen saver while it runs.
    grabKeyboard();
    grabMouse();
    start_ = QCursor::pos();
    component_.SetScreenSize(PicShow->size() * devicePixelRatio());
    // started_ is set only once start_ holds the real pointer position. Moves before FormCreate
    // are thus not measured against QPoint(0,0), which could end the window at once.
    started_ = true;
    slideShow_->Start(mainDir_);
}

void TfrmMatrix::FormDestroy() {
    releaseKeyboard();
    releaseMouse();
    slideShow_->Timer->stop();
    component_.Stop();
}

void TfrmMatrix::End() {
    // A press, its release and a key can all call End; ending_ lets only the first one queue a
    // close.
    if (ending_) return;
    ending_ = true;
    // Closed once the event that ended it is handled.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmMatrix::FormMouseMove(QPoint globalPos) {
    if (started_ && MovedFarEnoughToEnd(start_, globalPos)) End();
}

void TfrmMatrix::FormMouseDown() {
    End();
}

void TfrmMatrix::FormClick() {
    End();
}

void TfrmMatrix::FormKeyPress() {
    End();
}

void TfrmMatrix::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove(event->globalPosition().toPoint());
}

void TfrmMatrix::mousePressEvent(QMouseEvent*) {
    FormMouseDown();
}

void TfrmMatrix::mouseReleaseEvent(QMouseEvent*) {
    FormClick();
}

void TfrmMatrix::keyPressEvent(QKeyEvent*) {
    FormKeyPress();
}

bool TfrmMatrix::eventFilter(QObject* watched, QEvent* event) {
    // The component forwards its mouse movements and presses to the window's handlers.
    if (watched == PicShow) {
        if (event->type() == QEvent::MouseMove)
            FormMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::MouseButtonPress)
            FormMouseDown();
    }
    // The base implementation does not stop the event, so PicShow still receives it.
    return QWidget::eventFilter(watched, event);
}
