/*
 * Tests TFormView, a picture viewer, over a TImageFileList of generated pictures in a temporary
 * folder. Viewer writes one picture per requested size, selects the first, loads it, shows the
 * window and displays it at scale 1.0. Tests then drive the view through keys, tool buttons and
 * menu handlers, and read back the shown picture size, zoom level, status panel texts and panel
 * geometry. EndProgram is replaced by a counter, and ModalWatcher collects the error messages.
 */
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/UnitFormView.h"
#include "modal_watcher.h"
#include "picture_files.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

struct Viewer {
    QTemporaryDir dir;
    TImageFileList list;
    ModalWatcher messages;
    // The view is declared after the list, so the list it is given already exists.
    TFormView view{list};
    int ended = 0;

    // Pictures of the given sizes, listed in that order; the viewer shows the first.
    explicit Viewer(const QList<QSize>& sizes) {
        // Counts each request to end the program instead of ending it.
        view.EndProgram = [this] { ++ended; };
        for (int i = 0; i < sizes.size(); ++i)
            list.Add(WritePicture(dir.filePath(QString("v%1.jpg").arg(i)),
                                  PatternImage(sizes[i].width(), sizes[i].height())));
        list.SetIndex(0);
        view.LoadCurrent();
        view.show();
        view.ShowAtZoom(true, 1.0);
    }
    QSize Shown() const { return view.Image1->Picture().size(); }
    QString Panel(int i) const { return view.StatusPanels[i]->text(); }
    // Resizes the window so that the picture area has the given outer size.
    void SetAreaSize(QSize area) {
        // The window is resized by the gap between the current and target picture areas. For
        // example, a 780x520 area with a target of 1024x740 grows the window by 244x220. Up to
        // three tries are made, because layout changes such as scroll bars appearing can move the
        // area again.
        for (int i = 0; i < 3 && view.ScrollBox1->size() != area; ++i) {
            view.resize(view.size() + area - view.ScrollBox1->size());
            QApplication::processEvents();
        }
    }
};

QStringList Texts(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

} // namespace

TEST(FormView, ToolBarMenusAndStatusPanels) {
    Viewer v({{600, 400}});
    EXPECT_EQ(v.view.windowTitle(), "Morvane - Pictures Downloader");
    EXPECT_EQ(Texts(v.view.ToolBar1->actions()),
              (QStringList{"Download ...", "-", "Previous", "Next", "-", "Zoom In", "Zoom Out",
                           "Fit Image", "-", "Full Screen"}));
    EXPECT_EQ(v.view.ToolButtonZoomIn->toolTip(), "Zoom In");
    EXPECT_EQ(Texts(v.view.menuBar()->actions()), (QStringList{"&File", "&Zoom", "&View"}));
    EXPECT_EQ(Texts(v.view.MenuFile->actions()), (QStringList{"&Download ...", "-", "&Exit"}));
    EXPECT_EQ(Texts(v.view.MenuZoom->actions()),
              (QStringList{"Zoom &In", "Zoom &Out", "-", "&Full Screen"}));
    EXPECT_EQ(Texts(v.view.MenuView->actions()),
              (QStringList{"&Previous", "&Next", "&First", "&Last"}));
    EXPECT_EQ(Texts(v.view.PopupMenu1->actions()),
              (QStringList{"Previous", "Next", "First", "Last", "-", "Full Screen"}));

    EXPECT_EQ(v.Panel(0), "1/1");
    EXPECT_EQ(v.Panel(1).size(), 19);
    EXPECT_EQ(v.Panel(2), "v0.jpg");
    EXPECT_EQ(v.view.StatusPanels[2]->width(),
              v.view.StatusPanels[2]->fontMetrics().horizontalAdvance("v0.jpg") + 20);
    EXPECT_EQ(v.Panel(3), "600x400");
    EXPECT_EQ(v.Panel(4), "100%");
    EXPECT_EQ(v.view.StatusPanels[4]->width(), 50);
    EXPECT_EQ(v.view.StatusPanels[4]->alignment(), Qt::AlignCenter);
    EXPECT_EQ(v.Panel(5), "Press SPACE to view next picture in sequence.");
    EXPECT_EQ(v.view.StatusPanels[0]->width(), 50);
    EXPECT_GE(v.view.StatusPanels[1]->width(), 120);
}

