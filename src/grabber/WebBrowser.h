#pragma once
#include "grabber/HttpClient.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace grabber {

// An image element as the harvest reads it: its absolute address and the size the page declares
// for it (its width/height attributes or inline pixel style); -1 where the page declares none.
struct ImageElement {
    QString href;
    int width = -1;
    int height = -1;
    bool operator==(const ImageElement&) const = default;
};

// The parts of a loaded HTML document the crawl reads: the absolute addresses of the links
// collection and the images collection, each in document order.
struct DocumentSnapshot {
    QStringList links;
    QList<ImageElement> images;
    // A picture document whose picture the browser read whole (see KeepPictures): its bytes,
    // which are then the picture's download. Empty otherwise.
    QByteArray pictureBody;
    // The address answered with a picture, not a page: a followed link to a picture.
    bool picture = false;
};

// Reading the document failed (the page went away, the script bridge broke).
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The embedded browser cannot be had in this process, so the page that needed it cannot be
// shown. The message says why, in a sentence of its own.
class BrowserUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A page's failure for an HTTP error status (400 and up); empty for any other status.
QString HttpStatusFailure(long status);

// Which download-control set the browser uses.
enum class DownloadControl {
    Normal, // no page scripts, no pictures, no icons: pages stay light during a crawl
    Logon,  // scripts and pictures on, for a user completing a log-in by hand
};

// The embedded web browser as the crawl driver uses it: exactly these operations.
class WebBrowser {
public:
    static constexpr int kReadyStateComplete = 4;

    virtual ~WebBrowser() = default;

    // Starts loading address; the ready state leaves "complete" until the new page is loaded.
    virtual void Navigate(const QString& address) = 0;
    // 4 when the page is loaded, a smaller number while it loads.
    virtual int ReadyState() = 0;
    // The current page's document, or nullopt when there is none. Throws DocumentError when the
    // document is there but cannot be read.
    virtual std::optional<DocumentSnapshot> Document() = 0;
    // The address currently shown, after any re-direction.
    virtual QString LocationURL() = 0;
    // Stops the current load.
    virtual void Stop() = 0;
    // Switches the download-control set.
    virtual void SetDownloadControl(DownloadControl set) = 0;
    // Why the current page could not be loaded (no answer, an HTTP error status), once its load
    // has ended; empty when it loaded or while it loads.
    virtual QString PageFailure() { return {}; }

    // A crawl starts: at most pagesAtOnce pages load at once, with the proxy of http.
    virtual void BeginCrawl(int pagesAtOnce, const HttpOptions& http) {
        (void)pagesAtOnce, (void)http;
    }
    // The pages the crawl walks next, in walk order, the first being the next one it navigates
    // to: a browser that loads several pages at once may start on them now.
    virtual void Prefetch(const QStringList& upcoming) { (void)upcoming; }
    // True while the current page waits for its server's pause (Retry-After) to end: that
    // time does not count against the page's time limit.
    virtual bool HeldByServer() { return false; }
    // Pages that answer with a picture which wanted accepts (asked, on any thread, with the
    // address and the picture's size as its first bytes give it, invalid when they do not) are
    // read whole, and their documents carry the picture. Besides the pages loading at once, up to
    // atOnce of the upcoming addresses that name pictures (by their extension) load at once, so
    // that the crawl may list that many more upcoming addresses. Returns false when the browser
    // cannot keep pictures: they are then downloaded as any other, and the crawl lists no more.
    using PictureWanted = std::function<bool(const QString& url, QSize size)>;
    virtual bool KeepPictures(PictureWanted wanted, int atOnce) {
        (void)wanted, (void)atOnce;
        return false;
    }
    // Called, from any thread, whenever a page this browser loads has ended its load, so that a
    // wait for it need not look again on a timer. Cleared with an empty function.
    virtual void SetLoadNotice(std::function<void()> notice) { (void)notice; }

    // The new-window event: called when a page asks for a new window; setting *cancel to true
    // suppresses it. Without a handler, new windows are suppressed too.
    std::function<void(bool* cancel)> OnNewWindow;
};

} // namespace grabber
