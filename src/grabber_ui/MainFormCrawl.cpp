/*
 * Connects the main window to the crawl. The window's Quick Start, Stop and Resume signals start
 * or stop a run through the driver. The driver reports back through this object's callbacks, which
 * fill the grid, status panels 1 and 2, message boxes and finished-download thumbnails. Run sets
 * the window's TaskRunning, calls RunGrabberTask, then copies back the crawl state's flag once the
 * call returns. The embedded web page sits in the thumbnail pane behind the picture list until a
 * logon needs it.
 */
#include "grabber_ui/MainFormCrawl.h"

#include "grabber_ui/MainForm.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace grabber;

// The scheduler and the driver both work on state_ and report to this object; the driver also gets
// the pump and the scheduler.
TMainFormCrawl::TMainFormCrawl(TMainForm& form, const platform::RegistryStore& store)
    : form_(form), store_(store), scheduler_(state_, *this, form.Storage()),
      driver_(state_, browser_, *this, pump_, form.Storage(), scheduler_) {
    driver_.SetDirectBrowser(&direct_);
    IE = new QWebEngineView;
    IE->setPage(browser_.Page());
    form.ThumbnailPane->addWidget(IE);
    // When the stack was empty, addWidget would have made the web view current; the picture list
    // stays shown until SetLogonView asks for the page.
    form.ThumbnailPane->setCurrentWidget(form.ListView1);
    connect(&form, &TMainForm::QuickStartRequested, this, &TMainFormCrawl::ToolButton14Click);
    connect(&form, &TMainForm::StopTaskRequested, this, &TMainFormCrawl::FileOpenItemClick);
    connect(&form, &TMainForm::ResumeTaskRequested, this, &TMainFormCrawl::ResumeTask1Click);
    // Finished downloads reach the window's thumbnail list, which holds them back while a listing
    // is being built.
    connect(this, &TMainFormCrawl::PictureDownloaded, &form, &TMainForm::ShowDownloadedPicture);
}

TMainFormCrawl::~TMainFormCrawl() {
    // The view goes before the page it shows.
    delete IE;
}

void TMainFormCrawl::FormPump::Pump(int ms) {
    EventLoopPump::Pump(ms);
    // Closing the window asks a running crawl to stop (FormClose sets CancelRequested).
    if (owner_.form_.CancelRequested && owner_.state_.TaskRunning)
        owner_.driver_.FileOpenItemClick();
}

// Returns true, after telling the user, when a run is in progress; every caller returns at once on
// true.
bool TMainFormCrawl::RefuseWhileRunning() {
    if (!state_.TaskRunning) return false;
    ShowMessage(QStringLiteral("Please stop current task before start a new task."));
    return true;
}

void TMainFormCrawl::ToolButton14Click() {
    const QString address = form_.IEAddress1->currentText().trimmed();
    // A blank address does nothing, without a message.
    if (address.isEmpty() || RefuseWhileRunning()) return;
    try {
        // AddTask saves the task list at once; if building or saving the task throws, no run
        // starts.
        form_.CurrentTask = QuickStartTask(address, form_.Settings.DownFolder);
        form_.AddTask(form_.CurrentTask);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    // A fresh run, where ResumeTask1Click runs with ResumeMode true.
    state_.ResumeMode = false;
    Run();
}

void TMainFormCrawl::ResumeTask1Click(int task) {
    if (RefuseWhileRunning()) return;
    try {
        form_.CurrentTask = form_.Tasks().LoadTask(task);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    state_.ResumeMode = true;
    Run();
}

void TMainFormCrawl::FileOpenItemClick() {
    driver_.FileOpenItemClick();
    // The window's flag is cleared at once, without waiting for Run to copy it back.
    form_.TaskRunning = false;
}

void TMainFormCrawl::Run() {
    // Cleared so that a close request left from an earlier run does not stop this one at its first
    // pump.
    form_.CancelRequested = false;
    form_.TaskRunning = true;
    driver_.RunGrabberTask(form_.CurrentTask, MakeCrawlSettings(form_.Settings, store_));
    // If the crawl still counts as running when RunGrabberTask returns, the window keeps
    // TaskRunning true.
    form_.TaskRunning = state_.TaskRunning;
}

void TMainFormCrawl::ClearGrid() {
    form_.ListView2->clear();
}

void TMainFormCrawl::AddGridRow(const GridRow& row) {
    form_.ListView2->addTopLevelItem(
        new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height}));
}

void TMainFormCrawl::ShowGridRows(const QList<GridRow>& rows) {
    form_.ListView2->clear();
    QList<QTreeWidgetItem*> items;
    for (const GridRow& row : rows)
        items << new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height});
    form_.ListView2->addTopLevelItems(items);
}

void TMainFormCrawl::SetStatusText(const QString& text) {
    form_.SetStatusText(2, text);
}

void TMainFormCrawl::ShowMessage(const QString& text) {
    form_.ShowMessage(text);
}

void TMainFormCrawl::SetLogonView(bool logon) {
    // The cast gives both branches of the conditional a common type.
    form_.ThumbnailPane->setCurrentWidget(logon ? static_cast<QWidget*>(IE) : form_.ListView1);
}

void TMainFormCrawl::ShowDownloadedPicture(const QString& savePath, bool, const QString&) {
    emit PictureDownloaded(savePath);
}

void TMainFormCrawl::CrawlFailed(const QString& reason) {
    // The run ended on an error; the window says so where the crawl's messages go, and in a box.
    SetStatusText(reason);
    ShowMessage(reason);
}

void TMainFormCrawl::ShowProgress(const CrawlProgress& progress) {
    form_.SetStatusText(1, ProgressText(progress));
}

void TMainFormCrawl::ShowCompletion(const QString& message, const QString& totals) {
    form_.ShowMessage(message, totals);
}
