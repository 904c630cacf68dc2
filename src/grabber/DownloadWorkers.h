#pragma once
#include "grabber/HttpClient.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace grabber {

// Fetches pictures on a set of long-lived threads. A thread is started only when every thread
// started so far is busy, so there are never more threads than downloads ever ran at once, and
// no thread is started or ended per picture. Each download reports its completion through its
// callback, on the thread that fetched it (the scheduler's callback runs the window-thread steps
// and returns when they are done).
class DownloadWorkers {
public:
    struct Job {
        QString savePath;
        QString address;
        QString folder; // the pictures folder the save path must lie in
        HttpOptions http;
    };
    using Fetch = std::function<QString(const QString& address, const QString& savePath,
                                        const QString& folder, const HttpOptions& http)>;
    using Completion = std::function<void(const QString& savePath, const QString& error)>;

    DownloadWorkers() = default;
    // Starts no further download and waits for the running ones, which their requests' abort
    // flag is expected to end.
    ~DownloadWorkers();
    DownloadWorkers(const DownloadWorkers&) = delete;
    DownloadWorkers& operator=(const DownloadWorkers&) = delete;

    void Run(Job job, Fetch fetch, Completion completion);
    // The save paths of the downloads handed out and not yet completed.
    std::vector<QString> ActiveSavePaths() const;
    int ThreadCount() const;

private:
    using Task = std::function<void()>;
    void Work(Task first);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    std::vector<std::thread> threads_;
    std::vector<QString> active_;
    int waiting_ = 0;   // threads waiting for a download
    int finishing_ = 0; // threads reporting a completion, about to take the next download
    bool stopping_ = false;
};

} // namespace grabber
