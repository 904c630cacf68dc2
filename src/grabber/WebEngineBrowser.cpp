/*
 * Drives Qt WebEngine pages for the crawl: a main page that a view shows, and extra pages that
 * load the addresses the crawl will visit next. Each page sits in a Tab that records the address
 * asked for, whether a load is in flight and why the last one failed. The engine's loadingChanged
 * signal updates that record and calls the load notice. Navigate either switches current_ to a
 * page loaded ahead or loads the address in the main page. ReadyState, PageFailure, LocationURL
 * and Document then answer for current_, reading documents by running scripts and waiting in a
 * nested event loop.
 */
#include "grabber/WebEngineBrowser.h"

#include "grabber/Harvest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <memory>

namespace grabber {

// Page used by every tab. createWindow passes the owner's OnNewWindow handler, when set, a cancel
// flag that starts true, so the handler learns of each request. Console messages from the page are
// dropped.
class WebEngineBrowser::RefusingPage : public QWebEnginePage {
public:
    RefusingPage(QWebEngineProfile* profile, WebEngineBrowser* owner)
        : QWebEnginePage(profile, owner), owner_(owner) {}

protected:
    QWebEnginePage* createWindow(WebWindowType) override {
        bool cancel = true;
        if (owner_->OnNewWindow) owner_->OnNewWindow(&cancel);
        return nullptr; // no window is ever opened, whatever the handler said
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    WebEngineBrowser* owner_;
};

namespace {

// Collects the href of the first %1 links and skips any longer than %2 characters; Document fills
// in kMaxElements and kMaxAddressLength. The answer is always an array, which is how Document
// tells a document from none.
const QString kLinksScript = QStringLiteral(R"((function () {
  var out = [], list = document.links, n = Math.min(list.length, %1);
  for (var i = 0; i < n; i++) { var h = String(list[i].href || ''); if (h.length <= %2) out.push(h); }
  return out;
})())");

// One row of five strings per image: address, width and height attributes, then style width and
// height. Images whose address is longer than %2 are left out.
const QString kImagesScript = QStringLiteral(R"((function () {
  var out = [], list = document.images, n = Math.min(list.length, %1);
  var picture = /^image\//i.test(document.contentType) && !/svg/i.test(document.contentType);
  for (var i = 0; i < n; i++) {
    var e = list[i], s = String(e.src || '');
    if (s.length > %2) continue;
    if (picture) {
      // A picture document: the picture's own size, not the size it is shown at.
      out.push([s, String(e.naturalWidth || ''), String(e.naturalHeight || ''), '', '']);
      continue;
    }
    out.push([s, e.getAttribute('width') || '', e.getAttribute('height') || '',
              e.style.width || '', e.style.height || '']);
  }
  return out;
})())");

// True for a document that shows one picture: the page's address answered with a picture.
const QString kPictureDocumentScript = QStringLiteral(
    R"(/^image\//i.test(document.contentType) && !/svg/i.test(document.contentType))");

// Logon turns on page scripts and automatic pictures and lets media play without a gesture; Normal
// turns them off and requires the gesture. Icons, plugins and script-opened windows are off in
// both. It runs for each new tab and again for every tab when the control changes.
void ApplyControl(QWebEnginePage* page, DownloadControl set) {
    const bool logon = set == DownloadControl::Logon;
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, logon);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, logon);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !logon);
}

// An HTTP error status, or the engine's reason for a load that ended without an answer; empty
// for a page that loaded or a load that was stopped.
QString LoadFailureOf(const QWebEngineLoadingInfo& info) {
    // The HTTP status is checked before the load status, so a 404 answer yields
    // HttpStatusFailure(404) even when the load itself did not fail.
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain &&
        info.errorCode() >= 400)
        return HttpStatusFailure(info.errorCode());
    // Succeeded and stopped loads give an empty failure; only a failed load reports a reason.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return {};
    return info.errorString().isEmpty()
               ? QCoreApplication::translate("WebEngineBrowser", "no answer")
               : info.errorString();
}

} // namespace

