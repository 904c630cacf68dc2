/*
 * Builds test inputs and checks for the picture decoder and resampler tests. BMP files are
 * assembled byte by byte, GIFs are written through giflib into a QByteArray, JPEGs through Qt, and
 * pattern pictures come from a seeded generator, so every input can be made again exactly.
 * ReferenceScale computes the expected resampled bytes in fixed point, and SameAsReference
 * compares them with a rectangle of a real result. The decoder helpers run a BytesDecoder on a
 * file's bytes; RefusalOf and ExpectRefusals also check that a refusing decoder empties the
 * Bitmap24 it was given.
 */
#include "fixtures.h"

#include "shared/PictureError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gif_lib.h>
#include <random>
#include <stdexcept>

namespace {

// Little-endian, as BMP headers store numbers: Put16(b, 0x1234) appends 0x34 then 0x12.
void Put16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
// The low 16 bits go first, so the four bytes come out least significant first.
void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// This is giflib's output callback. UserData is the QByteArray passed to EGifOpen, and returning
// the full length tells giflib that every byte was written.
int WriteToArray(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

QByteArray MakeBmp(const BmpShape& s) {
    QByteArray info;
    // A 12-byte header keeps width and height in 16 bits and has no compression, size or
    // colour-count fields.
    if (s.infoSize == 12) {
        Put32(info, 12);
        Put16(info, std::uint32_t(s.width));
        Put16(info, std::uint32_t(s.height));
        Put16(info, 1);
        Put16(info, std::uint32_t(s.bpp));
    } else {
        // The longer headers start with the eleven fields of a 40-byte header, taking the pixel
        // byte count and palette entry count from the shape. A negative height goes out in two's
        // complement, which is how a top-down picture is written.
        Put32(info, std::uint32_t(s.infoSize));
        Put32(info, std::uint32_t(s.width));
        Put32(info, std::uint32_t(s.height));
        Put16(info, 1);
        Put16(info, std::uint32_t(s.bpp));
        Put32(info, s.compression);
        Put32(info, std::uint32_t(s.pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, std::uint32_t(s.palette.size()));
        Put32(info, 0);
        // Larger headers carry the masks inside the header, right after the first 40 bytes. The
        // zero fill below then pads up to infoSize, for example 40 + 12 = 52 bytes padded to 108.
        if (s.infoSize > 40)
            for (std::uint32_t m : s.masks)
                Put32(info, m);
        info.append(QByteArray(s.infoSize - info.size(), '\0'));
        // A 40-byte header with bit fields (compression 3) has the three masks just after it
        // instead, so info grows to 52 bytes, and the sizes and offset below count them.
        if (s.infoSize == 40 && s.compression == 3)
            for (std::uint32_t m : s.masks)
                Put32(info, m);
    }
    QByteArray palette;
    // Entries are written in the shape's blue, green, red order. A 12-byte header uses 3-byte
    // entries; the others use 4 bytes with a zero pad.
    for (const auto& c : s.palette) {
        palette.append(char(c[0])).append(char(c[1])).append(char(c[2]));
        if (s.infoSize != 12) palette.append('\0');
    }
    // A given dataOffset is written as it stands, which lets a test point at the wrong place. -1
    // puts the pixels right after the 14-byte file header, info and palette.
    const std::uint32_t offset = s.dataOffset >= 0
                                     ? std::uint32_t(s.dataOffset)
                                     : std::uint32_t(14 + info.size() + palette.size());
    QByteArray file("BM");
    // This is the file size field: the total of everything appended below.
    Put32(file, std::uint32_t(14 + info.size() + palette.size() + s.pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + palette + s.pixels;
}

QByteArray MakeGif(const GifShape& s) {
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToArray, &error);
    if (!gif) throw std::runtime_error("EGifOpen failed");
    // This asks for GIF89, so the graphics control extensions below are allowed.
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colors;
    for (const auto& c : s.colors)
        colors.push_back({c[0], c[1], c[2]});
    // No colours means no global colour table. The 8 passed below is the colour resolution.
    ColorMapObject* map =
        s.colors.empty() ? nullptr : GifMakeMapObject(int(colors.size()), colors.data());
    bool ok =
        EGifPutScreenDesc(gif, s.screenWidth, s.screenHeight, 8, s.background, map) != GIF_ERROR;
    for (const GifFrame& f : s.frames) {
        // This writes a graphics control block. The first byte flags a transparent colour, the
        // delay bytes stay zero, and the last byte is the transparent index.
        if (f.transparent >= 0) {
            GifByteType gce[4] = {1, 0, 0, GifByteType(f.transparent)};
            ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) != GIF_ERROR;
        }
        // The `ok &&` chain stops writing after the first giflib error, while the loops still run
        // to their end.
        ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, nullptr) !=
                       GIF_ERROR;
        // An interlaced frame's rows go out in the four-pass order.
        std::vector<int> order;
        if (f.interlace) {
            // The passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2. A height of 11
            // gives the rows 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < f.height; y += step[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                order.push_back(y);
        }
        for (int y : order) {
            // Rows are sliced out of pixels by y * width, so pixels must hold width * height
            // indexes.
            std::vector<GifPixelType> line(f.pixels.begin() + y * f.width,
                                           f.pixels.begin() + (y + 1) * f.width);
            ok = ok && EGifPutLine(gif, line.data(), f.width) != GIF_ERROR;
        }
    }
    GifFreeMapObject(map);
    // EGifCloseFile is evaluated first, so it runs even after an earlier failure.
    ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
    if (!ok) throw std::runtime_error("writing the GIF failed");
    return out;
}

QByteArray MakeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality)) throw std::runtime_error("Qt cannot write JPEG");
    return bytes;
}

