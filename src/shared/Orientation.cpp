/*
 * Reads the EXIF orientation tag from a TIFF block, maps an ISO media turn and mirror onto the
 * same eight codes, and turns a Bitmap24 upright by copying each pixel into a new picture.
 * ExifOrientation and OrientationFromTurnAndMirror produce a code, while OrientedSize and
 * OrientPicture consume it and agree, through SwapsSides, on which codes exchange width and
 * height.
 */
#include "Orientation.h"

#include "shared/PictureError.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>

namespace {

bool Valid(int orientation) {
    return orientation >= 1 && orientation <= 8;
}

bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

class TiffReader {
public:
    TiffReader(const std::uint8_t* data, std::size_t size, bool little)
        : data_(data), size_(size), little_(little) {}
    // Written as n <= size_ - at, after at <= size_ has been checked, so that a huge offset cannot
    // overflow the sum.
    bool Has(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }
    std::uint32_t U16(std::size_t at) const {
        const std::uint8_t* p = data_ + at;
        return little_ ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
    }
    std::uint32_t U32(std::size_t at) const {
        return little_ ? U16(at) | U16(at + 2) << 16 : U16(at) << 16 | U16(at + 2);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool little_;
};

} // namespace

int ExifOrientation(const std::uint8_t* exif, std::size_t size) {
    constexpr std::size_t kHeader = 6; // "Exif\0\0"
    // The 6-byte header and the 8-byte TIFF header (byte order, 42, first IFD offset) must both be
    // present before the fixed reads below.
    if (size < kHeader + 8 || std::memcmp(exif, "Exif\0\0", kHeader) != 0) return 1;
    const std::uint8_t* tiff = exif + kHeader;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 1;
    const TiffReader r(tiff, size - kHeader, little);
    if (r.U16(2) != 42) return 1;
    // The offset counts from the TIFF header, not from the EXIF block; only this first IFD is
    // searched.
    const std::size_t ifd = r.U32(4);
    if (!r.Has(ifd, 2)) return 1;
    const std::uint32_t count = r.U16(ifd);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each IFD entry is 12 bytes: tag, type, count, then the value, which for a SHORT or LONG
        // sits at entry + 8.
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (!r.Has(entry, 12)) return 1;
        if (r.U16(entry) != 274) continue;
        // A SHORT as the standard has it; some writers store a LONG.
        const std::uint32_t type = r.U16(entry + 2);
        // Any other type gives 0, which is not valid and so counts as 1.
        const std::uint32_t value = type == 3 ? r.U16(entry + 8) : type == 4 ? r.U32(entry + 8) : 0;
        return Valid(int(value)) ? int(value) : 1;
    }
    return 1;
}

int OrientationFromTurnAndMirror(int quarterTurns, int mirror) {
    // Rows: quarter turns anticlockwise 0-3; columns: not mirrored, top-bottom, left-right.
    static constexpr int kTable[4][3] = {{1, 4, 2}, {8, 5, 7}, {3, 2, 4}, {6, 7, 5}};
    // Also brings negative turns into range: -1 becomes 3.
    const int turn = ((quarterTurns % 4) + 4) % 4;
    // A mirror other than 0 or 1 is read as no mirror. Example: one anticlockwise turn, then left
    // and right exchanged, gives kTable[1][2] = 7.
    const int column = mirror == 0 ? 1 : mirror == 1 ? 2 : 0;
    return kTable[turn][column];
}

QSize OrientedSize(QSize stored, int orientation) {
    return SwapsSides(orientation) ? stored.transposed() : stored;
}

void OrientPicture(Bitmap24& picture, int orientation) {
    if (!Valid(orientation) || orientation == 1 || picture.IsEmpty()) return;
    const int w = picture.Width(), h = picture.Height();
    const QSize upright = OrientedSize(QSize(w, h), orientation);
    Bitmap24 turned;
    // A failed allocation throws before picture is touched, so the caller still holds the stored
    // rows.
    if (!turned.Allocate(upright.width(), upright.height()))
        throw PictureError(QCoreApplication::translate(
            "PictureError", "there is not enough memory for the picture"));

    // The source pixel of upright pixel (x, y) lies at first + x * dx + y * dy.
    const std::ptrdiff_t s = picture.Stride(), px = 3;
    const std::ptrdiff_t right = px * (w - 1), bottom = s * (h - 1);
    struct Walk {
        std::ptrdiff_t first, dx, dy;
    };
    // Index 0 is unused. For 6 on a stored picture 2 wide and 4 high, upright (0, 0) reads stored
    // row 3, column 0, and each step right moves one stored row up, so the stored top left ends at
    // the upright top right.
    const Walk walks[9] = {{},
                           {0, px, s},
                           {right, -px, s},
                           {right + bottom, -px, -s},
                           {bottom, px, -s},
                           {0, s, px},
                           {bottom, -s, px},
                           {bottom + right, -s, -px},
                           {right, s, -px}};
    const Walk& walk = walks[orientation];
    const std::uint8_t* src = picture.Bits();
    // Square tiles keep the reads of a turned picture within a few cache lines.
    constexpr int kTile = 64;
    const int W = upright.width(), H = upright.height();
    for (int ty = 0; ty < H; ty += kTile)
        for (int tx = 0; tx < W; tx += kTile)
            for (int y = ty; y < std::min(H, ty + kTile); ++y) {
                std::uint8_t* out = turned.Row(y) + 3 * tx;
                // Each row segment's start is computed afresh from the walk, so the tiles share no
                // state; dx is a byte step of ±3 or ±stride.
                const std::uint8_t* in = src + walk.first + walk.dx * tx + walk.dy * y;
                for (int x = tx; x < std::min(W, tx + kTile); ++x, out += 3, in += walk.dx)
                    out[0] = in[0], out[1] = in[1], out[2] = in[2];
            }
    turned.ClearPadding();
    picture = std::move(turned);
}
