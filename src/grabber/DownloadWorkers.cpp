/*
 * Runs downloads on a pool of threads that grows only as needed. Run wraps each job in a task that
 * fetches, turns any exception into an error text, calls the completion and then drops its save
 * path from active_. The task is either queued for a thread that is idle or finishing, or given to
 * a newly started thread. Work runs tasks in a loop and parks on wake_ when the queue is empty.
 * The queue, the counters and active_ are shared under mutex_. The destructor sets stopping_,
 * drops queued tasks and joins every thread.
 */
#include "grabber/DownloadWorkers.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace grabber {

DownloadWorkers::~DownloadWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Queued tasks are discarded unrun, so their completions are never called.
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void DownloadWorkers::Run(Job job, Fetch fetch, Completion completion) {
    // Copied before job is moved into the lambda, because Run still needs the path afterwards.
    const QString savePath = job.savePath;
    Task task = [this, job = std::move(job), fetch = std::move(fetch),
                 completion = std::move(completion)] {
        QString error;
        try {
            error = fetch(job.address, job.savePath, job.folder, job.http);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QCoreApplication::translate("DownloadWorkers", "The download failed.");
        }
        {
            // From here on the thread counts as free for the downloads the completion hands
            // out: it takes the next one as soon as the completion returns.
            std::lock_guard<std::mutex> lock(mutex_);
            // Counting this thread before the completion runs lets a Run called from inside the
            // completion queue its task instead of starting a thread: with one thread, waiting_ 0,
            // finishing_ 1 and an empty queue, 0 < 1 queues it.
            ++finishing_;
        }
        completion(job.savePath, error);
        std::lock_guard<std::mutex> lock(mutex_);
        // Removed only after the completion returns, so ActiveSavePaths still lists the path while
        // the completion runs.
        const auto it = std::find(active_.begin(), active_.end(), job.savePath);
        if (it != active_.end()) active_.erase(it);
    };
    std::lock_guard<std::mutex> lock(mutex_);
    // Once destruction has begun, a new job is dropped and its completion never runs.
    if (stopping_) return;
    active_.push_back(savePath);
    // A task is queued only while fewer tasks wait than threads can take them. With two waiting
    // threads and one queued task, 1 < 2 queues; with two queued, a new thread starts.
    if (int(queue_.size()) < waiting_ + finishing_) {
        queue_.push_back(std::move(task));
        wake_.notify_one();
    } else {
        threads_.emplace_back(
            [this, first = std::move(task)]() mutable { Work(std::move(first)); });
    }
}

void DownloadWorkers::Work(Task first) {
    Task task = std::move(first);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The lock is released while the task runs so that Run, the completion and other workers
        // can take mutex_.
        lock.unlock();
        task();
        lock.lock();
        // Matches the task's own ++finishing_ now that its completion has returned.
        --finishing_;
        if (queue_.empty()) {
            ++waiting_;
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --waiting_;
            // The wait ends on an empty queue only when stopping_ is set.
            if (queue_.empty()) return; // stopping
        }
        task = std::move(queue_.front());
        queue_.pop_front();
    }
}

std::vector<QString> DownloadWorkers::ActiveSavePaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

int DownloadWorkers::ThreadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(threads_.size());
}

} // namespace grabber
