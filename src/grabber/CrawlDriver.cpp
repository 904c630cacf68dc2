#include "grabber/CrawlDriver.h"

#include "grabber/CrawlPump.h"
#include "grabber/CrawlView.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/DownloadSettings.h"
#include "grabber/FileNames.h"
#include "grabber/Harvest.h"
#include "grabber/HostGate.h"
#include "grabber/PictureHeader.h"
#include "grabber/ResumeDownloads.h"
#include "grabber/TaskStorage.h"
#include "grabber/WebBrowser.h"
#include "grabber/WebUrl.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace grabber {
namespace {

const char kCancelled[] = QT_TRANSLATE_NOOP("CrawlDriver", "Grabber task is cancelled!");
constexpr int kProbeThreads = 8;

QString WithoutTrailingSeparator(QString path) {
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
    return path;
}

} // namespace

QString StartPageFailure(const QString& address, const QString& reason) {
    QString text =
        QCoreApplication::translate("CrawlDriver", "The start page %1 could not be loaded: %2")
            .arg(address, reason);
    // A sentence ends with the full stop of the language it is shown in.
    static const QString kEnds = QStringLiteral(".!?\u3002\uff01\uff1f");
    if (text.isEmpty() || !kEnds.contains(text.back()))
        text += QCoreApplication::translate("CrawlDriver", ".", "the full stop ending a sentence");
    return text;
}

QString StartAddressFromInput(const QString& text) {
    return QString::fromStdString(WithDefaultScheme(text.toStdString()));
}