TEST(FormView, ZoomLevelsTheirLimitsAndTheZoomMenu) {
    Viewer v({{600, 400}, {300, 200}});
    for (int i = 0; i < 6; ++i)
        v.view.ToolButtonZoomInClick();
    // Starting from level 9 at 100%, six zoom-ins reach level 15. Level 15 is 1000%, which shows
    // the 600x400 picture at 6000x4000, and zooming in further is disabled.
    EXPECT_EQ(v.view.ZoomLevel(), 15);
    EXPECT_EQ(v.view.Panel1->size(), QSize(6000, 4000));
    EXPECT_EQ(v.Panel(4), "1000%");
    EXPECT_FALSE(v.view.ToolButtonZoomIn->isEnabled());
    EXPECT_FALSE(v.view.MenuZoomIN->isEnabled());
    // With the zoom-in action disabled, the keypad plus does nothing.
    QTest::keyClick(&v.view, Qt::Key_Plus, Qt::KeypadModifier); // disabled: nothing
    EXPECT_EQ(v.view.ZoomLevel(), 15);

    QTest::keyClick(&v.view, Qt::Key_Space); // the next picture at 100 %, both zooms usable
    EXPECT_EQ(v.Shown(), QSize(300, 200));
    EXPECT_EQ(v.view.ZoomLevel(), 9);
    EXPECT_TRUE(v.view.ToolButtonZoomIn->isEnabled());
    EXPECT_TRUE(v.view.ToolButtonZoomOut->isEnabled());

    // Percent texts sampled at three levels on the way down.
    const std::pair<int, QString> percents[] = {{8, "70%"}, {6, "30%"}, {3, "10%"}};
    // Backspace wraps from the second picture back to the first, the 600x400 one.
    QTest::keyClick(&v.view, Qt::Key_Backspace);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(&v.view, Qt::Key_Minus);
        for (const auto& [level, text] : percents) {
            if (v.view.ZoomLevel() == level) {
                EXPECT_EQ(v.Panel(4), text);
            }
        }
    }
    // Eight presses from level 9 stop at level 1, which shows 600x400 at 30x20.
    EXPECT_EQ(v.view.ZoomLevel(), 1);
    EXPECT_EQ(v.view.Panel1->size(), QSize(30, 20));
    EXPECT_FALSE(v.view.ToolButtonZoomOut->isEnabled());
    EXPECT_FALSE(v.view.MenuZoomOut->isEnabled());

    // At level 3 the menu's opening greys out "Zoom Out": the key then does nothing, while
    // the button still zooms out.
    v.view.ToolButtonZoomInClick();
    v.view.ToolButtonZoomInClick();
    ASSERT_EQ(v.view.ZoomLevel(), 3);
    v.view.MenuZoomClick();
    EXPECT_FALSE(v.view.MenuZoomOut->isEnabled());
    EXPECT_TRUE(v.view.MenuZoomIN->isEnabled());
    QTest::keyClick(&v.view, Qt::Key_Minus);
    EXPECT_EQ(v.view.ZoomLevel(), 3);
    v.view.ToolButtonZoomOut->trigger();
    EXPECT_EQ(v.view.ZoomLevel(), 2);
    // "=" zooms in one level, and "/" returns to level 9.
    QTest::keyClick(&v.view, Qt::Key_Equal);
    EXPECT_EQ(v.view.ZoomLevel(), 3);
    QTest::keyClick(&v.view, Qt::Key_Slash);
    EXPECT_EQ(v.view.ZoomLevel(), 9);
    // The origin button shows the picture at its own size.
    v.view.ToolButtonZoomOriginClick();
    EXPECT_EQ(v.view.Panel1->size(), QSize(600, 400));
}

