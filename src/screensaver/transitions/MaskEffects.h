#pragma once
#include "TransitionStyles.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace transitions {

// The turning times of a masked style: each pixel turns from old to new at a level 0 ... 65535
// of the transition (a soft edge spreads the turn over softLevels more). For a hard edge the
// pixels are also held sorted by level, so a step touches only the pixels that turn during it.
// Pixels are numbered y * width + x. The buffers are kept from one mask to the next: first
// writes to fresh memory cost more than the work itself.
struct MaskOrder {
    static constexpr int kLevels = 65536;
    std::vector<std::uint16_t> level; // the level of each pixel
    std::vector<std::uint32_t> order; // hard edges: pixels by level
    std::vector<std::uint32_t> start; // hard edges: pixels of level q are order[start[q]] ...
                                      // order[start[q + 1] - 1]
    std::vector<float> times;         // scratch
    int softLevels = 0;
};

// Fills mask for a masked style and a width x height frame. The seed picks the order of the
// random styles.
void BuildMask(const Style& style, int width, int height, std::uint64_t seed, MaskOrder& mask);

} // namespace transitions
