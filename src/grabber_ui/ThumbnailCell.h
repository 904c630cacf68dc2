#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

// The thumbnail cell: an 80 by 80 picture of the button-face colour with a raised edge, holding
// the picture scaled so that its long side spans 63 pixels, centred within a sunken 1-pixel edge.

constexpr int kThumbnailCellSize = 80;
// The long side of the pixels a cell needs from a picture.
constexpr int kThumbnailLongSide = 64;

enum class EdgeKind { Raised, Sunken };

// Draws a two-colour edge on canvas as a drawing surface does with a 1-pixel pen, each line
// holding its start point and not its end point: from (x + w, y) to (x, y) to (x, y + h) in the
// first colour (white when raised, grey 128 when sunken), then on to (x + w, y + h) and back to
// (x + w, y) in the other. Pixels outside the canvas are left out.
void DrawEdgeFrame(QImage& canvas, int x, int y, EdgeKind kind, int h, int w);

// Where a picture of the given full size goes in the cell: the sunken edge's arguments and the
// rectangle the picture is stretched over.
struct CellLayout {
    int frameX = 0, frameY = 0, frameH = 0, frameW = 0;
    QRect picture;
};
CellLayout ThumbnailCellLayout(QSize picture);

// Draws the cell of a picture whose full size is `picture` and whose pixels (of any size with
// the same proportions) are `pixels`, into cell (made 80 by 80, RGB32, when it is not).
void DrawThumbnailCell(const QImage& pixels, QSize picture, QColor face, QImage& cell);
