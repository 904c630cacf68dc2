#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>

// Windows BMP files: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4 and bit
// fields, rows stored bottom-up or (uncompressed only) top-down. Errors throw PictureError.

// Decodes a BMP held in memory. The reason in the error names no file.
void DecodeBmp(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The picture size from the headers alone (needs the first 64 bytes or so).
QSize BmpSize(const std::uint8_t* data, std::size_t size);
// Loads a BMP file; the error names the path.
void LoadBmpToBitmap(const QString& path, Bitmap24& target);

// Writes a 24-bit BMP file, rows bottom-up as Windows writes them. A regular file of the same
// size at path is overwritten in place, reusing its storage; anything else is replaced as a whole
// (written beside it and renamed over it). Throws PictureError ("Unable to write path: reason").
void SaveBitmap24(const QString& path, const Bitmap24& bitmap);
