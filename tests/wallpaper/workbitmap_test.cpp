#include "ChangeCycle.h"
#include "Composer.h"
#include "WorkBitmap.h"
#include "encoders.h"
#include "sandbox.h"
#include "shared/PictureError.h"
#include "testpictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(WorkBitmap, PrefetchedPictureIsReusedUntilTheFileChanges) {
    TestSandbox box;
    const QString path = SaveTestJpeg(box, "a.jpg", QSize(40, 30));
    WorkBitmap work;
    work.Prefetch(path);
    const Bitmap24& first = work.Load(path);
    EXPECT_EQ(first.Width(), 40);
    const std::uint8_t* bits = first.Bits();
    EXPECT_EQ(work.Load(path).Bits(), bits); // not decoded again

    QFile::remove(path);
    SaveTestJpeg(box, "a.jpg", QSize(50, 20));
    EXPECT_EQ(work.Load(path).Width(), 50);

    const QString bad = box.WriteFile("bad.jpg", "not a picture");
    work.Prefetch(bad);
    EXPECT_THROW(work.Load(bad), PictureError);
    work.Release();
    EXPECT_EQ(ScaledPreview(work.Load(path), QSize(10, 4)).size(), QSize(10, 4));
}

TEST(WorkBitmap, PrefetchedCopiesServeTheirSizesOnly) {
    TestSandbox box;
    const QString path = SaveTestJpeg(box, "big.jpg", QSize(2000, 1500));
    const QString other = SaveTestJpeg(box, "other.jpg", QSize(2000, 1500));
    WorkBitmap work;
    QSize askedFor;
    work.Prefetch(path, [&](QSize picture) {
        askedFor = picture;
        return std::vector<QSize>{QSize(256, 192), QSize(1280, 1024)};
    });
    EXPECT_EQ(work.PictureSize(path), QSize(2000, 1500));
    EXPECT_EQ(askedFor, QSize(2000, 1500));
    EXPECT_TRUE(work.TakeScaled(other, QSize(256, 192)).IsEmpty());
    EXPECT_TRUE(work.TakeScaled(path, QSize(640, 480)).IsEmpty());
    const Bitmap24 preview = work.TakeScaled(path, QSize(256, 192));
    EXPECT_EQ(preview.Width(), 256);
    EXPECT_TRUE(work.TakeScaled(path, QSize(256, 192)).IsEmpty()); // handed over once

    // The copies equal the whole picture scaled; once it is loaded whole they are gone.
    const Bitmap24 fitted = work.TakeScaled(path, QSize(1280, 1024));
    const QImage expected = ScaledPreview(work.Load(path), QSize(1280, 1024));
    EXPECT_EQ(fitted.ToImage(), expected);
    EXPECT_TRUE(work.TakeScaled(path, QSize(1280, 1024)).IsEmpty());

    // Copies of a file that changed since are not used.
    work.Prefetch(path, [](QSize) { return std::vector<QSize>{QSize(256, 192)}; });
    EXPECT_EQ(work.PictureSize(path), QSize(2000, 1500));
    QFile::remove(path);
    SaveTestJpeg(box, "big.jpg", QSize(2000, 1400));
    EXPECT_TRUE(work.TakeScaled(path, QSize(256, 192)).IsEmpty());
    EXPECT_EQ(work.PictureSize(path), QSize(2000, 1400));
}

// With sizes set, every picture that allows it is decoded straight into them when its size is
// first asked; the copies are those of the whole picture scaled.
TEST(WorkBitmap, PicturesAreDecodedIntoTheSetSizesWhenTheyAllowIt) {
    TestSandbox box;
    QImage image(900, 700, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString png = box.Path("wide.png");
    ASSERT_TRUE(image.save(png));
    const QString jpeg = SaveTestJpeg(box, "small.jpg", QSize(90, 70));
    WorkBitmap work;
    work.SetScaledSizes([](QSize) { return std::vector<QSize>{QSize(256, 192), QSize(640, 480)}; });
    EXPECT_EQ(work.PictureSize(png), QSize(900, 700));
    const Bitmap24 fitted = work.TakeScaled(png, QSize(640, 480));
    EXPECT_EQ(fitted.ToImage(), ScaledPreview(work.Load(png), QSize(640, 480)));

    // A picture whose decoder does not allow it is decoded whole.
    EXPECT_EQ(work.PictureSize(jpeg), QSize(90, 70));
    EXPECT_TRUE(work.TakeScaled(jpeg, QSize(640, 480)).IsEmpty());
    EXPECT_EQ(work.Load(jpeg).Width(), 90);
}

TEST(WorkBitmap, StartPictureIsTheEntryAfterTheStoredIndex) {
    TestSandbox box;
    EXPECT_EQ(StartPictureLocation(), "");
    box.WriteFile("home/piclist.dat", "a;1*1;/p/a.jpg\r\nb;1*1;/p/b.swf\r\nc;1*1;/p/c.gif\r\n");
    EXPECT_EQ(StartPictureLocation(), ""); // index 0 moves to b.swf, a Flash movie
    box.WriteFile("home/settings.ini", "[General Options]\r\nCurrentImageIndex=1\r\n");
    EXPECT_EQ(StartPictureLocation(), "/p/c.gif");
    box.WriteFile("home/settings.ini", "[General Options]\r\nCurrentImageIndex=9\r\n");
    EXPECT_EQ(StartPictureLocation(), "/p/a.jpg");
}

namespace {
// A "Vm..." value of /proc/self/status in kB, or -1.
long StatusKb(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ')[0].toLong();
    return -1;
}
} // namespace

// The list's validity test and preview of a picture that inflates to far more than its file
// (a PNG of a few hundred kilobytes, 14000 x 14000) decode every row but never hold the picture
// whole, which would take 588 MB: the peak resident memory they add stays far below that.
TEST(WorkBitmap, ListCheckAndPreviewNeverHoldAHugePictureWhole) {
    TestSandbox box;
    const QString bomb = box.WriteFile("bomb.png", MakeZlibBombPng(14000));
    QFile peak("/proc/self/clear_refs"); // "5" resets the peak to the memory in use now
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1 || !peak.flush())
        GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const long before = StatusKb("VmRSS:");
    EXPECT_EQ(CheckedPictureSize(bomb), QSize(14000, 14000));
    QRect placed;
    const QImage preview = LoadPreview(bomb, ListPreviewRect, &placed);
    EXPECT_EQ(placed, ListPreviewRect(14000, 14000));
    ASSERT_EQ(preview.size(), placed.size());
    EXPECT_EQ(preview.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_LT(StatusKb("VmHWM:") - before, 256 * 1024);

    // A damaged picture is refused by the check, as a whole decode refuses it.
    QByteArray cut = MakeZlibBombPng(300);
    cut.chop(cut.size() / 2);
    EXPECT_THROW(CheckedPictureSize(box.WriteFile("cut.png", cut)), PictureError);
}
