#include "BmpFile.h"

#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

[[noreturn]] void Fail(const char* reason) {
    throw PictureError(QString::fromLatin1(reason));
}
[[noreturn]] void Truncated() {
    Fail("the file is truncated");
}

std::uint32_t U16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}
std::uint32_t U32(const std::uint8_t* p) {
    return U16(p) | U16(p + 2) << 16;
}

// One colour channel held in a bit mask of a 16- or 32-bit pixel, brought to 8 bits as the
// Windows drawing functions do it: shifted up (5 bits of 31 give 248) or down.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0; // largest value after shifting

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!m) return;
        while (!((m >> shift) & 1))
            ++shift;
        max = m >> shift;
    }
    std::uint8_t Get(std::uint32_t pixel) const {
        if (!max) return 0;
        return std::uint8_t(std::uint64_t((pixel & mask) >> shift) * 256 /
                            (std::uint64_t(max) + 1));
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive: rows stored bottom-up
    bool topDown = false;
    std::uint32_t bpp = 0;
    std::uint32_t compression = kRgb;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t paletteCount = 0;
    std::uint32_t dataOffset = 0;
    std::array<std::uint32_t, 3> masks{}; // red, green, blue
};

Header ParseHeader(const std::uint8_t* d, std::size_t size) {
    if (size < 2 || d[0] != 'B' || d[1] != 'M') Fail("not a BMP file");
    if (size < 18) Truncated();
    Header h;
    h.dataOffset = U32(d + 10);
    const std::uint32_t infoSize = U32(d + 14);
    if (infoSize < 12 || infoSize > 1024) Fail("the BMP header is corrupt");
    if (size < 14 + std::size_t(infoSize)) Truncated();
    const std::uint8_t* info = d + 14;
    if (infoSize == 12) { // the old core header: 16-bit sizes, 3-byte palette entries
        h.width = U16(info + 4);
        h.height = U16(info + 6);
        h.bpp = U16(info + 10);
        h.paletteEntrySize = 3;
    } else {
        if (infoSize < 16) Fail("the BMP header is corrupt");
        h.width = std::int32_t(U32(info + 4));
        h.height = std::int32_t(U32(info + 8));
        h.bpp = U16(info + 14);
        if (infoSize >= 20) h.compression = U32(info + 16);
        if (infoSize >= 36) h.paletteCount = U32(info + 32);
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    CheckPictureSize(h.width, h.height);
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        Fail("the BMP has an unsupported number of bits per pixel");

    std::size_t afterInfo = 14 + infoSize;
    switch (h.compression) {
    case kRgb:
        if (h.bpp == 16) h.masks = {0x7C00, 0x03E0, 0x001F};
        if (h.bpp == 32) h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
        break;
    case kRle8:
    case kRle4:
        if (h.bpp != (h.compression == kRle8 ? 8u : 4u))
            Fail("the BMP compression does not match its bits per pixel");
        if (h.topDown) Fail("a compressed BMP cannot be stored top-down");
        break;
    case kBitFields:
    case kAlphaBitFields:
        if (h.bpp != 16 && h.bpp != 32) Fail("the BMP bit fields do not match its bits per pixel");
        if (infoSize >= 52) {
            h.masks = {U32(info + 40), U32(info + 44), U32(info + 48)};
        } else { // the masks follow the 40-byte header
            const std::size_t count = h.compression == kAlphaBitFields ? 4 : 3;
            if (size < afterInfo + 12) Truncated();
            h.masks = {U32(d + afterInfo), U32(d + afterInfo + 4), U32(d + afterInfo + 8)};
            afterInfo += 4 * count;
        }
        break;
    default:
        Fail("the BMP uses an unsupported compression");
    }
    if (h.bpp <= 8) {
        const std::size_t full = std::size_t(1) << h.bpp;
        if (h.paletteCount == 0 || h.paletteCount > full) h.paletteCount = full;
    } else {
        h.paletteCount = 0; // a palette for high-colour pictures only hints at display colours
    }
    h.paletteOffset = afterInfo;
    if (h.dataOffset == 0) // some writers leave the offset out
        h.dataOffset = std::uint32_t(afterInfo + h.paletteCount * h.paletteEntrySize);
    else if (h.dataOffset >= afterInfo) // a short palette ends where the pixels begin
        h.paletteCount = std::min(h.paletteCount, (h.dataOffset - afterInfo) / h.paletteEntrySize);
    if (h.dataOffset < 14 + infoSize) Fail("the BMP header is corrupt");
    return h;
}

using Palette = std::array<std::array<std::uint8_t, 3>, 256>;

Palette ReadPalette(const Header& h, const std::uint8_t* d, std::size_t size) {
    Palette palette{}; // indexes past the stored entries are black
    if (h.paletteOffset + h.paletteCount * h.paletteEntrySize > size) Truncated();
    for (std::size_t i = 0; i < h.paletteCount; ++i) {
        const std::uint8_t* e = d + h.paletteOffset + i * h.paletteEntrySize;
        palette[i] = {e[0], e[1], e[2]};
    }
    return palette;
}

void PutPixel(std::uint8_t* row, std::int64_t x, const std::array<std::uint8_t, 3>& bgr) {
    std::memcpy(row + 3 * x, bgr.data(), 3);
}

void DecodeUncompressed(const Header& h, const Palette& palette, const std::uint8_t* d,
                        std::size_t size, Bitmap24& target) {
    const std::size_t rowBytes = std::size_t((h.width * h.bpp + 31) / 32) * 4;
    const std::size_t lastRowBytes = std::size_t((h.width * h.bpp + 7) / 8);
    // The last row's padding is often left out by writers; it holds no pixels.
    if (h.dataOffset > size ||
        (size - h.dataOffset) < rowBytes * std::size_t(h.height - 1) + lastRowBytes)
        Truncated();
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (std::int64_t y = 0; y < h.height; ++y) {
        const std::uint8_t* src = d + h.dataOffset + std::size_t(y) * rowBytes;
        std::uint8_t* row = h.topDown ? target.Row(int(y)) : target.RowFromBottom(int(y));
        switch (h.bpp) {
        case 1:
        case 4:
        case 8: {
            const unsigned perByte = 8 / h.bpp, mask = (1u << h.bpp) - 1;
            for (std::int64_t x = 0; x < h.width; ++x) {
                const unsigned shift = 8 - h.bpp * (1 + unsigned(x % perByte));
                PutPixel(row, x, palette[(src[x / perByte] >> shift) & mask]);
            }
            break;
        }
        case 24:
            std::memcpy(row, src, std::size_t(h.width) * 3);
            break;
        default: // 16 and 32 bits through the channel masks
            for (std::int64_t x = 0; x < h.width; ++x) {
                const std::uint32_t px = h.bpp == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
                row[3 * x] = blue.Get(px);
                row[3 * x + 1] = green.Get(px);
                row[3 * x + 2] = red.Get(px);
            }
        }
    }
}

// Run-length data, 8 or 4 bits a pixel. Pixels skipped by a delta or an early end of line stay
// black; pixels past the right edge are dropped.
void DecodeRle(const Header& h, const Palette& palette, const std::uint8_t* d, std::size_t size,
               Bitmap24& target) {
    std::memset(target.Bits(), 0, std::size_t(target.Stride()) * target.Height());
    if (h.dataOffset >= size) Truncated();
    const bool four = h.compression == kRle4;
    std::size_t pos = h.dataOffset;
    std::int64_t x = 0, y = 0;
    auto put = [&](unsigned index) {
        if (x < h.width && y < h.height) PutPixel(target.RowFromBottom(int(y)), x, palette[index]);
        ++x;
    };
    while (y < h.height) {
        if (size - pos < 2) Truncated();
        const unsigned count = d[pos], value = d[pos + 1];
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < h.width; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // move right and up
            if (size - pos < 2) Truncated();
            x += d[pos];
            y += d[pos + 1];
            pos += 2;
        } else { // literal pixels, padded to a whole 16-bit word
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (size - pos < bytes) Truncated();
            for (unsigned i = 0; i < value; ++i) {
                const std::uint8_t b = d[pos + (four ? i / 2 : i)];
                put(four ? (i % 2 ? b & 15 : b >> 4) : b);
            }
            pos += (bytes + 1) & ~std::size_t(1);
            if (pos > size) pos = size;
        }
    }
}

} // namespace

