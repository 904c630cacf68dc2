/*
 * Loads the crawl's pages without a browser engine. Each address becomes a Load: a thread that
 * fetches it through FetchPage, follows refreshes that ask for no delay, and parses the HTML once
 * the body is in. HttpBrowser holds one current load, a map of prefetched loads keyed by address,
 * and a list of retired loads whose threads are still ending. Navigate moves a prefetched load
 * into current_ or starts a new one. Queries first check whether the finished load needs the
 * embedded browser; once the page is handed over there, they answer from it until the next
 * Navigate.
 */
#include "grabber/HttpBrowser.h"

#include "grabber/HostGate.h"
#include "grabber/PictureHeader.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <semaphore>
#include <thread>

namespace grabber {
namespace {

// Navigating here clears the current page and starts no load; the embedded browser is also sent
// here before each hand-over.
const QString kBlank = QStringLiteral("about:blank");

// As many pages are parsed at once as there are processors, and no more: the parse tree is the
// largest thing a load holds, and a parse beyond the processors' count would only wait for one.
std::counting_semaphore<>& ParseSlots() {
    // hardware_concurrency may report 0, so the count is clamped to between 1 and 16: 0 gives 1
    // slot, 32 gives 16.
    static std::counting_semaphore<> parses(
        std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 16));
    return parses;
}

HtmlPage Parse(const QByteArray& body, const QString& url, const QByteArray& contentType,
               const QByteArray& refresh) {
    // Release's destructor gives the slot back however ParseHtmlPage leaves, including by an
    // exception.
    ParseSlots().acquire();
    struct Release {
        ~Release() { ParseSlots().release(); }
    } release;
    return ParseHtmlPage(std::string_view(body.constData(), size_t(body.size())), url,
                         std::string_view(contentType.constData(), size_t(contentType.size())),
                         std::string_view(refresh.constData(), size_t(refresh.size())));
}

// What the browser shows for an answer that is a picture: a document of that one picture, at
// the picture's own size as its header gives it (-1 where the header does not tell).
DocumentSnapshot PictureDocument(const PageResponse& response) {
    // A header that tells no size gives an invalid QSize, and then both dimensions are -1.
    const QSize size = PictureSizeFromHeader(response.pictureHead);
    DocumentSnapshot document;
    document.images.append(
        {response.url, size.isValid() ? size.width() : -1, size.isValid() ? size.height() : -1});
    document.pictureBody = response.pictureBody;
    document.picture = true;
    return document;
}

bool IsPlainText(const QByteArray& contentType) {
    return MediaTypeEssence(contentType) == "text/plain";
}

// True when the address's path ends in a picture file's extension: such a link most likely
// answers with a picture, not a page.
bool NamesPicture(const QString& address) {
    static const QStringList extensions = {".jpg",  ".jpeg", ".png",  ".gif", ".bmp",
                                           ".webp", ".avif", ".heic", ".heif"};
    // Fragment and query are cut off first, so "a/b.JPG?x=1#y" names a picture and "a/b?f=.png"
    // does not.
    QString path = address.section(u'#', 0, 0).section(u'?', 0, 0);
    for (const QString& extension : extensions)
        if (path.endsWith(extension, Qt::CaseInsensitive)) return true;
    return false;
}

QString WithoutFragment(const QString& url) {
    // A refresh whose target differs from the page's own address only by its fragment counts as
    // the same page, so Run does not follow it.
    const qsizetype hash = url.indexOf(u'#');
    return hash < 0 ? url : url.left(hash);
}

} // namespace

