#pragma once
#include "shared/Bitmap24.h"
#include "shared/PictureRows.h"

#include <QSize>
#include <cstddef>
#include <cstdint>

// WebP decoding with libwebp: lossy and lossless pictures, transparency laid over black, the first
// frame of an animation drawn on its canvas. Errors throw PictureError and never end the process.

void DecodeWebp(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The same pixels handed to `rows` one row at a time from the top. The first frame of an
// animation is made row by row, only the frame's own rectangle held; a still picture is decoded
// whole first. False when rows stopped the decoding; throws PictureError as DecodeWebp does.
bool DecodeWebpRows(const std::uint8_t* data, std::size_t size, PictureRows& rows);
// The size (an animation's canvas) from the headers at the start of the file.
QSize WebpSize(const std::uint8_t* data, std::size_t size);