TEST(FormView, PicturesAreCentredWhereTheyFitAndScrolledWhereTheyDoNot) {
    Viewer v({{1000, 800}, {300, 200}});
    v.SetAreaSize({1024, 740});
    ASSERT_EQ(v.view.ScrollBox1->size(), QSize(1024, 740));
    v.view.ShowAtZoom(true, 1.0);
    // The 1000x800 picture fits across the 1024x740 area, so it is centred at x = (1024 - 1000) /
    // 2 = 12. It is taller than the area, so it sits at the top and the area scrolls.
    EXPECT_EQ(v.view.Panel1->pos(), QPoint(12, 0));
    EXPECT_GT(v.view.ScrollBox1->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(&v.view, Qt::Key_PageDown);
    EXPECT_GT(v.view.ScrollBox1->verticalScrollBar()->value(), 0);
    QTest::keyClick(&v.view, Qt::Key_Up);
    QTest::keyClick(&v.view, Qt::Key_Space);
    // The 300x200 picture fits both ways, so it is centred at ((1024 - 300) / 2, (740 - 200) / 2)
    // = (362, 270), and the scroll position is back at 0.
    EXPECT_EQ(v.view.Panel1->pos(), QPoint(362, 270));
    EXPECT_EQ(v.view.ScrollBox1->verticalScrollBar()->value(), 0);
}

TEST(FormView, SteppingWrapsAndAnUnreadablePictureIsPassed) {
    Viewer v({{100, 50}, {110, 50}, {120, 50}});
    const QString broken = v.list.Items()[1];
    // Truncating the second file to 100 bytes makes it unreadable.
    QFile::resize(broken, 100);
    QTest::keyClick(&v.view, Qt::Key_Backspace); // from the first to the last
    EXPECT_EQ(v.Shown(), QSize(120, 50));
    EXPECT_EQ(v.Panel(0), "3/3");
    QTest::keyClick(&v.view, Qt::Key_Space); // from the last to the first
    EXPECT_EQ(v.Shown(), QSize(100, 50));

    QTest::keyClick(&v.view, Qt::Key_Space);
    EXPECT_EQ(v.messages.Texts(), QStringList{"Error in reading " + broken + "!\n"});
    EXPECT_EQ(v.Shown(), QSize(100, 50)); // the earlier picture stays
    // The failed picture is not shown, but the position still moves to it.
    EXPECT_EQ(v.Panel(0), "2/3");
    v.view.ToolButtonNextImageClick();
    EXPECT_EQ(v.Shown(), QSize(120, 50));
    v.view.MenuFirstPageClick();
    EXPECT_EQ(v.Shown(), QSize(100, 50));
    v.view.MenuLastPageClick();
    EXPECT_EQ(v.Panel(0), "3/3");
    v.view.ToolButtonPreImageClick();
    // Stepping back from the last picture lands on the broken one again and gives a second
    // message.
    EXPECT_EQ(v.messages.Texts().size(), 2);
}

TEST(FormView, FullScreenReturnAndExit) {
    Viewer v({{200, 100}});
    QSignalSpy back(&v.view, &TFormView::BrowserRequested);
    QTest::keyClick(&v.view, Qt::Key_Escape); // not in full screen: nothing
    EXPECT_FALSE(v.view.IsFullScreen());

    v.view.ToolButton7Click();
    EXPECT_TRUE(v.view.IsFullScreen());
    EXPECT_TRUE(v.view.isFullScreen());
    EXPECT_FALSE(v.view.menuBar()->isVisible());
    EXPECT_FALSE(v.view.ToolBar1->isVisible());
    EXPECT_FALSE(v.view.statusBar()->isVisible());
    // A right click ticks the pop-up's "Full Screen"; choosing it leaves full screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                           v.view.Image1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v.view.Image1, &menu);
    EXPECT_TRUE(v.view.PopMenuScreenState->isChecked());
    // The pop-up is closed so that the action is triggered with no menu open.
    v.view.PopupMenu1->close();
    v.view.PopMenuScreenState->trigger();
    EXPECT_FALSE(v.view.IsFullScreen());
    EXPECT_TRUE(v.view.menuBar()->isVisible());
    EXPECT_TRUE(v.view.statusBar()->isVisible());
    v.view.MenuFullScreenClick();
    QTest::keyClick(&v.view, Qt::Key_Escape);
    EXPECT_FALSE(v.view.IsFullScreen());

    // Return hides the viewer and emits BrowserRequested with 0, and a double-click on the picture
    // emits it again.
    QTest::keyClick(&v.view, Qt::Key_Return);
    EXPECT_FALSE(v.view.isVisible());
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0][0].toInt(), 0);
    v.view.show();
    QTest::mouseDClick(v.view.Image1, Qt::LeftButton);
    EXPECT_EQ(back.size(), 2);

    // Choosing Exit and closing the window each call EndProgram once.
    v.view.MenuExit->trigger();
    EXPECT_EQ(v.ended, 1);
    v.view.show();
    v.view.close();
    EXPECT_EQ(v.ended, 2);
}