// A page and the state of its load.
struct WebEngineBrowser::Tab {
    RefusingPage* page = nullptr;
    // The address last passed to Load, as given; Prefetch compares it with the crawl's addresses,
    // and the load handler compares it with about:blank.
    QString expected;
    // Load sets this at once, before the engine reports the start, so ReadyState shows loading
    // right after Navigate.
    bool loading = false;
    QString failure; // why the last load ended without a page
    // The tab owns its page. Deleting the page also ends its connection to the load handler, whose
    // lambda holds a raw pointer to this tab.
    ~Tab() { delete page; }
};

WebEngineBrowser::WebEngineBrowser(QObject* parent) : QObject(parent) {
    profile_ = new QWebEngineProfile(this); // off the record: nothing written to disk
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // The main tab exists from construction, so current_ is never null.
    main_ = MakeTab();
    current_ = main_.get();
}

void WebEngineBrowser::SetLoadNotice(std::function<void()> notice) {
    notice_ = std::move(notice);
}

// profile_ is a child of this object and is deleted by QObject's destructor, which runs after this
// body.
WebEngineBrowser::~WebEngineBrowser() {
    // The pages go before the profile they use.
    ahead_.clear();
    aheadShown_.reset();
    main_.reset();
}

// Builds a tab whose page uses the shared profile and the current download control. The handler
// marks the tab loading on a start report. On any end report it stores the failure and calls the
// notice, and it does so for ahead tabs as well as current_.
std::unique_ptr<WebEngineBrowser::Tab> WebEngineBrowser::MakeTab() {
    auto tab = std::make_unique<Tab>();
    tab->page = new RefusingPage(profile_, this);
    Tab* t = tab.get();
    connect(t->page, &QWebEnginePage::loadingChanged, this,
            [this, t](const QWebEngineLoadingInfo& info) {
                if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                    t->loading = true;
                    t->failure.clear();
                    return;
                }
                // The blank page a navigation starts from may report its end after the real
                // page started; that report does not finish the real page.
                if (info.url() == QUrl(QStringLiteral("about:blank")) &&
                    t->expected != QStringLiteral("about:blank"))
                    return;
                t->loading = false;
                t->failure = LoadFailureOf(info);
                if (notice_) notice_();
            });
    ApplyControl(t->page, control_);
    return tab;
}

// Marks the tab loading and clears the old failure before the engine starts, so a caller polling
// ReadyState never sees the previous load's end. fromUserInput turns text without a scheme into a
// URL.
void WebEngineBrowser::Load(Tab& tab, const QString& address) {
    tab.expected = address;
    tab.loading = true;
    tab.failure.clear();
    tab.page->load(QUrl::fromUserInput(address));
}

QWebEnginePage* WebEngineBrowser::Page() const {
    return main_->page;
}

// A page loaded ahead for this exact address is moved out of ahead_ and becomes current, and no
// new load starts. Otherwise the main page loads the address. The ahead page shown before is
// dropped first, so at most one is kept as shown.
void WebEngineBrowser::Navigate(const QString& address) {
    aheadShown_.reset();
    const auto ahead = ahead_.find(address);
    if (ahead != ahead_.end()) {
        aheadShown_ = std::move(ahead->second);
        ahead_.erase(ahead);
        current_ = aheadShown_.get();
        return;
    }
    current_ = main_.get();
    Load(*main_, address);
}

// Stores how many pages may load at once, at least 1; Prefetch uses it.
void WebEngineBrowser::BeginCrawl(int pagesAtOnce, const HttpOptions&) {
    pagesAtOnce_ = std::max(pagesAtOnce, 1);
}

