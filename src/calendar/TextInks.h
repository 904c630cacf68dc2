#pragma once
// Where the texts of an overlay left their ink: one coverage picture for all of them (0 where no
// text touches a pixel, 255 where a glyph covers it), which text each covered pixel belongs to
// (the one covering it most), and each text's box and ink colour, so that the contrast around
// the texts can be measured on the picture they end up on.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QFont;

namespace calendar {

class TextInks {
public:
    struct Text {
        QRect box; // the pixels its glyphs cover, in coverage coordinates
        QColor ink;
        friend bool operator==(const Text&, const Text&) = default;
    };

    TextInks() = default;
    // Records texts drawn inside area (in the coordinates they are drawn in); ink outside it is
    // not recorded.
    explicit TextInks(QRect area);

    // Records text drawn in font with its baseline starting at baseline.
    void Add(const QFont& font, const QColor& ink, QPoint baseline, const QString& text);

    // Where coverage pixel 0, 0 lies in the drawing's coordinates.
    QPoint Origin() const { return origin_; }
    const QImage& Coverage() const { return coverage_; }
    // The index of the text a pixel of the coverage belongs to; -1 where none covers it.
    int Owner(int x, int y) const {
        return int(reinterpret_cast<const quint16*>(owners_.constScanLine(y))[x]) - 1;
    }
    const std::vector<Text>& Texts() const { return texts_; }
    bool IsEmpty() const { return texts_.empty(); }

    // Kept beside the sheet at sheetPath (see SheetCache.h) with the sheet's key; false when
    // they cannot be written.
    bool Keep(const QString& sheetPath, const QString& key) const;
    // The inks kept beside the sheet at sheetPath with key; nothing when there are none.
    static std::optional<TextInks> Kept(const QString& sheetPath, const QString& key, int maxSide);

private:
    QString TextsNotation() const;
    QImage CoverageSheet() const;
    static std::optional<TextInks> FromKept(const QImage& coverageSheet, const QString& notation);

    QPoint origin_;
    QImage coverage_; // Grayscale8
    QImage owners_;   // Grayscale16: the owner's index + 1
    std::vector<Text> texts_;
};

} // namespace calendar
