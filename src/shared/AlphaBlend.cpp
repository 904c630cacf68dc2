#include "AlphaBlend.h"

namespace {

// v / 255 rounded to nearest, exact for v up to 255 * 255 + 255.
inline std::uint8_t Div255(std::uint32_t v) {
    v += 128;
    return std::uint8_t((v + (v >> 8)) >> 8);
}

} // namespace

void BlendBgraRow(const std::uint8_t* bgra, int width, BackgroundColor background,
                  bool premultiplied, std::uint8_t* bgr) {
    const std::uint32_t back[3] = {background.blue, background.green, background.red};
    for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
        const std::uint32_t a = bgra[3];
        if (a == 255) {
            bgr[0] = bgra[0], bgr[1] = bgra[1], bgr[2] = bgra[2];
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // A premultiplied value above its alpha is damaged data; it is held at full colour.
            const std::uint32_t front =
                premultiplied ? (bgra[c] < a ? bgra[c] : a) * 255 : bgra[c] * a;
            bgr[c] = Div255(front + back[c] * (255 - a));
        }
    }
}
