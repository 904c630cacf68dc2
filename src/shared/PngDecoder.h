#pragma once
#include "shared/Bitmap24.h"
#include "shared/PictureRows.h"

#include <QSize>
#include <cstddef>
#include <cstdint>

// PNG decoding with libpng: every colour type and bit depth (palette, grey, 16-bit, interlaced),
// transparency laid over the picture's background colour (bKGD, black without one). An animated
// PNG gives its default picture. Errors throw PictureError and never end the process.

void DecodePng(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The same pixels handed to `rows` one row at a time from the top, so that only a row is held (an
// interlaced picture is held whole: its last pass completes every row). False when rows stopped
// the decoding; throws PictureError as DecodePng does.
bool DecodePngRows(const std::uint8_t* data, std::size_t size, PictureRows& rows);
// The same, reading the open file `file` from where it stands, a piece at a time, so that the
// file needs no buffer of its own; a file of more than maxBytes is refused.
bool ReadPngRows(int file, std::int64_t maxBytes, PictureRows& rows);
// The size from the header chunk alone (the first 24 bytes).
QSize PngSize(const std::uint8_t* data, std::size_t size);
