#pragma once
#include "ScreenLayout.h"
#include "Transition.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace transitions {

// Plays the slideshow's transitions: it shows a screen-sized frame and moves it to the next
// picture with one of the numbered transition styles. A transition runs `Step` per cent
// further every `Delay` milliseconds; with exact timing, late steps catch up so that the whole
// takes 100 / Step steps of Delay; threaded, the frames are drawn on a thread of the player's
// own. The notifications always arrive on the thread the player lives in.
class TransitionPlayer : public QObject {
    Q_OBJECT
public:
    explicit TransitionPlayer(QObject* parent = nullptr);
    ~TransitionPlayer() override;

    // Style number 1 ... kStyleCount; any other number is refused (false, style unchanged).
    bool SetStyle(int number);
    int Style() const { return style_; }
    void SetStep(int percent); // 1 ... 100
    int Step() const { return step_; }
    void SetDelay(int milliseconds); // 1 or more
    int Delay() const { return delay_; }
    void SetExactTiming(bool on) { exactTiming_ = on; }
    void SetThreaded(bool on) { threaded_ = on; }
    bool Threaded() const { return threaded_; }
    // Over-drawing, a transition starts from what is on screen; else from the background alone.
    void SetOverDraw(bool on) { overDraw_ = on; }
    void SetLayout(const ScreenLayout& layout);
    const ScreenLayout& Layout() const { return layout_; }
    // The size of the frames. The screen is drawn again for the new size.
    void SetScreenSize(QSize size);
    QSize ScreenSize() const { return size_; }

    // The next picture, read from a file and fitted to the screen on a worker thread while
    // the current transition runs; Execute waits for it.
    void LoadPicture(const QString& path);
    // The next picture, already decoded.
    void SetPicture(std::shared_ptr<const Bitmap24> picture);
    // Why the last picture given could not be shown ("" when it could).
    QString PictureError() const { return error_; }

    bool Busy() const { return busy_; }
    // Starts a transition from the screen to the picture and emits started(). False (nothing
    // started) when there is no picture or it could not be read: see PictureError.
    bool Execute();
    // Ends a running transition at its last frame and emits stopped().
    void Stop();

    // Calls f with the frame on screen, under the lock that keeps the drawing thread off it.
    template <class F> void ReadFrame(F&& f) const {
        std::lock_guard lock(frameMutex_);
        f(running_ ? transition_.Frame() : screen_);
    }
    // A copy of the frame on screen.
    QImage Frame() const;

signals:
    void started();
    void stopped();
    void frameChanged();

private:
    struct Loaded {
        std::shared_ptr<const Bitmap24> picture;
        QString error;
        QImage screen; // the picture composed for `size` and `layoutVersion`
        QSize size;
        int layoutVersion = -1;
        // Decoded from path as a view for `size` and `layoutVersion` (a part or a reduction),
        // which another screen size or layout must decode again.
        QString path;
        bool view = false;
    };
    Loaded TakePending();
    // One step of the running transition; true when it was the last.
    bool Advance();
    void StartThread();
    void ThreadLoop(std::uint64_t generation);
    void TimerStep();
    void Finish();
    void JoinThread();
    // When the next step of the running transition is due.
    std::chrono::steady_clock::time_point NextStepTime() const;

    int style_ = 1, step_ = 1, delay_ = 30;
    bool exactTiming_ = true, threaded_ = true, overDraw_ = true;
    ScreenLayout layout_;
    int layoutVersion_ = 0;
    QSize size_;

    std::future<Loaded> pending_;
    bool hasPending_ = false;
    QString error_;
    std::shared_ptr<const Bitmap24> shown_; // the picture on screen, for a new size
    QString shownPath_;                     // where shown_ is a view, its file
    QImage screen_;                         // the frame when no transition runs

    mutable std::mutex frameMutex_;
    Transition transition_;
    bool running_ = false; // transition_ holds the frame (guarded by frameMutex_)
    bool busy_ = false;
    QImage target_;

    // Timing of the running transition, fixed when it starts.
    struct Timing {
        int step = 1, delay = 30;
        bool exact = true;
    } run_;
    std::chrono::steady_clock::time_point start_, last_;
    int stepsDone_ = 0;
    QTimer* timer_;
    std::thread thread_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopRequested_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace transitions
