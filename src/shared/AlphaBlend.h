#pragma once
#include <cstdint>

// The colour that shows through transparent pixels: the picture's own background colour where
// its format stores one (as a GIF's screen background shows through its transparent pixels),
// black otherwise.
struct BackgroundColor {
    std::uint8_t blue = 0, green = 0, red = 0;
};

// Writes `width` pixels of blue, green, red, alpha (each 0-255) as blue, green, red laid over the
// background. With premultiplied colours each colour value already holds its alpha's share.
void BlendBgraRow(const std::uint8_t* bgra, int width, BackgroundColor background,
                  bool premultiplied, std::uint8_t* bgr);
