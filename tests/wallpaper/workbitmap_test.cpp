#include "ChangeCycle.h"
#include "WorkBitmap.h"
#include "sandbox.h"
#include "shared/pictureerror.h"
#include "testpictures.h"

#include <QDir>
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
