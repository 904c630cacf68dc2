#pragma once
#include "shared/bitmap24.h"

#include <cstdint>

// No transparent colour.
constexpr std::uint32_t kNoTransparentColor = 0x1FFFFFFF;

// Largest source side the resampler takes: its fixed-point step (side - 1) * 32768 must fit in a
// signed 32-bit value.
constexpr int kMaxStretchSource = 65536;

// Coordinates: the destination rectangle (dx, dy, dw, dh) is placed as on a drawing surface, dy
// counted from the top of dest; parts outside dest are clipped. The source rectangle takes
// columns sx .. sx + sw - 1 and rows sy .. sy + sh - 1 counted upward from the bottom row of src
// (every caller passes 0, 0 and the whole picture) and must lie inside src. A transparent colour
// is 0x00BBGGRR; kNoTransparentColor means none. dest and src must be different pictures.

// Draws the source rectangle of src scaled into the destination rectangle of dest with the
// bilinear resampler, or with TransparentCopy when the sizes are equal, the destination is under
// 2 pixels wide or high, or the source is empty. Throws std::length_error for a source side over
// kMaxStretchSource and std::out_of_range for a source rectangle outside src.
void SmoothStretch(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t transparentColor = kNoTransparentColor);

// Which loop BilinearScale runs. Every choice gives the same values; Auto takes the vector loop
// when the processor has it and no transparent colour is given.
enum class ScaleKernel { Auto, Portable, Vector };
bool VectorScaleAvailable();

// The resampling step: 15-bit fixed point, the sampling grid anchored at the bottom-left source
// pixel with a step of (source size - 1) / destination size, four neighbours per pixel. With a
// transparent colour, each neighbour of that colour is replaced by the destination pixel's
// current value. Large pictures are split by rows over the processor's cores.
void BilinearScale(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t transparentColor = kNoTransparentColor,
                   ScaleKernel kernel = ScaleKernel::Auto);

// The unsmoothed fallback: a nearest-pixel copy of the source rectangle into the destination
// rectangle that leaves out source pixels of the transparent colour.
void TransparentCopy(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                     int sy, int sw, int sh, std::uint32_t transparentColor = kNoTransparentColor);
