#include "grabber/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

namespace grabber {
namespace {

// Sizes beyond this are not pictures anyone can download; such headers are treated as damaged.
constexpr int kMaxSide = 1 << 16;

uint32_t Byte(const QByteArray& b, int i) {
    return static_cast<unsigned char>(b[i]);
}
uint32_t Be16(const QByteArray& b, int i) {
    return Byte(b, i) << 8 | Byte(b, i + 1);
}
uint32_t Le16(const QByteArray& b, int i) {
    return Byte(b, i) | Byte(b, i + 1) << 8;
}
uint32_t Be32(const QByteArray& b, int i) {
    return Be16(b, i) << 16 | Be16(b, i + 2);
}
uint32_t Le32(const QByteArray& b, int i) {
    return Le16(b, i) | Le16(b, i + 2) << 16;
}

QSize Checked(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QSize Jpeg(const QByteArray& b) {
    int i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return {};
        const uint32_t marker = Byte(b, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return {}; // image data before any frame header
        const int length = static_cast<int>(Be16(b, i + 2));
        if (length < 2) return {};
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return {};
            return Checked(Be16(b, i + 7), Be16(b, i + 5));
        }
        i += 2 + length;
    }
    return {};
}

QSize Bmp(const QByteArray& b) {
    if (b.size() < 26) return {};
    const uint32_t headerSize = Le32(b, 14);
    if (headerSize == 12) return Checked(Le16(b, 18), Le16(b, 20));
    if (headerSize < 40 || b.size() < 26) return {};
    const int32_t h = static_cast<int32_t>(Le32(b, 22)); // negative: rows stored top-down
    return Checked(static_cast<int32_t>(Le32(b, 18)), std::llabs(static_cast<int64_t>(h)));
}

QSize WebP(const QByteArray& b) {
    if (b.size() < 30) return {};
    const QByteArray chunk = b.mid(12, 4);
    if (chunk == "VP8 ") {
        if (Byte(b, 23) != 0x9D || Byte(b, 24) != 0x01 || Byte(b, 25) != 0x2A) return {};
        return Checked(Le16(b, 26) & 0x3FFF, Le16(b, 28) & 0x3FFF);
    }
    if (chunk == "VP8L") {
        if (Byte(b, 20) != 0x2F) return {};
        const uint32_t bits = Le32(b, 21);
        return Checked((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (chunk == "VP8X") {
        const uint32_t w = Byte(b, 24) | Byte(b, 25) << 8 | Byte(b, 26) << 16;
        const uint32_t h = Byte(b, 27) | Byte(b, 28) << 8 | Byte(b, 29) << 16;
        return Checked(int64_t(w) + 1, int64_t(h) + 1);
    }
    return {};
}

} // namespace

QSize PictureSizeFromHeader(const QByteArray& b) {
    if (b.size() >= 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8) return Jpeg(b);
    if (b.size() >= 24 && b.startsWith("\x89PNG\r\n\x1a\n") && b.mid(12, 4) == "IHDR")
        return Checked(Be32(b, 16), Be32(b, 20));
    if (b.size() >= 10 && (b.startsWith("GIF87a") || b.startsWith("GIF89a")))
        return Checked(Le16(b, 6), Le16(b, 8));
    if (b.size() >= 2 && b.startsWith("BM")) return Bmp(b);
    if (b.size() >= 16 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return WebP(b);
    return {};
}

} // namespace grabber
