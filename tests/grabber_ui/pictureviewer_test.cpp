/*
 * Drives a PictureViewer over generated pictures through its keys, buttons, actions and menus, and
 * checks what it shows: the loaded picture's size, the panel's size and position in the scroll
 * area, and the texts of the status panels. The Viewer fixture writes each picture into a
 * temporary folder, adds it to an ImageFileList, selects the first, loads it and shows it at 100
 * %, and counts calls of EndProgram. Message boxes are caught by a ModalWatcher, whose Texts() the
 * tests read to see which errors were reported.
 */
#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/PictureViewer.h"
#include "grabber_ui/ViewerPictures.h"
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

// Fixture holding everything one viewer needs. Members are built in the order declared, so list
// exists before view is constructed from it. They are destroyed in reverse, so view goes before
// the list and the folder holding its files.
struct Viewer {
    QTemporaryDir dir;
    ImageFileList list;
    ModalWatcher messages;
    PictureViewer view{list};
    // Number of times the viewer has called EndProgram; the exit test expects one per Exit action
    // and one per close.
    int ended = 0;

    // Pictures of the given sizes, listed in that order; the viewer shows the first.
    explicit Viewer(const QList<QSize>& sizes) {
        // The hook is set before anything is shown, so every call during a test is counted.
        view.EndProgram = [this] { ++ended; };
        // Each picture is named after its index (v0.jpg, v1.jpg, ...), so the name panel for the
        // first reads v0.jpg.
        for (int i = 0; i < sizes.size(); ++i)
            list.Add(WritePicture(dir.filePath(QString("v%1.jpg").arg(i)),
                                  PatternImage(sizes[i].width(), sizes[i].height())));
        // Selecting index 0 before loadCurrent() makes the first picture the one loaded;
        // showAtZoom(true, 1.0) then shows it at 100 %, which the tests read as zoom level 9.
        list.SetIndex(0);
        view.loadCurrent();
        view.show();
        view.showAtZoom(true, 1.0);
    }
    // Size of the image the canvas holds, which tells which picture is loaded; it does not follow
    // the zoom, unlike picturePanel's size.
    QSize Shown() const { return view.pictureCanvas->picture().size(); }
    // Text of status panel i. As the first test expects, 0 is the position, 2 the file name, 3 the
    // pixel size, 4 the zoom percent and 5 a hint.
    QString Panel(int i) const { return view.statusLabels[i]->text(); }
    // Resizes the window so that the picture area has the given outer size.
    void SetAreaSize(QSize area) {
        // Up to three passes. Each pass grows or shrinks the window by the gap between the wanted
        // and the present area size, e.g. an area of 1000x700 wanted as 1024x740 adds 24x40.
        // processEvents lets the layout apply the change, and later passes correct what the frame
        // or scroll bars shifted.
        for (int i = 0; i < 3 && view.scrollArea->size() != area; ++i) {
            view.resize(view.size() + area - view.scrollArea->size());
            QApplication::processEvents();
        }
    }
};

// Flattens an action list into comparable texts, writing each separator as "-".
QStringList Texts(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

} // namespace

// Checks the window title and the order of tool bar, menu bar, menu and pop-up entries, then each
// status panel for one 600x400 picture.
TEST(PictureViewer, ToolBarMenusAndStatusPanels) {
    Viewer v({{600, 400}});
    EXPECT_EQ(v.view.windowTitle(), "Morvane - Pictures Downloader");
    EXPECT_EQ(Texts(v.view.toolBar->actions()),
              (QStringList{"Download ...", "-", "Previous", "Next", "-", "Zoom In", "Zoom Out",
                           "Fit Image", "-", "Full Screen"}));
    EXPECT_EQ(v.view.zoomInButton->toolTip(), "Zoom In");
    EXPECT_EQ(Texts(v.view.menuBar()->actions()), (QStringList{"&File", "&Zoom", "&View"}));
    EXPECT_EQ(Texts(v.view.fileMenu->actions()), (QStringList{"&Download ...", "-", "&Exit"}));
    EXPECT_EQ(Texts(v.view.zoomMenu->actions()),
              (QStringList{"Zoom &In", "Zoom &Out", "Fit to window", "-", "&Full Screen"}));
    EXPECT_EQ(Texts(v.view.viewMenu->actions()),
              (QStringList{"&Previous", "&Next", "&First", "&Last"}));
    EXPECT_EQ(
        Texts(v.view.contextMenu->actions()),
        (QStringList{"Previous", "Next", "First", "Last", "-", "Fit to window", "Full Screen"}));

    EXPECT_EQ(v.Panel(0), "1/1");
    // Only the length of this panel's text is checked.
    EXPECT_EQ(v.Panel(1).size(), 19);
    EXPECT_EQ(v.Panel(2), "v0.jpg");
    // The name panel is sized to its text plus 20 pixels, while the position and zoom panels keep
    // a fixed width of 50.
    EXPECT_EQ(v.view.statusLabels[2]->width(),
              v.view.statusLabels[2]->fontMetrics().horizontalAdvance("v0.jpg") + 20);
    EXPECT_EQ(v.Panel(3), "600x400");
    EXPECT_EQ(v.Panel(4), "100%");
    EXPECT_EQ(v.view.statusLabels[4]->width(), 50);
    EXPECT_EQ(v.view.statusLabels[4]->alignment(), Qt::AlignCenter);
    EXPECT_EQ(v.Panel(5), "Press SPACE to view next picture in sequence.");
    EXPECT_EQ(v.view.statusLabels[0]->width(), 50);
    EXPECT_GE(v.view.statusLabels[1]->width(), 120);
}

