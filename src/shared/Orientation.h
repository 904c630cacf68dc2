#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <cstddef>
#include <cstdint>

// How a picture's stored rows are to be turned to stand upright, as the EXIF orientation tag
// (274) gives it: 1 upright, 2 mirrored left to right, 3 turned half round, 4 mirrored top to
// bottom, 5 mirrored along the main diagonal, 6 to be turned a quarter clockwise, 7 mirrored
// along the other diagonal, 8 to be turned a quarter anticlockwise. Any other value counts as 1.

// The orientation an EXIF block gives (a JPEG APP1 payload, starting "Exif\0\0", then a TIFF
// header); 1 when the block holds none or is damaged. Reads nothing outside the size bytes.
int ExifOrientation(const std::uint8_t* exif, std::size_t size);

// The orientation of an ISO media picture's properties, applied in their standard order: turned
// anticlockwise by quarterTurns * 90 degrees, then mirrored (mirror 0: top and bottom exchanged,
// 1: left and right exchanged, -1: not mirrored).
int OrientationFromTurnAndMirror(int quarterTurns, int mirror);

// The upright size of a picture stored at `stored`.
QSize OrientedSize(QSize stored, int orientation);

// Turns picture upright in place (through a second picture while it is turned). Orientation 1
// leaves it untouched. Throws PictureError when the memory cannot be had.
void OrientPicture(Bitmap24& picture, int orientation);
