/*
 * Paints the player's current frame stretched over the widget, or black when there is none, and
 * repaints on each frameChanged.
 */
#include "TransitionView.h"

#include <QPainter>

TransitionView::TransitionView(transitions::TransitionPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    // Every paint covers the whole rect, so no background is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    connect(&player_, &transitions::TransitionPlayer::frameChanged, this, [this] { update(); });
}

void TransitionView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    bool drawn = false;
    player_.ReadFrame([&](const QImage& frame) {
        if (frame.isNull()) return;
        // Frames are in device pixels.
        p.drawImage(rect(), frame);
        drawn = true;
    });
    if (!drawn) p.fillRect(rect(), Qt::black);
}

void TransitionView::resizeEvent(QResizeEvent*) {
    // Example: 1280 x 720 at ratio 1.5 gives 1920 x 1080.
    player_.SetScreenSize(size() * devicePixelRatio());
}