bool IsStartAddress(const QString& text) {
    const QString address = StartAddressFromInput(text);
    if (address.isEmpty() || address.contains(QRegularExpression(QStringLiteral("\\s"))))
        return false;
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid()) return false;
    if (url.isLocalFile()) return true;
    return (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

CrawlSettings MakeCrawlSettings(const DownloadSettings& settings,
                                const platform::RegistryStore& store) {
    CrawlSettings crawl;
    crawl.maxDownloads = settings.MaxDownloads();
    crawl.pagesAtOnce = settings.PagesAtOnceNumber();
    crawl.pagesInBrowser = settings.PagesInBrowser == QStringLiteral("1");
    crawl.http.userName = settings.AuthName;
    crawl.http.password = settings.AuthPass;
    crawl.http.proxyHost = settings.ProxyServer;
    crawl.http.proxyPort = settings.ProxyPort;
    auto limit = [&](const QString& name, int fallback) {
        bool ok = false;
        const int value = store.ReadString(kSettingsKey, name).value_or(QString()).toInt(&ok);
        return ok && value >= 0 ? value : fallback;
    };
    crawl.http.minAverageBytesPerSecond =
        limit(kMinDownloadSpeedValue, crawl.http.minAverageBytesPerSecond);
    crawl.http.maxSeconds = limit(kDownloadTimeLimitValue, crawl.http.maxSeconds);
    const QString host = store.ReadString(kSettingsKey, kImageSearchHostValue).value_or(QString());
    crawl.searchEngineHost = host.trimmed().isEmpty() ? kDefaultImageSearchHost : host.trimmed();
    return crawl;
}

GrabberTask QuickStartTask(const QString& text, const QString& downFolder) {
    if (!IsStartAddress(text))
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not a web address.").arg(text.trimmed()).toStdString());
    const QString address = StartAddressFromInput(text);
    GrabberTask task;
    task.TaskType = kQuickTask;
    task.TaskName = QuickTaskName(address);
    task.StartAddress = address;
    task.Reserved2.clear();
    AssignTaskFolders(task, downFolder, task.TaskName);
    task.Levels = 9;
    task.PageLocation = kWithinCurrentSite;
    task.IdleSeconds = 10;
    task.WidthLarger = 0;
    task.HeightLarger = 0;
    task.ManualLogin = 0;
    task.GrabFromLinks = QStringLiteral("0");
    task.DownloadMustInclude.clear();
    task.SearchMustInclude.clear();
    task.LinkSubstringFrom.clear();
    task.LinkSubstringTo.clear();
    return task;
}

CrawlDriver::CrawlDriver(CrawlState& state, WebBrowser& browser, CrawlView& view, CrawlPump& pump,
                         const TaskStorage& storage, DownloadScheduler& scheduler)
    : state_(state), browser_(browser), pages_(&browser), view_(view), pump_(pump),
      storage_(storage), scheduler_(scheduler), waking_(std::make_shared<Waking>()) {
    waking_->pump = &pump_;
    browser_.OnNewWindow = &CrawlDriver::RefuseNewWindow;
    browser_.SetLoadNotice(LoadNotice());
}

CrawlDriver::~CrawlDriver() {
    // The browsers may outlive the pump their loads wake.
    std::lock_guard<std::mutex> lock(waking_->mutex);
    waking_->pump = nullptr;
}

std::function<void()> CrawlDriver::LoadNotice() const {
    return [waking = waking_] {
        std::lock_guard<std::mutex> lock(waking->mutex);
        if (waking->pump) waking->pump->Wake();
    };
}

void CrawlDriver::SetDirectBrowser(WebBrowser* direct) {
    direct_ = direct;
    if (!direct_) return;
    direct_->OnNewWindow = &CrawlDriver::RefuseNewWindow;
    direct_->SetLoadNotice(LoadNotice());
}

void CrawlDriver::Stop() {
    state_.CancelRequested = true;
    state_.TaskRunning = false;
}

bool CrawlDriver::RunGrabberTask(const GrabberTask& task, const CrawlSettings& settings) {
    if (state_.TaskRunning) return false;
    settings_ = settings;
    try {
        Prepare(task, settings);
        Walk(task);
    } catch (const std::exception& e) {
        // The run ends here; TaskRunning stays set until Stop, as after any failed run.
        view_.CrawlFailed(QString::fromUtf8(e.what()));
    }
    pages_->Prefetch({}); // pages loaded ahead of a stop or an error are not wanted
    Save(task.StorageFolder);
    // A crawl whose pictures are all handled completes as soon as the window thread is free,
    // not at the next tick.
    QMetaObject::invokeMethod(
        &scheduler_, [scheduler = &scheduler_] { scheduler->HandOutNow(); }, Qt::QueuedConnection);
    return true;
}

void CrawlDriver::Prepare(const GrabberTask& task, const CrawlSettings& settings) {
    view_.ClearGrid();
    state_.Lists = TaskStorageData();
    state_.Lists.CurrentLevel = 1;
    state_.Lists.CurrentPage = 1;
    state_.Lists.DownloadPosition = 0;
    state_.Lists.WantUrls = QStringList{task.StartAddress};
    state_.Lists.VisitedUrls = QStringList{task.StartAddress};
    if (state_.ResumeMode) {
        storage_.LoadTaskStorage(task.StorageFolder, state_.Lists);
        view_.ShowGridRows(state_.Lists.Rows);
    }
    state_.Reindex();
    state_.CurrentPicturesFolder = WithoutTrailingSeparator(task.PicturesFolder);
    state_.Redownload.clear();
    state_.PictureAnswers.clear();
    if (state_.ResumeMode) {
        // Pictures in flight when an earlier run ended (Stop, a signal, a kill) come again.
        // Downloads of an earlier run of this process that still go on are left to finish.
        const PathInUse writing = [this](const QString& path) { return scheduler_.Writing(path); };
        state_.Redownload = MissingHandedOut(state_.Lists, state_.CurrentPicturesFolder, writing);
        RemoveLeftoverParts(state_.CurrentPicturesFolder, writing);
    }
    state_.StorageFolder = task.StorageFolder;
    state_.CancelRequested = false;
    state_.DownloadsFinished = false;
    state_.TaskRunning = true;
    state_.MaxDownloads = std::clamp(settings.maxDownloads, 1, 10);
    // A manual logon happens in the embedded browser, and the settings may ask for it always.
    pages_ = direct_ && task.ManualLogin != 1 && !settings.pagesInBrowser ? direct_ : &browser_;
    pagesAtOnce_ = std::clamp(settings.pagesAtOnce, 1, 10);
    pages_->BeginCrawl(pagesAtOnce_, settings.http);
    // A followed link that answers with a picture the harvest takes is read whole once, and that
    // answer is its download.
    const auto wanted = PictureDocumentsWanted(task);
    const bool keeps = pages_->KeepPictures(wanted, state_.MaxDownloads);
    picturesAhead_ = wanted && keeps ? state_.MaxDownloads : 0;
    // Each server gets at most the pages loading at once and the download threads together.
    HostGate::Shared().SetLimit(pagesAtOnce_ + state_.MaxDownloads);
    state_.ScopeBase = task.StartAddress;
    firstPageLinks_ = 0;
    scheduler_.Start(task.StorageFolder, settings.http);
    if (!QDir().mkpath(state_.CurrentPicturesFolder))
        throw std::runtime_error(QCoreApplication::translate("CrawlDriver", "Unable to create %1")
                                     .arg(state_.CurrentPicturesFolder)
                                     .toStdString());
    QSet<QString> onDisk;
    const QString folder = state_.CurrentPicturesFolder;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System))
        onDisk.insert(folder + u'/' + name);
    state_.Adoptable.clear();
    state_.Adopted.clear();
    if (state_.ResumeMode) AdoptPicturesOnDisk(onDisk);
    state_.FilesOnDisk = std::move(onDisk);
    progressSaved_ = -1;
    lastSaved_.reset();
}

