#pragma once
#include "grabber/WebBrowser.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace grabber {

// Whether the embedded browser's engine may start, as far as its sandbox goes. The engine's
// sandbox cannot run as root, and the engine then ends the whole process at its start; it runs
// there only when the sandbox was turned off on purpose (--no-sandbox among the engine's flags,
// or QTWEBENGINE_DISABLE_SANDBOX=1).
enum class BrowserSandbox {
    On,            // the engine starts with its sandbox
    TurnedOff,     // the engine starts without it, as asked: say so
    MissingAsRoot, // the engine must not start
};
BrowserSandbox BrowserSandboxFor(bool root, const QString& engineFlags,
                                 const QString& disableSandbox);
// The same for this process and its environment.
BrowserSandbox CurrentBrowserSandbox();

// A browser made only when it is first needed, so that a crawl whose pages are all read without
// it never starts (or even loads) the browser engine. make() may throw std::runtime_error when no
// browser can be made; the call that needed it then throws BrowserUnavailable with that reason,
// and so does every later call, without trying again. As root the engine is started only with
// its sandbox turned off on purpose.
class OnDemandBrowser : public WebBrowser {
public:
    using Make = std::function<std::unique_ptr<WebBrowser>()>;
    explicit OnDemandBrowser(Make make,
                             std::function<BrowserSandbox()> sandbox = CurrentBrowserSandbox)
        : make_(std::move(make)), sandbox_(std::move(sandbox)) {}

    // Told once, when the engine starts without its sandbox.
    std::function<void(const QString& notice)> OnNotice;

    WebBrowser& Get();
    bool Made() const { return browser_ != nullptr; }

    void Navigate(const QString& address) override { Get().Navigate(address); }
    int ReadyState() override { return Get().ReadyState(); }
    std::optional<DocumentSnapshot> Document() override { return Get().Document(); }
    QString LocationURL() override { return Get().LocationURL(); }
    void Stop() override {
        if (browser_) browser_->Stop();
    }
    void SetDownloadControl(DownloadControl set) override { Get().SetDownloadControl(set); }
    QString PageFailure() override { return browser_ ? browser_->PageFailure() : QString(); }
    void SetLoadNotice(std::function<void()> notice) override;

private:
    Make make_;
    std::function<BrowserSandbox()> sandbox_;
    std::unique_ptr<WebBrowser> browser_;
    std::function<void()> notice_;
    QString failure_; // why no browser could be made
};

} // namespace grabber
