#pragma once
#include "grabber/CrawlDriver.h"
#include "grabber/CrawlPump.h"
#include "grabber/CrawlState.h"
#include "grabber/CrawlView.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/HttpBrowser.h"
#include "grabber/WebEngineBrowser.h"

#include <QObject>

class QWebEngineView;
class DownloaderWindow;
namespace platform {
class RegistryStore;
}

// The main window's crawl side: the embedded browser in the thumbnail pane, the crawl driver and
// the download scheduler, the Quick Start, Stop and Resume commands, and what the crawl shows
// (grid rows, the status bar's message panel, messages, the logon pane).
class CrawlController : public QObject, public grabber::CrawlView {
    Q_OBJECT
public:
    CrawlController(DownloaderWindow& window, const platform::RegistryStore& store);
    ~CrawlController() override;

    // A new task from the main window's address box that walks its site, run at once.
    void quickStart();
    void stopTask();
    // Goes on with a stored task where it stopped.
    void resumeTask(int task);

    // While a crawl runs, says so ("Please stop current task before start a new task.") and
    // returns true.
    bool refuseWhileRunning();
    // Runs the main window's CurrentTask with ResumeMode as set.
    void run();

    grabber::CrawlState& state() { return state_; }
    grabber::DownloadScheduler& scheduler() { return scheduler_; }
    QWebEngineView* browserView = nullptr;

    // CrawlView
    void ClearGrid() override;
    void AddGridRow(const grabber::GridRow& row) override;
    void ShowGridRows(const QList<grabber::GridRow>& rows) override;
    void SetStatusText(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void SetLogonView(bool logon) override;
    void ShowDownloadedPicture(const QString& savePath, bool ok, const QString& error) override;
    void CrawlFailed(const QString& reason) override;
    void ShowProgress(const grabber::CrawlProgress& progress) override;
    void ShowCompletion(const QString& message, const QString& totals) override;

signals:
    // Every finished download, successful or not: the thumbnail view's ShowDownloadedPicture.
    void pictureDownloaded(const QString& savePath);

private:
    // Pumps the window's messages and carries the window's close request into the crawl.
    class WindowPump : public grabber::EventLoopPump {
    public:
        explicit WindowPump(CrawlController& owner) : owner_(owner) {}
        void Pump(int ms) override;

    private:
        CrawlController& owner_;
    };

    DownloaderWindow& window_;
    const platform::RegistryStore& store_;
    grabber::CrawlState state_;
    grabber::WebEngineBrowser browser_;
    grabber::HttpBrowser direct_{[this]() -> grabber::WebBrowser& { return browser_; }};
    grabber::DownloadScheduler scheduler_;
    WindowPump pump_{*this};
    grabber::CrawlDriver driver_;
};
