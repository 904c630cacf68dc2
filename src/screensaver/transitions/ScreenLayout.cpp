/*
 * Builds screen-sized RGB32 frames from 24-bit pictures and a layout. DrawBackground fills the
 * screen black and then lays a background over it: tiled, stretched or centred. ComposeScreen then
 * adds an optional solid frame and the picture at the rectangle PictureRect chooses. PictureRect
 * turns the placement flags into a size and position. ShownView turns that rectangle into the part
 * of the picture, and the size, that a decoder needs, so less than the whole picture can be
 * decoded while ComposeScreen still gives the same screen. Put converts the bitmap's B, G, R byte
 * order into opaque RGB32 pixels.
 */
#include "ScreenLayout.h"

#include "shared/Stretch.h"

#include <algorithm>
#include <cmath>

namespace transitions {

namespace {

// src drawn into out with its top left corner at `at`, clipped.
void Put(QImage& out, const Bitmap24& src, QPoint at) {
    // r is the placed source clipped to out; a negative `at` skips source columns and rows. At
    // (-10, 0), copying starts at source column 10, which is byte 30 of the row.
    const QRect r = out.rect() & QRect(at, QSize(src.Width(), src.Height()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint8_t* s = src.Row(y - at.y()) + 3 * (r.left() - at.x());
        auto* d = reinterpret_cast<QRgb*>(out.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x, s += 3)
            d[x] = qRgb(s[2], s[1], s[0]);
    }
}

// src scaled to size with SmoothStretch, or src itself when it has that size.
const Bitmap24& Fitted(const Bitmap24& src, QSize size, Bitmap24& scratch) {
    // When Allocate fails, the unscaled source is returned, and Put draws it at its own size,
    // clipped.
    if (size == QSize(src.Width(), src.Height())) return src;
    if (!scratch.Allocate(size.width(), size.height())) return src;
    SmoothStretch(scratch, 0, 0, size.width(), size.height(), src, 0, 0, src.Width(), src.Height());
    return scratch;
}

void DrawBackground(QImage& out, const ScreenLayout& layout) {
    // Black goes down first, so None, a missing or empty background, and screen left uncovered by
    // Center stay black.
    out.fill(Qt::black);
    const Bitmap24* bg = layout.background.get();
    if (!bg || bg->IsEmpty()) return;
    const QSize screen = out.size(), size(bg->Width(), bg->Height());
    // scratch outlives the Put that reads the reference Fitted returns.
    Bitmap24 scratch;
    switch (layout.backgroundMode) {
    case BackgroundMode::None:
        return;
    case BackgroundMode::Tile:
        // Tiles start at the top left and step by whole tile sizes; Put clips the tiles at the
        // right and bottom edges.
        for (int y = 0; y < screen.height(); y += size.height())
            for (int x = 0; x < screen.width(); x += size.width())
                Put(out, *bg, QPoint(x, y));
        return;
    case BackgroundMode::Stretch:
        return Put(out, Fitted(*bg, screen, scratch), QPoint(0, 0));
    // A background larger than the screen gets a negative offset, and its middle shows: 2000 wide
    // on 1920 gives x = -40.
    case BackgroundMode::Center:
        return Put(
            out, *bg,
            QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    }
}

} // namespace

QRect PictureRect(QSize screen, QSize picture, const Placement& placement) {
    QSize size = picture;
    const auto fitted = [&] {
        // The smaller ratio makes both sides fit: 4000x3000 on 1920x1080 gives k = 0.36 and
        // 1440x1080. The max(1, ...) keeps a very thin picture from rounding to zero.
        const double k = std::min(double(screen.width()) / picture.width(),
                                  double(screen.height()) / picture.height());
        return QSize(std::max(1, int(std::lround(picture.width() * k))),
                     std::max(1, int(std::lround(picture.height() * k))));
    };
    // Stretch wins over shrinkToFit. shrinkToFit only shrinks, and only when a side is too large;
    // an empty picture keeps its size.
    if (placement.stretch && !picture.isEmpty())
        size = placement.proportional ? fitted() : screen;
    else if (placement.shrinkToFit && !picture.isEmpty() &&
             (picture.width() > screen.width() || picture.height() > screen.height()))
        size = fitted();
    // Centring uses integer division and gives negative offsets for rectangles larger than the
    // screen.
    if (!placement.center) return QRect(QPoint(0, 0), size);
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
                 size);
}

void ComposeScreen(QSize screen, const Bitmap24* picture, const ScreenLayout& layout, QImage& out) {
    if (out.size() != screen || out.format() != QImage::Format_RGB32)
        out = QImage(screen, QImage::Format_RGB32);
    DrawBackground(out, layout);
    if (!picture || picture->IsEmpty()) return;
    const QRect r =
        PictureRect(screen, QSize(picture->Width(), picture->Height()), layout.placement);
    // The four bands lie just outside r. The top and bottom bands span the outer width, corners
    // included, while the side bands span only r's height. Each band is clipped to the screen.
    if (layout.frameWidth > 0) {
        const int w = layout.frameWidth;
        const QRect outer = r.adjusted(-w, -w, w, w);
        const QRgb c = layout.frameColor | 0xff000000u;
        for (const QRect& band : {QRect(outer.left(), outer.top(), outer.width(), w),
                                  QRect(outer.left(), r.bottom() + 1, outer.width(), w),
                                  QRect(outer.left(), r.top(), w, r.height()),
                                  QRect(r.right() + 1, r.top(), w, r.height())}) {
            const QRect b = band & out.rect();
            for (int y = b.top(); y <= b.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(out.scanLine(y)) + b.left(), b.width(), c);
        }
    }
    // The picture goes last, fitted to r's size in scratch when its size differs.
    Bitmap24 scratch;
    Put(out, Fitted(*picture, r.size(), scratch), r.topLeft());
}

PictureView ShownView(QSize screen, QSize picture, const Placement& placement) {
    const QRect whole(QPoint(0, 0), picture);
    const QRect r = PictureRect(screen, picture, placement);
    // When placement resizes the picture and it is smaller on both sides, the decoder may reduce
    // the whole picture to r's size. Otherwise, for example 800x600 stretched unevenly to
    // 1920x500, it is decoded whole at its own size and ComposeScreen scales it.
    if (r.size() != picture) {
        const bool shrunk = r.width() <= picture.width() && r.height() <= picture.height();
        return {whole, shrunk ? r.size() : picture};
    }
    // At its own size only the on-screen part is needed: 3000x2000 centred on 1920x1080 lies at
    // (-540, -460), so the part is (540, 460, 1920, 1080) in picture coordinates.
    const QRect shown = r & QRect(QPoint(0, 0), screen);
    if (shown.isEmpty()) return {whole, picture};
    return {shown.translated(-r.topLeft()), shown.size()};
}

} // namespace transitions
