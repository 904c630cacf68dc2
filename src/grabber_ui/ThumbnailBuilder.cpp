/*
 * Worker threads decode and draw cells for the current path list under one mutex. They claim
 * indices in order through next_ and pause once they are kAhead past what the consumer took, and
 * each take wakes them. Start and Cancel bump generation_, so a picture finished for a dropped
 * build is discarded.
 */
#include "grabber_ui/ThumbnailBuilder.h"

#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"

#include <algorithm>

ThumbnailBuilder::ThumbnailBuilder(int workers) {
    // hardware_concurrency may report 0, which the clamp turns into 1; 16 processors give 8
    // workers.
    if (workers <= 0) workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { Work(); });
}

ThumbnailBuilder::~ThumbnailBuilder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker between its predicate check and its wait cannot miss the
        // wake-up.
        stop_ = true;
    }
    claimable_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void ThumbnailBuilder::Start(const QStringList& paths, QColor face, Notify notify) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++generation_;
        paths_ = paths;
        face_ = face;
        notify_ = std::move(notify);
        slots_.assign(std::size_t(paths.size()), Slot{});
        next_ = taken_ = 0;
    }
    claimable_.notify_all();
}

void ThumbnailBuilder::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    paths_.clear();
    slots_.clear();
    notify_ = {};
    next_ = taken_ = 0;
}

int ThumbnailBuilder::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(slots_.size());
}

bool ThumbnailBuilder::MayClaim() const {
    // Called with mutex_ held. With kAhead 32 and taken_ 0, indices 0 to 31 may be claimed; taking
    // cell 0 frees index 32.
    return next_ < int(slots_.size()) && next_ < taken_ + kAhead;
}

bool ThumbnailBuilder::TryTake(int i, QImage* cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (i < 0 || i >= int(slots_.size()) || !slots_[std::size_t(i)].done) return false;
    Slot& slot = slots_[std::size_t(i)];
    *cell = std::move(slot.cell);
    // Left null with done still set, so its memory goes now and a second take of i returns true
    // with no cell.
    slot.cell = QImage();
    taken_ = std::max(taken_, i + 1);
    claimable_.notify_all();
    return true;
}

QImage ThumbnailBuilder::Take(int i) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(
            lock, [&] { return i < 0 || i >= int(slots_.size()) || slots_[std::size_t(i)].done; });
    }
    QImage cell;
    TryTake(i, &cell);
    return cell;
}

void ThumbnailBuilder::Work() {
    ThumbnailDecoder decoder;
    QImage cell;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        claimable_.wait(lock, [this] { return stop_ || MayClaim(); });
        if (stop_) return;
        const int i = next_++;
        const unsigned generation = generation_;
        const QString path = paths_.at(i);
        const QColor face = face_;
        lock.unlock();
        bool ok = false;
        try {
            const QSize picture = decoder.Decode(path, kThumbnailLongSide);
            DrawThumbnailCell(decoder.Pixels().View(), picture, face, cell);
            ok = true;
        } catch (...) {
            // An unreadable picture gets no cell; the consumer drops it.
        }
        lock.lock();
        // A build started while this picture was drawn has reused its slot indices, so the result
        // is dropped.
        if (generation != generation_) continue;
        Slot& slot = slots_[std::size_t(i)];
        slot.done = true;
        if (ok) slot.cell = cell;
        finished_.notify_all();
        if (notify_) {
            // Copied, so Start or Cancel may replace notify_ while the call runs unlocked.
            const Notify notify = notify_;
            lock.unlock();
            notify();
            lock.lock();
        }
    }
}
