/*
 * Records where a set of texts left their ink: one shared 8-bit coverage image and one 16-bit
 * owner image over an area, plus each text's box and ink colour. Add draws each text alone into a
 * padded scratch image, then merges it pixel by pixel; the higher coverage wins both the pixel and
 * its owner. Keep packs the coverage and owner + 1 into an opaque ARGB sheet and the origin and
 * boxes into a semicolon notation. It saves them through SaveSheet at the sheet's path with
 * ".inks" appended. Kept reads them back through LoadSheet and FromKept, which refuses any sheet
 * whose owners disagree with its coverage or its list of texts.
 */
#include "calendar/TextInks.h"

#include "calendar/SheetCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace calendar {

namespace {
const QString kTexts = QStringLiteral("Texts");

QString InksPath(const QString& sheetPath) {
    return sheetPath + QStringLiteral(".inks");
}
} // namespace

// An empty area leaves both images null, and Add then records nothing. If either allocation fails,
// both are reset, so the two images are only ever null together.
TextInks::TextInks(QRect area) : origin_(area.topLeft()) {
    if (area.isEmpty()) return;
    coverage_ = QImage(area.size(), QImage::Format_Grayscale8);
    owners_ = QImage(area.size(), QImage::Format_Grayscale16);
    if (coverage_.isNull() || owners_.isNull()) {
        coverage_ = owners_ = QImage();
        return;
    }
    coverage_.fill(0);
    owners_.fill(0);
}

