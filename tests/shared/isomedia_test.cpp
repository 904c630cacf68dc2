// AVIF and HEIC decoding (both ISO media files): pixels, transparency over black, the turns and
// mirrors the files carry, sizes from the first bytes alone; damaged and oversized files refused
// cleanly.
#include "encoders.h"
#include "fixtures.h"
#include "isomediafiles.h"
#include "shared/AvifDecoder.h"
#include "shared/HeifDecoder.h"
#include "shared/Orientation.h"
#include "shared/PictureError.h"

#include <QFile>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

QSize SizeOf(QSize (*size)(const std::uint8_t*, std::size_t), const QByteArray& file,
             qsizetype bytes) {
    return size(reinterpret_cast<const std::uint8_t*>(file.constData()),
                std::size_t(qMin(bytes, file.size())));
}

QImage HalfTransparent(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(0, 200, 100));
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixel(x, y, qRgba(0, 200, 100, 0));
    return image;
}

TEST(AvifDecoder, PixelsTurnsMirrorsAndTransparency) {
    const QImage stored = QuarteredImage(48, 32);
    for (int turns = 0; turns < 4; ++turns)
        for (int mirror = -1; mirror <= 1; ++mirror) {
            SCOPED_TRACE(testing::Message() << "turns " << turns << " mirror " << mirror);
            const QByteArray file = MakeAvif(stored, turns, mirror);
            Bitmap24 expected = BitmapOf(stored);
            OrientPicture(expected, OrientationFromTurnAndMirror(turns, mirror));
            const Bitmap24 b = DecodeBytes(DecodeAvif, file);
            EXPECT_TRUE(NearlySame(b, expected, 0));
            EXPECT_EQ(SizeOf(AvifSize, file, 4096), QSize(expected.Width(), expected.Height()));
        }

    const Bitmap24 alpha = DecodeBytes(DecodeAvif, MakeAvif(HalfTransparent(40, 20)));
    EXPECT_EQ(PixelAt(alpha, 5, 5), (Bgr{100, 200, 0}));
    EXPECT_EQ(PixelAt(alpha, 35, 5), (Bgr{0, 0, 0}));

    const Bitmap24 lossy = DecodeBytes(DecodeAvif, MakeAvif(stored, 0, -1, false));
    EXPECT_TRUE(Near(QuarterColours(lossy), QuarterColours(BitmapOf(stored)), 12));

    QImage second(48, 32, QImage::Format_RGB32);
    second.fill(Qt::black);
    const Bitmap24 first = DecodeBytes(DecodeAvif, MakeAvifSequence({stored, second}));
    EXPECT_TRUE(NearlySame(first, BitmapOf(stored), 0));
}

TEST(HeifDecoder, PixelsOrientationsAndTransparency) {
    const QImage stored = QuarteredImage(64, 48);
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(testing::Message() << "orientation " << o);
        const QByteArray file = MakeHeic(stored, o);
        Bitmap24 expected = BitmapOf(stored);
        OrientPicture(expected, o);
        const Bitmap24 b = DecodeBytes(DecodeHeif, file);
        ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(expected.Width(), expected.Height()));
        EXPECT_TRUE(Near(QuarterColours(b), QuarterColours(expected), 12));
        EXPECT_EQ(SizeOf(HeifSize, file, 4096), QSize(expected.Width(), expected.Height()));
    }
    const Bitmap24 alpha = DecodeBytes(DecodeHeif, MakeHeic(HalfTransparent(64, 32)));
    EXPECT_TRUE(Near({PixelAt(alpha, 10, 16), PixelAt(alpha, 54, 16)},
                     {Bgr{100, 200, 0}, Bgr{0, 0, 0}}, 12));
}

TEST(IsoMediaDecoders, SizesComeFromTheFirstBytesAlone) {
    const QImage noisy = PatternPicture(400, 300, 5).ToImage();
    const struct {
        const char* kind;
        QSize (*size)(const std::uint8_t*, std::size_t);
        QByteArray file;
    } kinds[] = {{"AVIF", AvifSize, MakeAvif(noisy, 3, -1, false)},
                 {"HEIC", HeifSize, MakeHeic(noisy, 8)}};
    for (const auto& k : kinds) {
        ASSERT_GT(k.file.size(), 20000) << k.kind;
        EXPECT_EQ(SizeOf(k.size, k.file, 2048), QSize(300, 400)) << k.kind;
    }
}

