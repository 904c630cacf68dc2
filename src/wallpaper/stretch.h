#pragma once
#include "shared/bitmap24.h"

#include <cstdint>

// No transparent colour.
constexpr std::uint32_t kNoTransparentColor = 0x1FFFFFFF;

// Draws the source rectangle of src scaled into the destination rectangle of dest with the
// bilinear resampler. Throws std::runtime_error for a source side over 65536 pixels.
void SmoothStretch(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t transparentColor = kNoTransparentColor);