TEST(PictureViewer, ZoomLevelsTheirLimitsAndTheZoomMenu) {
    Viewer v({{600, 400}, {300, 200}});
    // Levels run from 1 to 15 with 9 at 100 %. Six zoom-ins from 9 reach 15, where 600x400 becomes
    // 6000x4000 (1000 %) and zooming in is disabled.
    for (int i = 0; i < 6; ++i)
        v.view.onZoomInButtonTriggered();
    EXPECT_EQ(v.view.zoomLevel(), 15);
    EXPECT_EQ(v.view.picturePanel->size(), QSize(6000, 4000));
    EXPECT_EQ(v.Panel(4), "1000%");
    EXPECT_FALSE(v.view.zoomInButton->isEnabled());
    EXPECT_FALSE(v.view.zoomInAction->isEnabled());
    QTest::keyClick(&v.view, Qt::Key_Plus, Qt::KeypadModifier); // disabled: nothing
    EXPECT_EQ(v.view.zoomLevel(), 15);

    QTest::keyClick(&v.view, Qt::Key_Space); // the next picture at 100 %, both zooms usable
    EXPECT_EQ(v.Shown(), QSize(300, 200));
    EXPECT_EQ(v.view.zoomLevel(), 9);
    EXPECT_TRUE(v.view.zoomInButton->isEnabled());
    EXPECT_TRUE(v.view.zoomOutButton->isEnabled());

    // Percent texts checked as zooming out passes these levels. Level 1 is 5 %, since 600x400
    // becomes 30x20.
    const std::pair<int, QString> percents[] = {{8, "70%"}, {6, "30%"}, {3, "10%"}};
    // Backspace wraps back to the 600x400 picture, and eight Minus presses take level 9 down to 1.
    QTest::keyClick(&v.view, Qt::Key_Backspace);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(&v.view, Qt::Key_Minus);
        for (const auto& [level, text] : percents) {
            if (v.view.zoomLevel() == level) {
                EXPECT_EQ(v.Panel(4), text);
            }
        }
    }
    EXPECT_EQ(v.view.zoomLevel(), 1);
    EXPECT_EQ(v.view.picturePanel->size(), QSize(30, 20));
    EXPECT_FALSE(v.view.zoomOutButton->isEnabled());
    EXPECT_FALSE(v.view.zoomOutAction->isEnabled());

    // At level 3 the menu's opening greys out "Zoom Out": the key then does nothing, while
    // the button still zooms out.
    v.view.onZoomInButtonTriggered();
    v.view.onZoomInButtonTriggered();
    ASSERT_EQ(v.view.zoomLevel(), 3);
    v.view.onZoomMenuAboutToShow();
    EXPECT_FALSE(v.view.zoomOutAction->isEnabled());
    EXPECT_TRUE(v.view.zoomInAction->isEnabled());
    QTest::keyClick(&v.view, Qt::Key_Minus);
    EXPECT_EQ(v.view.zoomLevel(), 3);
    // Triggering the button is not stopped by the greyed-out action, so it still goes from 3 to 2.
    v.view.zoomOutButton->trigger();
    EXPECT_EQ(v.view.zoomLevel(), 2);
    // Equal zooms in like Plus (2 to 3), and Slash returns to level 9, 100 %.
    QTest::keyClick(&v.view, Qt::Key_Equal);
    EXPECT_EQ(v.view.zoomLevel(), 3);
    QTest::keyClick(&v.view, Qt::Key_Slash);
    EXPECT_EQ(v.view.zoomLevel(), 9);
    // resetZoom sets the panel back to the picture's own 600x400.
    v.view.resetZoom();
    EXPECT_EQ(v.view.picturePanel->size(), QSize(600, 400));
}

