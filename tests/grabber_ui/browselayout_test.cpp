/*
 * Tests the pure layout and text helpers of picture browsing: placing the preview in its pane,
 * placing the viewer panel, the fixed zoom levels with their factors and texts, the fit-to-window
 * factor, the zoom menu state and the status texts. It also tests ViewerPictures, which decodes
 * one picture ahead and hands it over when Load asks for that same path.
 */
#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/ViewerPictures.h"
#include "picture_files.h"
#include "shared/PictureError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BrowseLayout, PreviewShowsSmallPicturesAsTheyAreAndFitsLargeOnesInASquare) {
    struct Case {
        QSize pane, picture;
        QRect shown;
    };
    // A picture that fits the pane is centred as it is: 100x50 lands at ((226-100)/2, (210-50)/2)
    // = (63, 80). A larger one is fitted into a 210 square, the pane's shorter side: 1000x500
    // becomes 210x105 at (8, 52), and 220x211 becomes 210x201 at (8, 4). A zero side gives an
    // empty rect.
    const Case cases[] = {
        {{226, 210}, {100, 50}, {63, 80, 100, 50}},   {{226, 210}, {1000, 500}, {8, 52, 210, 105}},
        {{226, 210}, {500, 1000}, {60, 0, 105, 210}}, {{226, 210}, {226, 210}, {0, 0, 226, 210}},
        {{226, 210}, {220, 211}, {8, 4, 210, 201}},   {{226, 210}, {0, 10}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanePreviewRect(c.pane, c.picture), c.shown) << c.picture.width();
}

TEST(BrowseLayout, ViewerPlacesThePanelAndZooms) {
    // A smaller panel is centred and a larger side goes to 0: (1024-1000)/2 = 12, and 800 > 740
    // gives 0. Odd remainders round down: (1025-100)/2 = 462.
    EXPECT_EQ(ViewerPanelPosition({1024, 740}, {1000, 800}), QPoint(12, 0));
    EXPECT_EQ(ViewerPanelPosition({1024, 740}, {2000, 300}), QPoint(0, 220));
    EXPECT_EQ(ViewerPanelPosition({1024, 740}, {3000, 3000}), QPoint(0, 0));
    EXPECT_EQ(ViewerPanelPosition({1025, 741}, {100, 100}), QPoint(462, 320));

    const QString percents[] = {"5%",   "7%",   "10%",  "15%",  "20%",  "30%",  "50%",  "70%",
                                "100%", "150%", "200%", "300%", "500%", "700%", "1000%"};
    // There are kZoomLevels steps from 5% to 1000%; level 9 is the 100% step.
    for (int level = 1; level <= kZoomLevels; ++level)
        EXPECT_EQ(ZoomPercentText(level), percents[level - 1]);
    EXPECT_EQ(ZoomFactor(kZoomResetLevel), 1.0);
    // Products that are whole stay whole although the factors are stored inexactly.
    EXPECT_EQ(ZoomedSize({140, 20}, ZoomFactor(4)), QSize(21, 3));
    EXPECT_EQ(ZoomedSize({1000, 30}, ZoomFactor(8)), QSize(700, 21));
    EXPECT_EQ(ZoomedSize({600, 400}, ZoomFactor(3)), QSize(60, 40));
    // Sizes are truncated: 19 x 0.05 = 0.95 gives 0.
    EXPECT_EQ(ZoomedSize({19, 19}, ZoomFactor(1)), QSize(0, 0));
}

