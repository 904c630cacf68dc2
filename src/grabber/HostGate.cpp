/*
 * Implements the process-wide per-host request gate and its Retry-After helpers. All counts, pause
 * ends and the last notice sit behind one mutex. Enter waits on a condition variable that
 * SetLimit, Leave and Pause wake with notify_all. A returned Slot calls Leave when destroyed, so
 * each successful Enter is matched by one Leave. NewPauseText turns LastPause into status text,
 * and RetryAfterSeconds turns a header value into the seconds that Pause takes.
 */
#include "grabber/HostGate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace grabber {

HostGate& HostGate::Shared() {
    static HostGate gate;
    return gate;
}

void HostGate::SetLimit(int perHost) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A negative limit counts as 0, meaning no limit. Waiters are woken after the lock is
        // released, so they re-check against the new value.
        limit_ = std::max(perHost, 0);
    }
    changed_.notify_all();
}

int HostGate::Limit() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limit_;
}

HostGate::Slot::~Slot() {
    if (gate_) gate_->Leave(host_);
}

QString HostGate::HostOf(const QString& url) {
    const QUrl u(url.trimmed());
    const int port = u.port(u.scheme().toLower() == QStringLiteral("https") ? 443 : 80);
    return u.host().toLower() + u':' + QString::number(port);
}

std::optional<HostGate::Slot> HostGate::Enter(const QString& url, const std::atomic<bool>* abort) {
    const QString host = HostOf(url);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        if (abort && abort->load()) return std::nullopt;
        const auto now = Clock::now();
        const auto paused = pausedUntil_.find(host);
        const bool isPaused = paused != pausedUntil_.end() && paused->second > now;
        // A paused host admits no request, even when it has free places.
        if (!isPaused && (limit_ == 0 || active_[host] < limit_)) break;
        // Woken by a slot given back or a new limit; the abort flag is looked at every 100 ms.
        auto wake = now + std::chrono::milliseconds(100);
        if (isPaused) wake = std::min(wake, paused->second);
        changed_.wait_until(lock, wake);
    }
    ++active_[host];
    // The Slot is moved into the optional, and the moved-from one is left with a null gate, so the
    // count is given back only once.
    return Slot(this, host);
}

void HostGate::Leave(const QString& host) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A host's entry is dropped at zero, so the map holds only hosts with requests in flight.
        if (--active_[host] <= 0) active_.erase(host);
    }
    changed_.notify_all();
}

int HostGate::Pause(const QString& url, int seconds) {
    seconds = std::clamp(seconds, 0, kMaxPauseSeconds);
    const QString host = HostOf(url);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        auto& end = pausedUntil_[host];
        // Example: a pause that ends in 200 s is not shortened by a new 60 s request, though the
        // notice and the return value carry 60.
        if (until > end) end = until;
        ++notice_.serial;
        notice_.host = host;
        notice_.seconds = seconds;
    }
    changed_.notify_all();
    return seconds;
}

bool HostGate::IsPaused(const QString& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto paused = pausedUntil_.find(HostOf(url));
    return paused != pausedUntil_.end() && paused->second > Clock::now();
}

HostGate::Notice HostGate::LastPause() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notice_;
}

std::optional<QString> NewPauseText(int& seenSerial) {
    const HostGate::Notice notice = HostGate::Shared().LastPause();
    // A caller that starts seenSerial at 0 gets nothing until the first pause.
    if (notice.serial == seenSerial) return std::nullopt;
    seenSerial = notice.serial;
    return QCoreApplication::translate("HostGate", "Server %1 asked to wait: paused for %2 seconds")
        .arg(notice.host)
        .arg(notice.seconds);
}

std::optional<int> RetryAfterSeconds(const QString& value) {
    const QString v = value.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    // Up to nine digits always fit an int. The count is not capped here; Pause caps it.
    if (digits.match(v).hasMatch()) return v.toInt();
    // An HTTP date ends in "GMT", which the date reader takes as the zone "+0000".
    QString date = v;
    if (date.endsWith(QStringLiteral(" GMT"))) date = date.chopped(4) + QStringLiteral(" +0000");
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid()) return std::nullopt;
    const qint64 seconds = QDateTime::currentDateTimeUtc().secsTo(when);
    // A date already past gives 0.
    return int(std::clamp<qint64>(seconds, 0, HostGate::kMaxPauseSeconds));
}

} // namespace grabber
