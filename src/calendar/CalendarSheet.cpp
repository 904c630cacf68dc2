#include "calendar/CalendarSheet.h"

#include "calendar/OverlayLook.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace calendar {

const std::array<QStringView, 7> SheetWeekdayNames = {u"Sun.", u"Mon.", u"Tue.", u"Wed.",
                                                      u"Thu.", u"Fri.", u"Sat."};
const std::array<QStringView, 12> SheetMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
const std::array<QStringView, 7> SheetChineseWeekdayNames = {u"日", u"一", u"二", u"三",
                                                             u"四", u"五", u"六"};

namespace {

// Font sizes past this many pixels are drawn at it: a hand-edited style cannot make the
// rasteriser build glyphs of any size.
constexpr int kMaxPixelSize = 1000;
// The lunar text is not drawn when the room under the numbers leaves it smaller than this.
constexpr int kMinSecondaryPixels = 7;
// A title is not made smaller than this to fit the view.
constexpr int kMinTitlePixels = 6;
// Opacity of the halo around texts.
constexpr int kHaloAlpha = 70;

SheetFont MakeFont(int size, bool bold, QColor color) {
    SheetFont f;
    f.Size = size;
    f.Bold = bold;
    f.Color = color;
    return f;
}

QString MonthName(int month) {
    return month >= 1 && month <= 12 ? SheetMonthNames[size_t(month - 1)].toString() : QString();
}

// The first character of a text (a whole surrogate pair when it starts with one).
QString FirstCharacter(const QString& text) {
    if (text.isEmpty()) return {};
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

// Draws text on its baseline at x, y in colour, over a faint halo of the opposite brightness
// `reach` pixels around it, so that it reads on light and dark parts of a picture alike.
void DrawHaloText(QPainter& p, const QFont& font, const QColor& color, int x, int y,
                  const QString& text, int reach) {
    if (text.isEmpty()) return;
    p.setFont(font);
    QColor halo = qGray(color.rgb()) < 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    halo.setAlpha(kHaloAlpha);
    p.setPen(halo);
    for (int d = 1; d <= reach; ++d)
        for (const QPoint step : {QPoint(-d, 0), QPoint(d, 0), QPoint(0, -d), QPoint(0, d)})
            p.drawText(x + step.x(), y + step.y(), text);
    p.setPen(color);
    p.drawText(x, y, text);
}

// An outline of the given pen width inside [x1, x2) x [y1, y2), as a frame of filled strips so
// it never reaches past the rectangle.
void DrawFrame(QPainter& p, int x1, int y1, int x2, int y2, int width, const QColor& color) {
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
    if (r.isEmpty()) return;
    const int w = std::min({width, r.width(), r.height()});
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), color);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), color);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), color);
}

// The rows, relative to the baseline, that the ink of the tallest lunar texts (Han characters)
// covers in a font, found by drawing them: font metrics only bound the ink loosely.
struct InkRows {
    int top = 0;
    int bottom = -1;
    int height() const { return bottom - top + 1; }
};

InkRows MeasureInk(const QFont& font) {
    const QString sample = QStringLiteral("\u56fd\u65e5\u9f8d\u5eff");
    const QFontMetrics metrics(font);
    const int size = font.pixelSize();
    QImage ink(metrics.horizontalAdvance(sample) + 2 * size, 3 * size, QImage::Format_Grayscale8);
    if (ink.isNull()) return {};
    ink.fill(0);
    const int baseline = 2 * size;
    {
        QPainter p(&ink);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(size, baseline, sample);
    }
    InkRows rows{0, -1};
    bool any = false;
    for (int y = 0; y < ink.height(); ++y) {
        const uchar* row = ink.constScanLine(y);
        if (std::none_of(row, row + ink.width(), [](uchar v) { return v > 24; })) continue;
        if (!any) rows.top = y - baseline;
        rows.bottom = y - baseline;
        any = true;
    }
    return rows;
}

} // namespace

int PointsToPixels(int points, double scale) {
    if (scale != 1.0) {
        const double pixels = std::round(points * 96.0 * scale / 72.0);
        return int(std::clamp<double>(pixels, -kMaxPixelSize, kMaxPixelSize));
    }
    // MulDiv(points, 96, 72): rounded, halves away from zero.
    const long long n = static_cast<long long>(points) * 96;
    const long long q = (std::llabs(n) * 2 + 72) / 144;
    return static_cast<int>(std::clamp<long long>(n < 0 ? -q : q, -kMaxPixelSize, kMaxPixelSize));
}