TEST(BrowseLayout, FitToWindowEnlargesSmallPicturesAndReducesLargeOnes) {
    struct Case {
        QSize picture, area, shown;
        const char* percent;
        int above, below;
    };
    // The factor is the smaller of the width and height ratios: 1280/200 = 6.4 gives 640%.
    // ZoomLevelAbove is the first level strictly above the factor and ZoomLevelBelow the last
    // strictly below it, so 6.4 gives 14 (700%) and 13 (500%). 1.0 gives 10 and 8, and 0 means
    // there is no such level: 102.4 has none above and 0.0128 none below.
    const Case cases[] = {
        {{200, 100}, {1280, 1024}, {1280, 640}, "640%", 14, 13},
        {{4000, 3000}, {1280, 1024}, {1280, 960}, "32%", 7, 6},
        {{1000, 3000}, {1280, 1024}, {341, 1024}, "34%", 7, 6},
        {{1280, 1024}, {1280, 1024}, {1280, 1024}, "100%", 10, 8},
        {{10, 10}, {1280, 1024}, {1024, 1024}, "10240%", 0, 15},
        {{100000, 1}, {1280, 1024}, {1280, 0}, "1%", 1, 0},
    };
    for (const Case& c : cases) {
        const double factor = FitFactor(c.picture, c.area);
        EXPECT_EQ(ZoomedSize(c.picture, factor), c.shown) << c.picture.width();
        EXPECT_EQ(FactorPercentText(factor), c.percent) << c.picture.width();
        EXPECT_EQ(ZoomLevelAbove(factor), c.above) << c.picture.width();
        EXPECT_EQ(ZoomLevelBelow(factor), c.below) << c.picture.width();
    }
    // An empty picture or an empty area gives the factor 1.0.
    EXPECT_EQ(FitFactor({}, {100, 100}), 1.0);
    EXPECT_EQ(FitFactor({100, 100}, {}), 1.0);
}

TEST(BrowseLayout, ZoomMenuIsReEvaluatedFromTheShownHeight) {
    // A 600 by 400 picture: "Zoom Out" greys out at levels 1 to 3, "Zoom In" at 15 only.
    for (int level = 1; level <= kZoomLevels; ++level) {
        const int shown = ZoomedSize({600, 400}, ZoomFactor(level)).height();
        // The menu state comes from the shown height compared with the picture's own 400.
        const ZoomMenuState s = EvaluateZoomMenu(shown, 400);
        EXPECT_EQ(s.zoomOut, level > 3) << level;
        EXPECT_EQ(s.zoomIn, level < 15) << level;
    }
}

TEST(BrowseLayout, StatusTexts) {
    const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(MainWindowTimeText(t), "2024-03-07 09:05:02");
    // Only the positions of month, day, year and hour are checked, so the separators may vary.
    const QString viewer = ViewerTimeText(t);
    EXPECT_TRUE(viewer.startsWith("03")) << viewer.toStdString();
    EXPECT_EQ(viewer.mid(3, 2), "07");
    EXPECT_EQ(viewer.mid(6, 4), "2024");
    EXPECT_EQ(viewer.mid(11, 2), "09");
    EXPECT_EQ(viewer.size(), 19);
    EXPECT_EQ(ViewerPositionText(2, 25), "3/25");
    EXPECT_EQ(PictureSizeText({1024, 768}), "1024x768");
    EXPECT_EQ(SelectionCountText(5), "Total 5 Pictures.");
}

TEST(ViewerPictures, PicturesDecodedAheadAreTakenAndFailuresReported) {
    QTemporaryDir dir;
    const QString a = WritePicture(dir.filePath("a.jpg"), PatternImage(300, 200));
    const QString b = WritePicture(dir.filePath("b.bmp"), PatternImage(120, 340));
    const QString c = WritePicture(dir.filePath("c.jpeg"), PatternImage(50, 60));
    const QString broken = WriteTruncatedJpeg(dir.filePath("broken.jpg"), 300, 200);
    ViewerPictures pictures;
    const QImage first = pictures.Load(a);
    EXPECT_EQ(first.size(), QSize(300, 200));
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    pictures.DecodeAhead(b);
    EXPECT_EQ(pictures.Load(b).size(), QSize(120, 340));
    pictures.DecodeAhead(broken);
    // Loading a path other than the one decoded ahead decodes it directly. A broken picture throws
    // PictureError whether or not it was decoded ahead.
    EXPECT_EQ(pictures.Load(c).size(), QSize(50, 60)); // not the one decoded ahead
    EXPECT_THROW(pictures.Load(broken), PictureError);
    pictures.DecodeAhead(broken);
    EXPECT_THROW(pictures.Load(broken), PictureError);
    EXPECT_EQ(pictures.Load(b).size(), QSize(120, 340));
    pictures.DecodeAhead(a); // still decoding when it goes
}
