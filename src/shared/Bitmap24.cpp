#include "Bitmap24.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool IsHuge(std::size_t bytes) {
    return bytes >= kHugePage;
}

// The slack lets vector loops load a few bytes past the last pixel without leaving the block.
std::size_t MappedSize(std::size_t bytes) {
    return (bytes + Bitmap24::kReadSlack + kHugePage - 1) / kHugePage * kHugePage;
}

std::uint8_t* AllocateBuffer(std::size_t bytes) {
    if (!IsHuge(bytes))
        return static_cast<std::uint8_t*>(
            std::aligned_alloc(64, (bytes + Bitmap24::kReadSlack + 63) / 64 * 64));
    // Large buffers are mapped on their own, on huge-page boundaries, and asked to use huge
    // pages: far fewer page faults on the first write to a freshly allocated wallpaper-sized
    // picture. (A heap block may share its huge pages with other memory, or lie partly in a part
    // of the heap not yet mapped, and then gets none.)
    const std::size_t size = MappedSize(bytes);
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

void FreeBuffer(std::uint8_t* data, std::size_t bytes) {
    if (!data) return;
    if (IsHuge(bytes))
        munmap(data, MappedSize(bytes));
    else
        std::free(data);
}

} // namespace

Bitmap24::~Bitmap24() {
    Release();
}

Bitmap24::Bitmap24(Bitmap24&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), capacity_(std::exchange(o.capacity_, 0)),
      width_(std::exchange(o.width_, 0)), height_(std::exchange(o.height_, 0)) {}

Bitmap24& Bitmap24::operator=(Bitmap24&& o) noexcept {
    if (this != &o) {
        Release();
        data_ = std::exchange(o.data_, nullptr);
        capacity_ = std::exchange(o.capacity_, 0);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

std::int64_t Bitmap24::PixelLimit() {
    bool ok = false;
    const qlonglong v = qEnvironmentVariable("MORVANE_PIXEL_LIMIT").toLongLong(&ok);
    return ok && v > 0 ? v : std::int64_t(200) * 1000 * 1000;
}

bool Bitmap24::Allocate(int width, int height) {
    // A row must stay addressable with an int stride whatever limit the environment sets.
    if (width < 0 || height < 0 || std::int64_t(width) * height > PixelLimit() ||
        std::int64_t(width) * 3 > std::numeric_limits<int>::max() - 4) {
        width_ = height_ = 0;
        return false;
    }
    const std::size_t bytes = std::size_t(StrideFor(width)) * std::size_t(height);
    if (bytes > capacity_) {
        Release();
        data_ = AllocateBuffer(bytes);
        if (!data_) return false;
        capacity_ = bytes;
    }
    width_ = width;
    height_ = height;
    return true;
}

void Bitmap24::ClearPadding() {
    const std::size_t used = std::size_t(width_) * 3;
    for (int y = 0; y < height_; ++y)
        std::memset(Row(y) + used, 0, std::size_t(Stride()) - used);
}

void Bitmap24::Release() {
    FreeBuffer(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
    width_ = height_ = 0;
}

Bitmap24 Bitmap24::Clone() const {
    Bitmap24 copy;
    if (copy.Allocate(width_, height_) && data_)
        std::memcpy(copy.data_, data_, std::size_t(Stride()) * height_);
    return copy;
}

QImage Bitmap24::View() {
    if (IsEmpty()) return QImage();
    return QImage(data_, width_, height_, Stride(), QImage::Format_BGR888);
}

QImage Bitmap24::ToImage() const {
    if (IsEmpty()) return QImage();
    return QImage(data_, width_, height_, Stride(), QImage::Format_BGR888).copy();
}

bool Bitmap24::FromImage(const QImage& image) {
    const QImage src = image.convertToFormat(QImage::Format_BGR888);
    if (!Allocate(src.width(), src.height())) return false;
    const std::size_t rowBytes = std::size_t(width_) * 3;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(Row(y), src.constScanLine(y), rowBytes);
        std::memset(Row(y) + rowBytes, 0, Stride() - rowBytes);
    }
    return true;
}