void CrawlDriver::AdoptPicturesOnDisk(QSet<QString>& onDisk) {
    // An earlier run may have saved pictures after its lists were last saved (it was killed, or
    // crashed). Those not yet handed out in the lists are there already; those the lists lack
    // are named again when the walk meets their pages again, and take the file of that name
    // rather than a numbered new one.
    const qsizetype listed =
        std::min(state_.Lists.PictureUrls.size(), state_.Lists.SavedNames.size());
    for (qsizetype i = std::max(state_.Lists.DownloadPosition, 0); i < listed; ++i)
        if (onDisk.contains(state_.Lists.SavedNames[i]))
            state_.Adopted.insert(state_.Lists.SavedNames[i]);
    for (auto it = onDisk.begin(); it != onDisk.end();) {
        const QFileInfo file(*it);
        if (!state_.SavedSet.contains(*it) && !file.fileName().startsWith(u'.') && file.isFile()) {
            state_.Adoptable.insert(*it);
            it = onDisk.erase(it);
        } else {
            ++it;
        }
    }
}

void CrawlDriver::SaveProgressIfDue(const QString& storageFolder) {
    const qint64 now = pump_.NowMs();
    if (progressSaved_ >= 0 && now - progressSaved_ < kProgressSaveMs) return;
    progressSaved_ = now;
    try {
        storage_.SaveWalkProgress(storageFolder, state_.Lists, lastSaved_ ? &*lastSaved_ : nullptr);
        lastSaved_ = state_.Lists;
    } catch (const std::exception&) {
        // Tried again before a later page; the save at the end of the run reports a failure.
        lastSaved_.reset();
    }
}

void CrawlDriver::Walk(const GrabberTask& task) {
    // A resumed crawl beyond level 1 never reaches the logon pause, so it does not ask for one.
    const bool logon = task.ManualLogin == 1 && state_.Lists.CurrentLevel <= 1;
    if (logon) {
        view_.SetLogonView(true);
        browser_.SetDownloadControl(DownloadControl::Logon);
    }
    const int lastLevel = std::max(task.Levels, 0) + 1;
    for (int level = std::max(state_.Lists.CurrentLevel, 1); level <= lastLevel; ++level) {
        state_.Lists.CurrentLevel = level;
        for (int page = std::max(state_.Lists.CurrentPage, 1); page <= state_.Lists.WantUrls.size();
             ++page) {
            state_.Lists.CurrentLevel = level;
            state_.Lists.CurrentPage = page;
            pages_->Prefetch(Upcoming(page, level < lastLevel));
            // Everything before this page reaches the storage as the walk goes.
            SaveProgressIfDue(task.StorageFolder);
            if (WalkOrSkipPage(task, level, state_.Lists.WantUrls[page - 1]) ==
                PageEnd::Cancelled) {
                view_.CrawlFinished(true);
                return;
            }
        }
        PromoteLevel();
    }
    state_.TaskRunning = false;
    view_.CrawlFinished(false);
}

