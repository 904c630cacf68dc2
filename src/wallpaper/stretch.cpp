/*
 * Scales a rectangle of src into a rectangle of dest by painting with QPainter onto the image
 * dest.View() returns.
 */
#include "stretch.h"

#include <QImage>
#include <QPainter>

void SmoothStretch(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t) {
    QImage view = dest.View();
    QPainter p(&view);
    p.drawImage(QRect(dx, dy, dw, dh), src.ToImage(), QRect(sx, sy, sw, sh));
}
