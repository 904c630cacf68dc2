#pragma once
#include <QImage>
#include <cstddef>
#include <cstdint>

// A 24-bit picture: pixels blue, green, red in memory, each row padded to a multiple of 4 bytes
// (stride ((width * 24 + 31) / 32) * 4). Rows are held top row first, so a QImage can view and
// paint on the same memory; code that counts rows upward from the bottom, as the resampler and
// the BMP format do, uses RowFromBottom. The buffer is kept and reused when the picture shrinks
// or is reallocated to a size that fits, since first writes to fresh pages are costly.
class Bitmap24 {
public:
    Bitmap24() = default;
    ~Bitmap24();
    Bitmap24(Bitmap24&& other) noexcept;
    Bitmap24& operator=(Bitmap24&& other) noexcept;
    Bitmap24(const Bitmap24&) = delete;
    Bitmap24& operator=(const Bitmap24&) = delete;

    static int StrideFor(int width) { return int((std::int64_t(width) * 24 + 31) / 32 * 4); }
    // Largest picture any decoder or bitmap accepts, in pixels: MORVANE_PIXEL_LIMIT when set,
    // else 200 megapixels.
    static std::int64_t PixelLimit();
    // Bytes past the end of the pixels that may be read (never written) without leaving the
    // allocation, so vector loops need no scalar tail for their loads.
    static constexpr std::size_t kReadSlack = 16;

    // Sets the size; contents are undefined afterwards. False (and an empty picture) when a side
    // is negative, the pixel count passes PixelLimit or memory cannot be had.
    bool Allocate(int width, int height);
    // Frees the memory and leaves an empty picture.
    void Release();
    // Sets the bytes past each row's pixels to zero, as a decoder leaves every picture.
    void ClearPadding();
    Bitmap24 Clone() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return StrideFor(width_); }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t* Bits() { return data_; }
    const std::uint8_t* Bits() const { return data_; }
    std::uint8_t* Row(int fromTop) { return data_ + std::size_t(fromTop) * Stride(); }
    const std::uint8_t* Row(int fromTop) const { return data_ + std::size_t(fromTop) * Stride(); }
    std::uint8_t* RowFromBottom(int y) { return Row(height_ - 1 - y); }
    const std::uint8_t* RowFromBottom(int y) const { return Row(height_ - 1 - y); }

    // A QImage (Format_BGR888) over this memory, valid until the next Allocate or Release.
    QImage View();
    // A copy of the picture as a QImage, for display.
    QImage ToImage() const;
    // Copies a QImage (any format) into this picture.
    bool FromImage(const QImage& image);

private:
    std::uint8_t* data_ = nullptr;
    std::size_t capacity_ = 0;
    int width_ = 0;
    int height_ = 0;
};
