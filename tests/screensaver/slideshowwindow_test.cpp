/*
 * Tests the full-screen slide show window on a sandbox home without pictures. The window covers
 * the screen above other windows, with a hidden cursor and a black frame. It closes on a key, a
 * button, or a pointer move past 5 pixels, whether the event reaches the window or its transition
 * view. Each window deletes itself on closing, so a QPointer going null shows that it ended.
 */
#include "sandbox.h"
#include "screensaver/SlideshowWindow.h"
#include "screensaver/TransitionView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Runs a few rounds of events so that closing and deletion finish before the next check.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A window that deletes itself when closed, so a test can see that it ended.
QPointer<SlideshowWindow> Open(const TestSandbox& box) {
    auto* window = new SlideshowWindow(box.Home());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->start();
    Settle();
    return window;
}

} // namespace

TEST(SlideshowWindow, FullScreenBlackAndEndsOnSixPixelsNotFive) {
    TestSandbox box;
    QPointer<SlideshowWindow> window = Open(box);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isFullScreen() || window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(window->player()->Frame().pixel(0, 0), qRgb(0, 0, 0));
    const QPoint start = QCursor::pos();
    // A move of 5 pixels on each axis is not enough to end the show.
    window->onPointerMoved(start + QPoint(5, -5));
    Settle();
    ASSERT_TRUE(window);
    // Movements reach the window through the view too.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(start + QPoint(0, 6)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->transitionView, &move);
    Settle();
    EXPECT_FALSE(window);
}

TEST(SlideshowWindow, EndsOnAKeyOrAButton) {
    TestSandbox box;
    QPointer<SlideshowWindow> window = Open(box);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(window, &key);
    Settle();
    EXPECT_FALSE(window);

    window = Open(box);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(QCursor::pos()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->transitionView, &press);
    Settle();
    EXPECT_FALSE(window);
}
