#include "shared/picturekind.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureKind, DecidedByTheExtensionAlone) {
    struct Case {
        const char* name;
        bool jpeg, gif, bmp, flash;
    };
    const Case cases[] = {
        {"test1.JPG", true, false, false, false},
        {"test2.Jpeg", true, false, false, false},
        {"/photos/x.jpeg", true, false, false, false},
        {"anim.GIF", false, true, false, false},
        {"C:\\pics\\a.Bmp", false, false, true, false},
        {"movie.swf", false, false, false, true},
        {"picture.gif.bak", false, false, false, false},
        {"C:\\dir.jpg\\file", false, false, false, false},
        {"/home/me/dir.jpg/file", false, false, false, false},
        {"C:name.jpg", true, false, false, false},
        {"D:dir.bmp:stream", false, false, false, false},
        {"noext", false, false, false, false},
        {"", false, false, false, false},
        {"folder/.gif", false, true, false, false},
        {"photo.jpg ", false, false, false, false},
        {"photo.JP\u00C9G", false, false, false, false}, // only A-Z are folded
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(IsJpegFile(name), c.jpeg) << c.name;
        EXPECT_EQ(IsGifFile(name), c.gif) << c.name;
        EXPECT_EQ(IsBmpFile(name), c.bmp) << c.name;
        EXPECT_EQ(IsFlashFile(name), c.flash) << c.name;
    }
    EXPECT_EQ(PictureExtension("a/b.TXT"), ".txt");
    EXPECT_EQ(PictureExtension("C:\\dir.jpg\\file"), "");
}

} // namespace
