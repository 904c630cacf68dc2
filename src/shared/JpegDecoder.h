#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>

// JPEG decoding with libjpeg: the whole picture at full size, decoded straight into 24-bit BGR
// rows. Grey, YCbCr, RGB, CMYK and YCCK pictures are read; a truncated file is an error, not a
// half-grey picture. A picture whose EXIF block (APP1) gives an orientation other than 1 is turned
// upright. Errors throw PictureError and never end the process.

void DecodeJpeg(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The upright size from the headers alone. Throws when the frame header is incomplete within
// size bytes.
QSize JpegSize(const std::uint8_t* data, std::size_t size);
// Loads a JPEG file into target; the error names the path.
void LoadJpegToBitmap(const QString& path, Bitmap24& target);