Bitmap24 PatternPicture(int width, int height, unsigned seed) {
    Bitmap24 b;
    if (!b.Allocate(width, height)) throw std::runtime_error("allocation failed");
    // The same seed gives the same picture. Every byte of each row, padding up to Stride included,
    // gets the low byte of one generator output.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = b.Row(y);
        for (int i = 0; i < b.Stride(); ++i)
            row[i] = std::uint8_t(random());
    }
    return b;
}

std::vector<std::uint8_t> ReferenceScale(const Bitmap24& src, int w, int h) {
    const int W = src.Width(), H = src.Height();
    const int srcStride = Bitmap24::StrideFor(W), dstStride = Bitmap24::StrideFor(w);
    // The rows are copied bottom-up, so row 0 is the source's bottom row, matching the bottom-up
    // order of the output.
    std::vector<std::uint8_t> bottomUp(std::size_t(srcStride) * H);
    for (int y = 0; y < H; ++y)
        std::memcpy(&bottomUp[std::size_t(y) * srcStride], src.RowFromBottom(y), srcStride);
    std::vector<std::uint8_t> out(std::size_t(dstStride) * h, 0);

    // Steps are in units of 1/32768 and spread w samples over W - 1 source intervals. With W = 4
    // and w = 2, xStep is 49152, so the second sample lands at x0 = 1, fx = 16384, halfway between
    // columns 1 and 2. Because (w - 1) * xStep < (W - 1) * 32768, x0 stays below W - 1 whenever W
    // > 1.
    const std::uint32_t xStep = (std::uint32_t(W - 1) * 32768) / std::uint32_t(w);
    const std::uint32_t yStep = (std::uint32_t(H - 1) * 32768) / std::uint32_t(h);
    std::uint8_t* d = out.data();
    std::uint32_t y = 0;
    for (int r = 0; r < h; ++r) {
        const std::uint32_t y0 = y / 32768, fy = y % 32768;
        const std::uint8_t* rowA = &bottomUp[std::size_t(y0) * srcStride];
        // The clamps here and below only come into play for a source one pixel high or wide; they
        // reuse the same row or pixel.
        const std::uint8_t* rowB = y0 < std::uint32_t(H - 1) ? rowA + srcStride : rowA;
        std::uint32_t x = 0;
        for (int i = 0; i < w; ++i) {
            const std::uint32_t x0 = x / 32768, fx = x % 32768;
            const std::uint8_t* p00 = rowA + 3 * x0;
            const std::uint8_t* p10 = x0 < std::uint32_t(W - 1) ? p00 + 3 : p00;
            const std::uint8_t* p01 = rowB + 3 * x0;
            const std::uint8_t* p11 = x0 < std::uint32_t(W - 1) ? p01 + 3 : p01;
            // The four weights always add up to 32768. With fx = 16384 and fy = 0, k00 = k10 =
            // 16384 and k01 = k11 = 0, an even mix of the left and right neighbours. Because the
            // weights sum to 32768, the division keeps each channel within 0..255.
            const std::uint32_t k10 = (fx * (32768 - fy)) / 32768;
            const std::uint32_t k00 = (32768 - fy) - k10;
            const std::uint32_t k11 = (fy * fx) / 32768;
            const std::uint32_t k01 = fy - k11;
            for (int c = 0; c < 3; ++c)
                *d++ = std::uint8_t((p00[c] * k00 + p10[c] * k10 + p01[c] * k01 + p11[c] * k11) /
                                    32768);
            x += xStep;
        }
        // This skips the row padding, which keeps the zero the vector was filled with.
        d += dstStride - 3 * w; // padding
        y += yStep;
    }
    return out;
}

