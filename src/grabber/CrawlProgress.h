#pragma once
#include <QString>
#include <QtGlobal>

namespace grabber {

struct CrawlState;

// The counts a running crawl shows: pages walked of the pages known so far, pictures waiting for
// a download thread, downloading, saved and failed, and the bytes saved in the time since the
// crawl started. Saved, failed and bytes count this run only (a resumed task starts them at 0).
struct CrawlProgress {
    int pagesWalked = 0;
    int pagesKnown = 0;
    int queued = 0;
    int downloading = 0;
    int saved = 0;
    int failed = 0;
    qint64 bytes = 0;
    qint64 elapsedMs = 0;
};

// The page and queue counts read from the crawl's lists and positions; addresses that answered
// with a picture are not counted as pages.
CrawlProgress PageCounts(const CrawlState& state);
// "1.2 MB" and the like.
QString ByteSizeText(qint64 bytes);
// The status bar's live line: "Pages 3 of 12 | Pictures: 5 queued, 2 downloading, 20 saved,
// 1 failed | 1.2 MB/s".
QString ProgressText(const CrawlProgress& progress);
// The totals of a finished crawl: "12 pages walked, 40 pictures saved, 1 failed, 4.5 MB in 12 s."
QString TotalsText(const CrawlProgress& progress);

} // namespace grabber
