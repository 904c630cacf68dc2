#pragma once
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace grabber {

// Keeps the crawl polite to each web server: at most a set number of requests to one host at
// once (page loads, picture downloads and size probes together), and none while the host has
// asked for a pause with Retry-After. Every request of the crawl passes through the one gate of
// the process; its methods may be called from any thread.
class HostGate {
public:
    using Clock = std::chrono::steady_clock;

    // The longest pause a server may ask for; longer requests are cut to this.
    static constexpr int kMaxPauseSeconds = 300;

    static HostGate& Shared();

    // At most perHost requests to one host at once; 0: no limit.
    void SetLimit(int perHost);
    int Limit() const;

    // A request's place at its host, given back when the object goes.
    class Slot {
    public:
        Slot(HostGate* gate, QString host) : gate_(gate), host_(std::move(host)) {}
        Slot(Slot&& other) noexcept : gate_(other.gate_), host_(std::move(other.host_)) {
            other.gate_ = nullptr;
        }
        Slot& operator=(Slot&&) = delete;
        ~Slot();

    private:
        HostGate* gate_;
        QString host_;
    };

    // Waits until the host of url has a free place and no pause; nullopt when abort was raised
    // first.
    std::optional<Slot> Enter(const QString& url, const std::atomic<bool>* abort);

    // The host of url asked for a pause of this many seconds (capped); a later end already set
    // is kept. Returns the seconds the pause lasts.
    int Pause(const QString& url, int seconds);

    // True while the host of url is paused.
    bool IsPaused(const QString& url) const;

    // The latest pause asked for, for the status bar: serial grows with each one.
    struct Notice {
        int serial = 0;
        QString host;
        int seconds = 0;
    };
    Notice LastPause() const;

    // The key requests are counted under: host and port of the address, lower case.
    static QString HostOf(const QString& url);

private:
    void Leave(const QString& host);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int limit_ = 0;
    std::map<QString, int> active_;
    std::map<QString, Clock::time_point> pausedUntil_;
    Notice notice_;
};

// The status bar text for a pause asked for since the one numbered seenSerial (which it then
// moves on to), nullopt when there is none.
std::optional<QString> NewPauseText(int& seenSerial);

// The seconds a Retry-After value asks for (a number of seconds or an HTTP date), nullopt when
// the value is neither.
std::optional<int> RetryAfterSeconds(const QString& value);

} // namespace grabber
