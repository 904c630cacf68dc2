/*
 * Decides from the process's user and environment whether the browser engine may start, and makes
 * the browser only on first use. Get runs the sandbox check, then make_, once; any failure is kept
 * in failure_, so every later call throws that reason again without retrying.
 */
#include "grabber/OnDemandBrowser.h"

#include "platform/ProcessUser.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace grabber {

BrowserSandbox BrowserSandboxFor(bool root, const QString& engineFlags,
                                 const QString& disableSandbox) {
    const QStringList flags =
        engineFlags.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString disable = disableSandbox.trimmed();
    // Either an explicit --no-sandbox flag, or any non-empty disable value other than "0" (for
    // example "1" or "yes"), counts as turned off, root or not.
    if (flags.contains(QStringLiteral("--no-sandbox")) ||
        (!disable.isEmpty() && disable != QStringLiteral("0")))
        return BrowserSandbox::TurnedOff;
    return root ? BrowserSandbox::MissingAsRoot : BrowserSandbox::On;
}

BrowserSandbox CurrentBrowserSandbox() {
    return BrowserSandboxFor(platform::RunsAsRoot(),
                             qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"),
                             qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX"));
}

WebBrowser& OnDemandBrowser::Get() {
    if (browser_) return *browser_;
    if (!failure_.isEmpty()) throw BrowserUnavailable(failure_.toStdString());
    const BrowserSandbox sandbox = sandbox_ ? sandbox_() : BrowserSandbox::On;
    if (sandbox == BrowserSandbox::MissingAsRoot) {
        failure_ = QCoreApplication::translate(
            "OnDemandBrowser",
            "Only the embedded browser shows this page, and its sandbox cannot run as root. Run "
            "the downloader as an ordinary user, or set QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox "
            "to let the browser run without its sandbox.");
        throw BrowserUnavailable(failure_.toStdString());
    }
    std::unique_ptr<WebBrowser> made;
    try {
        // A missing make_, or one that returns null, gets the generic message below; an
        // exception's what() becomes the reason instead.
        made = make_ ? make_() : nullptr;
    } catch (const std::exception& e) {
        failure_ = QString::fromUtf8(e.what());
    }
    if (!made) {
        if (failure_.isEmpty())
            failure_ = QCoreApplication::translate("OnDemandBrowser",
                                                   "The embedded browser is not available.");
        throw BrowserUnavailable(failure_.toStdString());
    }
    if (sandbox == BrowserSandbox::TurnedOff && OnNotice)
        OnNotice(QCoreApplication::translate(
            "OnDemandBrowser", "The embedded browser runs without its sandbox, as "
                               "QTWEBENGINE_CHROMIUM_FLAGS or QTWEBENGINE_DISABLE_SANDBOX asks."));
    browser_ = std::move(made);
    // OnNewWindow is copied only here, so setting it after the browser exists does not reach the
    // browser.
    browser_->OnNewWindow = OnNewWindow;
    browser_->SetLoadNotice(notice_);
    return *browser_;
}

void OnDemandBrowser::SetLoadNotice(std::function<void()> notice) {
    // Kept so that a browser made later gets it too.
    notice_ = notice;
    if (browser_) browser_->SetLoadNotice(std::move(notice));
}

} // namespace grabber