QSize BmpSize(const std::uint8_t* data, std::size_t size) {
    const Header h = ParseHeader(data, size);
    return QSize(int(h.width), int(h.height));
}

void DecodeBmp(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    target.Allocate(0, 0);
    const Header h = ParseHeader(data, size);
    const Palette palette = ReadPalette(h, data, size);
    if (!target.Allocate(int(h.width), int(h.height)))
        Fail("there is not enough memory for the picture");
    try {
        if (h.compression == kRle8 || h.compression == kRle4)
            DecodeRle(h, palette, data, size, target);
        else
            DecodeUncompressed(h, palette, data, size, target);
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
    target.ClearPadding();
}

void LoadBmpToBitmap(const QString& path, Bitmap24& target) {
    target.Allocate(0, 0);
    const QByteArray bytes = ReadPictureFile(path);
    try {
        DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), target);
    } catch (const PictureError& e) {
        throw PictureError(path, e.Reason());
    }
}

namespace {

// The file's bytes, header first, in pieces of whole pages (the last one excepted), so that no
// write covers part of a page that is not in memory.
bool WriteBmpBytes(QFileDevice& file, const std::uint8_t (&header)[54], const Bitmap24& bitmap) {
    constexpr std::size_t kPiece = 64 * 4096;
    std::vector<char> piece(kPiece);
    std::size_t filled = 0;
    bool ok = true;
    auto append = [&](const void* bytes, std::size_t size) {
        for (auto* from = static_cast<const char*>(bytes); ok && size > 0;) {
            const std::size_t n = std::min(size, kPiece - filled);
            std::memcpy(piece.data() + filled, from, n);
            filled += n, from += n, size -= n;
            if (filled == kPiece) {
                ok = file.write(piece.data(), qint64(kPiece)) == qint64(kPiece);
                filled = 0;
            }
        }
    };
    append(header, sizeof header);
    const std::size_t used = std::size_t(bitmap.Width()) * 3;
    const char padding[3] = {}; // written as zero
    for (int y = 0; ok && y < bitmap.Height(); ++y) {
        append(bitmap.RowFromBottom(y), used);
        append(padding, std::size_t(bitmap.Stride()) - used);
    }
    if (ok && filled > 0) ok = file.write(piece.data(), qint64(filled)) == qint64(filled);
    return ok && file.flush();
}

} // namespace