// One page being fetched and parsed on a thread of its own, with the refreshes it asks to have
// followed at once.
class HttpBrowser::Load {
public:
    Load(QString address, HttpOptions http, KeepPicture keepPicture, std::shared_ptr<Notice> notice)
        : address_(std::move(address)), notice_(std::move(notice)),
          keepPicture_(std::move(keepPicture)), location_(address_) {
        // Abort and the destructor set this flag, and the transfer then stops at its next progress
        // check.
        http.abort = &abort_;
        http_ = std::move(http);
        // The thread starts last, once http_ holds the abort pointer, because Run reads every
        // member at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Load() {
        // The destructor blocks until the thread ends. For this reason, loads that are still
        // running are kept in retired_ rather than destroyed on the caller's thread.
        abort_ = true;
        if (thread_.joinable()) thread_.join();
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

    void Abort() { abort_ = true; }
    // This acquire pairs with the release store at the end of Run. Once it reads true, response_,
    // page_, needsBrowser_ and doneAt_ are visible without the mutex.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    const QString& Address() const { return address_; }
    QString Location() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return location_;
    }
    // Location follows redirects, so the host being checked is the one the load is at now, not the
    // address it started from.
    bool WaitsForServer() const { return !Done() && HostGate::Shared().IsPaused(Location()); }

    // Valid once Done().
    const PageResponse& Response() const { return response_; }
    const HtmlPage& Page() const { return page_; }
    bool NeedsBrowser() const { return needsBrowser_; }
    Clock::time_point DoneAt() const { return doneAt_; }

    // The page as far as it has come, while it still loads.
    DocumentSnapshot PartialDocument() const {
        QByteArray body, type;
        QString url;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            body = body_;
            type = contentType_;
            url = location_;
        }
        // The body is copied under the lock and parsed outside it, so the fetch thread's appends
        // never wait on a parse. Each call parses the whole body so far again.
        if (body.isEmpty()) return {};
        return Parse(body, url, type, QByteArray()).document;
    }

private:
    void Run() {
        QString address = address_;
        // hop starts at 0 and the loop breaks at 20, so at most 20 refreshes are followed: 21
        // fetches in all.
        constexpr int kMaxRefreshes = 20;
        for (int hop = 0;; ++hop) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Cleared on each hop so that a refreshed page never starts with the previous
                // page's bytes.
                body_.clear();
                contentType_.clear();
                location_ = address;
            }
            // The callbacks run on this thread. They take the mutex because PartialDocument and
            // Location read the same fields from the crawl's thread.
            response_ = FetchPage(
                address, http_, kMaxPageBytes,
                [this](const QByteArray& type, const char* data, size_t size) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    contentType_ = type;
                    body_.append(data, qsizetype(size));
                },
                [this](const QString& url) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    location_ = url;
                },
                keepPicture_);
            if (!response_.error.isEmpty()) break;
            if (response_.picture) break; // a picture document, read without the browser
            if (!response_.html) {
                // Plain text shows as text, with no links or pictures (a server's "not found"
                // is often one); other kinds are left to the browser.
                needsBrowser_ = !abort_ && !IsPlainText(response_.contentType);
                break;
            }
            // body_ is read here without the lock: only this thread writes it, and FetchPage has
            // returned.
            page_ = Parse(body_, response_.url, response_.contentType, response_.refresh);
            if (!page_.parsed) {
                needsBrowser_ = !abort_;
                // The flattened tree is dropped; the embedded browser reads the page instead.
                page_ = HtmlPage();
                break;
            }
            const auto& refresh = page_.refresh;
            // Only refreshes with no delay are followed here. Delayed ones stay in page_.refresh
            // for FollowRefresh to pick up.
            if (abort_ || !refresh || refresh->seconds > 0 || hop >= kMaxRefreshes ||
                WithoutFragment(refresh->url) == WithoutFragment(response_.url))
                break;
            address = refresh->url;
        }
        // doneAt_ is written before the release store so that readers who see done_ also see it.
        doneAt_ = Clock::now();
        done_.store(true, std::memory_order_release);
        (*notice_)();
    }

    const QString address_;
    const std::shared_ptr<Notice> notice_;
    const KeepPicture keepPicture_;
    HttpOptions http_;
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;
    QString location_;       // guarded by mutex_
    QByteArray body_;        // guarded by mutex_
    QByteArray contentType_; // guarded by mutex_
    PageResponse response_;
    HtmlPage page_;
    bool needsBrowser_ = false;
    Clock::time_point doneAt_;
    std::thread thread_;
};

// libcurl is set up once per process, before any load thread can use it.
HttpBrowser::HttpBrowser(std::function<WebBrowser&()> embedded) : embedded_(std::move(embedded)) {
    EnsureHttpReady();
}

