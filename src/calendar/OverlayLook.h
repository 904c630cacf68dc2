#pragma once
// How the overlays are drawn on one output: at its scale, and whether their texts are kept
// readable on whatever picture lies under them.
#include <algorithm>
#include <cmath>

namespace calendar {

struct OverlayLook {
    // Device pixels per pixel of a 96-dpi screen (see platform/OutputScale.h).
    double scale = 1.0;
    // Strengthens the halo of every text that reads at less than the readable contrast.
    bool keepReadable = false;

    friend bool operator==(const OverlayLook&, const OverlayLook&) = default;
};

// A measure of pixels at 96 dpi in device pixels at scale: rounded, and exactly pixels at 1.
inline int ScaledPixels(int pixels, double scale) {
    if (scale == 1.0) return pixels;
    const double v = std::round(pixels * scale);
    return int(std::clamp(v, -1e8, 1e8));
}

} // namespace calendar
