#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

namespace grabber {

// The crawl's clock and message pump: the crawl runs on the window thread and keeps the window
// responsive by pumping its messages while it waits.
class CrawlPump {
public:
    virtual ~CrawlPump() = default;
    // Milliseconds since some fixed start.
    virtual qint64 NowMs() = 0;
    // Handles the window's pending messages and timers for about ms milliseconds.
    virtual void Pump(int ms) = 0;
};

// The real pump: a nested event loop for the given time.
class EventLoopPump : public CrawlPump {
public:
    EventLoopPump() { clock_.start(); }
    qint64 NowMs() override { return clock_.elapsed(); }
    void Pump(int ms) override;

private:
    QElapsedTimer clock_;
};

} // namespace grabber
