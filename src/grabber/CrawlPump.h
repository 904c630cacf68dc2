#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>
#include <atomic>

class QEventLoop;

namespace grabber {

// The crawl's clock and message pump: the crawl runs on the window thread and keeps the window
// responsive by pumping its messages while it waits.
class CrawlPump {
public:
    virtual ~CrawlPump() = default;
    // Milliseconds since some fixed start.
    virtual qint64 NowMs() = 0;
    // Handles the window's pending messages and timers for about ms milliseconds, or until Wake.
    virtual void Pump(int ms) = 0;
    // Something a wait may be waiting for has happened (a page loaded, a probe ended): the
    // current or next Pump returns at once. Callable from any thread.
    virtual void Wake() {}
};

// The real pump: a nested event loop for the given time, ended early by Wake.
class EventLoopPump : public CrawlPump {
public:
    EventLoopPump();
    ~EventLoopPump() override;
    qint64 NowMs() override { return clock_.elapsed(); }
    void Pump(int ms) override;
    void Wake() override;

private:
    QElapsedTimer clock_;
    QObject waker_;                  // lives on the pumping thread; wakes run there
    QEventLoop* running_ = nullptr;  // the innermost loop of Pump, on the pumping thread
    std::atomic<bool> woken_{false}; // a wake not yet seen by a Pump
};

} // namespace grabber
