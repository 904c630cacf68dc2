/*
 * Draws into another program's window in two ways. RunPreview turns the handle into a window,
 * waits for it to be shown, loads a picture and draws the single frame that PreviewFrame composes,
 * then returns. WindowSlideShow connects a TransitionPlayer, driven by a SlideShow, to a foreign
 * window. Each frame change queues one deferred Draw, and a 200 ms timer polls the window's size
 * and exposure. The timer resizes the player or redraws, and when the size turns empty it stops
 * everything and emits windowGone. Start must be called after construction.
 */
#include "WindowModes.h"

#include "SaverArgs.h"
#include "platform/Paths.h"
#include "shared/Picture.h"

#include <QFileInfo>

void RunPreview(const QString& handle) {
    const std::optional<quint64> id = ParseWindowId(handle);
    if (!id) return;
    std::unique_ptr<platform::ForeignWindow> window = platform::OpenForeignWindow(*id);
    // The settings program shows its preview box soon; a minute bounds the wait.
    if (!window || !window->WaitUntilShown(60000)) return;
    // The copy in the system folder wins whenever it exists. If it exists but cannot be read,
    // LoadPicture throws and nothing is drawn, because there is no second try with the shipped
    // file.
    QString path = platform::JoinPath(platform::SystemDir(), QStringLiteral("kelpra.bmp"));
    if (!QFileInfo::exists(path)) path = platform::ShippedFile(QStringLiteral("kelpra.bmp"));
    Bitmap24 picture;
    try {
        LoadPicture(path, picture);
    } catch (const PictureError&) {
        return;
    }
    const QSize size = window->Size();
    // An empty size draws nothing, since there is no area to compose a frame for.
    if (!size.isEmpty()) window->Draw(PreviewFrame(picture, size), QPoint(0, 0));
}

QImage PreviewFrame(const Bitmap24& picture, QSize window) {
    transitions::ScreenLayout layout;
    layout.placement = {true, true, true};
    layout.frameWidth = 0;
    QImage frame;
    transitions::ComposeScreen(window, &picture, layout, frame);
    return frame;
}

WindowSlideShow::WindowSlideShow(std::unique_ptr<platform::ForeignWindow> window,
                                 std::optional<QString> mainDir, QObject* parent)
    : QObject(parent), window_(std::move(window)), mainDir_(std::move(mainDir)),
      slideShow_(player_) {
    connect(&player_, &transitions::TransitionPlayer::frameChanged, this, [this] {
        // Frames that come faster than the window takes them are drawn once, the latest.
        if (drawPending_) return;
        // Coalescing: three frameChanged signals before the event loop runs give a single Draw,
        // which reads whichever frame is current by then.
        drawPending_ = true;
        QTimer::singleShot(0, this, [this] { Draw(); });
    });
    // The window's size and exposure are polled here rather than signalled, so a resize or
    // uncovering is noticed within 200 ms.
    watch_.setInterval(200);
    connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
}

void WindowSlideShow::Start() {
    player_.SetScreenSize(window_->Size());
    slideShow_.SetShrinkToFit(true);
    slideShow_.Start(mainDir_);
    watch_.start();
    // Drawing at once puts the current frame, if any, into the window before the first
    // frameChanged arrives.
    Draw();
}

void WindowSlideShow::Watch() {
    const QSize size = window_->Size();
    // An empty size is taken as the window being gone. The timers and the player are stopped
    // before windowGone so nothing draws into it afterwards.
    if (size.isEmpty()) {
        watch_.stop();
        slideShow_.DisplayTimer->stop();
        player_.Stop();
        emit windowGone();
        return;
    }
    // The size is set only on a change, so an unchanged window does not reset the player on every
    // poll.
    if (size != player_.ScreenSize()) player_.SetScreenSize(size);
    if (window_->TakeExposed()) Draw();
}

void WindowSlideShow::Draw() {
    // The flag is cleared first, so a frame change during this draw schedules another one.
    drawPending_ = false;
    player_.ReadFrame([this](const QImage& frame) {
        if (!frame.isNull()) window_->Draw(frame, QPoint(0, 0));
    });
}
