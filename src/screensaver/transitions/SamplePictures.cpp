/*
 * Paints one of two test pictures of the given size in RGB32 with QPainter and antialiasing. The
 * first is a blue vertical gradient under a translucent grid, with a white disc; the second is a
 * yellow-to-red radial glow under translucent rings around the same point. Each picture gets a
 * large bold letter in its centre, white on the first and dark on the second.
 */
#include "SamplePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace transitions {

QImage SamplePicture(QSize size, bool second) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // unit is a tenth of the shorter side, and at least 1 so the grid and ring loops always
    // advance; for 640x480 it is 48.
    const int w = size.width(), h = size.height(), unit = std::max(1, std::min(w, h) / 10);
    if (!second) {
        QLinearGradient sky(0, 0, 0, h);
        sky.setColorAt(0, QColor(20, 60, 140));
        sky.setColorAt(1, QColor(90, 170, 220));
        p.fillRect(image.rect(), sky);
        p.setPen(QPen(QColor(230, 240, 255, 150), std::max(1, unit / 8)));
        for (int x = 0; x < w; x += unit)
            p.drawLine(x, 0, x, h);
        for (int y = 0; y < h; y += unit)
            p.drawLine(0, y, w, y);
        p.setBrush(QColor(250, 250, 250));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(w / 5, h / 4), unit, unit);
    } else {
        // The radius is the longer side, so the gradient only reaches its outer colour far from
        // the centre, past the screen edges on most sizes.
        QRadialGradient sun(w * 0.7, h * 0.6, std::max(w, h));
        sun.setColorAt(0, QColor(255, 220, 90));
        sun.setColorAt(1, QColor(170, 40, 20));
        p.fillRect(image.rect(), sun);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 250, 220, 170), std::max(1, unit / 6)));
        // Rings grow by one unit from unit up to the longer side, so some of them run off the
        // screen.
        for (int r = unit; r < std::max(w, h); r += unit)
            p.drawEllipse(QPointF(w * 0.7, h * 0.6), r, r);
    }
    QFont font;
    // The letter is half the picture's height tall.
    font.setPixelSize(h / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(second ? QColor(60, 20, 10) : QColor(255, 255, 255));
    p.drawText(image.rect(), Qt::AlignCenter, second ? QStringLiteral("B") : QStringLiteral("A"));
    return image;
}

} // namespace transitions
