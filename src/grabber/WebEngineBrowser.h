#pragma once
#include "grabber/WebBrowser.h"

#include <QObject>
#include <QString>

class QWebEnginePage;
class QWebEngineProfile;

namespace grabber {

// The crawl's browser on Qt WebEngine. The page lives in a private in-memory profile (no disk
// cache, no cookies kept after the program ends). The normal set runs no page scripts and loads
// no pictures or icons; the logon set turns scripts and pictures on. New windows are always
// refused. The document is read with scripts of the application's own world, which run whether
// or not page scripts may.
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
    QString PageFailure() override;

    // The page, for a view that shows it (the thumbnail pane during a manual logon).
    QWebEnginePage* Page() const;
    // How long a document read may take before it counts as failed.
    void SetScriptTimeoutMs(int ms) { scriptTimeoutMs_ = ms; }

private:
    class RefusingPage;
    QVariant RunScript(const QString& script);

    QWebEngineProfile* profile_ = nullptr;
    RefusingPage* page_ = nullptr;
    QString expected_;
    bool loading_ = false;
    QString failure_; // why the last load ended without a page
    int scriptTimeoutMs_ = 15000;
};

} // namespace grabber
