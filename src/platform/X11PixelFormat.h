#pragma once
#include <QRgb>
#include <cstdint>

// Packing 8-bit red, green and blue into the pixel layout an X server wants for a ZPixmap image.
namespace platform {

struct X11PixelFormat {
    std::uint32_t redMask = 0xff0000;
    std::uint32_t greenMask = 0x00ff00;
    std::uint32_t blueMask = 0x0000ff;
    int bitsPerPixel = 32; // 8, 16, 24 or 32
    int scanlinePad = 32;  // bits
    bool msbFirst = false; // image byte order

    bool IsSupported() const;
    int BytesPerLine(int width) const;
};

// The pixel value of a colour: each channel scaled to its mask's width, rounded.
std::uint32_t PackPixel(const X11PixelFormat& format, QRgb colour);

// How the pixels of a source row lie in memory.
enum class SourceLayout {
    Rgb32,  // 32-bit 0xAARRGGBB values (QImage RGB32 and ARGB32), alpha ignored
    Bgr888, // bytes blue, green, red (the 24-bit work picture, QImage BGR888)
    Rgb888, // bytes red, green, blue (QImage RGB888)
};

// Writes `count` pixels of `source` into `dest` in the format's size and byte order.
void PackRow(const X11PixelFormat& format, SourceLayout layout, const std::uint8_t* source,
             int count, std::uint8_t* dest);

} // namespace platform
