#include "calendar/NoticeOverlay.h"

#include "calendar/CalendarOverlay.h"
#include "calendar/CalendarSheet.h"
#include "calendar/Readability.h"
#include "calendar/SheetCache.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace calendar {

namespace {

// A hand-edited notice is drawn with at most this many characters a line.
constexpr qsizetype kMaxLineLength = 4096;

// The box's margin above and below the lines, in pixels at 96 dpi: as wide as the ring whose
// contrast makes a text read (Readability.h), so that the box alone decides it, descenders
// included.
constexpr int kBoxMarginY = 2;

int HalfRoundedToEven(int value) {
    return static_cast<int>(std::nearbyint(value / 2.0));
}

} // namespace

void BlendBox(QImage& picture, const QRect& area, const QColor& color, int opacity) {
    const QRect box = area & picture.rect();
    if (box.isEmpty()) return;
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
        return;
    }
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor old = picture.pixelColor(x, y);
            picture.setPixelColor(x, y,
                                  QColor(blend(color.red(), old.red()),
                                         blend(color.green(), old.green()),
                                         blend(color.blue(), old.blue())));
        }
}

QRect BlendCentredBox(QImage& picture, int width, int height, const QColor& color, int opacity) {
    const int pw = picture.width(), ph = picture.height();
    const int a = std::min(width, pw), b = std::min(height, ph);
    if (a <= 0 || b <= 0) return {};
    const QRect box(HalfRoundedToEven(pw - a), HalfRoundedToEven(ph - b), a, b);
    BlendBox(picture, box, color, opacity);
    return box;
}

NoticePlace PlaceNotice(QSize picture, QSize box, int location) {
    const int pw = picture.width(), ph = picture.height();
    if (location < 0 || location > 8 || location == kNoticeMiddle) {
        const int a = std::min(box.width(), pw), b = std::min(box.height(), ph);
        return {QRect(HalfRoundedToEven(pw - a), HalfRoundedToEven(ph - b), a, b),
                QPoint((pw - box.width()) / 2, (ph - box.height()) / 2)};
    }
    const QPoint corner = CalendarPosition(picture, box, location);
    return {QRect(corner, box) & QRect(QPoint(0, 0), picture), corner};
}

int NoticeBoxOpacity(const QImage& picture, const QRect& area) {
    const QRect box = area & picture.rect();
    if (box.isEmpty()) return kNoticeBoxOpacity;
    // The label's red is the darker of the two inks against white: a box light enough for it
    // serves the black text too.
    const QRgb red = kNoticeLabelRed.rgb();
    const auto reads = [&](int o) {
        auto blend = [o](int old) { return o * 255 / 255 + (255 - o) * old / 255; };
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = picture.pixel(x, y);
                const QRgb lifted = qRgb(blend(qRed(p)), blend(qGreen(p)), blend(qBlue(p)));
                if (ContrastRatio(red, lifted) < kReadableContrast) return false;
            }
        return true;
    };
    // Lightening only raises the contrast of both inks: the least opacity that reads is found
    // by halving.
    int low = kNoticeBoxOpacity, high = 255;
    if (reads(low)) return low;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (reads(mid) ? high : low) = mid;
    }
    return high;
}

