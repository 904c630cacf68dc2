#pragma once
#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Pictures of the kinds the reader takes besides JPEG, GIF and BMP, written with the formats' own
// libraries. Source images are QImage::Format_ARGB32 (straight alpha) when they have alpha and
// are written with it; any other image is written opaque.

// A PNG of raw rows: every colour type, bit depth and interlacing the format has.
struct PngShape {
    int width = 1, height = 1;
    int colorType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bitDepth = 8;
    bool interlace = false;
    QByteArray rows; // packed samples row after row as the file stores them (16 bits big-endian)
    std::vector<std::array<std::uint8_t, 3>> palette; // red, green, blue
    std::vector<std::uint8_t> paletteAlpha;           // tRNS of a palette picture
    std::optional<std::array<std::uint16_t, 3>>
        transparent;                                        // tRNS colour: grey or red, green, blue
    std::optional<std::array<std::uint16_t, 3>> background; // bKGD: index, grey or red, green, blue
};
QByteArray MakePng(const PngShape& shape);
// A black RGB PNG of the given side, compressed as hard as zlib goes: a few hundred kilobytes
// that inflate to the whole picture.
QByteArray MakeZlibBombPng(int side);
// An 8-bit RGB PNG of the image, RGBA when it has alpha.
QByteArray MakePngOf(const QImage& image, bool interlace = false);

QByteArray MakeWebp(const QImage& image, bool lossless, float quality = 90);
// An animation of the frames (all of the canvas size), 100 ms each.
QByteArray MakeAnimatedWebp(const std::vector<QImage>& frames);
// An animation written by hand: a canvas and one lossless frame placed at `at` (even numbers, as
// the format stores halves), so that the frame may be far smaller than the canvas.
QByteArray MakeOneFrameAnimation(QSize canvas, const QImage& frame, QPoint at);

// Lossless AVIF (4:4:4, identity matrix: the pixels come back exactly) unless lossy; the file
// asks for the picture to be turned anticlockwise by quarterTurns and then mirrored (mirror 0:
// top and bottom exchanged, 1: left and right, -1: not).
QByteArray MakeAvif(const QImage& image, int quarterTurns = 0, int mirror = -1,
                    bool lossless = true);
// A two-frame AVIF sequence, frames of the same size.
QByteArray MakeAvifSequence(const std::vector<QImage>& frames);

// HEVC-coded HEIC at high quality (colours come back within a few steps), with the EXIF-style
// orientation the file's properties are to give.
QByteArray MakeHeic(const QImage& image, int orientation = 1);

// The JPEG with an EXIF block giving the orientation inserted after its start marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian = false);

// One file of every kind the reader takes, each of which reads as QuarteredImage(width, height)
// upright (lossy ones nearly so): a JPEG, a GIF, a BMP, a PNG with a transparent band across its
// middle, a WebP, an AVIF, a HEIC, a JPEG stored on its side with EXIF orientation 6, a HEIC
// stored on its side with a quarter turn in its properties, and a PNG under a ".jpg" name.
struct NamedPicture {
    QString name;
    QByteArray bytes;
};
std::vector<NamedPicture> EveryKindOfPicture(int width, int height);

// Pictures in four coloured quarters (red top left, green top right, blue bottom left, white
// bottom right), so that a turned or mirrored result shows.
QImage QuarteredImage(int width, int height);
