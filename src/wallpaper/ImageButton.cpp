/*
 * A frame showing one centred picture that calls onClick when a left-button release lands inside
 * it. The picture label ignores the mouse, so presses and releases reach the frame itself.
 */
#include "ImageButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <utility>

ImageButton::ImageButton(QWidget* parent, const QPixmap& pixmap, const QRect& geometry,
                         std::function<void()> onClick)
    : QFrame(parent), onClick_(std::move(onClick)) {
    setGeometry(geometry);
    auto* image = new QLabel(this);
    image->setPixmap(pixmap);
    // The label covers the whole panel, so the picture is centred in the geometry given.
    image->setGeometry(0, 0, geometry.width(), geometry.height());
    image->setAlignment(Qt::AlignCenter);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the panel, as when the press is dragged away, does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onClick_();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    // Accepting the press stops it here, so a parent that drags on press does not move.
    event->accept();
}