void SaveBitmap24(const QString& path, const Bitmap24& bitmap) {
    if (bitmap.IsEmpty())
        throw PictureError::Writing(
            path, QCoreApplication::translate("PictureError", "the picture is empty"));
    const std::uint32_t stride = std::uint32_t(bitmap.Stride());
    const std::uint64_t imageBytes = std::uint64_t(stride) * std::uint32_t(bitmap.Height());
    if (imageBytes + 54 > 0xFFFFFFFFu)
        throw PictureError::Writing(
            path,
            QCoreApplication::translate("PictureError", "the picture is too large for a BMP file"));
    std::uint8_t header[54] = {'B', 'M'};
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = std::uint8_t(v >> (8 * i));
    };
    put32(2, std::uint32_t(imageBytes + 54));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(bitmap.Width()));
    put32(22, std::uint32_t(bitmap.Height())); // positive: rows bottom-up
    header[26] = 1;                            // planes
    header[28] = 24;                           // bits per pixel
    put32(34, std::uint32_t(imageBytes));

    // A file of the same size (the wallpaper of the same screen, every time) is overwritten
    // where it lies: its blocks and cached pages are reused, where replacing it would free and
    // allocate them again at a cost greater than the writing. A reader at that moment may see
    // old and new rows together. Any other file, or an overwrite that fails, is written beside
    // the target and renamed over it, so that a reader never sees half a file. The file is
    // derived from the picture list and rewritten at every change, so it is not forced to the
    // disk first: that would cost more than the rest of the write.
    const QFileInfo existing(path);
    if (existing.isFile() && !existing.isSymLink() &&
        existing.size() == qint64(imageBytes + sizeof header)) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
            WriteBmpBytes(file, header, bitmap))
            return;
    }
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) throw PictureError::Writing(path, file.errorString());
    const bool ok = WriteBmpBytes(file, header, bitmap);
    const QString error = file.errorString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (!ok || std::rename(QFile::encodeName(file.fileName()).constData(),
                           QFile::encodeName(path).constData()) != 0)
        throw PictureError::Writing(path,
                                    ok ? QString::fromLocal8Bit(std::strerror(errno)) : error);
    file.setAutoRemove(false);
}
