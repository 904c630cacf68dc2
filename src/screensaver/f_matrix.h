#pragma once
#include "SlideShow.h"
#include "transitions/PicShow.h"

#include <QPoint>
#include <QWidget>
#include <optional>

// The transition component on screen: paints the component's frame, pointer hidden. Mouse
// events pass on to the window that holds it.
class TPicShow : public QWidget {
    Q_OBJECT
public:
    TPicShow(transitions::PicShow& show, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    transitions::PicShow& show_;
};

// The slideshow window: borderless, black, on top of everything and covering the screen. It
// ends (and with it the program) when the pointer moves 6 pixels away from where it was at the
// start, on a mouse button, a click or a key.
class TfrmMatrix : public QWidget {
    Q_OBJECT
public:
    // mainDir: the main program's folder, or nullopt when it could not be found (the caller
    // has said so; the window then stays black).
    explicit TfrmMatrix(std::optional<QString> mainDir, QWidget* parent = nullptr);
    ~TfrmMatrix() override;

    // Shows the window full screen and starts the slideshow.
    void FormCreate();
    void FormDestroy();
    void FormMouseMove(QPoint globalPos);
    void FormMouseDown();
    void FormClick();
    void FormKeyPress();

    transitions::PicShow* Component() { return &component_; }
    SlideShow* Show() { return slideShow_; }
    TPicShow* PicShow;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void End();

    std::optional<QString> mainDir_;
    transitions::PicShow component_;
    SlideShow* slideShow_;
    QPoint start_;
    bool started_ = false;
    bool ending_ = false;
};
