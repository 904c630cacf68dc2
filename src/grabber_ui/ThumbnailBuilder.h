#pragma once
#include <QColor>
#include <QImage>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Draws the thumbnail cells of a list of pictures on worker threads, each with its own decoder
// whose memory it reuses, while one consumer takes the cells in list order. Workers run at most
// a few dozen pictures ahead of the consumer, so a long list holds little memory.
class ThumbnailBuilder {
public:
    // Called on a worker thread whenever a picture is done (a consumer waiting in an event loop
    // posts itself a wake-up from it). It must not call back into the builder.
    using Notify = std::function<void()>;

    // workers 0: one a processor.
    explicit ThumbnailBuilder(int workers = 0);
    ~ThumbnailBuilder(); // cancels the build and joins the workers
    ThumbnailBuilder(const ThumbnailBuilder&) = delete;
    ThumbnailBuilder& operator=(const ThumbnailBuilder&) = delete;

    // Starts drawing the cells of paths on the face colour, dropping a build in progress.
    void Start(const QStringList& paths, QColor face, Notify notify = {});
    // Drops the build in progress; cells still being drawn are thrown away.
    void Cancel();

    // Picture i's cell, taken in order (i is the next not yet taken): true once it is done, with
    // a null cell when the picture could not be read. Does not wait.
    bool TryTake(int i, QImage* cell);
    // Waits for picture i and takes its cell.
    QImage Take(int i);
    int Count() const;

    static constexpr int kAhead = 32;

private:
    struct Slot {
        bool done = false;
        QImage cell;
    };
    void Work();
    bool MayClaim() const;

    mutable std::mutex mutex_;
    std::condition_variable claimable_; // a picture may be claimed, or the workers are to stop
    std::condition_variable finished_;  // a picture is done
    QStringList paths_;
    QColor face_;
    Notify notify_;
    std::vector<Slot> slots_;
    int next_ = 0;  // next picture to claim
    int taken_ = 0; // pictures taken by the consumer
    unsigned generation_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};
