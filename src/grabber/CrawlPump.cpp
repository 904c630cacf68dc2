#include "grabber/CrawlPump.h"

#include <QEventLoop>
#include <QTimer>

namespace grabber {

EventLoopPump::EventLoopPump() {
    clock_.start();
}

EventLoopPump::~EventLoopPump() = default;

void EventLoopPump::Pump(int ms) {
    QEventLoop loop;
    QEventLoop* outer = running_;
    running_ = &loop;
    // A wake that came before this pump started ends it after one round of messages.
    const int wait = woken_.exchange(false) ? 0 : std::max(ms, 0);
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
    running_ = outer;
}

void EventLoopPump::Wake() {
    woken_ = true;
    QMetaObject::invokeMethod(
        &waker_,
        [this] {
            if (running_ && woken_.exchange(false)) running_->quit();
        },
        Qt::QueuedConnection);
}

} // namespace grabber
