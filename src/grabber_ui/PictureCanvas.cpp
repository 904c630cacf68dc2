/*
 * Paints a QImage stretched to the widget's size and draws only the exposed rectangle. When the
 * widget is smaller than the picture in both dimensions, a smooth reduction is cached for that
 * size and reused until the picture or the size changes. pictureSize keeps the size the caller
 * reports, which may differ from the pixel size.
 */
#include "grabber_ui/PictureCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

void PictureCanvas::setPicture(QImage picture, QSize pictureSize) {
    picture_ = std::move(picture);
    // An empty pictureSize falls back to the pixel size.
    pictureSize_ = pictureSize.isEmpty() ? picture_.size() : pictureSize;
    // Dropping the cache makes the next paint rescale from the new pixels.
    shrunk_ = QImage();
    update();
}

void PictureCanvas::resizeEvent(QResizeEvent* event) {
    shrunk_ = QImage();
    QWidget::resizeEvent(event);
}

void PictureCanvas::paintEvent(QPaintEvent* event) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    const QRect exposed = event->rect();
    if (size() == picture_.size()) {
        p.drawImage(exposed.topLeft(), picture_, exposed);
        return;
    }
    // Any other size, including wider but shorter, takes the enlarged path below.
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

void PictureCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // DoubleClicked may be unset; the event is accepted either way.
    if (DoubleClicked) DoubleClicked();
    event->accept();
}
