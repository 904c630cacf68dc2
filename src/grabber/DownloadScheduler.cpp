#include "grabber/DownloadScheduler.h"

#include "grabber/CrawlView.h"
#include "grabber/Harvest.h"
#include "grabber/HostGate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <exception>

namespace grabber {

DownloadScheduler::DownloadScheduler(CrawlState& state, CrawlView& view, const TaskStorage& storage,
                                     QObject* parent)
    : QObject(parent), state_(state), view_(view), storage_(storage), fetch_(DownloadToFile) {
    EnsureHttpReady();
    ThreadTimer.setInterval(kTickMs);
    connect(&ThreadTimer, &QTimer::timeout, this, &DownloadScheduler::ThreadTimerTimer);
}

DownloadScheduler::~DownloadScheduler() {
    ThreadTimer.stop();
    abort_ = true;
    {
        std::lock_guard<std::mutex> lock(handledMutex_);
        shuttingDown_ = true;
    }
    handled_.notify_all();
    workers_.reset();
}

void DownloadScheduler::Start(const QString& storageFolder, const HttpOptions& http) {
    storageFolder_ = storageFolder;
    http_ = http;
    http_.abort = &abort_;
    state_.NextToDispatch = state_.Lists.DownloadPosition;
    state_.DownloadsFinished = false;
    countersUnsaved_ = false;
    countersSaved_.invalidate();
    // Downloads of an earlier crawl still running are not renamed against this crawl's lists.
    inFlight_.clear();
    namesUnsaved_ = false;
    spool_.Clear();
    saved_ = failed_ = 0;
    bytes_ = 0;
    clock_.start();
    // The running count is not reset: downloads of an earlier crawl still running keep their
    // slots, so the limit holds for all threads together.
    ThreadTimer.start();
}

void DownloadScheduler::ThreadTimerTimer() {
    try {
        SaveCounters();
        SaveRenamedNames(false);
        view_.ShowProgress(Progress());
        if (const auto pause = NewPauseText(pauseSerial_)) view_.SetStatusText(*pause);
        if (state_.DownloadsFinished || state_.CancelRequested) {
            spool_.Clear(); // no more hand-outs to take them
            ThreadTimer.stop();
            return;
        }
        DispatchDownloads();
    } catch (const std::exception&) {
        // A failing step of one tick must not stop the scheduler; the next tick tries again.
    }
}

void DownloadScheduler::DispatchDownloads() {
    const int queued = int(state_.Redownload.size()) + int(state_.Lists.PictureUrls.size()) -
                       state_.NextToDispatch;
    if (!state_.TaskRunning && queued + running_ < 1) {
        state_.DownloadsFinished = true; // first, so ticks during the message stop the timer
        SaveCounters();
        SaveRenamedNames(true);
        const QString done =
            QCoreApplication::translate("DownloadScheduler", "Grabber task is completed!");
        view_.SetStatusText(done);
        const CrawlProgress totals = Progress();
        view_.ShowProgress(totals);
        view_.ShowCompletion(done, TotalsText(totals));
        view_.DownloadsCompleted();
        return;
    }
    HandOut();
}

void DownloadScheduler::HandOutNow() {
    if (ThreadTimer.isActive() && !state_.CancelRequested && !state_.DownloadsFinished)
        DispatchDownloads();
}

void DownloadScheduler::HandOut() {
    const int count =
        int(std::min(state_.Lists.PictureUrls.size(), state_.Lists.SavedNames.size()));
    int free = state_.MaxDownloads - running_.load();
    while (free > 0) {
        if (!state_.Redownload.isEmpty()) {
            // A picture an earlier run handed out but never saved: fetched again, first; the
            // position already counts it.
            const int n = state_.Redownload.takeFirst();
            if (n < 0 || n >= count) continue;
            view_.SetStatusText(QStringLiteral("Downloading picture ") +
                                state_.Lists.PictureUrls[n]);
            inFlight_.insert(state_.Lists.SavedNames[n], n);
            StartDownload(state_.Lists.PictureUrls[n], state_.Lists.SavedNames[n]);
            mostRunning_ = std::max(mostRunning_, ++running_);
            --free;
            continue;
        }
        const int n = state_.NextToDispatch;
        if (n >= count) break; // none queued, or names missing for the rest (damaged storage)
        ++state_.NextToDispatch;
        ++state_.Lists.DownloadPosition;
        // After the walk, nothing else saves the position: it follows the hand-outs, at most
        // once a second (a picture handed out again after a crash replaces its own file).
        countersUnsaved_ = countersUnsaved_ || !state_.TaskRunning;
        // A picture an earlier run saved is kept as it is.
        if (state_.Adopted.remove(state_.Lists.SavedNames[n])) continue;
        view_.SetStatusText(QStringLiteral("Downloading picture ") + state_.Lists.PictureUrls[n]);
        inFlight_.insert(state_.Lists.SavedNames[n], n);
        StartDownload(state_.Lists.PictureUrls[n], state_.Lists.SavedNames[n]);
        mostRunning_ = std::max(mostRunning_, ++running_);
        --free;
    }
    if (countersUnsaved_ && (!countersSaved_.isValid() || countersSaved_.elapsed() >= kCountersMs))
        SaveCounters();
}

void DownloadScheduler::SaveCounters() {
    if (!countersUnsaved_ || storageFolder_.isEmpty()) return;
    try {
        storage_.SaveCounters(storageFolder_, state_.Lists);
        countersUnsaved_ = false;
        countersSaved_.start();
    } catch (const std::exception&) {
        // The counters are written again at the next hand-out or tick.
    }
}

void DownloadScheduler::StartDownload(const QString& address, const QString& savePath) {
    DownloadWorkers::Job job{savePath, address, state_.CurrentPicturesFolder, http_};
    DownloadWorkers::Fetch fetch = fetch_;
    if (auto spooled = spool_.Take(address))
        fetch = [spooled = std::move(*spooled)](const QString&, const QString& path,
                                                const QString& folder, const HttpOptions&) {
            return SaveSpooledPicture(spooled, path, folder);
        };
    auto completion = [this](const QString& path, const QString& error) {
        std::lock_guard<std::mutex> completionLock(completionLock_);
        auto done = std::make_shared<bool>(false);
        {
            std::lock_guard<std::mutex> lock(handledMutex_);
            if (shuttingDown_) return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, path, error, done] {
                Completed(path, error);
                {
                    std::lock_guard<std::mutex> lock(handledMutex_);
                    *done = true;
                }
                handled_.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(handledMutex_);
        handled_.wait(lock, [&] { return *done || shuttingDown_; });
    };
    workers_->Run(std::move(job), std::move(fetch), std::move(completion));
}

QString DownloadScheduler::NameByKind(const QString& savePath) {
    const auto entry = inFlight_.constFind(savePath);
    if (entry == inFlight_.cend()) return savePath;
    const int n = entry.value();
    inFlight_.erase(entry);
    if (n < 0 || n >= state_.Lists.PictureUrls.size() || n >= state_.Lists.SavedNames.size() ||
        state_.Lists.SavedNames[n] != savePath)
        return savePath;
    const QString renamed = RenameByKind(savePath, state_.Lists.PictureUrls[n], state_.SavedSet);
    if (renamed != savePath) {
        // The list names the file as it now is; the old name stays taken for new pictures.
        state_.Lists.SavedNames[n] = renamed;
        state_.SavedSet.insert(renamed);
        namesUnsaved_ = true;
    }
    return renamed;
}

void DownloadScheduler::SaveRenamedNames(bool now) {
    // While the walk goes on, its own saves take the names with the rest of the lists.
    if (!namesUnsaved_ || state_.TaskRunning || storageFolder_.isEmpty()) return;
    if (!now && namesSaved_.isValid() && namesSaved_.elapsed() < kNamesMs) return;
    try {
        storage_.SaveTaskStorage(storageFolder_, state_.Lists);
        namesUnsaved_ = false;
        namesSaved_.start();
    } catch (const std::exception&) {
        // Written again at the next tick.
    }
}

void DownloadScheduler::Completed(const QString& downloadedPath, const QString& error) {
    QString savePath = downloadedPath;
    if (error.isEmpty()) {
        ++saved_;
        savePath = NameByKind(downloadedPath);
        bytes_ += QFileInfo(savePath).size();
    } else {
        inFlight_.remove(downloadedPath);
        ++failed_;
    }
    try {
        view_.ShowDownloadedPicture(savePath, error.isEmpty(), error);
    } catch (const std::exception&) {
        // The thumbnail of a picture that cannot be shown is left out.
    }
    --running_;
    // A finished download frees its slot at once rather than at the next tick, and the last one
    // of an ended crawl completes the task at once.
    if (!state_.CancelRequested && !state_.DownloadsFinished) DispatchDownloads();
    view_.ShowProgress(Progress());
}

CrawlProgress DownloadScheduler::Progress() const {
    CrawlProgress progress = PageCounts(state_);
    progress.downloading = running_;
    progress.saved = saved_;
    progress.failed = failed_;
    progress.bytes = bytes_;
    progress.elapsedMs = clock_.isValid() ? clock_.elapsed() : 0;
    return progress;
}

bool DownloadScheduler::Writing(const QString& path) const {
    for (const QString& savePath : workers_->ActiveSavePaths())
        if (savePath == path || IsDownloadTempOf(path, savePath)) return true;
    return false;
}

} // namespace grabber
