#include "grabber/WebEngineBrowser.h"

#include "grabber/Harvest.h"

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

const QString kLinksScript = QStringLiteral(R"((function () {
  var out = [], list = document.links, n = Math.min(list.length, %1);
  for (var i = 0; i < n; i++) { var h = String(list[i].href || ''); if (h.length <= %2) out.push(h); }
  return out;
})())");

const QString kImagesScript = QStringLiteral(R"((function () {
  var out = [], list = document.images, n = Math.min(list.length, %1);
  for (var i = 0; i < n; i++) {
    var e = list[i], s = String(e.src || '');
    if (s.length > %2) continue;
    out.push([s, e.getAttribute('width') || '', e.getAttribute('height') || '',
              e.style.width || '', e.style.height || '']);
  }
  return out;
})())");

// An HTTP error status, or the engine's reason for a load that ended without an answer; empty
// for a page that loaded or a load that was stopped.
QString LoadFailureOf(const QWebEngineLoadingInfo& info) {
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain &&
        info.errorCode() >= 400)
        return QStringLiteral("the server answered with HTTP status %1").arg(info.errorCode());
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return {};
    return info.errorString().isEmpty() ? QStringLiteral("no answer") : info.errorString();
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QObject* parent) : QObject(parent) {
    profile_ = new QWebEngineProfile(this); // off the record: nothing written to disk
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    page_ = new RefusingPage(profile_, this);
    SetDownloadControl(DownloadControl::Normal);
    connect(page_, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                    loading_ = true;
                    failure_.clear();
                    return;
                }
                // The blank page a navigation starts from may report its end after the real
                // page started; that report does not finish the real page.
                if (info.url() == QUrl(QStringLiteral("about:blank")) &&
                    expected_ != QStringLiteral("about:blank"))
                    return;
                loading_ = false;
                failure_ = LoadFailureOf(info);
            });
}

WebEngineBrowser::~WebEngineBrowser() {
    delete page_; // before the profile it uses
    page_ = nullptr;
}

QWebEnginePage* WebEngineBrowser::Page() const {
    return page_;
}

void WebEngineBrowser::Navigate(const QString& address) {
    expected_ = address;
    loading_ = true;
    failure_.clear();
    page_->load(QUrl::fromUserInput(address));
}

int WebEngineBrowser::ReadyState() {
    return loading_ ? 3 : kReadyStateComplete;
}

QString WebEngineBrowser::PageFailure() {
    return loading_ ? QString() : failure_;
}

QString WebEngineBrowser::LocationURL() {
    return page_->url().toString();
}

void WebEngineBrowser::Stop() {
    page_->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBrowser::SetDownloadControl(DownloadControl set) {
    const bool logon = set == DownloadControl::Logon;
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, logon);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, logon);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !logon);
}

QVariant WebEngineBrowser::RunScript(const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                         [result, guard](const QVariant& value) {
                             *result = value;
                             if (guard) guard->quit();
                         });
    if (!result->has_value()) {
        QTimer::singleShot(scriptTimeoutMs_, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!result->has_value()) throw DocumentError("The page's document could not be read in time.");
    return **result;
}

std::optional<DocumentSnapshot> WebEngineBrowser::Document() {
    const QVariant links = RunScript(kLinksScript.arg(kMaxElements).arg(kMaxAddressLength));
    if (links.typeId() != QMetaType::QVariantList) return std::nullopt; // no document
    DocumentSnapshot doc;
    for (const QVariant& link : links.toList())
        doc.links.append(link.toString());
    const QVariant images = RunScript(kImagesScript.arg(kMaxElements).arg(kMaxAddressLength));
    for (const QVariant& item : images.toList()) {
        const QVariantList v = item.toList();
        if (v.size() < 5) continue;
        doc.images.append({v[0].toString(), DeclaredPixels(v[1].toString(), v[3].toString()),
                           DeclaredPixels(v[2].toString(), v[4].toString())});
    }
    return doc;
}

} // namespace grabber
