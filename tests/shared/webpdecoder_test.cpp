// WebP decoding: lossless pictures exactly, lossy ones closely, transparency over black, the first
// frame of an animation; damaged and oversized files refused cleanly.
#include "encoders.h"
#include "fixtures.h"
#include "shared/PictureError.h"
#include "shared/WebpDecoder.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>

namespace {

QSize SizeOf(const QByteArray& file, qsizetype bytes) {
    return WebpSize(reinterpret_cast<const std::uint8_t*>(file.constData()),
                    std::size_t(qMin(bytes, file.size())));
}

// Colours, and a transparent band with a half-transparent one across the middle.
QImage SeeThrough(int w, int h) {
    QImage image = QuarteredImage(w, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), x < w / 2 ? 0 : 128));
        }
    return image;
}

// The picture laid over black, as the decoder must give it.
Bitmap24 OverBlack(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            auto f = [&](int c) { return (c * qAlpha(p) + 127) / 255; };
            argb.setPixel(x, y, qRgb(f(qRed(p)), f(qGreen(p)), f(qBlue(p))));
        }
    return BitmapOf(argb);
}

TEST(WebpDecoder, LosslessExactlyLossyCloselyTransparencyOverBlack) {
    const QImage opaque = QuarteredImage(37, 21);
    const QImage seeThrough = SeeThrough(37, 21);
    const struct {
        const char* name;
        QByteArray file;
        Bitmap24 expected;
        int tolerance;
    } cases[] = {
        {"lossless", MakeWebp(opaque, true), BitmapOf(opaque), 0},
        {"lossless with alpha", MakeWebp(seeThrough, true), OverBlack(seeThrough), 0},
        {"lossy", MakeWebp(opaque, false, 95), BitmapOf(opaque), 12},
        {"lossy with alpha", MakeWebp(seeThrough, false, 95), OverBlack(seeThrough), 12},
    };
    for (const auto& c : cases) {
        const Bitmap24 b = DecodeBytes(DecodeWebp, c.file);
        if (c.tolerance == 0)
            EXPECT_TRUE(NearlySame(b, c.expected, 0)) << c.name;
        else // lossy coding blurs the edges; the middles of the quarters keep their colours
            EXPECT_TRUE(Near(QuarterColours(b), QuarterColours(c.expected), c.tolerance)) << c.name;
        EXPECT_EQ(b.Row(0)[3 * b.Width()], 0) << c.name << ": padding";
        EXPECT_EQ(SizeOf(c.file, 64), QSize(37, 21)) << c.name;
    }
}

TEST(WebpDecoder, AnAnimationGivesItsFirstFrameOnTheCanvas) {
    QImage first(30, 20, QImage::Format_ARGB32), second = first;
    first.fill(Qt::transparent);
    QPainter(&first).fillRect(0, 0, 15, 20, QColor(200, 40, 10));
    second.fill(QColor(0, 0, 255));
    const QByteArray file = MakeAnimatedWebp({first, second});
    const Bitmap24 b = DecodeBytes(DecodeWebp, file);
    ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(30, 20));
    EXPECT_EQ(PixelAt(b, 3, 10), (Bgr{10, 40, 200}));
    EXPECT_EQ(PixelAt(b, 25, 10), (Bgr{0, 0, 0}));
    EXPECT_EQ(SizeOf(file, 64), QSize(30, 20));
}

// A tiny first frame on a large canvas: the frame where it is placed, black around it.
TEST(WebpDecoder, AFirstFrameSmallerThanItsCanvasLiesOnBlack) {
    QImage frame(3, 2, QImage::Format_ARGB32);
    frame.fill(QColor(200, 40, 10));
    frame.setPixel(2, 1, qRgba(0, 0, 0, 0));
    const QByteArray file = MakeOneFrameAnimation(QSize(4001, 3000), frame, QPoint(2000, 1500));
    ASSERT_LT(file.size(), 200);
    const Bitmap24 b = DecodeBytes(DecodeWebp, file);
    ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(4001, 3000));
    for (const auto& [x, y, colour] : {std::tuple{2000, 1500, Bgr{10, 40, 200}},
                                       {2001, 1501, Bgr{10, 40, 200}},
                                       {2002, 1501, Bgr{0, 0, 0}},
                                       {1999, 1500, Bgr{0, 0, 0}},
                                       {2003, 1500, Bgr{0, 0, 0}},
                                       {0, 0, Bgr{0, 0, 0}},
                                       {4000, 2999, Bgr{0, 0, 0}}})
        EXPECT_EQ(PixelAt(b, x, y), colour) << x << "," << y;
    EXPECT_EQ(b.Row(2999)[3 * 4001], 0) << "padding";
}

TEST(WebpDecoder, DamagedAndOversizedFilesAreRefusedWithAReason) {
    const QByteArray good = MakeWebp(QuarteredImage(64, 48), false);
    // A canvas of 16384 x 16384 pixels in an extended header, with nothing after it.
    QByteArray huge("RIFF\x1E\0\0\0WEBPVP8X\x0A\0\0\0\x10\0\0\0", 24);
    huge.append("\xFF\x3F\x00\xFF\x3F\x00", 6);
    ExpectRefusals(DecodeWebp, {
                                   {"empty", QByteArray(), "the file is empty"},
                                   {"text", "RIFF but not a picture", "not a WebP file"},
                                   {"cut in the header", good.left(20), "truncated"},
                                   {"cut in the pixels", good.left(good.size() / 2), "truncated"},
                                   {"too large", huge, "too large"},
                               });
    // Damage inside the compressed data either decodes to something or is refused, never more.
    for (qsizetype at = 30; at < good.size(); at += 7) {
        QByteArray damaged = good;
        damaged[at] = char(damaged[at] ^ 0x5A);
        Bitmap24 b;
        try {
            DecodeWebp(reinterpret_cast<const std::uint8_t*>(damaged.constData()),
                       std::size_t(damaged.size()), b);
        } catch (const PictureError&) {
            EXPECT_TRUE(b.IsEmpty());
        }
    }
}

} // namespace