namespace {

// Today's notice as it is laid out: the label and the lines in the font that draws them.
struct NoticeLayout {
    QFont font;
    QFontMetrics metrics;
    QString label;
    QStringList lines;
    int rowHeight = 1;
    int labelWidth = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    double scale = 1.0;
};

// The lines of a notice, the trailing empty ones left out and each cut to a bounded length.
QStringList NoticeLines(const DailyNotice& notice) {
    QStringList lines = notice.Text;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line.truncate(kMaxLineLength);
    return lines;
}

// "in N days: TEXT", the text's lines joined by blanks.
QString UpcomingLine(int inDays, const DailyNotice& notice) {
    QStringList words;
    for (const QString& line : notice.Text)
        if (!line.trimmed().isEmpty()) words << line.trimmed();
    QString text = words.join(u' ');
    text.truncate(kMaxLineLength);
    return inDays == 1 ? QCoreApplication::translate("NoticeOverlay", "in 1 day: %1").arg(text)
                       : QCoreApplication::translate("NoticeOverlay", "in %1 days: %2")
                             .arg(inDays)
                             .arg(text);
}

QString NoticeLabel(const QDate& today, const QLocale& locale) {
    return ShortDateText(today, locale) + QStringLiteral(": ");
}

// The layout of lines (as many as maxRows allows, one at least) on device.
NoticeLayout LayOutNotice(QStringList lines, const QString& label, int maxRows,
                          QPaintDevice* device, double scale) {
    QFont font = TextFont(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(1, PointsToPixels(10, scale)));
    NoticeLayout l{font, QFontMetrics(font, device), label, {}};
    l.scale = scale;
    l.rowHeight = std::max(1, l.metrics.height());
    l.lines = lines.mid(0, std::max(1, maxRows / l.rowHeight));
    int textWidth = 0;
    for (const QString& line : l.lines)
        textWidth = std::max(textWidth, l.metrics.horizontalAdvance(line));
    l.labelWidth = l.metrics.horizontalAdvance(label);
    l.boxWidth = l.labelWidth + textWidth + 2 * ScaledPixels(3, scale);
    l.boxHeight =
        l.rowHeight * static_cast<int>(l.lines.size()) + 2 * ScaledPixels(kBoxMarginY, scale);
    return l;
}

// The label in red and the lines in black, with the box's corner at x0, y0; each text recorded
// in *inks when given.
void DrawNoticeText(QPainter& p, const NoticeLayout& l, int x0, int y0, TextInks* inks = nullptr) {
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(l.font);
    const int left = x0 + ScaledPixels(3, l.scale), top = y0 + ScaledPixels(kBoxMarginY, l.scale);
    auto draw = [&](const QColor& color, int x, int baseline, const QString& text) {
        p.setPen(color);
        p.drawText(x, baseline, text);
        if (inks) inks->Add(l.font, color, QPoint(x, baseline), text);
    };
    draw(kNoticeLabelRed, left, top + l.metrics.ascent(), l.label);
    for (int k = 0; k < l.lines.size(); ++k)
        draw(Qt::black, left + l.labelWidth, top + k * l.rowHeight + l.metrics.ascent(),
             l.lines[k]);
}

// The key of what the notice sheet shows.
QString NoticeKey(const QDate& today, const QString& label, const QStringList& lines,
                  double scale) {
    return SheetKey({QStringLiteral("notice"), today.toString(Qt::ISODate), label, CommaText(lines),
                     QString::number(scale), kNoticeLabelRed.name()});
}

// Notice sheets larger than this are not drawn ahead of time.
constexpr int kMaxPreparedSide = 4096;

} // namespace

QStringList NoticeBoxLines(const NoticeList& notices, const QDate& today, int upcomingDays) {
    QStringList lines;
    for (const DailyNotice* notice : notices.NoticesForDay(today))
        lines << NoticeLines(*notice);
    for (const NoticeList::Upcoming& u : notices.UpcomingNotices(today, upcomingDays))
        lines << UpcomingLine(u.inDays, *u.notice);
    return lines;
}

void DrawNoticeOverlay(QImage& picture, const NoticeList& notices, const QDate& today,
                       const QLocale& locale, const OverlayLook& look, TextInks* drawn,
                       int location, int upcomingDays) {
    if (picture.isNull()) return;
    const QStringList lines = NoticeBoxLines(notices, today, upcomingDays);
    if (lines.isEmpty()) return;
    const NoticeLayout l =
        LayOutNotice(lines, NoticeLabel(today, locale), picture.height(), &picture, look.scale);
    const NoticePlace place = PlaceNotice(picture.size(), QSize(l.boxWidth, l.boxHeight), location);
    BlendBox(picture, place.box, Qt::white, NoticeBoxOpacity(picture, place.box));
    const QPoint corner = place.textCorner;
    TextInks inks(QRect(corner, QSize(l.boxWidth, l.boxHeight)) & picture.rect());
    {
        QPainter p(&picture);
        DrawNoticeText(p, l, corner.x(), corner.y(), look.keepReadable || drawn ? &inks : nullptr);
    }
    if (look.keepReadable) KeepReadable(picture, inks.Origin(), inks, RingWidth(look.scale));
    if (drawn) *drawn = std::move(inks);
}

