/*
 * Tests TransitionPlayer on its own. It accepts only table styles and refuses to start without a
 * readable picture. Timer and thread runs emit started and stopped once and end on the composed
 * screen. Stop jumps to the last frame, and over-drawing decides the starting frame. A new screen
 * size composes the picture again, decoding it anew when it was decoded for the old size.
 */
#include "sandbox.h"
#include "screensaver/transitions/TransitionPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace transitions;

namespace {

// Bitmap24 rows hold 3 bytes per pixel in blue, green, red order, so the colour is written back to
// front.
std::shared_ptr<Bitmap24> Solid(int w, int h, QRgb c) {
    auto b = std::make_shared<Bitmap24>();
    b->Allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b->Row(y)[3 * x] = std::uint8_t(qBlue(c));
            b->Row(y)[3 * x + 1] = std::uint8_t(qGreen(c));
            b->Row(y)[3 * x + 2] = std::uint8_t(qRed(c));
        }
    return b;
}

// Runs the event loop until the player has stopped (at most 10 s).
bool WaitStopped(TransitionPlayer& player) {
    // Returning at once when already stopped matters: a stopped signal sent before the loop starts
    // would be missed, and the wait would last the full 10 s.
    if (!player.Busy()) return true;
    QEventLoop loop;
    QObject::connect(&player, &TransitionPlayer::stopped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return !player.Busy();
}

struct Counts {
    int started = 0, stopped = 0, frames = 0;
};
void Count(TransitionPlayer& player, Counts& c) {
    QObject::connect(&player, &TransitionPlayer::started, [&c] { ++c.started; });
    QObject::connect(&player, &TransitionPlayer::stopped, [&c] { ++c.stopped; });
    QObject::connect(&player, &TransitionPlayer::frameChanged, [&c] { ++c.frames; });
}

} // namespace

TEST(TransitionPlayer, RefusesStylesOutsideTheTable) {
    TransitionPlayer player;
    // Style numbers run from 1 to 171, and a refused number leaves the earlier style in place.
    EXPECT_TRUE(player.SetStyle(171));
    EXPECT_FALSE(player.SetStyle(172));
    EXPECT_FALSE(player.SetStyle(0));
    EXPECT_EQ(player.Style(), 171);
}

TEST(TransitionPlayer, NothingStartsWithoutAReadablePicture) {
    TestSandbox box;
    TransitionPlayer player;
    Counts c;
    Count(player, c);
    player.SetScreenSize({40, 30});
    // With no picture, and again after a failed load, Execute returns false and emits no started.
    EXPECT_FALSE(player.Execute());
    const QString bad = box.WriteFile("bad.jpg", "not a picture");
    player.LoadPicture(bad);
    EXPECT_FALSE(player.Execute());
    EXPECT_TRUE(player.PictureError().contains(bad)) << player.PictureError().toStdString();
    EXPECT_FALSE(player.Busy());
    EXPECT_EQ(c.started, 0);
}

// Both ways of running a transition reach the composed screen, tell its start and end once,
// and take about 100 / Step steps of Delay.
TEST(TransitionPlayer, RunsOnTimerOrThreadToTheComposedScreen) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        TransitionPlayer player;
        Counts c;
        Count(player, c);
        player.SetThreaded(threaded);
        // Step 25 makes 100 / 25 = 4 steps 20 ms apart, about 80 ms. The check allows 70 for timer
        // slack.
        player.SetStep(25);
        player.SetDelay(20);
        player.SetStyle(99); // fade
        player.SetScreenSize({40, 30});
        player.SetPicture(Solid(20, 10, qRgb(10, 200, 30)));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(player.Execute());
        EXPECT_EQ(c.started, 1);
        EXPECT_TRUE(player.Busy());
        ASSERT_TRUE(WaitStopped(player));
        EXPECT_GE(clock.elapsed(), 70); // 4 steps of 20 ms
        EXPECT_EQ(c.stopped, 1);
        EXPECT_GE(c.frames, 2);
        const QImage frame = player.Frame();
        // The 20 x 10 picture is centred in 40 x 30 and covers x 10 to 29 and y 10 to 19. So (20,
        // 15) is inside, and (9, 9) lies just beyond its top-left corner.
        EXPECT_EQ(frame.pixel(20, 15), qRgb(10, 200, 30)); // the picture in the middle
        EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0));       // black around it
        EXPECT_EQ(frame.pixel(9, 9), qRgb(0, 0, 0));       // the one-pixel black frame
    }
}

