/*
 * Computes the browsing windows' geometry and status strings as free functions over Qt value
 * types, with no widgets involved. The zoom functions share one fifteen-entry factor table: levels
 * index it directly, while ZoomLevelAbove and ZoomLevelBelow scan it to step from an arbitrary fit
 * factor back onto a table level. The viewer's time text takes its separators from the current
 * locale's short date and time formats.
 */
#include "grabber_ui/BrowseLayout.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Kept strictly ascending, because the level scans below return the first entry that passes in
// scan order.
const double kZoomTable[kZoomLevels] = {0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7,
                                        1.0,  1.5,  2.0, 3.0,  5.0, 7.0, 10.0};

// The first character of format that is neither a letter nor a blank: the separator the locale
// writes between the fields of that format.
QChar SeparatorOf(const QString& format, QChar fallback) {
    // Quote characters are skipped because they only enclose literal text in Qt formats; for
    // "M/d/yy" the result is '/'.
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != u'\'') return c;
    return fallback;
}

} // namespace

QRect PanePreviewRect(QSize pane, QSize picture) {
    const int pw = pane.width(), ph = pane.height();
    int w = picture.width(), h = picture.height();
    // A picture without area gets a null rectangle.
    if (w <= 0 || h <= 0) return QRect();
    // Shrinks into a square of the pane's smaller side, not into the pane itself; e.g. pane
    // 400x300, picture 800x600: s=300, h=600*300/800=225, w=300, placed at (50,37).
    if (h > ph || w > pw) {
        const int s = std::min(pw, ph);
        if (h < w) {
            // The 64-bit product keeps large pictures from overflowing int before the division.
            h = int(std::int64_t(h) * s / w);
            w = s;
        } else {
            w = int(std::int64_t(w) * s / h);
            h = s;
        }
    }
    return QRect((pw - w) / 2, (ph - h) / 2, w, h);
}

double ZoomFactor(int level) {
    // Out-of-range levels clamp to the ends, so 0 gives 0.05 and 20 gives 10.0.
    return kZoomTable[std::clamp(level, 1, kZoomLevels) - 1];
}

QString ZoomPercentText(int level) {
    return QString::number(std::lround(ZoomFactor(level) * 100)) + u'%';
}

QSize ZoomedSize(QSize picture, double factor) {
    // The nudge keeps products that are whole numbers whole although factors such as 0.15 are
    // stored a little below their value.
    auto side = [factor](int n) { return int(std::trunc(n * factor + 1e-9)); };
    return QSize(side(picture.width()), side(picture.height()));
}

double FitFactor(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return 1.0;
    // The smaller ratio makes both sides fit; e.g. 1000x500 in 800x600: min(0.8, 1.2) = 0.8.
    return std::min(double(area.width()) / picture.width(),
                    double(area.height()) / picture.height());
}

QString FactorPercentText(double factor) {
    return QString::number(std::lround(factor * 100)) + u'%';
}

int ZoomLevelAbove(double factor) {
    for (int level = 1; level <= kZoomLevels; ++level)
        if (ZoomFactor(level) > factor * (1 + 1e-9)) return level;
    return 0;
}

int ZoomLevelBelow(double factor) {
    for (int level = kZoomLevels; level >= 1; --level)
        if (ZoomFactor(level) < factor * (1 - 1e-9)) return level;
    return 0;
}

QPoint ViewerPanelPosition(QSize area, QSize panel) {
    const int sw = area.width(), sh = area.height(), pw = panel.width(), ph = panel.height();
    return QPoint(sw < pw ? 0 : (sw - pw) / 2, sh < ph ? 0 : (sh - ph) / 2);
}

ZoomMenuState EvaluateZoomMenu(int shownHeight, int pictureHeight) {
    ZoomMenuState s;
    // For a picture 100 high, zoom in stays enabled up to a shown height of 759 and zoom out from
    // 11.
    s.zoomIn = shownHeight <= int(std::trunc(pictureHeight * 7.5938));
    s.zoomOut = shownHeight >= int(std::trunc(pictureHeight * 0.1176));
    return s;
}

QString SelectionCountText(int count) {
    return QCoreApplication::translate("BrowseLayout", "Total %1 Pictures.").arg(count);
}

QString MainWindowTimeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ViewerPositionText(int index, int count) {
    return QStringLiteral("%1/%2").arg(index + 1).arg(count);
}

QString ViewerTimeText(const QDateTime& time) {
    const QLocale locale;
    // Falls back to '/' and ':' when the format has no separator character.
    const QChar date = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    const QChar clock = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    // The separators sit inside quotes so toString treats them as literal text.
    return time.toString(QStringLiteral("MM'%1'dd'%1'yyyy HH'%2'mm'%2'ss").arg(date).arg(clock));
}

QString PictureSizeText(QSize picture) {
    return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
}