TEST(PictureViewer, PicturesAreCentredWhereTheyFitAndScrolledWhereTheyDoNot) {
    Viewer v({{1000, 800}, {300, 200}});
    v.SetAreaSize({1024, 740});
    ASSERT_EQ(v.view.scrollArea->size(), QSize(1024, 740));
    // Shown again at 100 % so that the layout uses the new area size.
    v.view.showAtZoom(true, 1.0);
    // Only the width of 1000x800 fits a 1024x740 area. The picture is therefore centred across at
    // x = (1024 - 1000) / 2 = 12 and starts at y = 0 with a vertical scroll range.
    EXPECT_EQ(v.view.picturePanel->pos(), QPoint(12, 0));
    EXPECT_GT(v.view.scrollArea->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(&v.view, Qt::Key_PageDown);
    EXPECT_GT(v.view.scrollArea->verticalScrollBar()->value(), 0);
    QTest::keyClick(&v.view, Qt::Key_Up);
    QTest::keyClick(&v.view, Qt::Key_Space);
    // The 300x200 picture fits both ways and is centred at ((1024 - 300) / 2, (740 - 200) / 2) =
    // (362, 270), with the scroll position back at 0.
    EXPECT_EQ(v.view.picturePanel->pos(), QPoint(362, 270));
    EXPECT_EQ(v.view.scrollArea->verticalScrollBar()->value(), 0);
}

TEST(PictureViewer, SteppingWrapsAndAnUnreadablePictureIsPassed) {
    Viewer v({{100, 50}, {110, 50}, {120, 50}});
    const QString broken = v.list.Items()[1];
    // Cutting v1.jpg to 100 bytes leaves a file the viewer is expected to fail to read.
    QFile::resize(broken, 100);
    QTest::keyClick(&v.view, Qt::Key_Backspace); // from the first to the last
    EXPECT_EQ(v.Shown(), QSize(120, 50));
    EXPECT_EQ(v.Panel(0), "3/3");
    QTest::keyClick(&v.view, Qt::Key_Space); // from the last to the first
    EXPECT_EQ(v.Shown(), QSize(100, 50));

    QTest::keyClick(&v.view, Qt::Key_Space);
    // Stepping onto the broken file reports it once by message, and the position panel still moves
    // to 2/3.
    EXPECT_EQ(v.messages.Texts(), QStringList{"Error in reading " + broken + "!\n"});
    EXPECT_EQ(v.Shown(), QSize(100, 50)); // the earlier picture stays
    EXPECT_EQ(v.Panel(0), "2/3");
    v.view.goToNextPicture();
    EXPECT_EQ(v.Shown(), QSize(120, 50));
    v.view.goToFirstPicture();
    EXPECT_EQ(v.Shown(), QSize(100, 50));
    v.view.goToLastPicture();
    EXPECT_EQ(v.Panel(0), "3/3");
    // Going back from 3/3 lands on the broken file again, giving a second message.
    v.view.goToPreviousPicture();
    EXPECT_EQ(v.messages.Texts().size(), 2);
}

TEST(PictureViewer, ArrowAndPageKeysStepWhereThereIsNothingToScrollHomeAndEndGoToTheEnds) {
    // Three small pictures and one of 2000x1500, which exceeds the 1024x740 area in both
    // directions.
    Viewer v({{200, 100}, {300, 150}, {2000, 1500}, {400, 200}});
    v.SetAreaSize({1024, 740});
    const struct {
        Qt::Key key;
        const char* position;
    } steps[] = {
        {Qt::Key_Right, "2/4"},  {Qt::Key_Left, "1/4"}, {Qt::Key_PageDown, "2/4"},
        {Qt::Key_PageUp, "1/4"}, {Qt::Key_Down, "2/4"}, {Qt::Key_Up, "1/4"},
        {Qt::Key_End, "4/4"},    {Qt::Key_Home, "1/4"}, {Qt::Key_Left, "4/4"},
    };
    // The small pictures leave nothing to scroll, so arrows and page keys step and Home and End
    // jump to the ends. Left from 1/4 wraps to 4/4.
    for (const auto& s : steps) {
        QTest::keyClick(&v.view, s.key);
        EXPECT_EQ(v.Panel(0), s.position) << s.key;
    }
    // A picture larger than the area is scrolled by the keys, in both directions.
    QTest::keyClick(&v.view, Qt::Key_Left);
    ASSERT_EQ(v.Shown(), QSize(2000, 1500));
    QScrollBar* h = v.view.scrollArea->horizontalScrollBar();
    QScrollBar* vertical = v.view.scrollArea->verticalScrollBar();
    // On the large picture, Right and PageDown move the scroll bars instead of stepping, so the
    // position stays 3/4.
    QTest::keyClick(&v.view, Qt::Key_Right);
    QTest::keyClick(&v.view, Qt::Key_PageDown);
    EXPECT_GT(h->value(), 0);
    EXPECT_GT(vertical->value(), 0);
    EXPECT_EQ(v.Panel(0), "3/4");
}

TEST(PictureViewer, FitToWindowShowsThePictureWholeAsLargeAsTheAreaAllows) {
    Viewer v({{200, 100}, {2000, 1500}});
    v.SetAreaSize({1024, 740});
    // Viewport size as if no scroll bars were shown; the fit is measured against it.
    const QSize area = v.view.scrollArea->maximumViewportSize();
    v.view.fitToWindowAction->trigger();
    EXPECT_TRUE(v.view.isFitted());
    EXPECT_EQ(v.view.picturePanel->size(), ZoomedSize({200, 100}, FitFactor({200, 100}, area)));
    EXPECT_EQ(v.view.picturePanel->width(), area.width()); // a small picture is enlarged
    EXPECT_EQ(v.Panel(4), FactorPercentText(FitFactor({200, 100}, area)));

    // Stepping keeps the fit: a large picture is reduced to be seen whole, without scrolling.
    QTest::keyClick(&v.view, Qt::Key_Space);
    EXPECT_EQ(v.view.picturePanel->height(), area.height());
    EXPECT_LE(v.view.picturePanel->width(), area.width());
    // A scroll range of 0 shows that nothing is left to scroll.
    EXPECT_EQ(v.view.scrollArea->verticalScrollBar()->maximum(), 0);
    // A change of the area's size fits the picture again.
    v.SetAreaSize({800, 500});
    EXPECT_EQ(v.view.picturePanel->height(), v.view.scrollArea->maximumViewportSize().height());

    // Zooming goes on from the fitted size to the next level; "/" is 100 % again.
    const double fitted = FitFactor({2000, 1500}, v.view.scrollArea->maximumViewportSize());
    v.view.zoomInAction->trigger();
    EXPECT_FALSE(v.view.isFitted());
    // Zooming in from a fit goes to the first level above the fitted factor, and zooming out
    // (after fitting again) to the first level below. Factors are compared, so the exact level
    // numbers need not be known.
    EXPECT_EQ(ZoomFactor(v.view.zoomLevel()), ZoomFactor(ZoomLevelAbove(fitted)));
    v.view.fitToWindow();
    v.view.zoomOutAction->trigger();
    EXPECT_EQ(ZoomFactor(v.view.zoomLevel()), ZoomFactor(ZoomLevelBelow(fitted)));
    v.view.fitToWindow();
    QTest::keyClick(&v.view, Qt::Key_Slash);
    EXPECT_FALSE(v.view.isFitted());
    EXPECT_EQ(v.view.picturePanel->size(), QSize(2000, 1500));
}

TEST(PictureViewer, FullScreenStartsFittedToTheScreen) {
    Viewer v({{120, 80}, {3000, 2000}});
    // Entering full screen fits the picture; processEvents lets the window reach the screen size
    // before measuring.
    v.view.onFullScreenButtonTriggered();
    QApplication::processEvents();
    EXPECT_TRUE(v.view.isFitted());
    const QSize screen = v.view.scrollArea->maximumViewportSize();
    // True when the panel lies within the screen and touches it on at least one side, i.e. it is
    // as large as its aspect ratio allows.
    auto fitsTheScreen = [&] {
        const QSize panel = v.view.picturePanel->size();
        return panel.width() <= screen.width() && panel.height() <= screen.height() &&
               (panel.width() == screen.width() || panel.height() == screen.height());
    };
    EXPECT_TRUE(fitsTheScreen()) << v.view.picturePanel->width();
    QTest::keyClick(&v.view, Qt::Key_Right); // steps: nothing to scroll
    EXPECT_EQ(v.Shown(), QSize(3000, 2000));
    EXPECT_TRUE(fitsTheScreen()) << v.view.picturePanel->width();
    QTest::keyClick(&v.view, Qt::Key_Escape); // leaving full screen shows 100 % again
    EXPECT_FALSE(v.view.isFitted());
    EXPECT_EQ(v.view.picturePanel->size(), QSize(3000, 2000));
}

TEST(PictureViewer, FullScreenReturnAndExit) {
    Viewer v({{200, 100}});
    // Records each browserRequested emission with its argument.
    QSignalSpy back(&v.view, &PictureViewer::browserRequested);
    QTest::keyClick(&v.view, Qt::Key_Escape); // not in full screen: nothing
    EXPECT_FALSE(v.view.isFullScreen());

    v.view.onFullScreenButtonTriggered();
    EXPECT_TRUE(v.view.isFullScreen());
    EXPECT_TRUE(v.view.isFullScreen());
    EXPECT_FALSE(v.view.menuBar()->isVisible());
    EXPECT_FALSE(v.view.toolBar->isVisible());
    EXPECT_FALSE(v.view.statusBar()->isVisible());
    // A right click ticks the pop-up's "Full Screen"; choosing it leaves full screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                           v.view.pictureCanvas->mapToGlobal(QPoint(5, 5)));
    // The context-menu event sent to the canvas opens the pop-up while in full screen. The pop-up
    // is closed before its Full Screen action is triggered.
    QApplication::sendEvent(v.view.pictureCanvas, &menu);
    EXPECT_TRUE(v.view.fullScreenToggleAction->isChecked());
    v.view.contextMenu->close();
    v.view.fullScreenToggleAction->trigger();
    EXPECT_FALSE(v.view.isFullScreen());
    EXPECT_TRUE(v.view.menuBar()->isVisible());
    EXPECT_TRUE(v.view.statusBar()->isVisible());
    // Back into full screen through the action's handler, so that Escape can be shown leaving it.
    v.view.onFullScreenActionTriggered();
    QTest::keyClick(&v.view, Qt::Key_Escape);
    EXPECT_FALSE(v.view.isFullScreen());

    // Return hides the viewer and emits browserRequested once, with 0 as its argument.
    QTest::keyClick(&v.view, Qt::Key_Return);
    EXPECT_FALSE(v.view.isVisible());
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0][0].toInt(), 0);
    v.view.show();
    // A double click on the canvas asks for the browser again.
    QTest::mouseDClick(v.view.pictureCanvas, Qt::LeftButton);
    EXPECT_EQ(back.size(), 2);

    // Both the Exit action and closing the window call EndProgram, each once.
    v.view.exitAction->trigger();
    EXPECT_EQ(v.ended, 1);
    v.view.show();
    v.view.close();
    EXPECT_EQ(v.ended, 2);
}

