/*
 * The default PageSkipped puts the skipped address and its reason on the status bar.
 */
#include "grabber/CrawlView.h"

#include <QCoreApplication>

namespace grabber {

void CrawlView::PageSkipped(const QString& address, const QString& reason) {
    SetStatusText(QCoreApplication::translate("CrawlView", "Skipped %1: %2").arg(address, reason));
}

} // namespace grabber