void TextInks::Add(const QFont& font, const QColor& ink, QPoint baseline, const QString& text) {
    // Indices are 16-bit: an overlay has a few dozen texts.
    if (text.isEmpty() || coverage_.isNull() || texts_.size() >= 0xFFFE) return;
    const quint16 owner = quint16(texts_.size() + 1);
    // The text alone first, to find its own box; then merged into the shared coverage.
    const QRect bound = QFontMetrics(font).boundingRect(text).translated(baseline - origin_);
    // The two-pixel margin around the metrics box catches antialiased edges that fall past it, and
    // clipping drops ink outside the area. For example, a box at -5,3 of 20x10 grows to -7,1 of
    // 24x14 and is clipped to 0,1 of 17x14.
    const QRect room = bound.adjusted(-2, -2, 2, 2) & coverage_.rect();
    if (room.isEmpty()) return;
    QImage own(room.size(), QImage::Format_Grayscale8);
    if (own.isNull()) return;
    own.fill(0);
    {
        QPainter p(&own);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::white);
        // The baseline is shifted from drawing coordinates into coverage coordinates, then to the
        // scratch image's corner.
        p.drawText(baseline - origin_ - room.topLeft(), text);
    }
    // The box spans every pixel this text inks, including pixels that another text covers more.
    // Rows are visited top to bottom, so bottom is simply the last inked row.
    int left = own.width(), right = -1, top = own.height(), bottom = -1;
    for (int y = 0; y < own.height(); ++y) {
        const uchar* from = own.constScanLine(y);
        uchar* to = coverage_.scanLine(y + room.top()) + room.left();
        quint16* owners =
            reinterpret_cast<quint16*>(owners_.scanLine(y + room.top())) + room.left();
        for (int x = 0; x < own.width(); ++x) {
            if (!from[x]) continue;
            // The comparison is strictly greater, so on a tie the earlier text keeps the pixel and
            // its owner.
            if (from[x] > to[x]) {
                to[x] = from[x];
                owners[x] = owner;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // A text that inks no pixel inside the area is not listed, and it has written no owner
    // anywhere, so owner values stay consecutive.
    if (right < 0) return;
    texts_.push_back(
        {QRect(QPoint(left, top), QPoint(right, bottom)).translated(room.topLeft()), ink});
}

QString TextInks::TextsNotation() const {
    // For example, origin 10,20 and one red text with box 3,4 of 5x6 give "10,20;3,4,5,6,ff0000".
    // The alpha of the ink is not kept.
    QStringList parts{QStringLiteral("%1,%2").arg(origin_.x()).arg(origin_.y())};
    for (const Text& t : texts_)
        parts << QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(t.box.x())
                     .arg(t.box.y())
                     .arg(t.box.width())
                     .arg(t.box.height())
                     .arg(t.ink.rgb() & 0xFFFFFF, 6, 16, QChar(u'0'));
    return parts.join(u';');
}

// The coverage in red and the owner + 1 in green (high byte) and blue, opaque.
QImage TextInks::CoverageSheet() const {
    // Alpha is 255, so no channel exceeds it and LoadSheet's premultiplied check passes. For
    // example, coverage 200 owned by text index 2 is stored as red 200, green 0, blue 3.
    QImage sheet(coverage_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage_.height(); ++y) {
        const uchar* from = coverage_.constScanLine(y);
        QRgb* to = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < coverage_.width(); ++x) {
            const int owner = Owner(x, y) + 1;
            to[x] = qRgba(from[x], owner >> 8, owner & 0xFF, 255);
        }
    }
    return sheet;
}

std::optional<TextInks> TextInks::FromKept(const QImage& coverageSheet, const QString& notation) {
    const QStringList parts = notation.split(u';');
    const QStringList corner = parts.value(0).split(u',');
    // An empty notation splits into one empty part, which fails the corner check.
    if (coverageSheet.isNull() || corner.size() != 2) return std::nullopt;
    TextInks inks;
    inks.origin_ = QPoint(corner[0].toInt(), corner[1].toInt());
    const QImage sheet = coverageSheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    inks.coverage_ = QImage(sheet.size(), QImage::Format_Grayscale8);
    inks.owners_ = QImage(sheet.size(), QImage::Format_Grayscale16);
    const int count = int(parts.size()) - 1;
    for (int y = 0; y < sheet.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        uchar* to = inks.coverage_.scanLine(y);
        quint16* owners = reinterpret_cast<quint16*>(inks.owners_.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x) {
            const int owner = (qGreen(from[x]) << 8) | qBlue(from[x]);
            // An owner beyond the listed texts, ink with no owner, or an owner with no ink cannot
            // come from CoverageSheet. Any of these refuses the whole file.
            if (owner > count || (owner == 0) != (qRed(from[x]) == 0)) return std::nullopt;
            to[x] = uchar(qRed(from[x]));
            owners[x] = quint16(owner);
        }
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList f = parts[i].split(u',');
        bool ok[5] = {};
        if (f.size() != 5) return std::nullopt;
        const QRect box(f[0].toInt(&ok[0]), f[1].toInt(&ok[1]), f[2].toInt(&ok[2]),
                        f[3].toInt(&ok[3]));
        const uint rgb = f[4].toUInt(&ok[4], 16);
        // Every field must parse, and each box must be non-empty and lie inside the coverage. The
        // ink is six hex digits and is made opaque.
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || box.isEmpty() ||
            !inks.coverage_.rect().contains(box))
            return std::nullopt;
        inks.texts_.push_back({box, QColor::fromRgb(rgb | 0xFF000000u)});
    }
    return inks;
}

bool TextInks::Keep(const QString& sheetPath, const QString& key) const {
    // The inks go in their own file beside the sheet, under the same key, so LoadSheet takes them
    // only together with the drawing they were recorded for.
    return SaveSheet(InksPath(sheetPath), key, CoverageSheet(), {{kTexts, TextsNotation()}});
}

std::optional<TextInks> TextInks::Kept(const QString& sheetPath, const QString& key, int maxSide) {
    QMap<QString, QString> texts;
    // A missing or refused file gives a null picture and an empty texts map, which FromKept turns
    // into nothing.
    const QImage coverage = LoadSheet(InksPath(sheetPath), key, maxSide, &texts);
    return FromKept(coverage, texts.value(kTexts));
}

} // namespace calendar