TEST(PictureViewer, APictureOfMorePixelsThanItKeepsIsShownReducedAtItsOwnSize) {
    QTemporaryDir dir;
    // The test rests on 7000x4000 being above the viewer's pixel limit, so the viewer keeps a
    // reduced copy while reporting the picture's own size.
    QImage black(7000, 4000, QImage::Format_RGB888);
    black.fill(Qt::black);
    for (int y = 3990; y < 4000; ++y) // a white corner, kept by the reduction
        for (int x = 6990; x < 7000; ++x)
            black.setPixel(x, y, qRgb(255, 255, 255));
    const QString path = dir.filePath("large.png");
    // Saved as PNG, so every pixel, including the white corner, is stored without loss.
    ASSERT_TRUE(black.save(path, "PNG", 0));
    ImageFileList list;
    list.Add(path);
    list.SetIndex(0);
    PictureViewer view(list);
    view.loadCurrent();
    view.show();
    view.showAtZoom(true, 1.0);
    const QImage& shown = view.pictureCanvas->picture();
    // The kept copy stays within kWholePixels and keeps the aspect ratio, 7000 / 4000 = 1.75,
    // within 0.01.
    EXPECT_LE(qint64(shown.width()) * shown.height(), ViewerPictures::kWholePixels);
    EXPECT_NEAR(double(shown.width()) / shown.height(), 7000.0 / 4000, 0.01);
    EXPECT_EQ(view.statusLabels[3]->text(), "7000x4000");    // its own size
    EXPECT_EQ(view.picturePanel->size(), QSize(7000, 4000)); // at 100 %
    // The bottom-right pixel of the reduced copy is not black, so the white corner survived the
    // reduction.
    EXPECT_GT(qGray(shown.pixel(shown.width() - 1, shown.height() - 1)), 0);
}
