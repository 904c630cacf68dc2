/*
 * Plays one transition into frame_, which starts as a copy of `from`. Motion styles redraw the
 * whole frame through DrawMotion at each progress. Mask styles map progress to one of
 * MaskOrder::kLevels levels: StepHard copies only the pixels whose levels were just passed, and
 * StepSoft reblends every pixel by how far its level has been passed. Flat pixel indices rely on
 * RGB32 rows without padding.
 */
#include "Transition.h"

#include "MotionEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace transitions {

namespace {
// An image already in RGB32 is returned as it is, sharing its pixels; anything else is converted.
QImage AsRgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

Transition::Transition(int styleNumber, const QImage& from, const QImage& to, std::uint64_t seed) {
    Begin(styleNumber, from, to, seed);
}

void Transition::Begin(int styleNumber, const QImage& from, const QImage& to, std::uint64_t seed) {
    // Both checks run before any member changes, so a throw leaves the previous transition intact.
    const Style& style = StyleNumber(styleNumber);
    if (from.isNull() || from.size() != to.size())
        throw std::invalid_argument("transition frames are empty or differ in size");
    style_ = &style;
    number_ = styleNumber;
    from_ = AsRgb32(from);
    to_ = AsRgb32(to);
    CopyIntoFrame(from_);
    progress_ = 0;
    level_ = 0;
    // Only mask styles need a mask. Mixing the style number into the seed gives each style its own
    // order for the same seed: seed 1 and style 5 give 1000008.
    if (!DrawsWholeFrames(style.effect))
        BuildMask(style, frame_.width(), frame_.height(),
                  seed * 1000003u + std::uint64_t(styleNumber), mask_);
}

void Transition::CopyIntoFrame(const QImage& src) {
    // The memcpy needs frame_ to match src in size and format; from_ and to_ always share one
    // size.
    if (frame_.size() != src.size() || frame_.format() != QImage::Format_RGB32)
        frame_ = QImage(src.size(), QImage::Format_RGB32);
    // RGB32 rows have no padding: both pictures are one block of pixels.
    std::memcpy(frame_.bits(), src.constBits(), std::size_t(src.sizeInBytes()));
}

void Transition::Step(double p) {
    if (!style_) return;
    // The lower bound keeps progress from going back. Repeating the same progress returns early,
    // except at 0, so a first Step(0) still draws.
    p = std::clamp(p, progress_, 1.0);
    if (p == progress_ && p > 0) return;
    progress_ = p;
    if (DrawsWholeFrames(style_->effect)) {
        // At the end the target is copied in whole, so the last frame is exactly `to`.
        if (p >= 1)
            CopyIntoFrame(to_);
        else
            DrawMotion(*style_, p, ViewOf(std::as_const(from_)), ViewOf(std::as_const(to_)),
                       ViewOf(frame_));
        return;
    }
    // Below p = 1 the level is truncated and capped at kLevels - 1, so only p >= 1 reaches
    // kLevels. That makes start[] need kLevels + 1 entries.
    const int level =
        p >= 1 ? MaskOrder::kLevels : std::min(MaskOrder::kLevels - 1, int(p * MaskOrder::kLevels));
    if (mask_.softLevels == 0)
        StepHard(level);
    else
        StepSoft(level);
    level_ = level;
}

void Transition::StepHard(int level) {
    // Pixels of levels level_ ... level - 1 turn.
    if (level <= level_) return;
    const Pixel* to = ViewOf(std::as_const(to_)).bits;
    Pixel* out = ViewOf(frame_).bits;
    const std::uint32_t* order = mask_.order.data();
    // order lists pixel indices grouped by level, and start[l] is where level l begins. Only the
    // pixels between the old level and the new one are copied.
    for (std::uint32_t i = mask_.start[std::size_t(level_)], e = mask_.start[std::size_t(level)];
         i < e; ++i)
        out[order[i]] = to[order[i]];
}

void Transition::StepSoft(int level) {
    // A pixel of level q is new once the level has passed it by softLevels, and turned partly
    // before that, by how far the level has passed it.
    // The alpha of each level, then one pass over the frame in runs of pixels.
    const int soft = mask_.softLevels;
    alphaOfLevel_.resize(MaskOrder::kLevels);
    for (int q = 0; q < MaskOrder::kLevels; ++q) {
        // Example with softLevels 4 at level 10: a pixel of level 8 gets alpha 128, one of level 6
        // or lower gets 256, and one of level 10 or higher gets 0.
        const int passed = std::clamp(level - q, 0, soft);
        alphaOfLevel_[std::size_t(q)] = std::uint16_t(std::int64_t(passed) * 256 / soft);
    }
    const View from = ViewOf(std::as_const(from_)), to = ViewOf(std::as_const(to_)),
               out = ViewOf(frame_);
    const std::uint16_t* q = mask_.level.data();
    constexpr int kRun = 256;
    std::uint16_t alphas[kRun];
    const std::size_t n = mask_.level.size();
    // Each pass blends from from_ and to_ again, so alphas never accumulate. Runs of 256 pixels
    // fit the stack buffer of alphas, which is read through each pixel's level.
    for (std::size_t i = 0; i < n; i += kRun) {
        const int run = int(std::min<std::size_t>(kRun, n - i));
        for (int k = 0; k < run; ++k)
            alphas[k] = alphaOfLevel_[q[i + std::size_t(k)]];
        BlendRow(from.bits + i, to.bits + i, out.bits + i, run, alphas);
    }
}

} // namespace transitions