bool SameAsReference(const std::vector<std::uint8_t>& expected, const Bitmap24& dest, int dx,
                     int dy, int w, int h) {
    const int stride = Bitmap24::StrideFor(w);
    for (int r = 0; r < h; ++r) {
        // Expected row r counts from the bottom of the rectangle, while Row counts from the top,
        // hence dy + h - 1 - r. Only 3 * w bytes are compared, so padding never matters.
        const std::uint8_t* got = dest.Row(dy + h - 1 - r) + 3 * dx;
        if (std::memcmp(got, &expected[std::size_t(r) * stride], 3 * std::size_t(w)) != 0)
            return false;
    }
    return true;
}

QString WriteTestFile(const QString& name, const QByteArray& bytes) {
    // The folder comes from MORVANE_HOME, or the system temporary folder when that is unset.
    // mkpath creates any subfolders given in name.
    const QString path =
        QDir(qEnvironmentVariable("MORVANE_HOME", QDir::tempPath())).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write throws, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return path;
}

Bgr PixelAt(const Bitmap24& b, int x, int yFromTop) {
    Bgr p;
    std::memcpy(p.data(), b.Row(yFromTop) + 3 * x, 3);
    return p;
}

Bitmap24 DecodeBytes(BytesDecoder decode, const QByteArray& file) {
    Bitmap24 b;
    // A PictureError from the decoder is not caught here and reaches the test.
    decode(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()), b);
    return b;
}

QString RefusalOf(BytesDecoder decode, const QByteArray& file) {
    // The target starts as a 3x2 pattern, so an empty target afterwards shows that the decoder
    // cleared it.
    Bitmap24 b = PatternPicture(3, 2, 7);
    try {
        decode(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()),
               b);
    } catch (const PictureError& e) {
        return b.IsEmpty() ? e.Reason() : QStringLiteral("(target not emptied) ") + e.Reason();
    }
    // An empty string means the bytes decoded without a refusal.
    return QString();
}

void ExpectRefusals(BytesDecoder decode, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        // A decoded file gives an empty reason, which contains the expected words only when those
        // words are empty.
        const QString reason = RefusalOf(decode, c.file);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << reason.toStdString();
    }
}

bool NearlySame(const Bitmap24& a, const Bitmap24& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    // Only 3 * width bytes per row are compared, so row padding is ignored.
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < 3 * a.Width(); ++i)
            if (std::abs(int(a.Row(y)[i]) - int(b.Row(y)[i])) > tolerance) return false;
    return true;
}

Bitmap24 BitmapOf(const QImage& image) {
    Bitmap24 b;
    if (!b.FromImage(image)) throw std::runtime_error("conversion failed");
    return b;
}

std::vector<Bgr> QuarterColours(const Bitmap24& b) {
    const int w = b.Width(), h = b.Height();
    // Integer division picks the sample points. A 64x64 picture gives (16, 16), (48, 16), (16, 48)
    // and (48, 48).
    return {PixelAt(b, w / 4, h / 4), PixelAt(b, 3 * w / 4, h / 4), PixelAt(b, w / 4, 3 * h / 4),
            PixelAt(b, 3 * w / 4, 3 * h / 4)};
}

bool Near(const std::vector<Bgr>& a, const std::vector<Bgr>& b, int tolerance) {
    // Lists of different lengths never count as near.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i][c]) - int(b[i][c])) > tolerance) return false;
    return true;
}
