#pragma once
#include "grabber/WebBrowser.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;

namespace grabber {

// The crawl's browser on Qt WebEngine. The page lives in a private in-memory profile (no disk
// cache, no cookies kept after the program ends). The normal set runs no page scripts and loads
// no pictures or icons; the logon set turns scripts and pictures on. New windows are always
// refused. The document is read with scripts of the application's own world, which run whether
// or not page scripts may. With more than one page at once, the pages the crawl walks next load
// in pages of their own beside the one a view shows.
class WebEngineBrowser : public QObject, public WebBrowser {
    Q_OBJECT
public:
    // The most links and images one document read returns, and the longest address kept.
    static constexpr int kMaxElements = 100000;
    static constexpr int kMaxAddressLength = 8192;

    explicit WebEngineBrowser(QObject* parent = nullptr);
    ~WebEngineBrowser() override;

    void Navigate(const QString& address) override;
    int ReadyState() override;
    std::optional<DocumentSnapshot> Document() override;
    QString LocationURL() override;
    void Stop() override;
    void SetDownloadControl(DownloadControl set) override;
    void BeginCrawl(int pagesAtOnce, const HttpOptions& http) override;
    void Prefetch(const QStringList& upcoming) override;
    QString PageFailure() override;
    void SetLoadNotice(std::function<void()> notice) override; // called on the window thread

    // The page, for a view that shows it (the thumbnail pane during a manual logon).
    QWebEnginePage* Page() const;
    // How long a document read may take before it counts as failed.
    void SetScriptTimeoutMs(int ms) { scriptTimeoutMs_ = ms; }

private:
    class RefusingPage;
    struct Tab;
    std::unique_ptr<Tab> MakeTab();
    void Load(Tab& tab, const QString& address);
    QVariant RunScript(const QString& script);

    QWebEngineProfile* profile_ = nullptr;
    std::unique_ptr<Tab> main_;                     // the page a view shows
    std::map<QString, std::unique_ptr<Tab>> ahead_; // pages loading before the crawl gets there
    std::unique_ptr<Tab> aheadShown_;               // the one of those the crawl navigated to
    Tab* current_ = nullptr;
    DownloadControl control_ = DownloadControl::Normal;
    int pagesAtOnce_ = 1;
    int scriptTimeoutMs_ = 15000;
    std::function<void()> notice_;
};

} // namespace grabber
