// The one picture reader: the decoder chosen by content and by name only when the content is not
// recognised, sizes from headers, and errors that name the file.
#include "encoders.h"
#include "fixtures.h"
#include "shared/BmpFile.h"
#include "shared/Picture.h"

#include <QFile>
#include <QImage>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray SmallBmp(int w, int h) {
    BmpShape s{w, h, 24};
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

TEST(LoadPicture, ChoosesTheDecoderByContentThenByNameAndReadsTheUprightSize) {
    const QImage quarters = QuarteredImage(30, 20);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        PictureKind kind;
    };
    const Case cases[] = {
        {"a.jpg", SmallJpeg(31, 17), {31, 17}, PictureKind::Jpeg},
        {"b.JPEG", SmallJpeg(8, 9), {8, 9}, PictureKind::Jpeg},
        {"c.gif", SmallGif(5, 4), {5, 4}, PictureKind::Gif},
        {"d.bmp", SmallBmp(7, 3), {7, 3}, PictureKind::Bmp},
        {"e.picture", SmallBmp(2, 6), {2, 6}, PictureKind::Bmp},
        {"f.jpg", JpegWithLargeMetadata(), {21, 13}, PictureKind::Jpeg},
        {"g.png", MakePngOf(quarters), {30, 20}, PictureKind::Png},
        {"h.webp", MakeWebp(quarters, true), {30, 20}, PictureKind::WebP},
        {"i.avif", MakeAvif(quarters), {30, 20}, PictureKind::Avif},
        {"j.heic", MakeHeic(quarters), {30, 20}, PictureKind::Heic},
        // Names that lie, as the downloader's naming rule gives them, or none at all.
        {"png-saved-as.jpg", MakePngOf(quarters), {30, 20}, PictureKind::Png},
        {"jpeg-saved-as.gif", SmallJpeg(8, 9), {8, 9}, PictureKind::Jpeg},
        {"gif-saved-as.bmp", SmallGif(5, 4), {5, 4}, PictureKind::Gif},
        {"webp-without-name", MakeWebp(quarters, false), {30, 20}, PictureKind::WebP},
        {"heic-saved-as.jpg", MakeHeic(quarters, 6), {20, 30}, PictureKind::Heic},
        {"turned.jpg", WithExifOrientation(SmallJpeg(31, 17), 6), {17, 31}, PictureKind::Jpeg},
        {"avif-turned.png", MakeAvif(quarters, 1), {20, 30}, PictureKind::Avif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteTestFile(QStringLiteral("load/") + c.name, c.bytes);
        Bitmap24 b;
        LoadPicture(path, b);
        EXPECT_EQ(QSize(b.Width(), b.Height()), c.size);
        EXPECT_EQ(ReadPictureSize(path), c.size);
        EXPECT_EQ(PictureKindOfFile(path), c.kind);
        if (c.bytes.size() < 64 * 1024) {
            EXPECT_EQ(PictureSizeFromHead(c.bytes.left(4096)), c.size);
        }
    }
    // A PNG under a JPEG name gives the very pixels it gives under its own.
    Bitmap24 own, misnamed;
    LoadPicture(WriteTestFile("load/g.png", MakePngOf(quarters)), own);
    LoadPicture(WriteTestFile("load/png-saved-as.jpg", MakePngOf(quarters)), misnamed);
    EXPECT_TRUE(NearlySame(own, misnamed, 0));
    EXPECT_TRUE(NearlySame(own, BitmapOf(quarters), 0));
}

TEST(LoadPicture, ErrorsNameThePathAndTheReason) {
    const QString dir = WriteTestFile("errors/keep", "x").chopped(5);
    const QByteArray png = MakePngOf(QuarteredImage(30, 20));
    struct Case {
        QString path;
        const char* reason;
        bool headerReads = false; // only the pixels are damaged
    };
    const Case cases[] = {
        {dir + "/missing.jpg", "the file does not exist"},
        {WriteTestFile("errors/empty.bmp", ""), "the file is empty"},
        // Content no decoder recognises goes to the decoder its name selects.
        {WriteTestFile("errors/text.jpg", "not a picture"), "not a valid JPEG"},
        {WriteTestFile("errors/text.gif", "not a picture"), "not a GIF"},
        {WriteTestFile("errors/text.swf", "movie"), "not a BMP"},
        {WriteTestFile("errors/text.png", "not a picture"), "not a BMP"},
        {WriteTestFile("errors/cut.jpg", png.left(png.size() / 2)), "truncated", true},
        {dir, "folder"},
    };
    for (const Case& c : cases) {
        Bitmap24 b = PatternPicture(2, 2, 1);
        for (int probe = 0; probe < (c.headerReads ? 1 : 2); ++probe) {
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
    for (const QByteArray& head : {QByteArray("<html>"), QByteArray(), png.left(20)})
        EXPECT_THROW(PictureSizeFromHead(head), PictureError);
}

// A named pipe in the picture list would block an open until some writer came; a device is no
// picture file either. Both are refused at once, saying why. Should the reader wait on the pipe
// after all, a writer comes by after a few seconds, so the fault shows as a failure, not a hang.
TEST(LoadPicture, PipesAndDevicesAreRefusedWithoutWaiting) {
    const QString fifo = WriteTestFile("special/keep", "x").chopped(4) + "pipe.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread rescue([&] {
        for (int tick = 0; !done; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (tick < 50) continue;
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    for (const QString& path : {fifo, QStringLiteral("/dev/null")}) {
        Bitmap24 b;
        try {
            LoadPicture(path, b);
            ADD_FAILURE() << path.toStdString() << ": no error";
        } catch (const PictureError& e) {
            EXPECT_TRUE(e.Message().contains("it is not a regular file")) << e.what();
        }
        EXPECT_THROW(ReadPictureFileStart(path, 64), PictureError);
    }
    done = true;
    rescue.join();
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
