#include "grabber/ParseArena.h"

namespace grabber {

void* ParseArena::Allocate(std::size_t size) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    size = size == 0 ? kAlign : (size + kAlign - 1) / kAlign * kAlign;
    if (size > left_) {
        // A request larger than a quarter block gets a block of its own, so that the current
        // block's free space is not thrown away for it.
        if (size > kBlockBytes / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
            reserved_ += size;
            return blocks_.back().get();
        }
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes));
        reserved_ += kBlockBytes;
        next_ = blocks_.back().get();
        left_ = kBlockBytes;
    }
    void* memory = next_;
    next_ += size;
    left_ -= size;
    return memory;
}

void* ParseArena::AllocateFor(void* arena, std::size_t size) {
    return static_cast<ParseArena*>(arena)->Allocate(size);
}

void ParseArena::FreeFor(void*, void*) {}

} // namespace grabber
