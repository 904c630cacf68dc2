/*
 * Drives slideshow transitions between screen-sized frames. The next picture waits in pending_:
 * LoadPicture fills it by decoding and composing on an async task, and SetPicture fills it with a
 * future that is already ready. Execute takes that result, recomposes it when the size or layout
 * has changed since, and begins a Transition from the current screen. It then steps the transition
 * from a single-shot timer, or from a thread that posts frameChanged and the final Finish back as
 * queued calls. frameMutex_ guards transition_, screen_ and running_ against that thread;
 * generation_ makes a late finish from an earlier transition do nothing.
 */
#include "TransitionPlayer.h"

#include "shared/Picture.h"
#include "shared/ScaledPicture.h"

#include <algorithm>

namespace transitions {

using Clock = std::chrono::steady_clock;

namespace {

// The picture at path as the screen of the given size shows it (whole without a size): see
// ShownView. view tells whether that is less than the whole picture.
std::shared_ptr<Bitmap24> DecodeShown(const QString& path, QSize screen, const ScreenLayout& layout,
                                      bool& view) {
    auto picture = std::make_shared<Bitmap24>();
    view = false;
    // Without a screen size the whole picture is decoded.
    if (screen.isEmpty()) {
        ::LoadPicture(path, *picture);
        return picture;
    }
    QSize whole;
    LoadPictureView(
        path, [&](QSize p) { return ShownView(screen, p, layout.placement); }, *picture, whole);
    // A decoded size other than the whole marks a part or a reduction, which only suits this size
    // and layout.
    view = whole != QSize(picture->Width(), picture->Height());
    return picture;
}

} // namespace

TransitionPlayer::TransitionPlayer(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    // The timer is restarted at each step with the wait TimerStep computes.
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { TimerStep(); });
}

TransitionPlayer::~TransitionPlayer() {
    // The timer and the drawing thread are stopped, and a load task is waited for, before any
    // member goes away.
    timer_->stop();
    JoinThread();
    if (pending_.valid()) pending_.wait();
}

bool TransitionPlayer::SetStyle(int number) {
    if (number < 1 || number > kStyleCount) return false;
    style_ = number;
    return true;
}

void TransitionPlayer::SetStep(int percent) {
    step_ = std::clamp(percent, 1, 100);
}

void TransitionPlayer::SetDelay(int milliseconds) {
    delay_ = std::max(1, milliseconds);
}

void TransitionPlayer::SetLayout(const ScreenLayout& layout) {
    layout_ = layout;
    // The version makes loads composed with an older layout count as stale in Execute.
    ++layoutVersion_;
}

void TransitionPlayer::SetScreenSize(QSize size) {
    if (size == size_) return;
    // A running transition has frames of the old size, so it is ended first.
    Stop();
    size_ = size;
    if (!shownPath_.isEmpty() && !size.isEmpty()) {
        // The picture on screen was decoded for the old size: decoded again for this one.
        bool view = false;
        try {
            shown_ = DecodeShown(shownPath_, size, layout_, view);
        } catch (const std::exception&) {
            // Unreadable since: what was decoded stays on screen.
        }
        // When decoding fails, view stays false, so the path is dropped and the old decode is kept
        // from then on.
        if (!view) shownPath_.clear();
    }
    QImage screen;
    if (!size.isEmpty()) ComposeScreen(size, shown_.get(), layout_, screen);
    {
        std::lock_guard lock(frameMutex_);
        screen_ = screen;
    }
    emit frameChanged();
}

void TransitionPlayer::LoadPicture(const QString& path) {
    // Only one load runs at a time; a result not yet taken is replaced.
    if (pending_.valid()) pending_.wait();
    const QSize size = size_;
    const ScreenLayout layout = layout_;
    const int version = layoutVersion_;
    // The task captures copies only and touches no member of the player.
    pending_ = std::async(std::launch::async, [path, size, layout, version] {
        Loaded l;
        try {
            // Only what the screen shows is decoded: a harvested picture may be far larger.
            auto picture = DecodeShown(path, size, layout, l.view);
            l.path = path;
            if (!size.isEmpty()) ComposeScreen(size, picture.get(), layout, l.screen);
            l.picture = std::move(picture);
            l.size = size;
            l.layoutVersion = version;
        } catch (const std::exception& e) {
            l.error = QString::fromUtf8(e.what());
        }
        return l;
    });
    hasPending_ = true;
}

void TransitionPlayer::SetPicture(std::shared_ptr<const Bitmap24> picture) {
    if (pending_.valid()) pending_.wait();
    std::promise<Loaded> ready;
    // Its size stays invalid and its layoutVersion stays -1, which layoutVersion_ (0 and rising)
    // never equals. Execute therefore always composes such a picture itself.
    Loaded l;
    l.picture = std::move(picture);
    ready.set_value(std::move(l));
    pending_ = ready.get_future();
    hasPending_ = true;
}

TransitionPlayer::Loaded TransitionPlayer::TakePending() {
    // get() may be called only once on a future; the flag keeps a second Execute from calling it
    // again, and an empty Loaded then reports no picture.
    if (!hasPending_ || !pending_.valid()) return {};
    hasPending_ = false;
    return pending_.get();
}

