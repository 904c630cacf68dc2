/*
 * Runs one fetch on its own thread and hands the save path and an error text, empty on success, to
 * the completion; the destructor joins the thread.
 */
#include "grabber/DownloadThread.h"

#include <exception>

namespace grabber {

DownloadThread::DownloadThread(Fields fields, Fetch fetch, Completion completion)
    : fields_(std::move(fields)), fetch_(std::move(fetch)), completion_(std::move(completion)) {}

DownloadThread::~DownloadThread() {
    if (thread_.joinable()) thread_.join();
}

void DownloadThread::Start() {
    thread_ = std::thread([this] { Execute(); });
}

void DownloadThread::Execute() {
    QString error;
    try {
        error = fetch_(fields_.address, fields_.savePath, fields_.folder, fields_.http);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("The download failed.");
    }
    completion_(fields_.savePath, error);
    finished_ = true;
}

} // namespace grabber
