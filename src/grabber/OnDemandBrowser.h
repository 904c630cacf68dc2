#pragma once
#include "grabber/WebBrowser.h"

#include <functional>
#include <memory>

namespace grabber {

// A browser made only when it is first needed, so that a crawl whose pages are all read without
// it never starts (or even loads) the browser engine. make() may throw std::runtime_error when no
// browser can be made; the call that needed it then fails with that reason.
class OnDemandBrowser : public WebBrowser {
public:
    using Make = std::function<std::unique_ptr<WebBrowser>()>;
    explicit OnDemandBrowser(Make make) : make_(std::move(make)) {}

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
    std::unique_ptr<WebBrowser> browser_;
    std::function<void()> notice_;
};

} // namespace grabber
