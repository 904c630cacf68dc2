#pragma once
#include "SlideShow.h"
#include "transitions/TransitionPlayer.h"

#include <QPoint>
#include <QWidget>
#include <optional>

class TransitionView;

// The slideshow window: borderless, black, on top of everything and covering the screen. It
// ends (and with it the program) when the pointer moves 6 pixels away from where it was at the
// start, on a mouse button, a click or a key.
class SlideshowWindow : public QWidget {
    Q_OBJECT
public:
    // mainDir: the main program's folder, or nullopt when it could not be found (the caller
    // has said so; the window then stays black).
    explicit SlideshowWindow(std::optional<QString> mainDir, QWidget* parent = nullptr);
    ~SlideshowWindow() override;

    // Shows the window full screen and starts the slideshow.
    void start();
    // Gives back the keyboard and the mouse and stops the slideshow.
    void stop();
    void onPointerMoved(QPoint globalPos);
    void onMouseButtonPressed();
    void onClicked();
    void onKeyPressed();

    transitions::TransitionPlayer* player() { return &player_; }
    SlideShow* slideShow() { return slideShow_; }
    TransitionView* transitionView;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    std::optional<QString> mainDir_;
    transitions::TransitionPlayer player_;
    SlideShow* slideShow_;
    QPoint start_;
    bool started_ = false;
    bool ending_ = false;
};