HttpBrowser::~HttpBrowser() {
    Stop();
}

std::shared_ptr<HttpBrowser::Load> HttpBrowser::Start(const QString& address) {
    // The options and picture test are copied into the load, so a later BeginCrawl or KeepPictures
    // leaves running loads as they are.
    return std::make_shared<Load>(address, http_, keepPicture_, notice_);
}

void HttpBrowser::Retire(std::shared_ptr<Load> load) {
    if (!load) return;
    load->Abort();
    // Loads that are already done are destroyed here at once, since their join does not wait.
    retired_.push_back(std::move(load));
    // Threads that have finished are joined; the others are looked at again next time.
    std::erase_if(retired_, [](const std::shared_ptr<Load>& l) { return l->Done(); });
}

void HttpBrowser::BeginCrawl(int pagesAtOnce, const HttpOptions& http) {
    pagesAtOnce_ = std::max(pagesAtOnce, 1);
    http_ = http;
    // Each Load points abort at its own flag, so the crawl's copy keeps none.
    http_.abort = nullptr;
}

void HttpBrowser::Navigate(const QString& address) {
    // A current load that is still running is aborted and retired, so this call does not wait for
    // its thread; a finished one is simply dropped.
    if (current_ && !current_->Done()) Retire(current_);
    current_.reset();
    embeddedShows_ = false;
    if (address == kBlank) return;
    const auto waiting = upcoming_.find(address);
    // A prefetched load is taken over as it is, whether still loading or done.
    if (waiting != upcoming_.end()) {
        current_ = waiting->second;
        upcoming_.erase(waiting);
    } else {
        current_ = Start(address);
    }
    // The delay of a refresh counts from here or from the load's end, whichever is later.
    shownAt_ = Clock::now();
}

void HttpBrowser::Prefetch(const QStringList& upcoming) {
    // Two lanes: the first pagesAtOnce_ pages and the first picturesAtOnce_ picture addresses.
    auto lane = [this](const QString& address) {
        // With picturesAtOnce_ at 0, every address goes to lane 0, the page lane.
        return picturesAtOnce_ > 0 && NamesPicture(address) ? 1 : 0;
    };
    const int limit[2] = {pagesAtOnce_, picturesAtOnce_};
    QStringList window;
    int listed[2] = {0, 0};
    // Example: with pagesAtOnce_ 2, picturesAtOnce_ 1 and the list a.html, b.jpg, c.html, d.png,
    // the window is a.html, b.jpg, c.html, and the loop stops there because both lanes are full.
    for (const QString& address : upcoming) {
        const int l = lane(address);
        if (listed[l] < limit[l]) {
            window.append(address);
            ++listed[l];
        }
        if (listed[0] >= limit[0] && listed[1] >= limit[1]) break;
    }
    const QSet<QString> wanted(window.begin(), window.end());
    for (auto it = upcoming_.begin(); it != upcoming_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
        } else {
            // Prefetched loads that are no longer wanted are aborted.
            Retire(it->second);
            it = upcoming_.erase(it);
        }
    }
    int loading[2] = {0, 0};
    // The current page takes up a place in its lane while it loads; loads that are done take none.
    if (current_ && !current_->Done()) ++loading[lane(current_->Address())];
    for (const auto& [address, load] : upcoming_)
        loading[lane(address)] += load->Done() ? 0 : 1;
    for (const QString& address : window) {
        const int l = lane(address);
        // An address left out for lack of room is started by a later call, once a place frees.
        if (loading[l] >= limit[l]) continue;
        if (upcoming_.count(address) || (current_ && current_->Address() == address)) continue;
        upcoming_[address] = Start(address);
        ++loading[l];
    }
}

bool HttpBrowser::Delegated() {
    if (embeddedShows_) return true;
    // embedded_ is called only once a finished page needs the browser. The original address is
    // handed over, not the one redirects led to.
    if (!current_ || !current_->Done() || !current_->NeedsBrowser()) return false;
    WebBrowser& browser = embedded_();
    browser.OnNewWindow = OnNewWindow;
    browser.Navigate(kBlank);
    browser.Navigate(current_->Address());
    embeddedShows_ = true;
    return true;
}

