/*
 * Converts rows of 8-bit colour into the pixel values and byte order an X server's visual expects.
 * IsSupported and BytesPerLine describe which formats can be packed and how long a padded row is.
 * PackRow takes the cheapest path available: a plain copy when the source already has the server's
 * 32-bit little-endian layout, a byte shuffle from blue-green-red bytes (using SSSE3 when the CPU
 * has it), and otherwise per-pixel packing through PackPixel and ScaleToMask.
 */
#include "X11PixelFormat.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MORVANE_HAVE_SSSE3_PACK 1
#endif

namespace platform {
namespace {

// Rescales 0..255 to the mask's width with rounding. For the 5-bit mask 0xf800, the shift is 11
// and top is 31. Channel 128 gives (3968 + 127) / 255 = 16, which becomes 0x8000. Channel 255
// gives 31, which becomes 0xf800.
std::uint32_t ScaleToMask(int channel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t top = mask >> shift;
    return ((std::uint32_t(channel) * top + 127) / 255) << shift & mask;
}

bool IsHostLsbFirst() {
    return std::endian::native == std::endian::little;
}

// True when the set bits form one run. For 0x00ff00, shifted is 0xff and 0xff & 0x100 = 0. For
// 0x0f0f, 0x0f0f & 0x0f10 is not zero, so it is rejected.
bool IsContiguous(std::uint32_t mask) {
    if (mask == 0) return false;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

// Blue-green-red pixels to the usual 32-bit layout, four at a time; returns how many it packed.
// A 16-byte load covers five and a third pixels, so it stops while at least six remain.
#ifdef MORVANE_HAVE_SSSE3_PACK
__attribute__((target("ssse3"))) int PackBgrQuads(const std::uint8_t* source, int count,
                                                  std::uint8_t* dest) {
    // Each group of four output bytes takes three source bytes, and index -1 yields zero. Blue,
    // green, red, 0 in memory reads as 0x00RRGGBB least significant byte first.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i), _mm_shuffle_epi8(v, spread));
    }
    return i;
}

int PackBgrFast(const std::uint8_t* source, int count, std::uint8_t* dest) {
    // The CPU is asked once. The answer is kept for every later row.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3 ? PackBgrQuads(source, count, dest) : 0;
}
#else
int PackBgrFast(const std::uint8_t*, int, std::uint8_t*) {
    return 0;
}
#endif

} // namespace

bool X11PixelFormat::IsSupported() const {
    const bool size =
        bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    const bool pad = scanlinePad == 8 || scanlinePad == 16 || scanlinePad == 32;
    return size && pad && IsContiguous(redMask) && IsContiguous(greenMask) &&
           IsContiguous(blueMask);
}

int X11PixelFormat::BytesPerLine(int width) const {
    // The product is computed in long long so a wide row cannot overflow int. Width 101 at 24 bits
    // is 2424 bits; padded to 32 that is 2432 bits, or 304 bytes.
    const long long bits = (long long)width * bitsPerPixel;
    return int((bits + scanlinePad - 1) / scanlinePad * scanlinePad / 8);
}

std::uint32_t PackPixel(const X11PixelFormat& format, QRgb colour) {
    return ScaleToMask(qRed(colour), format.redMask) |
           ScaleToMask(qGreen(colour), format.greenMask) |
           ScaleToMask(qBlue(colour), format.blueMask);
}

void PackRow(const X11PixelFormat& format, SourceLayout layout, const std::uint8_t* source,
             int count, std::uint8_t* dest) {
    // The usual server layout: 32 bits, 0x00RRGGBB, least significant byte first.
    const bool usual = format.bitsPerPixel == 32 && !format.msbFirst &&
                       format.redMask == 0xff0000 && format.greenMask == 0xff00 &&
                       format.blueMask == 0xff;
    // Rgb32 values sit in memory in host order. Only on a little-endian host do their bytes
    // already run blue, green, red, then the alpha byte the server's masks ignore.
    if (usual && layout == SourceLayout::Rgb32 && IsHostLsbFirst()) {
        std::memcpy(dest, source, std::size_t(count) * 4);
        return;
    }
    // Bgr888 is a byte sequence, so this path needs no host-order check.
    if (usual && layout == SourceLayout::Bgr888) {
        // The fast path packs a leading run of pixels. The scalar loop finishes from `done` to the
        // end.
        const int done = PackBgrFast(source, count, dest);
        source += 3 * std::size_t(done);
        dest += 4 * std::size_t(done);
        for (int i = done; i < count; ++i, source += 3, dest += 4) {
            dest[0] = source[0];
            dest[1] = source[1];
            dest[2] = source[2];
            dest[3] = 0;
        }
        return;
    }
    const int bytes = format.bitsPerPixel / 8;
    for (int i = 0; i < count; ++i) {
        QRgb colour = 0;
        switch (layout) {
        case SourceLayout::Rgb32:
            // memcpy reads the host-order value at any alignment.
            std::memcpy(&colour, source + std::size_t(i) * 4, 4);
            break;
        case SourceLayout::Bgr888:
            colour = qRgb(source[i * 3 + 2], source[i * 3 + 1], source[i * 3]);
            break;
        case SourceLayout::Rgb888:
            colour = qRgb(source[i * 3], source[i * 3 + 1], source[i * 3 + 2]);
            break;
        }
        const std::uint32_t value = PackPixel(format, colour);
        for (int b = 0; b < bytes; ++b) {
            // For a 16-bit value 0xf800, msbFirst writes f8 then 00; otherwise it writes 00 then
            // f8.
            const int shift = format.msbFirst ? 8 * (bytes - 1 - b) : 8 * b;
            *dest++ = std::uint8_t(value >> shift);
        }
    }
}

} // namespace platform