QFont TextFont(const QString& family) {
    // Which names need the sans-serif hint is decided once per name and process.
    static QMutex mutex;
    static QHash<QString, bool> sansSerif;
    QFont font(family);
    const QMutexLocker lock(&mutex);
    auto known = sansSerif.constFind(family);
    if (known == sansSerif.constEnd()) {
        bool pictographs = false;
        if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
            const QString resolved = QFontInfo(font).family();
            pictographs = QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Symbol);
        }
        known = sansSerif.insert(family, pictographs);
    }
    if (*known) font.setStyleHint(QFont::SansSerif);
    return font;
}

CalendarSheet::CalendarSheet(QImage* target, const QDate& today)
    : target_(target),
      today_(today), fonts_{MakeFont(32, true, Qt::black),  MakeFont(12, true, Qt::black),
                            MakeFont(12, false, Qt::white), MakeFont(28, false, Qt::black),
                            MakeFont(0, false, Qt::black),  MakeFont(0, true, Qt::black),
                            MakeFont(0, true, Qt::black)},
      colors_{QColor(0xFF, 0, 0),       QColor(0, 0x80, 0), QColor(0xFF, 0xFF, 0),
              QColor(0x80, 0x80, 0x80), QColor(0, 0x80, 0), QColor(0x80, 0x80, 0x80)} {
    month_.SetMonth(true, today_);
}

void CalendarSheet::CheckFontIndex(int index) const {
    if (index < 0 || index >= SheetFontCount)
        throw std::out_of_range(QStringLiteral("Fonts Index:%1 is out of the valid range of %2..%3")
                                    .arg(index)
                                    .arg(0)
                                    .arg(SheetFontCount - 1)
                                    .toStdString());
}

void CalendarSheet::CheckColorIndex(int index) const {
    if (index < 0 || index >= SheetColorCount)
        throw std::out_of_range(
            QStringLiteral("Colors Index:%1 is out of the valid range of %2..%3")
                .arg(index)
                .arg(0)
                .arg(SheetColorCount - 1)
                .toStdString());
}

const SheetFont& CalendarSheet::Fonts(int index) const {
    CheckFontIndex(index);
    return fonts_[size_t(index)];
}

void CalendarSheet::SetFonts(int index, const SheetFont& font) {
    CheckFontIndex(index);
    fonts_[size_t(index)] = font;
}

QColor CalendarSheet::Colors(int index) const {
    CheckColorIndex(index);
    return colors_[size_t(index)];
}

void CalendarSheet::SetColors(int index, const QColor& color) {
    CheckColorIndex(index);
    colors_[size_t(index)] = color;
}

void CalendarSheet::SetViewStyle(TwnlViewStyle style) {
    if (style == viewStyle_) return;
    viewStyle_ = style;
    DrawCalendar();
}

void CalendarSheet::ShowMonth(bool gregorianMonth, const QDate& date) {
    month_.SetMonth(gregorianMonth, date);
    DrawCalendar();
}

CalendarSheet::Layout CalendarSheet::ComputeLayout() const {
    Layout l;
    l.titleTop = Height / 20 + Top;
    l.weekBarTop = (Height / 16) * 3 + Top + 1;
    l.gridTop = Height / 4 + Top + 1;
    l.cellWidth = Width / 7;
    l.cellHeight = (Height - Height / 4) / 6;
    return l;
}

QRect CalendarSheet::CellRect(int index) const {
    const Layout l = ComputeLayout();
    const int a = month_.FirstWeekday() + index - 1;
    const int column = a % 7, row = a / 7;
    return QRect(column * l.cellWidth, row * l.cellHeight + l.gridTop, l.cellWidth, l.cellHeight);
}

QFont CalendarSheet::QtFont(int index) const {
    const SheetFont& f = Fonts(index);
    QFont q = TextFont(f.Name);
    // Size 0 or less: a quarter of a cell's height, at least 8 pixels.
    const int pixels = f.Size > 0 ? PointsToPixels(f.Size, Scale)
                                  : std::max(Scaled(8), ComputeLayout().cellHeight / 4);
    q.setPixelSize(std::clamp(pixels, 1, kMaxPixelSize));
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    return q;
}

int CalendarSheet::Scaled(int pixels) const {
    return ScaledPixels(pixels, Scale);
}

