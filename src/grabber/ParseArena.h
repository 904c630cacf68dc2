#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace grabber {

// Memory for one parse tree, handed out in order from large blocks and given back all at once
// when the arena ends: a parser that allocates thousands of small nodes and frees them together
// pays for a few blocks instead of a malloc and a free per node. Freeing single allocations
// does nothing, so buffers that grow by copying leave their old copies until the end: use it
// for inputs of bounded size.
class ParseArena {
public:
    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // Memory for size bytes, aligned for any scalar type; never null (throws std::bad_alloc).
    void* Allocate(std::size_t size);
    std::size_t BytesReserved() const { return reserved_; }

    // Adapters for C allocator callbacks that take the arena as their user data.
    static void* AllocateFor(void* arena, std::size_t size);
    static void FreeFor(void* arena, void* memory);

private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t reserved_ = 0;
};

} // namespace grabber