void CrawlDriver::PromoteLevel() {
    state_.Lists.WantUrls = state_.Lists.TempUrls;
    state_.Lists.VisitedUrls.append(state_.Lists.TempUrls);
    for (const QString& url : state_.Lists.TempUrls)
        state_.VisitedSet.insert(url);
    state_.Lists.TempUrls.clear();
    state_.TempSet.clear();
    state_.Lists.CurrentPage = 1;
}

QStringList CrawlDriver::Upcoming(int page, bool nextLevelWalked) const {
    // Entries of TempUrls keep their place, so the next level's first pages are known early.
    const int count = pagesAtOnce_ + picturesAhead_;
    QStringList upcoming = state_.Lists.WantUrls.mid(page - 1, count);
    if (nextLevelWalked && upcoming.size() < count)
        upcoming += state_.Lists.TempUrls.mid(0, count - upcoming.size());
    return upcoming;
}

void CrawlDriver::ShowPauseNotice() {
    if (const auto text = NewPauseText(pauseSerial_)) view_.SetStatusText(*text);
}

template <typename Done> bool CrawlDriver::WaitFor(Done done, qint64 limitMs) {
    qint64 start = pump_.NowMs();
    while (!state_.CancelRequested && !done() && pump_.NowMs() - start < limitMs) {
        const qint64 before = pump_.NowMs();
        pump_.Pump(limits_.checkMs);
        ShowPauseNotice();
        // Time the server asked to wait does not count against the page.
        if (pages_->HeldByServer()) start += pump_.NowMs() - before;
    }
    return !state_.CancelRequested;
}

CrawlDriver::PageEnd CrawlDriver::WalkOrSkipPage(const GrabberTask& task, int level,
                                                 const QString& address) {
    try {
        return WalkPage(task, level, address);
    } catch (const BrowserUnavailable& e) {
        const QString reason = QString::fromUtf8(e.what());
        // Nothing can be found without the start page; any other page is left out.
        if (level == 1) {
            Stop();
            throw std::runtime_error(StartPageFailure(address, reason).toStdString());
        }
        view_.PageSkipped(address, reason);
        return PageEnd::Walked;
    }
}

