#include "calendar/NoticeOverlay.h"

#include "calendar/Wnl.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace calendar {

namespace {

// A hand-edited notice is drawn with at most this many characters a line.
constexpr qsizetype kMaxLineLength = 4096;

int HalfRoundedToEven(int value) {
    return static_cast<int>(std::nearbyint(value / 2.0));
}

} // namespace

QRect BlendCentredBox(QImage& picture, int width, int height, const QColor& color, int opacity) {
    const int pw = picture.width(), ph = picture.height();
    const int a = std::min(width, pw), b = std::min(height, ph);
    if (a <= 0 || b <= 0) return {};
    const QRect box(HalfRoundedToEven(pw - a), HalfRoundedToEven(ph - b), a, b);
    const int o = std::clamp(opacity, 0, 255);
    auto blend = [o](int c, int old) { return o * c / 255 + (255 - o) * old / 255; };
    if (picture.format() == QImage::Format_BGR888 || picture.format() == QImage::Format_RGB888) {
        const bool bgr = picture.format() == QImage::Format_BGR888;
        const int first = bgr ? color.blue() : color.red(), last = bgr ? color.red() : color.blue();
        const int channel[3] = {first, color.green(), last};
        for (int y = box.top(); y <= box.bottom(); ++y) {
            uchar* p = picture.scanLine(y) + qsizetype(box.left()) * 3;
            for (int x = 0; x < box.width(); ++x, p += 3)
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uchar>(blend(channel[k], p[k]));
        }
        return box;
    }
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor old = picture.pixelColor(x, y);
            picture.setPixelColor(x, y,
                                  QColor(blend(color.red(), old.red()),
                                         blend(color.green(), old.green()),
                                         blend(color.blue(), old.blue())));
        }
    return box;
}

void DrawNoticeOverlay(QImage& picture, const TNoticeList& notices, const QDate& today,
                       const QLocale& locale) {
    if (picture.isNull()) return;
    const TNotice* notice = notices.NoticeForDay(today);
    if (!notice) return;
    QFont font = TextFont(QStringLiteral("Verdana"));
    font.setPixelSize(PointsToPixels(10));
    const QFontMetrics metrics(font, &picture);
    const int rowHeight = std::max(1, metrics.height());

    // The lines one under the other, the trailing empty ones left out, as many as the picture
    // can show.
    QStringList lines = notice->Text;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    lines = lines.mid(0, std::max(1, picture.height() / rowHeight));
    int textWidth = 0;
    for (QString& line : lines) {
        line.truncate(kMaxLineLength);
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    }
    const QString label = ShortDateText(today, locale) + QStringLiteral(": ");
    const int labelWidth = metrics.horizontalAdvance(label);
    const int c = labelWidth + textWidth + 6;
    const int b = rowHeight * static_cast<int>(lines.size()) + 2;
    BlendCentredBox(picture, c, b, Qt::white, 80);

    const int x0 = (picture.width() - c) / 2, y0 = (picture.height() - b) / 2;
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(QColor(0xFF, 0, 0));
    p.drawText(x0 + 3, y0 + 1 + metrics.ascent(), label);
    p.setPen(Qt::black);
    for (int k = 0; k < lines.size(); ++k)
        p.drawText(x0 + 3 + labelWidth, y0 + 1 + k * rowHeight + metrics.ascent(), lines[k]);
}

} // namespace calendar
