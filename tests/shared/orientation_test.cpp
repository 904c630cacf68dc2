// Turning pictures upright: the EXIF orientation tag read from damaged or odd blocks, and every
// orientation compared with the same turn made by Qt.
#include "encoders.h"
#include "fixtures.h"
#include "shared/Orientation.h"

#include <QTransform>
#include <gtest/gtest.h>

namespace {

// The EXIF block WithExifOrientation puts into a JPEG: its APP1 payload.
QByteArray ExifBlock(int orientation, bool bigEndian) {
    const QByteArray jpeg = WithExifOrientation("\xFF\xD8", orientation, bigEndian);
    return jpeg.mid(6); // start marker, APP1 marker and length
}

int Read(const QByteArray& block) {
    return ExifOrientation(reinterpret_cast<const std::uint8_t*>(block.constData()),
                           std::size_t(block.size()));
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrderAndIgnoresDamage) {
    for (bool bigEndian : {false, true})
        for (int o = 0; o <= 9; ++o)
            EXPECT_EQ(Read(ExifBlock(o, bigEndian)), o >= 1 && o <= 8 ? o : 1)
                << o << (bigEndian ? " MM" : " II");

    const QByteArray six = ExifBlock(6, false);
    // Every cut short of the tag's value gives "upright"; none reads past the end.
    for (qsizetype n = 0; n < six.size(); ++n) {
        const int got = Read(six.left(n));
        EXPECT_TRUE(got == 1 || got == 6) << n;
    }
    QByteArray wrongMagic = six;
    wrongMagic[8] = 43;
    QByteArray farDirectory = six;
    farDirectory[10] = char(0xF0); // first directory far past the end
    QByteArray manyEntries = six;
    manyEntries[14] = char(0xFF), manyEntries[15] = char(0xFF);
    QByteArray asLong = six;
    asLong[30] = 4; // the orientation's type: LONG, as some writers store it
    const struct {
        const char* name;
        QByteArray block;
        int expected;
    } cases[] = {
        {"not EXIF", QByteArray("XMP\0\0\0", 6) + six.mid(6), 1},
        {"wrong TIFF magic", wrongMagic, 1},
        {"directory out of the block", farDirectory, 1},
        {"more entries than bytes", manyEntries, 6},
        {"orientation stored as LONG", asLong, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.block), c.expected) << c.name;
}

// What Qt makes of the same orientation (its turns are clockwise with y pointing down).
QImage QtOriented(const QImage& stored, int orientation) {
    auto turned = [&](int degrees) { return stored.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return turned(180);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return turned(90).mirrored(true, false);
    case 6:
        return turned(90);
    case 7:
        return turned(90).mirrored(false, true);
    case 8:
        return turned(270);
    default:
        return stored;
    }
}

TEST(OrientPicture, EveryOrientationMatchesTheSameTurnInQt) {
    // Larger than the turning's tiles, with odd sides, so every tile edge is crossed.
    const Bitmap24 pattern = PatternPicture(150, 71, 3);
    const QImage stored = pattern.ToImage();
    for (int o = 0; o <= 9; ++o) {
        Bitmap24 picture = pattern.Clone();
        OrientPicture(picture, o);
        const QImage expected = QtOriented(stored, o);
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), expected.size()) << o;
        EXPECT_EQ(OrientedSize(QSize(150, 71), o), expected.size()) << o;
        EXPECT_TRUE(NearlySame(picture, BitmapOf(expected), 0)) << o;
    }
}

TEST(OrientPicture, TurnsAndMirrorsOfMediaFilesMapToTheEightOrientations) {
    // The turn is anticlockwise and comes first; mirror 0 exchanges top and bottom.
    const QImage stored = PatternPicture(5, 3, 9).ToImage();
    for (int turns = 0; turns < 4; ++turns)
        for (int mirror = -1; mirror <= 1; ++mirror) {
            QImage expected = stored.transformed(QTransform().rotate(-90 * turns));
            if (mirror == 0) expected = expected.mirrored(false, true);
            if (mirror == 1) expected = expected.mirrored(true, false);
            Bitmap24 picture = BitmapOf(stored);
            OrientPicture(picture, OrientationFromTurnAndMirror(turns, mirror));
            EXPECT_TRUE(NearlySame(picture, BitmapOf(expected), 0))
                << "turns " << turns << " mirror " << mirror;
        }
}

} // namespace
