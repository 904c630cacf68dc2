#pragma once
#include "grabber/HtmlPage.h"
#include "grabber/HttpClient.h"
#include "grabber/WebBrowser.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace grabber {

// The crawl's browser without a browser engine: each page is fetched with the download client
// and parsed as HTML5, giving the same links and images collections, addresses and declared
// sizes the embedded browser gives with scripts off. HTTP redirects are followed, and so are
// refreshes (header or <meta>): at once when they ask for no delay, otherwise after their delay,
// as the browser would.
//
// Up to pagesAtOnce pages load at once: Prefetch starts the pages the crawl walks next, each on
// a thread of its own, and Navigate takes a page that is already loading or loaded. While the
// crawl keeps pictures, addresses that name pictures load beside them, up to their own number.
//
// An answer that is a picture gives the browser's picture document, that one picture at its own
// size read from its first bytes; the rest of it is left to the download thread, unless the crawl
// keeps such pictures (KeepPictures): then the document carries the whole picture.
//
// A text/plain answer (a server's "not found" often is one) gives the browser's text document:
// no links and no pictures.
//
// Pages it cannot read as the browser does go to the embedded browser, asked for only then:
// answers of any other type that is not text/html (XHTML, XML, no type given) and pages nested
// deeper than the browser builds them.
class HttpBrowser : public WebBrowser {
public:
    // The largest page read; the rest is cut off, as a page still loading at its time limit.
    static constexpr qint64 kMaxPageBytes = qint64(8) << 20;

    explicit HttpBrowser(std::function<WebBrowser&()> embedded);
    ~HttpBrowser() override; // ends every load

    void Navigate(const QString& address) override;
    int ReadyState() override;
    std::optional<DocumentSnapshot> Document() override;
    QString LocationURL() override;
    void Stop() override;
    void SetDownloadControl(DownloadControl set) override;
    void BeginCrawl(int pagesAtOnce, const HttpOptions& http) override;
    void Prefetch(const QStringList& upcoming) override;
    bool HeldByServer() override;
    QString PageFailure() override;
    void SetLoadNotice(std::function<void()> notice) override;
    bool KeepPictures(PictureWanted wanted, int atOnce) override;

    // The answer of the current page: its HTTP status (0 while none came), its Content-Type,
    // and why no answer came (empty when one did).
    int HttpStatus();
    QString ContentType();
    QString LoadError();
    // True while the current page is shown by the embedded browser.
    bool InEmbeddedBrowser() const { return embeddedShows_; }

private:
    class Load;
    // The load notice, shared with the loads' threads.
    struct Notice {
        std::mutex mutex;
        std::function<void()> notify;
        void operator()() {
            std::lock_guard<std::mutex> lock(mutex);
            if (notify) notify();
        }
    };
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<Load> Start(const QString& address);
    void Retire(std::shared_ptr<Load> load);
    // Hands the current page to the embedded browser when it needs it; true when it is there.
    bool Delegated();
    // Starts a refresh the current page asked for once its delay has passed.
    void FollowRefresh();

    std::function<WebBrowser&()> embedded_;
    std::shared_ptr<Notice> notice_ = std::make_shared<Notice>();
    bool embeddedShows_ = false;
    HttpOptions http_;
    KeepPicture keepPicture_;
    int pagesAtOnce_ = 1;
    int picturesAtOnce_ = 0; // picture addresses loading at once beside the pages
    std::shared_ptr<Load> current_;
    Clock::time_point shownAt_;
    std::map<QString, std::shared_ptr<Load>> upcoming_;
    std::vector<std::shared_ptr<Load>> retired_; // ended loads whose threads are finishing
};

} // namespace grabber