NoticeOverlay::NoticeOverlay(const NoticeList& notices, const QDate& today,
                             const QString& sheetFolder, const QLocale& locale,
                             const OverlayLook& look, int upcomingDays)
    : today_(today), look_(look) {
    const QStringList lines = NoticeBoxLines(notices, today, upcomingDays);
    if (lines.isEmpty()) {
        noNotice_ = true;
        return;
    }
    const QString label = NoticeLabel(today, locale);
    key_ = NoticeKey(today, label, lines, look.scale);
    if (!sheetFolder.isEmpty())
        path_ = platform::JoinPath(sheetFolder, QStringLiteral("notice.sheet"));
    if (!path_.isEmpty()) {
        QMap<QString, QString> texts;
        sheet_ = LoadSheet(path_, key_, kMaxPreparedSide, &texts);
        const QStringList rows = texts.value(QStringLiteral("Rows")).split(u' ');
        const std::optional<TextInks> inks =
            look.keepReadable ? TextInks::Kept(path_, key_, kMaxPreparedSide) : TextInks();
        if (!sheet_.isNull() && rows.size() == 2 && inks) {
            rowHeight_ = rows[0].toInt();
            rowCount_ = rows[1].toInt();
            inks_ = *inks;
            if (rowHeight_ > 0 && rowCount_ > 0) return;
        }
        sheet_ = QImage();
    }
    // Drawn for a picture as tall as a sheet may be; a shorter picture is drawn on directly.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const NoticeLayout l = LayOutNotice(lines, label, kMaxPreparedSide, &probe, look.scale);
    if (l.lines.size() < lines.size() || l.boxWidth > kMaxPreparedSide ||
        l.boxHeight > kMaxPreparedSide)
        return;
    sheet_ = QImage(l.boxWidth, l.boxHeight, QImage::Format_ARGB32_Premultiplied);
    if (sheet_.isNull()) return;
    sheet_.fill(Qt::transparent);
    {
        QPainter p(&sheet_);
        if (look.keepReadable) inks_ = TextInks(sheet_.rect());
        DrawNoticeText(p, l, 0, 0, look.keepReadable ? &inks_ : nullptr);
    }
    rowHeight_ = l.rowHeight;
    rowCount_ = static_cast<int>(l.lines.size());
    unkept_ = !path_.isEmpty();
}

bool NoticeOverlay::DrawOnto(QImage& picture, const NoticeList& notices, const QDate& today,
                             const QLocale& locale, const OverlayLook& look, int location,
                             int upcomingDays) const {
    if (picture.isNull() || today != today_ || look != look_) return false;
    const QStringList lines = NoticeBoxLines(notices, today, upcomingDays);
    if (lines.isEmpty() || noNotice_) return lines.isEmpty() && noNotice_;
    // A picture too low for every line shows fewer of them: drawn directly.
    if (sheet_.isNull() || std::max(1, picture.height() / rowHeight_) < rowCount_ ||
        NoticeKey(today, NoticeLabel(today, locale), lines, look.scale) != key_)
        return false;
    const NoticePlace place = PlaceNotice(picture.size(), sheet_.size(), location);
    BlendBox(picture, place.box, Qt::white, NoticeBoxOpacity(picture, place.box));
    const QPoint corner = place.textCorner;
    LaySheet(picture, corner, sheet_);
    if (look.keepReadable)
        KeepReadable(picture, corner + inks_.Origin(), inks_, RingWidth(look.scale));
    // Kept once it has served, so that a start that draws no wallpaper leaves no file.
    if (unkept_.exchange(false)) {
        SaveSheet(
            path_, key_, sheet_,
            {{QStringLiteral("Rows"), QStringLiteral("%1 %2").arg(rowHeight_).arg(rowCount_)}});
        if (look.keepReadable) inks_.Keep(path_, key_);
    }
    return true;
}

} // namespace calendar
