/*
 * Connects the main window to the crawl engine: it owns the shared crawl state, the embedded web
 * browser with its direct HTTP companion, the download scheduler and the driver. It also
 * implements CrawlView, so the driver's output lands in the window's grid, status bar, message
 * boxes and logon pane. The window's commands arrive as signals and end in run(). WindowPump turns
 * a window close into a driver stop.
 */
#include "grabber_ui/CrawlController.h"

#include "grabber_ui/DownloaderWindow.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace grabber;

// Members are initialised in declaration order, so state_, browser_, direct_, scheduler_ and pump_
// all exist before driver_ is given references to them.
CrawlController::CrawlController(DownloaderWindow& window, const platform::RegistryStore& store)
    : window_(window), store_(store), scheduler_(state_, *this, window.storage()),
      driver_(state_, browser_, *this, pump_, window.storage(), scheduler_) {
    driver_.SetDirectBrowser(&direct_);
    // The stacked pane takes the view on addWidget, while the thumbnail list stays current until
    // SetLogonView asks for the browser.
    browserView = new QWebEngineView;
    browserView->setPage(browser_.Page());
    window.thumbnailPane->addWidget(browserView);
    window.thumbnailPane->setCurrentWidget(window.thumbnailList);
    connect(&window, &DownloaderWindow::quickStartRequested, this, &CrawlController::quickStart);
    connect(&window, &DownloaderWindow::stopTaskRequested, this, &CrawlController::stopTask);
    connect(&window, &DownloaderWindow::resumeTaskRequested, this, &CrawlController::resumeTask);
    connect(this, &CrawlController::pictureDownloaded, &window,
            &DownloaderWindow::showDownloadedPicture);
}

CrawlController::~CrawlController() {
    // The view goes before the page it shows.
    delete browserView;
}

void CrawlController::WindowPump::Pump(int ms) {
    EventLoopPump::Pump(ms);
    // Closing the window asks a running crawl to stop (SaveAndStop sets CancelRequested).
    if (owner_.window_.CancelRequested && owner_.state_.TaskRunning) owner_.driver_.Stop();
}

bool CrawlController::refuseWhileRunning() {
    if (!state_.TaskRunning) return false;
    ShowMessage(tr("Please stop current task before start a new task."));
    return true;
}

void CrawlController::quickStart() {
    const QString address = window_.addressBox->currentText().trimmed();
    // Blank address text does nothing, and a running task is refused with a message.
    if (address.isEmpty() || refuseWhileRunning()) return;
    try {
        // If building or adding the task throws, the message is shown, ResumeMode is left as it
        // was and nothing runs.
        window_.CurrentTask = QuickStartTask(address, window_.Settings.DownFolder);
        window_.addTask(window_.CurrentTask);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    state_.ResumeMode = false;
    run();
}

void CrawlController::resumeTask(int task) {
    if (refuseWhileRunning()) return;
    try {
        window_.CurrentTask = window_.tasks().LoadTask(task);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    state_.ResumeMode = true;
    run();
}

void CrawlController::stopTask() {
    driver_.Stop();
    // Only the window's flag is cleared here; state_.TaskRunning is left to the driver.
    window_.TaskRunning = false;
}

void CrawlController::run() {
    // Clears a close request left from an earlier run, so the pump does not stop this one at its
    // first turn.
    window_.CancelRequested = false;
    window_.TaskRunning = true;
    driver_.RunGrabberTask(window_.CurrentTask, MakeCrawlSettings(window_.Settings, store_));
    // The window takes the shared state's flag after the driver returns rather than assuming the
    // run has ended.
    window_.TaskRunning = state_.TaskRunning;
}

void CrawlController::ClearGrid() {
    window_.pictureGrid->clear();
}

void CrawlController::AddGridRow(const GridRow& row) {
    window_.pictureGrid->addTopLevelItem(
        new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height}));
}

void CrawlController::ShowGridRows(const QList<GridRow>& rows) {
    // Rows are built first and added in one call, unlike AddGridRow's one-at-a-time insertion.
    window_.pictureGrid->clear();
    QList<QTreeWidgetItem*> items;
    for (const GridRow& row : rows)
        items << new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height});
    window_.pictureGrid->addTopLevelItems(items);
}

void CrawlController::SetStatusText(const QString& text) {
    // Panel 2 holds the crawl's messages; ShowProgress writes panel 1.
    window_.setStatusText(2, text);
}

void CrawlController::ShowMessage(const QString& text) {
    window_.showMessage(text);
}

void CrawlController::SetLogonView(bool logon) {
    // The cast gives both branches of the conditional the same pointer type.
    window_.thumbnailPane->setCurrentWidget(logon ? static_cast<QWidget*>(browserView)
                                                  : window_.thumbnailList);
}

// The ok and error arguments are dropped, so every download reaches the window by its save path
// alone.
void CrawlController::ShowDownloadedPicture(const QString& savePath, bool, const QString&) {
    emit pictureDownloaded(savePath);
}

void CrawlController::CrawlFailed(const QString& reason) {
    // The run ended on an error; the window says so where the crawl's messages go, and in a box.
    SetStatusText(reason);
    ShowMessage(reason);
}

void CrawlController::ShowProgress(const CrawlProgress& progress) {
    window_.setStatusText(1, ProgressText(progress));
}

void CrawlController::ShowCompletion(const QString& message, const QString& totals) {
    // The totals go to the window as a second text beside the message.
    window_.showMessage(message, totals);
}
