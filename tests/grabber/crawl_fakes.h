#pragma once
// In-memory stand-ins for the crawl's browser, clock and window.
#include "grabber/CrawlPump.h"
#include "grabber/CrawlView.h"
#include "grabber/WebBrowser.h"

#include <QCoreApplication>
#include <QMap>
#include <functional>

namespace crawltest {

// A browser over a map of pages. Time is the fake clock's: a page is "complete" once its load
// time has passed; a page may move on to another address after a while (a re-direct).
class FakeBrowser : public grabber::WebBrowser {
public:
    struct Page {
        grabber::DocumentSnapshot document;
        qint64 loadMs = 0;  // -1: never completes
        QString redirectTo; // after redirectAfterMs the browser shows this page instead
        qint64 redirectAfterMs = 0;
        bool failsToRead = false;
    };
    QMap<QString, Page> pages;
    // Pages only an embedded browser that cannot be had would show.
    QStringList unavailable;
    QMap<QString, QString> failures; // why a page could not be loaded (PageFailure)
    QStringList navigated;           // every address navigated to except about:blank
    std::function<void(const QString&)> onNavigate;
    const qint64* now = nullptr;
    grabber::DownloadControl control = grabber::DownloadControl::Normal;
    int stops = 0;

    void Navigate(const QString& address) override {
        current_ = address;
        startedAt_ = *now;
        if (address == "about:blank") return;
        navigated.append(address);
        if (onNavigate) onNavigate(address);
    }
    int ReadyState() override {
        Follow();
        if (unavailable.contains(current_))
            throw grabber::BrowserUnavailable("The browser cannot run here.");
        const Page page = pages.value(current_);
        if (page.loadMs < 0) return 3;
        return *now - startedAt_ >= page.loadMs ? kReadyStateComplete : 3;
    }
    std::optional<grabber::DocumentSnapshot> Document() override {
        Follow();
        if (!pages.contains(current_)) return std::nullopt;
        if (pages[current_].failsToRead) throw grabber::DocumentError("document went away");
        return pages[current_].document;
    }
    QString LocationURL() override {
        Follow();
        return current_;
    }
    QString PageFailure() override { return failures.value(current_); }
    void Stop() override { ++stops; }
    void SetDownloadControl(grabber::DownloadControl set) override { control = set; }

private:
    void Follow() {
        const Page page = pages.value(current_);
        if (!page.redirectTo.isEmpty() && *now - startedAt_ >= page.redirectAfterMs) {
            current_ = page.redirectTo;
            startedAt_ = *now;
        }
    }
    QString current_;
    qint64 startedAt_ = 0;
};

// A clock that moves only when the crawl pumps; each pump also runs pending events.
class FakePump : public grabber::CrawlPump {
public:
    qint64 now = 0;
    std::function<void()> onPump;
    qint64 NowMs() override { return now; }
    void Pump(int ms) override {
        now += ms;
        QCoreApplication::processEvents();
        if (onPump) onPump();
    }
};

// Records what the crawl shows.
class RecordingView : public grabber::CrawlView {
public:
    QList<grabber::GridRow> grid;
    QStringList status, messages, failures, downloaded, failedDownloads, skipped;
    QList<bool> logonView;
    int completed = 0;
    std::function<void(const QString&)> onMessage;
    std::function<void()> onPageStarted;

    void ClearGrid() override { grid.clear(); }
    void AddGridRow(const grabber::GridRow& row) override { grid.append(row); }
    void ShowGridRows(const QList<grabber::GridRow>& rows) override { grid = rows; }
    void SetStatusText(const QString& text) override { status.append(text); }
    void ShowMessage(const QString& text) override {
        messages.append(text);
        if (onMessage) onMessage(text);
    }
    void SetLogonView(bool logon) override { logonView.append(logon); }
    void ShowDownloadedPicture(const QString& path, bool ok, const QString&) override {
        (ok ? downloaded : failedDownloads).append(path);
    }
    void PageStarted(int, int, const QString&) override {
        if (onPageStarted) onPageStarted();
    }
    void CrawlFailed(const QString& reason) override { failures.append(reason); }
    void PageSkipped(const QString& address, const QString& reason) override {
        skipped.append(address + " " + reason);
    }
    void DownloadsCompleted() override { ++completed; }
};

} // namespace crawltest
