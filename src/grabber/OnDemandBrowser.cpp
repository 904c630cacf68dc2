#include "grabber/OnDemandBrowser.h"

namespace grabber {

WebBrowser& OnDemandBrowser::Get() {
    if (!browser_) {
        std::unique_ptr<WebBrowser> made = make_ ? make_() : nullptr;
        if (!made) throw std::runtime_error("The embedded browser is not available.");
        browser_ = std::move(made);
        browser_->OnNewWindow = OnNewWindow;
        browser_->SetLoadNotice(notice_);
    }
    return *browser_;
}

void OnDemandBrowser::SetLoadNotice(std::function<void()> notice) {
    notice_ = notice;
    if (browser_) browser_->SetLoadNotice(std::move(notice));
}

} // namespace grabber