CrawlDriver::PageEnd CrawlDriver::WalkPage(const GrabberTask& task, int level,
                                           const QString& address) {
    view_.PageStarted(level, state_.Lists.CurrentPage, address);
    pages_->Navigate(QStringLiteral("about:blank"));
    pages_->Navigate(address);
    view_.SetStatusText(
        QCoreApplication::translate("CrawlDriver", "Searching web page %1").arg(address));
    const qint64 limit =
        level == 1 ? limits_.firstLevelMs : qint64(std::max(task.IdleSeconds, 0)) * 1000;
    auto loaded = [this] { return pages_->ReadyState() == WebBrowser::kReadyStateComplete; };
    if (!WaitFor(loaded, limit)) {
        CancelPath(task, level);
        return PageEnd::Cancelled;
    }

    if (level == 1) {
        // Nothing can be found without the start page: the task ends as after a Stop, and the
        // failure is reported in place of a completion.
        if (const QString failure = pages_->PageFailure(); !failure.isEmpty()) {
            pages_->Stop();
            Stop();
            throw std::runtime_error(StartPageFailure(address, failure).toStdString());
        }
        // The address is noted before the document is read, so that a re-direct which lands
        // between the two still counts as a change of address.
        const QString shown = pages_->LocationURL();
        if (const auto document = pages_->Document()) firstPageLinks_ = CountLinks(*document);
        if (firstPageLinks_ < 1) {
            pump_.Pump(0);
            view_.SetStatusText(
                QCoreApplication::translate("CrawlDriver", "Searching for re-direct URL"));
            const bool moved =
                WaitFor([&] { return pages_->LocationURL() != shown; }, limits_.redirectMs);
            if (!moved || !WaitFor(loaded, limits_.redirectMs)) {
                CancelPath(task, level);
                return PageEnd::Cancelled;
            }
        }
        if (task.ManualLogin == 1) {
            view_.ShowMessage(QCoreApplication::translate(
                "CrawlDriver",
                "Please complete your logon. Grabber task will continue after one minute."));
            view_.SetStatusText(QCoreApplication::translate(
                "CrawlDriver", "Please wait one minute for completing logon...."));
            const bool waited = WaitFor([] { return false; }, limits_.logonMs);
            if (!waited) {
                CancelPath(task, level);
                return PageEnd::Cancelled;
            }
            view_.SetLogonView(false);
            pages_->SetDownloadControl(DownloadControl::Normal);
        }
    }

    const std::optional<DocumentSnapshot> document = pages_->Document();
    if (document) CollectLinks(*document, task, state_);
    HarvestHooks hooks;
    hooks.cancelled = [this] { return state_.CancelRequested; };
    hooks.rowAdded = [this](const GridRow& row) { view_.AddGridRow(row); };
    hooks.probeSizes = [this](const QStringList& addresses) { return ProbeSizes(addresses); };
    hooks.searchEngineHost = settings_.searchEngineHost;
    const qsizetype listed = state_.Lists.PictureUrls.size();
    if (document) HarvestPictures(*document, task, state_, hooks);
    if (document && !document->pictureBody.isEmpty())
        for (qsizetype i = listed; i < state_.Lists.PictureUrls.size(); ++i)
            scheduler_.Spool().Hold(state_.Lists.PictureUrls[i], document->pictureBody,
                                    state_.CurrentPicturesFolder);
    if (state_.CancelRequested) {
        CancelPath(task, level);
        return PageEnd::Cancelled;
    }
    // The page's pictures go to free download threads now rather than at the next tick, and
    // finished downloads are shown even when the next pages are already loaded.
    if (document && document->picture) state_.PictureAnswers.insert(address);
    scheduler_.HandOutNow();
    pump_.Pump(0);
    return PageEnd::Walked;
}

void CrawlDriver::CancelPath(const GrabberTask& task, int level) {
    pages_->Stop();
    view_.SetStatusText(QCoreApplication::translate("CrawlDriver", kCancelled));
    view_.ShowMessage(QCoreApplication::translate("CrawlDriver", kCancelled));
    if (task.ManualLogin == 1 && level == 1) {
        view_.SetLogonView(false);
        pages_->SetDownloadControl(DownloadControl::Normal);
    }
}

QList<QSize> CrawlDriver::ProbeSizes(const QStringList& addresses) {
    std::vector<QSize> sizes(addresses.size());
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> abort{false};
    HttpOptions http = settings_.http;
    http.abort = &abort;
    http.stallSeconds = 15;
    auto work = [&] {
        for (int i = next++; i < addresses.size(); i = next++) {
            const QByteArray head = FetchLeadingBytes(addresses[i], kPictureHeaderBytes, http);
            sizes[i] = PictureSizeFromHeader(head);
            ++done;
            pump_.Wake();
        }
    };
    std::vector<std::thread> workers;
    const int count = std::min<int>(kProbeThreads, int(addresses.size()));
    for (int i = 0; i < count; ++i)
        workers.emplace_back(work);
    while (done < addresses.size()) {
        if (state_.CancelRequested) abort = true;
        pump_.Pump(limits_.checkMs);
    }
    for (auto& worker : workers)
        worker.join();
    return QList<QSize>(sizes.begin(), sizes.end());
}

void CrawlDriver::Save(const QString& storageFolder) {
    try {
        storage_.SaveTaskStorage(storageFolder, state_.Lists);
    } catch (const std::exception& e) {
        view_.CrawlFailed(QString::fromUtf8(e.what()));
    }
}

} // namespace grabber
