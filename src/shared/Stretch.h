#pragma once
#include "shared/Bitmap24.h"

#include <cstdint>
#include <memory>
#include <vector>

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

// Whether SmoothStretch of a whole sw x sh picture into dw x dh resamples, rather than copying.
bool SmoothStretchResamples(int dw, int dh, int sw, int sh);

// SmoothStretch of a whole picture into the whole of dest, fed with the picture's rows from the
// top down, so that the picture need never be held whole. Only for sizes SmoothStretch resamples
// (the constructor throws std::invalid_argument for others); the values are identical.
// Destination rows are written by cursors, each over a range of them; cursors over different
// ranges may run on different threads.
class StreamedStretch {
public:
    StreamedStretch(Bitmap24& dest, int sw, int sh);
    ~StreamedStretch();
    StreamedStretch(const StreamedStretch&) = delete;
    StreamedStretch& operator=(const StreamedStretch&) = delete;

    int Rows() const;
    // The lowest source row (counted from the top) destination row `row` reads; it also reads
    // the row above that one, except at the top of the picture.
    int LastSourceRow(int row) const;
    // The first destination row whose last source row is sourceRow or a later one.
    int FirstRowReading(int sourceRow) const;

    class Cursor {
    public:
        // Writes destination rows first .. end - 1, fed with source rows from the last source
        // row of `first`, less one, onwards.
        Cursor(const StreamedStretch& scaler, int first, int end);
        // Source row n (from the top) and row n - 1 (null when this cursor was not given it),
        // each readable Bitmap24::kReadSlack bytes past its pixels:
        // writes every destination row this completes. False when a row it needed went by
        // unseen, which is a fault of the feeding.
        bool Take(int n, const std::uint8_t* row, const std::uint8_t* above);
        bool Done() const { return next_ >= end_; }

    private:
        const StreamedStretch& scaler_;
        int next_;
        int end_;
        std::vector<std::uint32_t> weights_;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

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
