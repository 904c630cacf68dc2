/*
 * Checks the full-screen form that ends itself on input. It must open full screen and on top, with
 * a blank cursor and a black frame. It must close on a key, a button press, or a mouse move of six
 * pixels, but not on a move of five. Each form deletes itself when closed, so a QPointer turning
 * null shows that it ended.
 */
#include "sandbox.h"
#include "screensaver/f_matrix.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Several passes let events posted while handling earlier events run before the test checks the
// form.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A window that deletes itself when closed, so a test can see that it ended.
QPointer<TfrmMatrix> Open(const TestSandbox& box) {
    auto* form = new TfrmMatrix(box.Home());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->FormCreate();
    Settle();
    return form;
}

} // namespace

TEST(TfrmMatrix, FullScreenBlackAndEndsOnSixPixelsNotFive) {
    TestSandbox box;
    QPointer<TfrmMatrix> form = Open(box);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isFullScreen() || form->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(form->Component()->Frame().pixel(0, 0), qRgb(0, 0, 0));
    const QPoint start = QCursor::pos();
    // A move of 5 across and 5 up from where the cursor started leaves the form open.
    form->FormMouseMove(start + QPoint(5, -5));
    Settle();
    ASSERT_TRUE(form);
    // Movements reach the window through the component too.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(start + QPoint(0, 6)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // This event reaches the PicShow child rather than the form, at 6 pixels below the starting
    // cursor position.
    QApplication::sendEvent(form->PicShow, &move);
    Settle();
    EXPECT_FALSE(form);
}

TEST(TfrmMatrix, EndsOnAKeyOrAButton) {
    TestSandbox box;
    QPointer<TfrmMatrix> form = Open(box);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(form, &key);
    Settle();
    EXPECT_FALSE(form);

    form = Open(box);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(QCursor::pos()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->PicShow, &press);
    Settle();
    EXPECT_FALSE(form);
}