// The file as phones write it: the extent is the coded size and the turn follows it. libheif
// 1.15 writes the turned extent with the turn listed first; the two must read alike.
QByteArray InPhoneOrder(QByteArray file) {
    const qsizetype ipco = file.indexOf("ipco"), irot = file.indexOf("irot"),
                    ispe = file.indexOf("ispe"), ipma = file.indexOf("ipma");
    if (ipco < 0 || irot < ipco || ispe < irot || ipma < 0) return {};
    auto be32 = [&](qsizetype at) {
        return int(std::uint8_t(file[at])) << 24 | int(std::uint8_t(file[at + 1])) << 16 |
               int(std::uint8_t(file[at + 2])) << 8 | int(std::uint8_t(file[at + 3]));
    };
    // Property numbers, counted from 1 in the order of the property container.
    int number = 0, irotNumber = 0, ispeNumber = 0;
    const qsizetype end = ipco - 4 + be32(ipco - 4);
    for (qsizetype at = ipco + 4; at + 8 <= end;) {
        ++number;
        if (file.mid(at + 4, 4) == "irot") irotNumber = number;
        if (file.mid(at + 4, 4) == "ispe") ispeNumber = number;
        if (be32(at) < 8) return {};
        at += be32(at);
    }
    // Version 0 association box with one item: its list after item number and count.
    const qsizetype list = ipma + 4 + 4 + 4 + 2 + 1;
    const int count = std::uint8_t(file[list - 1]);
    qsizetype irotAt = -1, ispeAt = -1;
    for (int i = 0; i < count; ++i) {
        if ((std::uint8_t(file[list + i]) & 0x7F) == irotNumber) irotAt = list + i;
        if ((std::uint8_t(file[list + i]) & 0x7F) == ispeNumber) ispeAt = list + i;
    }
    if (irotAt < 0 || ispeAt < 0 || ispeAt < irotAt) return {};
    std::swap(file[irotAt], file[ispeAt]);
    // The extent becomes the coded size: its sides exchanged.
    const QByteArray w = file.mid(ispe + 8, 4), h = file.mid(ispe + 12, 4);
    file.replace(ispe + 8, 4, h);
    file.replace(ispe + 12, 4, w);
    return file;
}

TEST(HeifDecoder, TurnsListedAfterTheExtentAsPhonesWriteThem) {
    // A size libheif writes as one coded picture, not as a grid of them.
    for (int o : {6, 8}) {
        const QByteArray written = MakeHeic(QuarteredImage(400, 300), o);
        const QByteArray phone = InPhoneOrder(written);
        ASSERT_FALSE(phone.isEmpty());
        const Bitmap24 b = DecodeBytes(DecodeHeif, phone);
        EXPECT_TRUE(NearlySame(b, DecodeBytes(DecodeHeif, written), 0)) << o;
        EXPECT_EQ(SizeOf(HeifSize, phone, 4096), QSize(300, 400)) << o;
    }
}

// Replaces the width and height of every ispe property with huge ones.
QByteArray WithHugeSize(QByteArray file) {
    for (qsizetype at = file.indexOf("ispe"); at >= 0; at = file.indexOf("ispe", at + 4)) {
        const QByteArray huge("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00", 12);
        file.replace(at + 4, 12, huge);
    }
    return file;
}

TEST(IsoMediaDecoders, DamagedAndOversizedFilesAreRefusedWithAReason) {
    const struct {
        const char* kind;
        BytesDecoder decode;
        QByteArray good;
    } kinds[] = {{"AVIF", DecodeAvif, MakeAvif(QuarteredImage(64, 48), 0, -1, false)},
                 {"HEIC", DecodeHeif, MakeHeic(QuarteredImage(64, 48))}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(RefusalOf(k.decode, QByteArray()), "the file is empty");
        EXPECT_TRUE(RefusalOf(k.decode, "not an ISO media file at all")
                        .startsWith(QStringLiteral("not a valid %1 file").arg(k.kind)));
        const QString huge = RefusalOf(k.decode, WithHugeSize(k.good));
        EXPECT_FALSE(huge.isEmpty());
        // Cut anywhere, the file is refused; damaged anywhere, it decodes or is refused.
        for (qsizetype n = 0; n < k.good.size(); n += 37)
            EXPECT_FALSE(RefusalOf(k.decode, k.good.left(n)).isEmpty()) << n;
        for (qsizetype at = 0; at < k.good.size(); at += 11) {
            QByteArray damaged = k.good;
            damaged[at] = char(damaged[at] ^ 0xA5);
            EXPECT_FALSE(RefusalOf(k.decode, damaged).startsWith("(target not emptied)")) << at;
        }
    }
}