void CalendarSheet::DrawText(QPainter& p, const QFont& font, const QColor& color, int x,
                             int baseline, const QString& text) const {
    DrawHaloText(p, font, color, x, baseline, text, Scaled(1));
    if (Inks) Inks->Add(font, color, QPoint(x, baseline), text);
}

CalendarSheet::Secondary CalendarSheet::SecondaryText(int index) const {
    const CalendarDay& day = month_.Day(index);
    QStringList jr = day.JR;
    if (jr.size() > 1) jr.sort(Qt::CaseInsensitive);
    Secondary s;
    if (!jr.isEmpty() && jr.first().startsWith(u'*')) s = {jr.first().mid(2), true};
    if (month_.GregorianMonth() && day.Lunar.Day == 1) {
        s = {LunarMonthName(day.Lunar), false};
    } else if (!month_.GregorianMonth() && day.Date.day() == 1) {
        s = {MonthName(day.Date.month()), false};
    }
    if (s.text.isEmpty()) s = {LunarDayName(day.Lunar), false};
    return s;
}

// The fonts of one paint and their metrics, shared by every cell.
struct CalendarSheet::DayFonts {
    QFont number;
    QFontMetrics numberMetrics;
    QFontMetrics lunarMetrics;
    // The lunar font shrunk (alike for every cell) to the room between the numbers' baseline
    // and the cells' bottom; drawLunar is false when that leaves it too small to read.
    QFont lunarDrawn;
    QFontMetrics lunarDrawnMetrics;
    int lunarBaseline; // from the cell's top
    bool drawLunar;
};

CalendarSheet::DayFonts CalendarSheet::MakeDayFonts(const Layout& l) const {
    const QFont number = QtFont(3);
    const QFontMetrics numberMetrics(number, target_);
    const QFont lunar = QtFont(6);
    // The lunar ink may use the rows from the one under the numbers' baseline to the last
    // above the 2-pixel outline of today's cell. Its font is made as large as fits there, up to
    // the lunar font's own size.
    const int numberBaseline = (l.cellHeight - numberMetrics.height()) / 2 + numberMetrics.ascent();
    const int firstRow = numberBaseline + 1, lastRow = l.cellHeight - Scaled(2) - 1;
    const int room = lastRow - firstRow + 1;
    QFont drawn = lunar;
    InkRows ink = MeasureInk(drawn);
    if (ink.height() > room && room > 0) {
        // Ink scales with the size: one step there, then down while it is still too tall.
        const int smallest = Scaled(kMinSecondaryPixels);
        drawn.setPixelSize(std::max(smallest, drawn.pixelSize() * room / ink.height()));
        ink = MeasureInk(drawn);
        while (ink.height() > room && drawn.pixelSize() > smallest) {
            drawn.setPixelSize(drawn.pixelSize() - 1);
            ink = MeasureInk(drawn);
        }
    }
    const bool readable = ink.height() > 0 && ink.height() <= room;
    return DayFonts{number,
                    numberMetrics,
                    QFontMetrics(lunar, target_),
                    drawn,
                    QFontMetrics(drawn, target_),
                    lastRow - ink.bottom,
                    readable};
}

