#pragma once
#include "SlideShow.h"
#include "platform/ForeignWindow.h"
#include "shared/Bitmap24.h"
#include "transitions/TransitionPlayer.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

// Preview: draws the still picture "kelpra.bmp" of the system folder (or, when the user has
// none there, the one shipped with the programs) fitted to the window given by handle, once the
// window is shown. Nothing is drawn for a handle that is not a number or not a window, or a
// picture that cannot be read.
void RunPreview(const QString& handle);
// What the preview draws into a window of the given size: the picture scaled up or down to
// fit it with its proportions, centred, black around it.
QImage PreviewFrame(const Bitmap24& picture, QSize window);

// The slideshow inside another program's window: its frames are drawn into that window as
// they change and again when it is uncovered, the frame size follows the window's (pictures
// larger than the window shrink to fit it), every frame covers the whole window, and the
// slideshow ends (windowGone) when the window goes. The other program handles the input.
class WindowSlideShow : public QObject {
    Q_OBJECT
public:
    WindowSlideShow(std::unique_ptr<platform::ForeignWindow> window, std::optional<QString> mainDir,
                    QObject* parent = nullptr);
    void Start();
    transitions::TransitionPlayer& Player() { return player_; }

signals:
    void windowGone();

private:
    void Watch();
    void Draw();

    std::unique_ptr<platform::ForeignWindow> window_;
    std::optional<QString> mainDir_;
    transitions::TransitionPlayer player_;
    SlideShow slideShow_;
    QTimer watch_;
    bool drawPending_ = false;
};
