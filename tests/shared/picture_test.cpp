#include "fixtures.h"
#include "shared/bmpfile.h"
#include "shared/picture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray SmallBmp(int w, int h) {
    BmpSpec s{w, h, 24};
    s.pixels = QByteArray(Bitmap24::StrideFor(w) * h, '\x40');
    return MakeBmp(s);
}

QByteArray SmallGif(int w, int h) {
    GifFrame f;
    f.width = w, f.height = h, f.pixels.assign(std::size_t(w) * h, 1);
    return MakeGif({w, h, 0, {{0, 0, 0}, {9, 9, 9}}, {f}});
}

QByteArray SmallJpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    return MakeJpeg(image);
}

// A JPEG whose frame header lies beyond the first 64 KiB, behind a comment block.
QByteArray JpegWithLargeMetadata() {
    QByteArray jpeg = SmallJpeg(21, 13), comments;
    for (int i = 0; i < 3; ++i) {
        comments.append("\xFF\xFE\xFF\xF0", 4); // comment of 0xFFF0 bytes, length included
        comments.append(QByteArray(0xFFF0 - 2, 'x'));
    }
    return jpeg.left(2) + comments + jpeg.mid(2);
}

TEST(LoadPicture, ChoosesTheDecoderByExtensionAndReadsTheSize) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"a.jpg", SmallJpeg(31, 17), {31, 17}},
        {"b.JPEG", SmallJpeg(8, 9), {8, 9}},
        {"c.gif", SmallGif(5, 4), {5, 4}},
        {"d.bmp", SmallBmp(7, 3), {7, 3}},
        {"e.picture", SmallBmp(2, 6), {2, 6}}, // anything else is read as a BMP
        {"f.jpg", JpegWithLargeMetadata(), {21, 13}},
    };
    for (const Case& c : cases) {
        const QString path = WriteTestFile(QStringLiteral("load/") + c.name, c.bytes);
        Bitmap24 b;
        LoadPicture(path, b);
        EXPECT_EQ(QSize(b.Width(), b.Height()), c.size) << c.name;
        EXPECT_EQ(ReadPictureSize(path), c.size) << c.name;
    }
}

TEST(LoadPicture, ErrorsNameThePathAndTheReason) {
    const QString dir = WriteTestFile("errors/keep", "x").chopped(5);
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {dir + "/missing.jpg", "the file does not exist"},
        {WriteTestFile("errors/empty.bmp", ""), "the file is empty"},
        {WriteTestFile("errors/gif.jpg", SmallGif(2, 2)), "not a valid JPEG"},
        {WriteTestFile("errors/jpeg.gif", SmallJpeg(2, 2)), "not a GIF"},
        {WriteTestFile("errors/text.swf", "movie"), "not a BMP"},
        {dir, "folder"},
    };
    for (const Case& c : cases) {
        Bitmap24 b = PatternPicture(2, 2, 1);
        for (int probe = 0; probe < 2; ++probe) {
            try {
                if (probe)
                    ReadPictureSize(c.path);
                else
                    LoadPicture(c.path, b);
                ADD_FAILURE() << c.path.toStdString() << ": no error";
            } catch (const PictureError& e) {
                EXPECT_TRUE(e.Message().startsWith("Cannot load picture \"" + c.path + "\": "))
                    << e.what();
                EXPECT_TRUE(e.Message().contains(c.reason)) << e.what();
            }
        }
        EXPECT_TRUE(b.IsEmpty());
    }
}

TEST(LoadPicture, ReusesTheTargetsMemory) {
    const QString big = WriteTestFile("reuse/big.bmp", SmallBmp(300, 200));
    const QString small = WriteTestFile("reuse/small.bmp", SmallBmp(30, 20));
    Bitmap24 b;
    LoadPicture(big, b);
    const std::uint8_t* memory = b.Bits();
    LoadPicture(small, b);
    EXPECT_EQ(b.Bits(), memory);
    EXPECT_EQ(b.Width(), 30);
}

} // namespace