void CalendarSheet::DrawCalendar() {
    if (!Ready || !target_ || target_->isNull()) return;
    QPainter p(target_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBackgroundMode(Qt::TransparentMode);
    const Layout l = ComputeLayout();
    DrawHeader(p, l, Title(), QString());
    weekday_ = month_.FirstWeekday();
    const DayFonts fonts = MakeDayFonts(l);
    for (int i = 0; i < month_.DayCount(); ++i)
        DrawDay(p, l, fonts, i);
}

QString CalendarSheet::Title() const {
    if (!month_.GregorianMonth()) return QString();
    if (ChineseHeader) return QStringLiteral("%1年%2月").arg(today_.year()).arg(today_.month());
    return MonthName(today_.month()) + QStringLiteral(", ") +
           QStringLiteral("%1").arg(today_.year(), 4, 10, QChar(u'0'));
}

void CalendarSheet::DrawHeader(QPainter& p, const Layout& l, const QString& title,
                               const QString& subtitle) {
    // A substitute face can be much wider than the named one: a title wider than the view is
    // set smaller until it fits.
    QFont titleFont = QtFont(0);
    QFontMetrics titleMetrics(titleFont, target_);
    for (int width = titleMetrics.horizontalAdvance(title);
         width > Width && Width > 0 && titleFont.pixelSize() > Scaled(kMinTitlePixels);
         width = titleMetrics.horizontalAdvance(title)) {
        titleFont.setPixelSize(std::clamp(titleFont.pixelSize() * Width / width,
                                          Scaled(kMinTitlePixels), titleFont.pixelSize() - 1));
        titleMetrics = QFontMetrics(titleFont, target_);
    }
    DrawText(p, titleFont, fonts_[0].Color,
             (Width - titleMetrics.horizontalAdvance(title)) / 2 + Left,
             l.titleTop + titleMetrics.ascent(), title);

    const QFont subFont = QtFont(1);
    const QFontMetrics subMetrics(subFont, target_);
    DrawText(p, subFont, fonts_[1].Color,
             Width + Left - subMetrics.horizontalAdvance(subtitle) - Scaled(5),
             l.weekBarTop - subMetrics.height() - Scaled(5) + subMetrics.ascent(), subtitle);

    // The bar: filled in colour 5 and outlined with a 1-pixel black pen, right and bottom
    // edges excluded.
    const QRect bar = QRect(QPoint(Left, l.weekBarTop), QPoint(Left + Width - 1, l.gridTop - 1));
    if (bar.isValid()) {
        p.fillRect(bar, colors_[5]);
        DrawFrame(p, bar.left(), bar.top(), bar.right() + 1, bar.bottom() + 1, Scaled(1),
                  Qt::black);
    }

    const QFont weekFont = QtFont(2);
    const QFontMetrics weekMetrics(weekFont, target_);
    const int c = (Width - 2) / 7;
    const int top = l.weekBarTop + 1, boxHeight = (l.gridTop - 1) - top;
    for (int k = 0; k < 7; ++k) {
        const QString name =
            (ChineseHeader ? SheetChineseWeekdayNames : SheetWeekdayNames)[size_t(k)].toString();
        const int left = k * c + Left + 1;
        DrawText(p, weekFont, fonts_[2].Color, left + (c - weekMetrics.horizontalAdvance(name)) / 2,
                 top + (boxHeight - weekMetrics.height()) / 2 + weekMetrics.ascent(), name);
    }
}

void CalendarSheet::DrawDay(QPainter& p, const Layout& l, const DayFonts& f, int index) {
    const CalendarDay& day = month_.Day(index);
    const QRect cell = CellRect(index);
    const bool weekend = weekday_ == 1 || weekday_ == 7;
    weekday_ = weekday_ % 7 + 1;
    const Secondary secondary = SecondaryText(index);

    // Both cell styles draw the same cell; the desktop only ever selects wsEn.
    if (day.Date == today_) {
        DrawFrame(p, cell.left() + Left, cell.top(), cell.left() + l.cellWidth + Left,
                  cell.top() + l.cellHeight, Scaled(2), fonts_[3].Color);
    }
    // The number is centred together with the first character of the lunar text.
    const QString number = QString::number(day.Date.day());
    const int numberWidth = f.numberMetrics.horizontalAdvance(number);
    const int x = (l.cellWidth - numberWidth -
                   f.lunarMetrics.horizontalAdvance(FirstCharacter(secondary.text))) /
                      2 +
                  cell.left() + Left;
    const int y = (l.cellHeight - f.numberMetrics.height()) / 2 + cell.top();
    DrawText(p, f.number, weekend ? colors_[0] : fonts_[3].Color, x, y + f.numberMetrics.ascent(),
             number);

    // The lunar text: centred under the number, kept inside the cell, cut with an ellipsis
    // where it is wider than the cell; festivals and solar terms in the festival colour, the
    // other texts in the number's colour.
    if (!f.drawLunar || secondary.text.isEmpty()) return;
    // Two pixels from each side, so that neither text nor halo reaches a neighbour's outline.
    const int maxWidth = l.cellWidth - 2 * Scaled(2);
    const QString text = f.lunarDrawnMetrics.elidedText(secondary.text, Qt::ElideRight, maxWidth);
    const int width = f.lunarDrawnMetrics.horizontalAdvance(text);
    const int cellLeft = cell.left() + Left + Scaled(2);
    const int x2 = std::clamp(x + numberWidth / 2 - width / 2, cellLeft,
                              std::max(cellLeft, cellLeft + maxWidth - width));
    DrawText(p, f.lunarDrawn,
             secondary.festival ? colors_[1]
             : weekend          ? colors_[0]
                                : fonts_[3].Color,
             x2, cell.top() + f.lunarBaseline, text);
}

} // namespace calendar