TEST(TransitionPlayer, StopEndsAtTheLastFrameOnce) {
    TransitionPlayer player;
    Counts c;
    Count(player, c);
    // Step 1 with a 200 ms delay means 100 steps, about 20 s, so Stop lands mid-run. It must emit
    // stopped at once and show the final picture, and nothing later may emit stopped again.
    player.SetStep(1);
    player.SetDelay(200);
    player.SetScreenSize({16, 8});
    player.SetPicture(Solid(16, 8, qRgb(255, 255, 255)));
    ASSERT_TRUE(player.Execute());
    player.Stop();
    EXPECT_FALSE(player.Busy());
    EXPECT_EQ(c.stopped, 1);
    EXPECT_EQ(player.Frame().pixel(5, 5), qRgb(255, 255, 255));
    QCoreApplication::processEvents(); // nothing late from the drawing thread
    QTimer::singleShot(50, [] {});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(c.stopped, 1);
}

// With over-drawing a transition starts from the picture on screen, without from the
// background alone.
TEST(TransitionPlayer, OverDrawStartsFromTheScreenElseFromTheBackground) {
    for (bool overDraw : {true, false}) {
        TransitionPlayer player;
        player.SetThreaded(false);
        // A 1 s delay keeps the second run at its first frame when the pixel is checked right
        // after Execute. That frame is red left from the first run with over-drawing, and the
        // black background without.
        player.SetDelay(1000);
        player.SetStep(1);
        player.SetOverDraw(overDraw);
        player.SetScreenSize({10, 10});
        player.SetPicture(Solid(10, 10, qRgb(255, 0, 0)));
        ASSERT_TRUE(player.Execute());
        player.Stop();
        player.SetPicture(Solid(10, 10, qRgb(0, 0, 255)));
        ASSERT_TRUE(player.Execute());
        EXPECT_EQ(player.Frame().pixel(5, 5), overDraw ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
        player.Stop();
        EXPECT_EQ(player.Frame().pixel(5, 5), qRgb(0, 0, 255));
    }
}

TEST(TransitionPlayer, ANewSizeRedrawsThePictureOnScreen) {
    TransitionPlayer player;
    player.SetScreenSize({10, 10});
    ScreenLayout layout;
    layout.placement.stretch = true;
    layout.frameWidth = 0;
    player.SetLayout(layout);
    player.SetPicture(Solid(4, 4, qRgb(0, 255, 0)));
    ASSERT_TRUE(player.Execute());
    player.Stop();
    // A stretched 4 x 4 picture on 30 x 20 becomes 20 x 20, centred over x 5 to 24. So (15, 10) is
    // green and (1, 10) is black, and the new frame is composed without another Execute.
    player.SetScreenSize({30, 20});
    const QImage frame = player.Frame();
    ASSERT_EQ(frame.size(), QSize(30, 20));
    EXPECT_EQ(frame.pixel(15, 10), qRgb(0, 255, 0));
    EXPECT_EQ(frame.pixel(1, 10), qRgb(0, 0, 0));
}

// A picture decoded for one screen (reduced, or cut to what the screen shows) is decoded again
// when the screen changes size, before it is shown and while it is on screen: every screen is
// the whole picture composed for that screen.
TEST(TransitionPlayer, APictureDecodedForOneScreenSizeIsDecodedAgainForAnother) {
    TestSandbox box;
    QImage banded(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            banded.setPixel(x, y, x < 20 ? qRgb(0, 0, 255) : qRgb(255, (x * 2) % 256, y * 3));
    const QString path = box.Home() + "/banded.png";
    ASSERT_TRUE(banded.save(path));
    // Holds the same pixels as the saved PNG, which keeps them exactly, in Bitmap24's blue, green,
    // red order, so ComposeScreen on it gives the expected screen.
    auto whole = std::make_shared<Bitmap24>();
    whole->Allocate(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb c = banded.pixel(x, y);
            std::uint8_t* p = whole->Row(y) + 3 * x;
            p[0] = std::uint8_t(qBlue(c)), p[1] = std::uint8_t(qGreen(c)),
            p[2] = std::uint8_t(qRed(c));
        }
    for (const Placement placement : {Placement{true, true, true}, Placement{true, false, true},
                                      Placement{true, false, true, true}}) {
        ScreenLayout layout;
        layout.placement = placement;
        layout.frameWidth = 0;
        TransitionPlayer player;
        player.SetLayout(layout);
        player.SetScreenSize({60, 40});
        // Loading at 60 x 40 lets the player decode for that size. The size change that follows
        // must make it decode again.
        player.LoadPicture(path);
        player.SetScreenSize({100, 70}); // after the decoding, before the showing
        ASSERT_TRUE(player.Execute());
        player.Stop();
        QImage expected;
        ComposeScreen({100, 70}, whole.get(), layout, expected);
        EXPECT_EQ(player.Frame(), expected) << placement.stretch << placement.shrinkToFit;
        player.SetScreenSize({50, 30}); // while it is shown
        ComposeScreen({50, 30}, whole.get(), layout, expected);
        EXPECT_EQ(player.Frame(), expected) << placement.stretch << placement.shrinkToFit;
    }
}
