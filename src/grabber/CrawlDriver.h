#pragma once
#include "grabber/CrawlState.h"
#include "grabber/GrabberTask.h"
#include "grabber/HttpClient.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
class RegistryStore;
}

namespace grabber {

struct DownloadSettings;
class CrawlPump;
class CrawlView;
class DownloadScheduler;
class TaskStorage;
class WebBrowser;

// What a crawl takes from the download settings when it starts.
struct CrawlSettings {
    int maxDownloads = 3;        // DownloadThread as a number
    int pagesAtOnce = 4;         // pages of a level loaded at once (1 to 10)
    bool pagesInBrowser = false; // every page through the embedded browser
    HttpOptions http;            // proxy and credentials for the pictures
    QString searchEngineHost;    // the image search engine's host, for the links mode
};

// The registry value naming the image search engine's host, under the downloader's settings key,
// and the host used when the value is missing or blank.
inline const QString kImageSearchHostValue = QStringLiteral("ImageSearchHost");
inline const QString kDefaultImageSearchHost = QStringLiteral("images.google.com");

// The registry values bounding one picture's download: the lowest average speed in bytes a
// second once the first 30 seconds have passed, and the longest time in seconds. A value that is
// missing or not a whole number keeps the default; 0 turns the limit off.
inline const QString kMinDownloadSpeedValue = QStringLiteral("MinDownloadSpeed");
inline const QString kDownloadTimeLimitValue = QStringLiteral("DownloadTimeLimit");

// The crawl settings from the download settings and the settings store.
CrawlSettings MakeCrawlSettings(const DownloadSettings& settings,
                                const platform::RegistryStore& store);

// The time limits of the page waits, in milliseconds.
struct CrawlLimits {
    int firstLevelMs = 59000;
    int redirectMs = 30000; // for the address to change, then again for the load
    int logonMs = 63000;
    int checkMs = 25; // how often a wait looks at the browser
};

// Why a crawl ended at its start page: the address and the reason, as one sentence.
QString StartPageFailure(const QString& address, const QString& reason);

// Typed text as a start address: "http://" put in front when it names no scheme
// (WithDefaultScheme), surrounding white space removed.
QString StartAddressFromInput(const QString& text);

// True when text can be a start address: one word that reads, once StartAddressFromInput has
// taken it, as an http or https address with a host, or as a local file.
bool IsStartAddress(const QString& text);

// The record Quick Start builds for typed text (throws std::invalid_argument for a text that
// is not an address): a Quick task for StartAddressFromInput(text) named after its domain,
// nine levels within the current site, folders assigned under downFolder.
GrabberTask QuickStartTask(const QString& address, const QString& downFolder);

// Runs grabber tasks: walks the task's pages level by level in the browser, harvests every
// page, keeps the crawl state resumable and saves it at the end of every run. Runs on the window
// thread, pumping its messages while it waits.
class CrawlDriver {
public:
    // The state is the window's, shared with the scheduler.
    CrawlDriver(CrawlState& state, WebBrowser& browser, CrawlView& view, CrawlPump& pump,
                const TaskStorage& storage, DownloadScheduler& scheduler);
    ~CrawlDriver();
    CrawlDriver(const CrawlDriver&) = delete;
    CrawlDriver& operator=(const CrawlDriver&) = delete;

    // The browser for pages that need no embedded browser (tasks without a manual logon, unless
    // the settings ask for the browser); without one, every page goes through the embedded one.
    void SetDirectBrowser(WebBrowser* direct);

    CrawlState& State() { return state_; }
    const CrawlState& State() const { return state_; }
    void SetLimits(const CrawlLimits& limits) { limits_ = limits; }

    // Runs task (CurrentTask) to its end, to a Stop or to an error, reading ResumeMode. Returns
    // false without doing anything while another crawl runs.
    bool RunGrabberTask(const GrabberTask& task, const CrawlSettings& settings);

    // Stop: the crawl notices at its next check; the scheduler starts no more downloads.
    void Stop();

    // The new-window event of the browser: always refused.
    static void RefuseNewWindow(bool* cancel) { *cancel = true; }

private:
    enum class PageEnd { Walked, Cancelled };

    void Prepare(const GrabberTask& task, const CrawlSettings& settings);
    void Walk(const GrabberTask& task);
    PageEnd WalkPage(const GrabberTask& task, int level, const QString& address);
    // WalkPage, going on without a page beyond level 1 that only an embedded browser that cannot
    // be had would show.
    PageEnd WalkOrSkipPage(const GrabberTask& task, int level, const QString& address);
    void PromoteLevel();
    // The pages walked after the one at position page of level: the rest of the level, then
    // the next level's pages found so far when there is a next level.
    QStringList Upcoming(int page, bool nextLevelWalked) const;
    void ShowPauseNotice();
    void CancelPath(const GrabberTask& task, int level);
    // Pumps messages until done() holds, the limit passes or a Stop; false on a Stop.
    template <typename Done> bool WaitFor(Done done, qint64 limitMs);
    QList<QSize> ProbeSizes(const QStringList& addresses);
    // What a browser calls when a load ends: wakes the pump while this driver lives.
    std::function<void()> LoadNotice() const;
    void Save(const QString& storageFolder);
    // On a resume: the files of onDisk that the loaded lists do not name move to Adoptable;
    // listed pictures not yet handed out whose files exist go to Adopted.
    void AdoptPicturesOnDisk(QSet<QString>& onDisk);
    // Saves what changed in the lists and positions when a second has passed since the last save
    // of this run (at once for its first page).
    void SaveProgressIfDue(const QString& storageFolder);

    CrawlState& state_;
    WebBrowser& browser_; // the embedded browser
    WebBrowser* direct_ = nullptr;
    WebBrowser* pages_; // the one the running crawl loads its pages with
    int pauseSerial_ = 0;
    CrawlView& view_;
    CrawlPump& pump_;
    const TaskStorage& storage_;
    DownloadScheduler& scheduler_;
    CrawlLimits limits_;
    CrawlSettings settings_;
    int firstPageLinks_ = 0; // links counted on level 1, kept between its pages
    int pagesAtOnce_ = 1;
    int picturesAhead_ = 0; // picture links the page browser loads beside the pages
    static constexpr qint64 kProgressSaveMs = 1000;
    qint64 progressSaved_ = -1;                // the pump's time of this run's last progress save
    std::optional<TaskStorageData> lastSaved_; // what that save wrote
    struct Waking {
        std::mutex mutex;
        CrawlPump* pump = nullptr;
    };
    std::shared_ptr<Waking> waking_;
};

} // namespace grabber
