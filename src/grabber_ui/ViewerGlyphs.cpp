/*
 * Draws each tool bar icon of the viewer with QPainter into a transparent pixmap, one picture per
 * ViewerGlyph value.
 */
#include "grabber_ui/ViewerGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

QIcon ViewerGlyphIcon(ViewerGlyph glyph) {
    // Drawn at 40 by 40 and scaled by 2, so the shapes below use a 20 by 20 grid.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const QColor ink(40, 60, 90);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    switch (glyph) {
    // The lens, handle and minus bar are shared; only ZoomIn adds the upright stroke of the plus.
    case ViewerGlyph::ZoomIn:
    case ViewerGlyph::ZoomOut:
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.2, 12.2), QPointF(17, 17));
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (glyph == ViewerGlyph::ZoomIn) p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
        break;
    case ViewerGlyph::Fit: {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 3.5, 17, 13), 2, 2);
        p.drawText(QRectF(1.5, 3.5, 17, 13), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case ViewerGlyph::FullScreen: {
        QPainterPath corners;
        // Each entry is a corner and the directions of its two 5-unit arms, which point inward
        // along the edges; a filled square sits in the middle.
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
    case ViewerGlyph::Thumbnails:
        // Four squares of 6.5 units, one every 8 units from 2.5.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.fillRect(QRectF(2.5 + 8 * c, 2.5 + 8 * r, 6.5, 6.5), QColor(90, 130, 190));
        break;
    }
    return QIcon(pixmap);
}
