/*
 * Checks how a picture is placed, framed and laid over a background on a screen. PictureRect is
 * compared with rectangles worked out by hand, and ComposeScreen with pixels read back from its
 * output image. ShownView is checked against ComposeScreen itself: composing from the reduced view
 * it describes must give the same image as composing from the whole picture. Bitmaps here hold
 * three bytes per pixel, in blue, green, red order, and are compared with QImage pixels.
 */
#include "screensaver/transitions/ScreenLayout.h"
#include "shared/Stretch.h"

#include <gtest/gtest.h>

using namespace transitions;

namespace {
// Fills a w by h bitmap with one colour, writing each pixel's bytes blue first, then green, then
// red.
Bitmap24 Solid(int w, int h, QRgb c) {
    Bitmap24 b;
    b.Allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b.Row(y)[3 * x] = std::uint8_t(qBlue(c));
            b.Row(y)[3 * x + 1] = std::uint8_t(qGreen(c));
            b.Row(y)[3 * x + 2] = std::uint8_t(qRed(c));
        }
    return b;
}
} // namespace

// The screen is 200 x 100. A 400 x 400 picture shrunk with proportions kept scales by min(200/400,
// 100/400) = 0.25 to 100 x 100, centred at x 50. With the fourth flag set, 400 x 300 scales by 1/3
// to 133 x 100 at x (200 - 133) / 2 = 33, and 400 x 50 scales by 1/2 to 200 x 25 at y 37.
TEST(ScreenLayout, PictureRectFollowsCentreStretchAndProportions) {
    const QSize screen(200, 100);
    struct Case {
        Placement p;
        QSize picture;
        QRect expected;
    } cases[] = {
        {{true, false, true}, {50, 20}, {75, 40, 50, 20}},         // natural size, centred
        {{false, false, true}, {50, 20}, {0, 0, 50, 20}},          // top left
        {{true, false, true}, {400, 300}, {-100, -100, 400, 300}}, // larger: cropped around centre
        {{true, true, true}, {400, 400}, {50, 0, 100, 100}},       // shrunk, proportions kept
        {{true, true, true}, {20, 5}, {0, 25, 200, 50}},           // enlarged, proportions kept
        {{true, true, false}, {20, 5}, {0, 0, 200, 100}},          // filled
        {{false, true, true}, {400, 400}, {0, 0, 100, 100}},
        // In another program's window: larger pictures shrink to it, smaller ones keep their size.
        {{true, false, true, true}, {400, 300}, {33, 0, 133, 100}},
        {{true, false, true, true}, {400, 50}, {0, 37, 200, 25}},
        {{false, false, true, true}, {400, 300}, {0, 0, 133, 100}},
        {{true, false, true, true}, {50, 20}, {75, 40, 50, 20}},
        {{true, true, false, true}, {20, 5}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureRect(screen, c.picture, c.p), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(ScreenLayout, ComposesBackgroundFittedPictureAndFrame) {
    ScreenLayout layout;
    layout.placement = {true, true, true};
    layout.frameWidth = 2;
    layout.frameColor = qRgb(255, 0, 0);
    layout.backgroundMode = BackgroundMode::Tile;
    auto bg = std::make_shared<Bitmap24>(Solid(3, 3, qRgb(0, 0, 255)));
    bg->Row(0)[0] = 0; // the top left pixel of each tile: black
    layout.background = bg;
    // Stretched with proportions on a 100 x 60 screen, the 30 x 40 picture scales by min(100/30,
    // 60/40) = 1.5 to 45 x 60. It is centred at x (100 - 45) / 2 = 27, so it covers columns 27 to
    // 71.
    Bitmap24 picture = Solid(30, 40, qRgb(0, 200, 0));
    // Zeroing the green byte of the first pixel turns it black, since its blue and red bytes are
    // already 0.
    picture.Row(0)[1] = 0; // a mark, kept by the resampler at the top left
    QImage out;
    ComposeScreen(QSize(100, 60), &picture, layout, out);
    ASSERT_EQ(out.size(), QSize(100, 60));
    // The picture 45 x 60 in the middle, exactly as the resampler draws it.
    Bitmap24 fitted;
    fitted.Allocate(45, 60);
    // The expected picture comes from the same resampler with the same arguments, so the checks
    // below compare exact pixel values.
    SmoothStretch(fitted, 0, 0, 45, 60, picture, 0, 0, 30, 40);
    for (int y : {0, 30, 59})
        for (int x : {0, 20, 44}) {
            const std::uint8_t* p = fitted.Row(y) + 3 * x;
            EXPECT_EQ(out.pixel(27 + x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
    // A frame two pixels wide makes columns 25, 26, 72 and 73 red; the picture fills the whole
    // screen height, so no frame shows above or below it.
    EXPECT_EQ(out.pixel(26, 30), qRgb(255, 0, 0)); // frame left of the picture
    EXPECT_EQ(out.pixel(25, 30), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(72, 30), qRgb(255, 0, 0)); // and right of it
    EXPECT_EQ(out.pixel(3, 3), qRgb(0, 0, 0));     // tiles repeat every 3 pixels
    EXPECT_EQ(out.pixel(4, 3), qRgb(0, 0, 255));

    layout.backgroundMode = BackgroundMode::Center;
    layout.frameWidth = 0;
    // With no picture only the background is drawn. The 3 x 3 tile centred on 100 x 60 starts at
    // ((100 - 3) / 2, (60 - 3) / 2) = (48, 28), and everything outside it stays black.
    ComposeScreen(QSize(100, 60), nullptr, layout, out);
    EXPECT_EQ(out.pixel(48, 28), qRgb(0, 0, 0)); // the centred background's marked corner
    EXPECT_EQ(out.pixel(49, 29), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));

    layout.backgroundMode = BackgroundMode::Stretch;
    ComposeScreen(QSize(100, 60), nullptr, layout, out);
    EXPECT_EQ(out.pixel(99, 59), qRgb(0, 0, 255));
    layout.backgroundMode = BackgroundMode::None;
    ComposeScreen(QSize(100, 60), nullptr, layout, out);
    EXPECT_EQ(out.pixel(99, 59), qRgb(0, 0, 0));
}

TEST(ScreenLayout, TheShownViewComposesTheSameScreenAsTheWholePicture) {
    Bitmap24 picture = Solid(330, 170, qRgb(10, 200, 30));
    for (int y = 0; y < 170; ++y) // a pattern the crop and the resampler cannot hide
        for (int x = 0; x < 330 * 3; ++x)
            picture.Row(y)[x] = std::uint8_t((x * 7 + y * 13) % 251);
    const QSize screen(200, 120);
    const struct {
        const char* name;
        Placement placement;
        QSize picture;
    } cases[] = {
        {"centred and cut", {true, false, true}, {330, 170}},
        {"at the top left and cut", {false, false, true}, {330, 170}},
        {"cut across only", {true, false, true}, {330, 100}},
        {"stretched, proportions kept", {true, true, true}, {330, 170}},
        {"stretched to the screen", {true, true, false}, {330, 170}},
        {"shrunk to fit", {true, false, true, true}, {330, 170}},
        {"enlarged", {true, true, true}, {90, 40}},
        {"whole on the screen", {true, false, true}, {90, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 whole;
        whole.Allocate(c.picture.width(), c.picture.height());
        // The picture is first resampled to the size the case names, so ShownView and
        // ComposeScreen both see a picture of exactly that size.
        SmoothStretch(whole, 0, 0, whole.Width(), whole.Height(), picture, 0, 0, 330, 170);
        const PictureView v = ShownView(screen, c.picture, c.placement);
        Bitmap24 shown;
        shown.Allocate(v.size.width(), v.size.height());
        // A part equal to the whole picture means the view is a resampled copy of size v.size. Any
        // other part is a crop, copied byte for byte from whole starting at the part's top left.
        if (v.part == QRect(QPoint(0, 0), c.picture))
            SmoothStretch(shown, 0, 0, shown.Width(), shown.Height(), whole, 0, 0, whole.Width(),
                          whole.Height());
        else
            for (int y = 0; y < shown.Height(); ++y)
                for (int x = 0; x < shown.Width() * 3; ++x)
                    shown.Row(y)[x] = whole.Row(v.part.top() + y)[3 * v.part.left() + x];
        // No more pixels than the screen, unless the picture is smaller than the screen.
        const QSize bound = c.picture.width() <= screen.width() ? c.picture : screen;
        EXPECT_TRUE(v.size.width() <= bound.width() && v.size.height() <= bound.height());
        ScreenLayout layout;
        layout.placement = c.placement;
        layout.frameWidth = 3;
        layout.frameColor = qRgb(255, 0, 0);
        QImage fromWhole, fromShown;
        ComposeScreen(screen, &whole, layout, fromWhole);
        ComposeScreen(screen, &shown, layout, fromShown);
        EXPECT_EQ(fromWhole, fromShown);
    }
}
