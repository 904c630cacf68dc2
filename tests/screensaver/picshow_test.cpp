/*
 * Drives the transition component through its signals. The tests cover style choice, refusal
 * without a readable picture, a run on a timer or on a thread, an early stop, over-drawing, and a
 * new screen size. Counts ties the started, stopped and frameChanged signals to counters.
 * WaitStopped spins an event loop until stopped arrives or ten seconds pass, so each test can
 * check how often each signal came and what the final frame shows.
 */
#include "sandbox.h"
#include "screensaver/transitions/PicShow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace transitions;

namespace {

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

// Runs the event loop until the component has stopped (at most 10 s).
bool WaitStopped(PicShow& show) {
    // A component that is not busy has already stopped, so waiting for the signal would only run
    // into the timeout.
    if (!show.Busy()) return true;
    QEventLoop loop;
    QObject::connect(&show, &PicShow::stopped, &loop, &QEventLoop::quit);
    // The timer only bounds the wait; the return value, not the way the loop ended, tells the
    // caller whether the component stopped.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return !show.Busy();
}

struct Counts {
    int started = 0, stopped = 0, frames = 0;
};
void Count(PicShow& show, Counts& c) {
    QObject::connect(&show, &PicShow::started, [&c] { ++c.started; });
    QObject::connect(&show, &PicShow::stopped, [&c] { ++c.stopped; });
    QObject::connect(&show, &PicShow::frameChanged, [&c] { ++c.frames; });
}

} // namespace

TEST(PicShow, RefusesStylesOutsideTheTable) {
    PicShow show;
    // Styles run from 1 to 171; a refused value leaves the previously set style in place.
    EXPECT_TRUE(show.SetStyle(171));
    EXPECT_FALSE(show.SetStyle(172));
    EXPECT_FALSE(show.SetStyle(0));
    EXPECT_EQ(show.Style(), 171);
}

TEST(PicShow, NothingStartsWithoutAReadablePicture) {
    TestSandbox box;
    PicShow show;
    Counts c;
    Count(show, c);
    show.SetScreenSize({40, 30});
    EXPECT_FALSE(show.Execute());
    const QString bad = box.WriteFile("bad.jpg", "not a picture");
    show.LoadPicture(bad);
    EXPECT_FALSE(show.Execute());
    EXPECT_TRUE(show.PictureError().contains(bad)) << show.PictureError().toStdString();
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(c.started, 0);
}

// Both ways of running a transition reach the composed screen, tell its start and end once,
// and take about 100 / Step steps of Delay.
TEST(PicShow, RunsOnTimerOrThreadToTheComposedScreen) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        PicShow show;
        Counts c;
        Count(show, c);
        show.SetThreaded(threaded);
        // A step of 25 means 100 / 25 = 4 steps of 20 ms, about 80 ms, so the check below asks for
        // at least 70.
        show.SetStep(25);
        show.SetDelay(20);
        show.SetStyle(99); // fade
        show.SetScreenSize({40, 30});
        show.SetPicture(Solid(20, 10, qRgb(10, 200, 30)));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(show.Execute());
        EXPECT_EQ(c.started, 1);
        EXPECT_TRUE(show.Busy());
        ASSERT_TRUE(WaitStopped(show));
        EXPECT_GE(clock.elapsed(), 70); // 4 steps of 20 ms
        EXPECT_EQ(c.stopped, 1);
        EXPECT_GE(c.frames, 2);
        // The 20 x 10 picture centred on 40 x 30 covers columns 10 to 29 and rows 10 to 19, so (9,
        // 9) lies just outside its top left corner.
        const QImage frame = show.Frame();
        EXPECT_EQ(frame.pixel(20, 15), qRgb(10, 200, 30)); // the picture in the middle
        EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 0));       // black around it
        EXPECT_EQ(frame.pixel(9, 9), qRgb(0, 0, 0));       // the one-pixel black frame
    }
}

TEST(PicShow, StopEndsAtTheLastFrameOnce) {
    PicShow show;
    Counts c;
    Count(show, c);
    show.SetStep(1);
    // A step of 1 with 200 ms delays would take 100 steps, so Stop comes long before the
    // transition would end by itself.
    show.SetDelay(200);
    show.SetScreenSize({16, 8});
    show.SetPicture(Solid(16, 8, qRgb(255, 255, 255)));
    ASSERT_TRUE(show.Execute());
    show.Stop();
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(c.stopped, 1);
    EXPECT_EQ(show.Frame().pixel(5, 5), qRgb(255, 255, 255));
    QCoreApplication::processEvents(); // nothing late from the drawing thread
    QTimer::singleShot(50, [] {});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(c.stopped, 1);
}

// With over-drawing a transition starts from the picture on screen, without from the
// background alone.
TEST(PicShow, OverDrawStartsFromTheScreenElseFromTheBackground) {
    for (bool overDraw : {true, false}) {
        PicShow show;
        show.SetThreaded(false);
        show.SetDelay(1000);
        show.SetStep(1);
        show.SetOverDraw(overDraw);
        show.SetScreenSize({10, 10});
        show.SetPicture(Solid(10, 10, qRgb(255, 0, 0)));
        ASSERT_TRUE(show.Execute());
        show.Stop();
        show.SetPicture(Solid(10, 10, qRgb(0, 0, 255)));
        ASSERT_TRUE(show.Execute());
        // With a 1000 ms delay the frame right after Execute is still the start of the transition,
        // so it shows what the transition began from.
        EXPECT_EQ(show.Frame().pixel(5, 5), overDraw ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
        show.Stop();
        EXPECT_EQ(show.Frame().pixel(5, 5), qRgb(0, 0, 255));
    }
}

TEST(PicShow, ANewSizeRedrawsThePictureOnScreen) {
    PicShow show;
    show.SetScreenSize({10, 10});
    ScreenLayout layout;
    layout.placement.stretch = true;
    layout.frameWidth = 0;
    show.SetLayout(layout);
    show.SetPicture(Solid(4, 4, qRgb(0, 255, 0)));
    ASSERT_TRUE(show.Execute());
    show.Stop();
    show.SetScreenSize({30, 20});
    const QImage frame = show.Frame();
    ASSERT_EQ(frame.size(), QSize(30, 20));
    // Column 1 stays black, so the stretched 4 x 4 picture does not reach the left edge of the 30
    // x 20 screen.
    EXPECT_EQ(frame.pixel(15, 10), qRgb(0, 255, 0));
    EXPECT_EQ(frame.pixel(1, 10), qRgb(0, 0, 0));
}