void HttpBrowser::FollowRefresh() {
    if (!current_ || !current_->Done() || embeddedShows_) return;
    const auto& refresh = current_->Page().refresh;
    // Refreshes with no delay were already followed inside the load.
    if (!refresh || refresh->seconds <= 0) return;
    // The delay counts from the moment the page was there to be shown.
    const auto from = std::max(shownAt_, current_->DoneAt());
    // Example: shown at 0 s, done at 2 s, a 3.5 s refresh falls due at 5.5 s. The new load
    // replaces the current one without the 20-refresh bound that Run keeps.
    const auto due = from + std::chrono::milliseconds(qint64(refresh->seconds * 1000));
    if (Clock::now() < due) return;
    const QString target = refresh->url;
    current_ = Start(target);
    shownAt_ = Clock::now();
}

int HttpBrowser::ReadyState() {
    FollowRefresh();
    if (Delegated()) return embedded_().ReadyState();
    // 3 stands for a page still loading. No page at all counts as complete.
    return !current_ || current_->Done() ? kReadyStateComplete : 3;
}

std::optional<DocumentSnapshot> HttpBrowser::Document() {
    if (Delegated()) return embedded_().Document();
    // With no page (about:blank), an empty document is returned.
    if (!current_) return DocumentSnapshot();
    if (!current_->Done()) return current_->PartialDocument();
    if (current_->Response().picture) return PictureDocument(current_->Response());
    return current_->Page().document;
}

QString HttpBrowser::LocationURL() {
    if (Delegated()) return embedded_().LocationURL();
    FollowRefresh();
    // Without a current load, the location is about:blank.
    return current_ ? current_->Location() : kBlank;
}

void HttpBrowser::Stop() {
    if (embeddedShows_) embedded_().Stop();
    // The aborted current load stays current, so its answer can still be read once its thread
    // ends.
    if (current_ && !current_->Done()) current_->Abort();
    for (auto& [address, load] : upcoming_)
        Retire(load);
    upcoming_.clear();
}

void HttpBrowser::SetDownloadControl(DownloadControl) {
    // Pages are never shown here; a logon runs in the embedded browser.
}

bool HttpBrowser::KeepPictures(PictureWanted wanted, int atOnce) {
    keepPicture_ = {};
    // A negative atOnce counts as 0. Without a test, no picture is kept and the picture lane is
    // closed.
    picturesAtOnce_ = wanted ? std::max(atOnce, 0) : 0;
    if (wanted)
        keepPicture_ = [wanted = std::move(wanted)](const QString& url, const QByteArray& head) {
            return wanted(url, PictureSizeFromHeader(head));
        };
    return true;
}

void HttpBrowser::SetLoadNotice(std::function<void()> notice) {
    // The loads' threads call notify under the same lock, so a notice must not itself call
    // SetLoadNotice.
    std::lock_guard<std::mutex> lock(notice_->mutex);
    notice_->notify = std::move(notice);
}

bool HttpBrowser::HeldByServer() {
    // Once the embedded browser shows the page, the host gate is not consulted.
    return current_ && !embeddedShows_ && current_->WaitsForServer();
}

QString HttpBrowser::PageFailure() {
    if (Delegated()) return embedded_().PageFailure();
    if (!current_ || !current_->Done()) return {};
    const PageResponse& response = current_->Response();
    // With no transport error, the failure is the one HttpStatusFailure derives from the status.
    return response.error.isEmpty() ? HttpStatusFailure(response.status) : response.error;
}

int HttpBrowser::HttpStatus() {
    // While the page loads, the status reads 0.
    return current_ && current_->Done() ? int(current_->Response().status) : 0;
}

QString HttpBrowser::ContentType() {
    // The Content-Type bytes are read as Latin-1.
    return current_ && current_->Done() ? QString::fromLatin1(current_->Response().contentType)
                                        : QString();
}

QString HttpBrowser::LoadError() {
    return current_ && current_->Done() ? current_->Response().error : QString();
}

} // namespace grabber
