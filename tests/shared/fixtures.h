#pragma once
#include "shared/Bitmap24.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

// Small pictures made in memory for the decoder and resampler tests.

// A BMP file with the given headers and raw pixel rows (already padded, in file order).
struct BmpShape {
    BmpShape(int w = 1, int h = 1, int bits = 24, std::uint32_t comp = 0)
        : width(w), height(h), bpp(bits), compression(comp) {}
    int width = 1;
    int height = 1; // negative: top-down
    int bpp = 24;
    std::uint32_t compression = 0;
    int infoSize = 40;                                // 12, 40, 108 or 124
    std::vector<std::array<std::uint8_t, 3>> palette; // blue, green, red
    std::array<std::uint32_t, 3> masks{};             // red, green, blue; written for bit fields
    QByteArray pixels;
    std::int64_t dataOffset = -1; // -1: right after the palette
};
QByteArray MakeBmp(const BmpShape& shape);

// A GIF written with giflib: a screen, one or more frames with their own placement, an optional
// transparent index and interlacing. Pixels are palette indexes, row by row from the top.
struct GifFrame {
    int left = 0, top = 0, width = 1, height = 1;
    bool interlace = false;
    int transparent = -1;
    std::vector<std::uint8_t> pixels;
};
struct GifShape {
    GifShape(int w, int h, int bg, std::vector<std::array<std::uint8_t, 3>> palette,
             std::vector<GifFrame> list)
        : screenWidth(w), screenHeight(h), background(bg), colors(std::move(palette)),
          frames(std::move(list)) {}
    int screenWidth = 1, screenHeight = 1;
    int background = 0;
    std::vector<std::array<std::uint8_t, 3>> colors; // red, green, blue; size a power of 2
    std::vector<GifFrame> frames;
};
QByteArray MakeGif(const GifShape& shape);

// A JPEG written by Qt at the given quality.
QByteArray MakeJpeg(const QImage& image, int quality = 95);

// A picture with a pattern in every channel, different for each seed.
Bitmap24 PatternPicture(int width, int height, unsigned seed);

// The resampler as the arithmetic reads, on a bottom-up copy of the source, written as plainly as
// possible: the values every resampler loop must reproduce. Fills the whole of a w x h result,
// rows bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> ReferenceScale(const Bitmap24& src, int w, int h);
// Compares a result of ReferenceScale with the w x h rectangle of dest at (dx, dy).
bool SameAsReference(const std::vector<std::uint8_t>& expected, const Bitmap24& dest, int dx,
                     int dy, int w, int h);

QString WriteTestFile(const QString& name, const QByteArray& bytes);

// Decoder tests: one pixel as blue, green, red; a decoder run on a file's bytes; the reason a
// decoder gives for refusing bytes (empty when it decodes them, and the target must then be
// empty when it does not).
using Bgr = std::array<std::uint8_t, 3>;
Bgr PixelAt(const Bitmap24& b, int x, int yFromTop);
using BytesDecoder = void (*)(const std::uint8_t*, std::size_t, Bitmap24&);
Bitmap24 DecodeBytes(BytesDecoder decode, const QByteArray& file);
QString RefusalOf(BytesDecoder decode, const QByteArray& file);
// Checks that each file is refused with a reason containing the expected words.
struct Refusal {
    const char* name;
    QByteArray file;
    const char* reason;
};
void ExpectRefusals(BytesDecoder decode, const std::vector<Refusal>& cases);
// Whether two pictures have the same size and every colour within `tolerance` steps.
bool NearlySame(const Bitmap24& a, const Bitmap24& b, int tolerance);
// The colour at the middle of each quarter of a picture, top left, top right, bottom left, bottom
// right: what survives lossy coding of a QuarteredImage. Near: every channel within tolerance.
std::vector<Bgr> QuarterColours(const Bitmap24& b);
bool Near(const std::vector<Bgr>& a, const std::vector<Bgr>& b, int tolerance);
// The picture as a Bitmap24, converted from any QImage format (alpha dropped).
Bitmap24 BitmapOf(const QImage& image);
