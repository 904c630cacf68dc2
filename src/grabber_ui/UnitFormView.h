#pragma once
#include "grabber_ui/ViewerPictures.h"

#include <QImage>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class TImageFileList;

// The viewer's picture: paints the picture stretched over its own size, only the part exposed.
class TViewerImage : public QWidget {
public:
    using QWidget::QWidget;
    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }
    std::function<void()> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage shrunk_; // the picture at the widget's size, when that is smaller
};

// The picture viewer: one picture of the browse list large, at fifteen zoom levels, scrolled,
// full screen, and stepping through the list. Created once; the main window shows it and hides
// itself, and BrowserRequested asks it back.
class TFormView : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormView(TImageFileList& list, QWidget* parent = nullptr);

    // --- Controls ---
    QToolBar* ToolBar1;
    QAction* ToolButtonReturnBrowMode; // "Download ..."
    QAction* ToolButtonPreImage;
    QAction* ToolButtonNextImage;
    QAction* ToolButtonZoomIn;
    QAction* ToolButtonZoomOut;
    QAction* ToolButtonZoomOrigin; // "Fit Image"
    QAction* ToolButton7;          // "Full Screen"
    QMenu* MenuFile;
    QAction* MenuDownload;
    QAction* MenuExit;
    QMenu* MenuZoom;
    QAction* MenuZoomIN;
    QAction* MenuZoomOut;
    QAction* MenuFullScreen;
    QMenu* MenuView;
    QAction* MenuPrevious;
    QAction* MenuNext;
    QAction* MenuFirstPage;
    QAction* MenuLastPage;
    QMenu* PopupMenu1;
    QAction* PopMenuScreenState; // pop-up "Full Screen"
    QScrollArea* ScrollBox1;
    QWidget* Panel1;
    TViewerImage* Image1;
    QLabel* StatusPanels[6];

    int ZoomLevel() const { return level_; }
    bool IsFullScreen() const { return fullScreen_; }
    // Ends the program ("&Exit", closing the window); replaceable for tests.
    std::function<void()> EndProgram;

    // --- Operations ---
    // Loads the browse list's current picture; throws when it cannot be read.
    void LoadCurrent();
    // Shows the window, maximised or full screen as it was last.
    void ShowViewer();
    void ShowAtZoom(bool reset, double factor);
    void UpdateViewerStatus();
    void ShowNextPicture();
    void ShowPreviousPicture();
    void ShowFirstPicture();
    void ShowLastPicture();
    void ReturnToBrowser();
    void EnterFullScreen();
    void LeaveFullScreen();
    void ZoomIn();
    void ZoomOut();

    // --- Handlers ---
    void ToolButtonPreImageClick();
    void ToolButtonNextImageClick();
    void MenuFirstPageClick();
    void MenuLastPageClick();
    void ToolButtonZoomInClick();
    void MenuZoomINClick();
    void ToolButtonZoomOutClick();
    void MenuZoomOutClick();
    void ToolButtonZoomOriginClick();
    void MenuZoomClick();
    void ToolButton7Click();
    void MenuFullScreenClick();
    void PopMenuScreenStateClick();
    void ScrollBox1MouseDown();
    void ToolButtonReturnBrowModeClick();
    void Image1DblClick();
    void MenuExitClick();
    void FormClose();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

signals:
    // The viewer goes back to the main window, which selects thumbnail index.
    void BrowserRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreatePictureArea();
    void CreateStatusBar();
    // Moves to the list entry step chose and loads it; the error box when it cannot be read.
    void Step(const std::function<void()>& move, int ahead);
    void PlacePanel();
    void SetZoomInEnabled(bool on);
    void SetZoomOutEnabled(bool on);

    TImageFileList& list_;
    ViewerPictures pictures_;
    QWidget* canvas_ = nullptr; // the scrolled area holding Panel1
    int level_ = 9;
    bool fullScreen_ = false;
    bool wasMaximized_ = true;
};
