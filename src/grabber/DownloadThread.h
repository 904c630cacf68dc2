#pragma once
#include "grabber/HttpClient.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace grabber {

// Fetches one picture into its local path on a thread of its own, then reports its completion
// through the callback the scheduler gave it (which runs the window-thread steps and returns
// when they are done).
class DownloadThread {
public:
    struct Fields {
        QString savePath;
        QString address;
        QString folder; // the pictures folder the save path must lie in
        HttpOptions http;
    };
    using Fetch = std::function<QString(const QString& address, const QString& savePath,
                                        const QString& folder, const HttpOptions& http)>;
    using Completion = std::function<void(const QString& savePath, const QString& error)>;

    DownloadThread(Fields fields, Fetch fetch, Completion completion);
    ~DownloadThread(); // joins the thread
    DownloadThread(const DownloadThread&) = delete;
    DownloadThread& operator=(const DownloadThread&) = delete;

    void Start();
    bool Finished() const { return finished_; }
    const QString& SavePath() const { return fields_.savePath; }

private:
    void Execute();

    Fields fields_;
    Fetch fetch_;
    Completion completion_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
};

} // namespace grabber