QImage TransitionPlayer::Frame() const {
    QImage copy;
    // A deep copy made under the lock cannot change while the drawing thread goes on.
    ReadFrame([&](const QImage& f) { copy = f.copy(); });
    return copy;
}

bool TransitionPlayer::Execute() {
    // Stop leaves the final frame in screen_, which the new transition may start from.
    Stop();
    Loaded next = TakePending();
    if (!next.picture || next.picture->IsEmpty()) {
        error_ = next.error.isEmpty() ? QStringLiteral("No picture to show") : next.error;
        return false;
    }
    if (size_.isEmpty()) {
        error_ = QStringLiteral("The screen has no size");
        return false;
    }
    error_.clear();
    const bool stale = next.size != size_ || next.layoutVersion != layoutVersion_;
    // Only a view must be decoded again; a whole picture only needs composing again.
    if (stale && next.view) {
        try {
            next.picture = DecodeShown(next.path, size_, layout_, next.view);
        } catch (const std::exception&) {
            // Unreadable since it was decoded: shown as it was decoded.
        }
    }
    if (stale || next.screen.isNull())
        ComposeScreen(size_, next.picture.get(), layout_, next.screen);
    shown_ = next.picture;
    shownPath_ = next.view ? next.path : QString();
    target_ = next.screen;
    QImage from;
    if (overDraw_) {
        std::lock_guard lock(frameMutex_);
        from = screen_;
    }
    // Without over-drawing, or when screen_ has another size, the transition starts from the
    // background alone.
    if (from.size() != size_) ComposeScreen(size_, nullptr, layout_, from);
    {
        std::lock_guard lock(frameMutex_);
        // ++generation_ seeds a new random order and numbers this transition for ThreadLoop's
        // finish check.
        transition_.Begin(style_, from, target_, ++generation_);
        running_ = true;
    }
    busy_ = true;
    // run_ is a snapshot, so setters called during a run do not affect it.
    run_ = {step_, delay_, exactTiming_};
    stepsDone_ = 0;
    start_ = last_ = Clock::now();
    emit started();
    if (!busy_) return true; // a handler of started() ended it
    if (threaded_)
        StartThread();
    else
        timer_->start(run_.delay);
    return true;
}

bool TransitionPlayer::Advance() {
    ++stepsDone_;
    // With step 7, the 15th step gives 1.05, which is clamped to 1.
    double p = double(stepsDone_) * run_.step / 100;
    if (run_.exact) {
        // total is ceil(100 / step) steps of delay: step 7 and delay 30 give 450 ms, and progress
        // follows elapsed time, so a late step jumps ahead.
        const double total = double((100 + run_.step - 1) / run_.step) * run_.delay;
        p = std::chrono::duration<double, std::milli>(Clock::now() - start_).count() / total;
    }
    p = std::min(1.0, p);
    {
        std::lock_guard lock(frameMutex_);
        transition_.Step(p);
    }
    last_ = Clock::now();
    return p >= 1;
}

Clock::time_point TransitionPlayer::NextStepTime() const {
    const std::chrono::milliseconds delay(run_.delay);
    // Exact timing counts from start_, so lateness does not add up; otherwise each delay counts
    // from the end of the last step.
    return run_.exact ? start_ + delay * (stepsDone_ + 1) : last_ + delay;
}

void TransitionPlayer::TimerStep() {
    if (!busy_) return;
    const bool last = Advance();
    emit frameChanged();
    if (last) return Finish();
    const auto next = NextStepTime();
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
    // A wait behind schedule is clamped to 0, so the step runs at once.
    timer_->start(int(std::max<std::int64_t>(0, wait.count())));
}

void TransitionPlayer::StartThread() {
    {
        std::lock_guard lock(stopMutex_);
        stopRequested_ = false;
    }
    // The thread keeps the generation it was started for.
    thread_ = std::thread([this, generation = generation_] { ThreadLoop(generation); });
}

void TransitionPlayer::ThreadLoop(std::uint64_t generation) {
    for (;;) {
        const auto next = NextStepTime();
        {
            std::unique_lock lock(stopMutex_);
            // The thread waits until the step is due; a stop request wakes it early and ends the
            // loop.
            if (stopSignal_.wait_until(lock, next, [this] { return stopRequested_; })) return;
        }
        const bool last = Advance();
        QMetaObject::invokeMethod(
            this, [this] { emit frameChanged(); }, Qt::QueuedConnection);
        if (last) {
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    // The transition may have been stopped or replaced before this call arrives.
                    if (busy_ && generation == generation_) Finish();
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

void TransitionPlayer::JoinThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(stopMutex_);
        // The flag is set under the mutex, so the waiting thread cannot miss the notification.
        stopRequested_ = true;
    }
    stopSignal_.notify_all();
    thread_.join();
}

void TransitionPlayer::Finish() {
    JoinThread();
    timer_->stop();
    {
        std::lock_guard lock(frameMutex_);
        // The composed target becomes the screen, whatever progress the transition reached.
        screen_ = target_;
        running_ = false;
    }
    busy_ = false;
    emit frameChanged();
    emit stopped();
}

void TransitionPlayer::Stop() {
    // Finish is run only while a transition is busy.
    if (!busy_) return;
    JoinThread();
    timer_->stop();
    Finish();
}

} // namespace transitions
