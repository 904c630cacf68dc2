#pragma once
#include "grabber/CrawlProgress.h"
#include "grabber/TaskStorage.h"

#include <QString>

namespace grabber {

// What the crawl and the download scheduler show: the main window implements it (grid, status
// bar panel 2, message boxes, the logon pane, thumbnails); the command line prints instead.
class CrawlView {
public:
    virtual ~CrawlView() = default;

    virtual void ClearGrid() = 0;
    virtual void AddGridRow(const GridRow& row) = 0;
    // The grid replaced by the rows of a task's storage (Resume).
    virtual void ShowGridRows(const QList<GridRow>& rows) = 0;
    // Status bar panel 2.
    virtual void SetStatusText(const QString& text) = 0;
    // A modal message; returns when the user has closed it.
    virtual void ShowMessage(const QString& text) = 0;
    // True: the thumbnail view gives way to the browser so the user can log in; false: back.
    virtual void SetLogonView(bool logon) = 0;
    // Every finished download, whether it succeeded (ok) or not; error says why it failed.
    virtual void ShowDownloadedPicture(const QString& savePath, bool ok, const QString& error) = 0;

    // Notices for scripts and logs; the window may ignore them.
    virtual void PageStarted(int level, int page, const QString& address) {
        (void)level, (void)page, (void)address;
    }
    // A page the crawl could not show and went on without (the embedded browser it needed
    // cannot run here); reason is a sentence.
    virtual void PageSkipped(const QString& address, const QString& reason);
    // The crawl ended by an error; the storage was still saved.
    virtual void CrawlFailed(const QString& reason) { (void)reason; }
    // The crawl walked its last level (downloads may still run).
    virtual void CrawlFinished(bool cancelled) { (void)cancelled; }
    // The live counts, at every scheduler tick and finished download while a crawl runs.
    virtual void ShowProgress(const CrawlProgress& progress) { (void)progress; }
    // The end of a task: message ("Grabber task is completed!") with the task's totals.
    virtual void ShowCompletion(const QString& message, const QString& totals) {
        (void)totals;
        ShowMessage(message);
    }
    // "Grabber task is completed!" was shown: the crawl has ended and every picture is handled.
    virtual void DownloadsCompleted() {}
};

} // namespace grabber
