#pragma once
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Placement rules and status texts of the browsing windows, apart from the windows so they can
// be checked without them. All divisions truncate toward zero.

// Where the preview pane of inner size pane shows a picture of size picture: at its own size
// when it fits, else scaled to fit a square of the pane's smaller side; centred either way.
QRect PanePreviewRect(QSize pane, QSize picture);

// The viewer's fifteen zoom levels, 1 to 15; level 9 is 100 %.
constexpr int kZoomLevels = 15;
constexpr int kZoomResetLevel = 9;
double ZoomFactor(int level);
// The level's factor in per cent, rounded, with "%": "5%" ... "1000%".
QString ZoomPercentText(int level);
// The panel's size at a zoom factor: the picture's sides times factor, truncated.
QSize ZoomedSize(QSize picture, double factor);
// The "Fit to window" zoom: the factor that makes the picture as large as fits in area, a small
// picture enlarged and a large one reduced; 1 for an empty picture or area.
double FitFactor(QSize picture, QSize area);
// A factor in per cent, rounded, with "%": "63%".
QString FactorPercentText(double factor);
// The zoom levels next to a factor that lies between levels: the lowest level above it and the
// highest below it; 0 when there is none.
int ZoomLevelAbove(double factor);
int ZoomLevelBelow(double factor);
// Where the viewer's picture panel of size panel lies in a picture area of outer size area:
// centred in each direction where it fits, at 0 where it does not.
QPoint ViewerPanelPosition(QSize area, QSize panel);

// The "&Zoom" menu's two items as its opening re-evaluates them, from the shown height of the
// picture and its own height.
struct ZoomMenuState {
    bool zoomIn = true;
    bool zoomOut = true;
};
ZoomMenuState EvaluateZoomMenu(int shownHeight, int pictureHeight);

// Status texts. The main window's: "Total 5 Pictures." and the last-write time as
// "yyyy-mm-dd hh:nn:ss". The viewer's: "3/25", the last-write time as "mm/dd/yyyy hh:nn:ss"
// with the locale's date and time separators, and "1024x768".
QString SelectionCountText(int count);
QString MainWindowTimeText(const QDateTime& time);
QString ViewerPositionText(int index, int count);
QString ViewerTimeText(const QDateTime& time);
QString PictureSizeText(QSize picture);
