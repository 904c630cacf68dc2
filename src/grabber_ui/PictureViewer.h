#pragma once
#include "grabber_ui/PictureCanvas.h"
#include "grabber_ui/ViewerPictures.h"

#include <QAbstractSlider>
#include <QImage>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QScrollBar;
class QToolBar;
class ImageFileList;

// The picture viewer: one picture of the browse list large, at fifteen zoom levels, scrolled,
// full screen, and stepping through the list. Created once; the main window shows it and hides
// itself, and BrowserRequested asks it back.
class PictureViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit PictureViewer(ImageFileList& list, QWidget* parent = nullptr);

    // --- Controls ---
    QToolBar* toolBar;
    QAction* backToBrowserButton;
    QAction* previousButton;
    QAction* nextButton;
    QAction* zoomInButton;
    QAction* zoomOutButton;
    QAction* zoomResetButton; // back to 100 %
    QAction* fullScreenButton;
    QMenu* fileMenu;
    QAction* backToBrowserAction;
    QAction* exitAction;
    QMenu* zoomMenu;
    QAction* zoomInAction;
    QAction* zoomOutAction;
    QAction* fitToWindowAction;
    QAction* fullScreenAction;
    QMenu* viewMenu;
    QAction* previousAction;
    QAction* nextAction;
    QAction* firstAction;
    QAction* lastAction;
    QMenu* contextMenu;
    QAction* fitToWindowMenuAction;
    QAction* fullScreenToggleAction; // ticked while full screen
    QScrollArea* scrollArea;
    QWidget* picturePanel;
    PictureCanvas* pictureCanvas;
    QLabel* statusLabels[6];

    int zoomLevel() const { return level_; }
    // True while the picture is shown at the "Fit to window" zoom.
    bool isFitted() const { return fitted_; }
    bool isFullScreen() const { return fullScreen_; }
    // Ends the program ("&Exit", closing the window); replaceable for tests.
    std::function<void()> EndProgram;

    // --- Operations ---
    // Loads the browse list's current picture; throws when it cannot be read.
    void loadCurrent();
    // Shows the window, maximised or full screen as it was last.
    void showViewer();
    // Lays the picture out at factor; with reset, at 100 % scrolled to its top left corner, or
    // fitted to the picture area while the "Fit to window" zoom is chosen.
    void showAtZoom(bool reset, double factor);
    // The "Fit to window" zoom: the whole picture as large as the picture area allows. Kept
    // while stepping and when the area changes size, until another zoom is chosen.
    void fitToWindow();
    void updateViewerStatus();
    void showNextPicture();
    void showPreviousPicture();
    void showFirstPicture();
    void showLastPicture();
    void returnToBrowser();
    void enterFullScreen();
    void leaveFullScreen();
    void zoomIn();
    void zoomOut();

    // --- Handlers ---
    // Step through the list and show the new picture at 100 %.
    void goToPreviousPicture();
    void goToNextPicture();
    void goToFirstPicture();
    void goToLastPicture();
    void onZoomInButtonTriggered();
    void onZoomInActionTriggered();
    void onZoomOutButtonTriggered();
    void onZoomOutActionTriggered();
    // Shows the picture at 100 %, scrolled to its top left corner.
    void resetZoom();
    void onFitToWindowTriggered();
    void onZoomMenuAboutToShow();
    void onFullScreenButtonTriggered();
    void onFullScreenActionTriggered();
    void toggleFullScreen();
    // Ticks the context menu's full-screen item as the window is, before the menu opens.
    void updateFullScreenToggle();
    void onBackToBrowserTriggered();
    void onPictureCanvasDoubleClicked();
    void onExitActionTriggered();
    void onClosed();
    // Stepping, zoom, scrolling, full screen and going back from the keyboard.
    void handleKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    // The viewer goes back to the main window, which selects thumbnail index.
    void browserRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createPictureArea();
    void createStatusBar();
    // Moves to the list entry step chose and loads it; the error box when it cannot be read.
    void step(const std::function<void()>& move, int ahead);
    void placePicturePanel();
    void setZoomInEnabled(bool on);
    void setZoomOutEnabled(bool on);
    // The arrow and page keys: scroll where the picture can be scrolled that way, else step.
    void scrollOrStep(QScrollBar* bar, QAbstractSlider::SliderAction action, bool forward);

    ImageFileList& list_;
    ViewerPictures pictures_;
    QWidget* scrollContent_ = nullptr; // the scrolled area holding picturePanel
    int level_ = 9;
    bool fitted_ = false;
    double fitFactor_ = 1.0;
    bool fullScreen_ = false;
    bool wasMaximized_ = true;
};
