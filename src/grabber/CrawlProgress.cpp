#include "grabber/CrawlProgress.h"

#include "grabber/CrawlState.h"

#include <QCoreApplication>

#include <algorithm>

namespace grabber {

CrawlProgress PageCounts(const CrawlState& state) {
    const TaskStorageData& lists = state.Lists;
    CrawlProgress progress;
    // VisitedUrls holds every page of the levels walked so far and of the current one
    // (WantUrls); the current level's pages before CurrentPage are walked.
    const int earlier = int(lists.VisitedUrls.size() - lists.WantUrls.size());
    const int inLevel = std::clamp(lists.CurrentPage - 1, 0, int(lists.WantUrls.size()));
    // Followed links that answered with a picture are no pages. Every one of them was walked
    // before the current page: the current page joins them only once it is walked.
    const int pictures = int(state.PictureAnswers.size());
    const bool currentIsPicture =
        lists.CurrentPage >= 1 && lists.CurrentPage <= lists.WantUrls.size() &&
        state.PictureAnswers.contains(lists.WantUrls[lists.CurrentPage - 1]);
    progress.pagesWalked =
        std::max(std::max(earlier, 0) + inLevel - (pictures - int(currentIsPicture)), 0);
    progress.pagesKnown =
        std::max(int(lists.VisitedUrls.size() + lists.TempUrls.size()) - pictures, 0);
    progress.queued = std::max(int(lists.PictureUrls.size()) - state.NextToDispatch, 0);
    return progress;
}

QString ByteSizeText(qint64 bytes) {
    if (bytes < 1024) return QCoreApplication::translate("CrawlProgress", "%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QCoreApplication::translate("CrawlProgress", "%1 KB")
            .arg(double(bytes) / 1024, 0, 'f', 1);
    if (bytes < qint64(1024) * 1024 * 1024)
        return QCoreApplication::translate("CrawlProgress", "%1 MB")
            .arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
    return QCoreApplication::translate("CrawlProgress", "%1 GB")
        .arg(double(bytes) / (1024 * 1024 * 1024), 0, 'f', 2);
}

QString ProgressText(const CrawlProgress& p) {
    const qint64 rate = p.elapsedMs > 0 ? p.bytes * 1000 / p.elapsedMs : 0;
    return QCoreApplication::translate(
               "CrawlProgress", "Pages %1 of %2 | Pictures: %3 queued, %4 downloading, %5 saved, "
                                "%6 failed | %7/s")
        .arg(p.pagesWalked)
        .arg(p.pagesKnown)
        .arg(p.queued)
        .arg(p.downloading)
        .arg(p.saved)
        .arg(p.failed)
        .arg(ByteSizeText(rate));
}

QString TotalsText(const CrawlProgress& p) {
    return QCoreApplication::translate("CrawlProgress",
                                       "%1 %2 walked, %3 %4 saved, %5 failed, %6 in %7 s.")
        .arg(p.pagesWalked)
        .arg(p.pagesWalked == 1 ? QCoreApplication::translate("CrawlProgress", "page")
                                : QCoreApplication::translate("CrawlProgress", "pages"))
        .arg(p.saved)
        .arg(p.saved == 1 ? QCoreApplication::translate("CrawlProgress", "picture")
                          : QCoreApplication::translate("CrawlProgress", "pictures"))
        .arg(p.failed)
        .arg(ByteSizeText(p.bytes))
        .arg((p.elapsedMs + 500) / 1000);
}

} // namespace grabber
