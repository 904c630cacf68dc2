#pragma once
#include "grabber/CrawlProgress.h"
#include "grabber/CrawlState.h"
#include "grabber/DownloadWorkers.h"
#include "grabber/HttpClient.h"
#include "grabber/PictureSpool.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace grabber {

class CrawlView;
class TaskStorage;

// Hands the crawl's queued pictures to the download workers, never more at once than MaxDownloads,
// in harvest order, and reports the end of the task once the crawl has ended and every picture
// is handled. Lives on the window thread; download threads report back to it.
class DownloadScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 500;

    DownloadScheduler(CrawlState& state, CrawlView& view, const TaskStorage& storage,
                      QObject* parent = nullptr);
    ~DownloadScheduler() override; // ends running transfers and waits for the workers

    // How a picture is fetched; DownloadToFile unless a test replaces it.
    void SetFetch(DownloadWorkers::Fetch fetch) { fetch_ = std::move(fetch); }

    // Pictures the page walk read whole: a download handed out for one of them saves it from
    // here instead of fetching it. Emptied when a crawl starts.
    PictureSpool& Spool() { return spool_; }

    // A crawl starts: NextToDispatch = DownloadPosition, the timer runs. The storage folder and
    // the request options are those of the task whose crawl queues the pictures.
    void Start(const QString& storageFolder, const HttpOptions& http);

    void ThreadTimerTimer();
    void DispatchDownloads();
    void StartDownload(const QString& address, const QString& savePath);
    // What a tick does, at once, between ticks, while the scheduler runs: hands queued pictures
    // to free threads, or completes the task when the crawl has ended and every picture is
    // handled.
    void HandOutNow();

    // The crawl's counts now: its lists' page and queue counts with this run's downloads.
    CrawlProgress Progress() const;

    bool TimerActive() const { return ThreadTimer.isActive(); }
    int RunningDownloads() const { return running_; }
    int MostRunningAtOnce() const { return mostRunning_; }
    // The download threads started so far: never more than MostRunningAtOnce.
    int WorkerThreads() const { return workers_->ThreadCount(); }
    // True when a running download is writing path: its picture or its temporary file.
    bool Writing(const QString& path) const;

    QTimer ThreadTimer;

private:
    void HandOut();
    // Writes the counters when a hand-out after the walk has moved the position since.
    void SaveCounters();
    void Completed(const QString& savePath, const QString& error);
    // A downloaded picture named from its address gets its kind's extension (RenameByKind); its
    // entry in SavedNames follows. Returns the path the picture now has.
    QString NameByKind(const QString& savePath);
    // Writes the lists when pictures were renamed after the walk ended: at most every kNamesMs,
    // or now.
    void SaveRenamedNames(bool now);

    CrawlState& state_;
    CrawlView& view_;
    const TaskStorage& storage_;
    QString storageFolder_;
    HttpOptions http_;
    DownloadWorkers::Fetch fetch_;
    PictureSpool spool_;
    std::atomic<int> running_{0};
    int mostRunning_ = 0;
    int saved_ = 0; // this run's finished downloads, the bytes saved and the run's clock
    int failed_ = 0;
    qint64 bytes_ = 0;
    QElapsedTimer clock_;
    int pauseSerial_ = 0; // the last server pause shown
    static constexpr int kCountersMs = 1000;
    bool countersUnsaved_ = false;
    QElapsedTimer countersSaved_;
    QHash<QString, int> inFlight_; // save path -> index in the lists, of this crawl's downloads
    static constexpr int kNamesMs = 2000;
    bool namesUnsaved_ = false;
    QElapsedTimer namesSaved_;

    std::unique_ptr<DownloadWorkers> workers_ = std::make_unique<DownloadWorkers>();
    std::mutex completionLock_; // held by a thread while its completion is handled
    std::mutex handledMutex_;
    std::condition_variable handled_;
    quint64 handledCount_ = 0;
    bool shuttingDown_ = false;
    std::atomic<bool> abort_{false};
};

} // namespace grabber
