/*
 * Supplies the program icon from the shared desktop identity and paints the rest of the artwork
 * with QPainter. That artwork is a vertical-gradient background with a 30-pixel bar across the top
 * and a one-pixel border, 16x16 arrows on transparent pixmaps, and a white minimise bar.
 */
#include "Artwork.h"
#include "shared/icons/DesktopIdentity.h"

#include <QLinearGradient>
#include <QPainter>

QIcon ProgramIcon() {
    return shared::AppIcon(shared::kMorvaneDesktopId);
}

QPixmap MainBackground(int width, int height) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    g.setColorAt(1, QColor(0xdc, 0xe8, 0xf4));
    p.fillRect(pm.rect(), g);
    QLinearGradient bar(0, 0, 0, 30);
    bar.setColorAt(0, QColor(0x5d, 0xa9, 0xe9));
    bar.setColorAt(1, QColor(0x2f, 0x6e, 0xb4));
    p.fillRect(0, 0, width, 30, bar);
    p.setPen(QColor(0x2f, 0x6e, 0xb4));
    // Drawing width-1 by height-1 keeps the one-pixel outline inside the pixmap.
    p.drawRect(0, 0, width - 1, height - 1);
    return pm;
}

QPixmap NavigationArrow(int direction) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6e, 0xb4));
    // Values below 2 point left and the rest point right. Only 0 and 3 add a bar on the side of
    // the arrow's tip, so 0 draws bar-then-arrow and 3 arrow-then-bar; any other value, such as -1
    // or 7, draws a bare arrow.
    const bool left = direction < 2;
    const bool bar = direction == 0 || direction == 3;
    QPolygonF tri;
    if (left)
        tri << QPointF(12, 3) << QPointF(12, 13) << QPointF(5, 8);
    else
        tri << QPointF(4, 3) << QPointF(4, 13) << QPointF(11, 8);
    p.drawPolygon(tri);
    if (bar) p.drawRect(left ? QRectF(2, 3, 2, 10) : QRectF(12, 3, 2, 10));
    return pm;
}

QPixmap MinimiseGlyph() {
    QPixmap pm(13, 13);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(2, 9, 9, 2, Qt::white);
    return pm;
}
