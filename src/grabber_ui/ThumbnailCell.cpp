/*
 * Draws a thumbnail cell into an RGB32 image: a fill, a raised outer edge, a sunken edge placed by
 * ThumbnailCellLayout, then the scaled pixels. Edges are plotted pixel by pixel with bounds
 * checks.
 */
#include "grabber_ui/ThumbnailCell.h"

#include <QPainter>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);

void Plot(QImage& canvas, int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < canvas.width() && y < canvas.height())
        reinterpret_cast<QRgb*>(canvas.scanLine(y))[x] = colour;
}

// A horizontal or vertical line from (x0, y0) to (x1, y1), end point excluded.
void Line(QImage& canvas, int x0, int y0, int x1, int y1, QRgb colour) {
    const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
    const int dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    // Equal start and end draw nothing, so a zero-sized frame leaves the canvas untouched.
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
        Plot(canvas, x, y, colour);
}

} // namespace

void DrawEdgeFrame(QImage& canvas, int x, int y, EdgeKind kind, int h, int w) {
    const QRgb first = kind == EdgeKind::Raised ? kWhite : kGrey;
    const QRgb second = kind == EdgeKind::Raised ? kGrey : kWhite;
    // With x = y = 0 and h = w = 79 this paints the top row x 1..79 and left column y 0..78 white,
    // the bottom row x 0..78 and right column y 1..79 grey.
    Line(canvas, x + w, y, x, y, first);
    Line(canvas, x, y, x, y + h, first);
    Line(canvas, x, y + h, x + w, y + h, second);
    Line(canvas, x + w, y + h, x + w, y, second);
}

CellLayout ThumbnailCellLayout(QSize picture) {
    const int w = picture.width(), h = picture.height();
    CellLayout c;
    if (w <= 0 || h <= 0) return c;
    if (h >= w) {
        // The 64-bit product avoids overflow; a 300 by 600 picture gives sw 32 and dx 16, a frame
        // at (23, 7) 33 wide, and the picture at (24, 8) 32 by 63.
        const int sw = int(std::int64_t(w) * 64 / h), dx = (64 - sw) / 2;
        c.frameX = dx + 7, c.frameY = 7, c.frameH = 64, c.frameW = sw + 1;
        c.picture = QRect(dx + 8, 8, sw, 63);
    } else {
        const int sh = int(std::int64_t(h) * 64 / w), dy = (64 - sh) / 2;
        c.frameX = 7, c.frameY = dy + 7, c.frameH = sh + 1, c.frameW = 64;
        c.picture = QRect(8, dy + 8, 63, sh);
    }
    return c;
}

void DrawThumbnailCell(const QImage& pixels, QSize picture, QColor face, QImage& cell) {
    if (cell.size() != QSize(kThumbnailCellSize, kThumbnailCellSize) ||
        cell.format() != QImage::Format_RGB32)
        cell = QImage(kThumbnailCellSize, kThumbnailCellSize, QImage::Format_RGB32);
    cell.fill(face.rgb());
    DrawEdgeFrame(cell, 0, 0, EdgeKind::Raised, 79, 79);
    const CellLayout c = ThumbnailCellLayout(picture);
    DrawEdgeFrame(cell, c.frameX, c.frameY, EdgeKind::Sunken, c.frameH, c.frameW);
    if (c.picture.isEmpty() || pixels.isNull()) return;
    // Area averaging when shrinking, bilinear when a small picture grows.
    const QImage scaled =
        pixels.scaled(c.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&cell);
    painter.drawImage(c.picture.topLeft(), scaled);
}