// Pictures assembled from others under a tiny extent, whose descriptions ask for a far larger
// canvas: libheif would allocate it (1.5 to 2.7 GB) before it finds the parts missing or the
// picture too large.
TEST(HeifDecoder, AnAssembledCanvasPastTheLimitIsRefusedBeforeItIsAllocated) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"grid-canvas-oversized.heic", "the picture is too large (20020x26725"},
                 {"overlay-canvas-oversized.heic", "the picture is too large (30000x30000"},
                 // past the end of the item data box, where libheif reads it too
                 {"grid-canvas-base-offset.heic", "the picture is too large (14441x27759"}};
    for (const auto& c : cases) {
        QFile f(QStringLiteral(MORVANE_FUZZ_CORPUS "/heif/") + c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        const QString reason = RefusalOf(DecodeHeif, f.readAll());
        EXPECT_TRUE(reason.startsWith(c.reason)) << c.file << ": " << reason.toStdString();
    }
}

// Assemblies built around one coded 64 x 64 picture. A fair grid decodes to its tiles; every
// assembly that would cost far more than its canvas shows, or far more than the pixel limit, is
// refused before a part is decoded.
TEST(IsoMediaDecoders, AssembledPicturesAreBoundedBeforeAnythingIsDecoded) {
    const QImage tile = QuarteredImage(64, 64);
    const struct {
        const char* kind;
        BytesDecoder decode;
        QByteArray single;
        int tolerance;
    } kinds[] = {{"AVIF", DecodeAvif, MakeAvif(tile), 0}, {"HEIC", DecodeHeif, MakeHeic(tile), 12}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const QByteArray fair = MakeAssembledFile(k.single, {{2, 2, QSize(128, 120)}});
        ASSERT_FALSE(fair.isEmpty());
        const Bitmap24 b = DecodeBytes(k.decode, fair);
        ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(128, 120));
        EXPECT_TRUE(Near({PixelAt(b, 10, 10), PixelAt(b, 117, 117)},
                         {PixelAt(BitmapOf(tile), 10, 10), PixelAt(BitmapOf(tile), 53, 53)},
                         k.tolerance));

        const struct {
            const char* name;
            std::vector<Assembly> levels;
            const char* reason;
        } cases[] = {
            // a small grid whose only tile is a grid of 900 megapixels
            {"nested canvas",
             {{1, 1, QSize(64, 48)}, {2, 2, QSize(30000, 30000)}},
             "the picture is too large (30000x30000"},
            // each of 256 tiles a grid within the limit: 12 gigapixels to decode
            {"nested many times",
             {{16, 16, QSize(1024, 768)}, {2, 2, QSize(8000, 6000)}},
             "the picture's parts are too large together"},
            // 10,000 tiles of a 6400 x 4800 canvas, each its own item
            {"grid of 10,000 tiles",
             {{100, 100, QSize(6400, 4800)}},
             "the picture is made of too many parts (more than 4096)"},
            {"overlay of 5,000 layers",
             {{100, 50, QSize(64, 48), true}},
             "the picture is made of too many parts"},
            {"nested six deep",
             {{1, 1, QSize(64, 64)},
              {1, 1, QSize(64, 64)},
              {1, 1, QSize(64, 64)},
              {1, 1, QSize(64, 64)},
              {1, 1, QSize(64, 64)},
              {1, 1, QSize(64, 64)}},
             "the picture is assembled too deeply"},
        };
        for (const auto& c : cases) {
            const QByteArray file = MakeAssembledFile(k.single, c.levels);
            ASSERT_FALSE(file.isEmpty()) << c.name;
            const QString reason = RefusalOf(k.decode, file);
            EXPECT_TRUE(reason.startsWith(c.reason)) << c.name << ": " << reason.toStdString();
        }
    }
}

} // namespace