// Keeps only the ahead pages for the first pagesAtOnce_ upcoming addresses. It then starts new
// ones until the loads in flight, current_ included, reach pagesAtOnce_. Example: pagesAtOnce_ 3,
// current_ loading, upcoming a, b, c, d. The window is a, b, c, one load is counted, a and b
// start, and the loop stops before c.
void WebEngineBrowser::Prefetch(const QStringList& upcoming) {
    // One page at a time keeps to the one page a view shows.
    const QStringList window = pagesAtOnce_ > 1 ? upcoming.mid(0, pagesAtOnce_) : QStringList();
    for (auto it = ahead_.begin(); it != ahead_.end();)
        it = window.contains(it->first) ? std::next(it) : ahead_.erase(it);
    int loading = current_->loading ? 1 : 0;
    for (const auto& [address, tab] : ahead_)
        loading += tab->loading ? 1 : 0;
    for (const QString& address : window) {
        if (loading >= pagesAtOnce_) break;
        // An address already loading ahead, or the one current_ is loading, gets no second page.
        if (ahead_.count(address) || (current_->loading && current_->expected == address)) continue;
        auto tab = MakeTab();
        Load(*tab, address);
        ahead_[address] = std::move(tab);
        ++loading;
    }
}

// Returns 3 while current_ loads, and kReadyStateComplete once its end was reported.
int WebEngineBrowser::ReadyState() {
    return current_->loading ? 3 : kReadyStateComplete;
}

// Empty while current_ loads; after the end report, the failure stored by the load handler.
QString WebEngineBrowser::PageFailure() {
    return current_->loading ? QString() : current_->failure;
}

QString WebEngineBrowser::LocationURL() {
    return current_->page->url().toString();
}

// Stops only current_. The pages loading ahead are deleted, which ends their loads; a shown ahead
// page stays current.
void WebEngineBrowser::Stop() {
    current_->page->triggerAction(QWebEnginePage::Stop);
    ahead_.clear();
}

// control_ is kept for tabs made later, and every existing page gets the new settings now.
void WebEngineBrowser::SetDownloadControl(DownloadControl set) {
    control_ = set;
    ApplyControl(main_->page, set);
    if (aheadShown_) ApplyControl(aheadShown_->page, set);
    for (auto& [address, tab] : ahead_)
        ApplyControl(tab->page, set);
}

// Runs the script in the application's world of current_ and waits in a nested event loop until
// the result arrives or scriptTimeoutMs_ passes; then it throws DocumentError. The result is
// shared and the loop is watched by QPointer, so a callback arriving after the return writes into
// live storage and quits no destroyed loop.
QVariant WebEngineBrowser::RunScript(const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    current_->page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [result, guard](const QVariant& value) {
                                      *result = value;
                                      if (guard) guard->quit();
                                  });
    // The callback may already have run; starting the loop then would wait out the whole timeout.
    if (!result->has_value()) {
        QTimer::singleShot(scriptTimeoutMs_, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!result->has_value())
        throw DocumentError(
            QCoreApplication::translate("WebEngineBrowser",
                                        "The page's document could not be read in time.")
                .toStdString());
    return **result;
}

// Three reads: the links, the images, then whether the document is a single picture. A links
// answer that is not a list means there is no document and gives nullopt. Each RunScript may throw
// on timeout.
std::optional<DocumentSnapshot> WebEngineBrowser::Document() {
    const QVariant links = RunScript(kLinksScript.arg(kMaxElements).arg(kMaxAddressLength));
    if (links.typeId() != QMetaType::QVariantList) return std::nullopt; // no document
    DocumentSnapshot doc;
    for (const QVariant& link : links.toList())
        doc.links.append(link.toString());
    const QVariant images = RunScript(kImagesScript.arg(kMaxElements).arg(kMaxAddressLength));
    for (const QVariant& item : images.toList()) {
        const QVariantList v = item.toList();
        // Rows with fewer than five items are skipped. Width comes from the attribute (v[1]) and
        // the style (v[3]), height from v[2] and v[4], both passed to DeclaredPixels.
        if (v.size() < 5) continue;
        doc.images.append({v[0].toString(), DeclaredPixels(v[1].toString(), v[3].toString()),
                           DeclaredPixels(v[2].toString(), v[4].toString())});
    }
    doc.picture = RunScript(kPictureDocumentScript).toBool();
    return doc;
}

} // namespace grabber
