/*
 * Draws one frame of a moving style from the old frame, the new frame and the eased progress,
 * using the Pixels helpers to copy, shift, scale, rotate and blend rectangles into out. DrawMotion
 * dispatches on the effect. Most effects split the frame into the rectangle where the moving image
 * lands and the rest, which CopyOutside fills from the other image. Sides and corners come from
 * the style's dx and dy, and strip and slat counts from count.
 */
#include "MotionEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace transitions {

namespace {

constexpr Pixel kBlack = 0xff000000u;
constexpr Pixel kWhite = 0xffffffffu;

int Round(double v) {
    return int(std::lround(v));
}

// src copied into out within `within`, except inside `hole`.
void CopyOutside(const View& out, const View& src, const QRect& hole, const QRect& within) {
    // Draws the part of within that lies outside the hole as up to four bands: above it, below it,
    // left of it and right of it.
    const QRect h = hole & within;
    if (h.isEmpty()) return Copy(out, src, within);
    Copy(out, src, QRect(within.left(), within.top(), within.width(), h.top() - within.top()));
    Copy(out, src, QRect(QPoint(within.left(), h.bottom() + 1), within.bottomRight()));
    Copy(out, src, QRect(QPoint(within.left(), h.top()), QPoint(h.left() - 1, h.bottom())));
    Copy(out, src, QRect(QPoint(h.right() + 1, h.top()), QPoint(within.right(), h.bottom())));
}

// A w x h rectangle in a W x H frame at the side or corner (dx, dy), centred on 0 axes.
QRect Anchored(int W, int H, int w, int h, int dx, int dy) {
    // Integer division centres the rectangle, rounding down, on an axis whose side is 0.
    const int x = dx < 0 ? 0 : dx > 0 ? W - w : (W - w) / 2;
    const int y = dy < 0 ? 0 : dy > 0 ? H - h : (H - h) / 2;
    return QRect(x, y, w, h);
}

void Expand(const Style& s, double e, const View& from, const View& to, const View& out) {
    const int W = out.width, H = out.height;
    // The band runs horizontally when dx is set, or when no side is set and param is 0.
    const bool horizontal = s.dx != 0 || (s.dy == 0 && s.param == 0);
    // The band grows from the side over the eased progress, and the new frame is squashed to fit
    // it.
    const QRect band = horizontal ? Anchored(W, H, Round(e * W), H, s.dx, 0)
                                  : Anchored(W, H, W, Round(e * H), 0, s.dy);
    CopyOutside(out, from, band, out.Rect());
    Scaled(out, band, to, to.Rect(), band);
}

void Squeeze(const Style& s, double e, const View& from, const View& to, const View& out) {
    const int W = out.width, H = out.height;
    QRect incoming, outgoing;
    if (s.dx != 0) {
        const int w = Round(e * W);
        // The incoming part grows from side dx while the outgoing part fills the rest from the
        // opposite side. Both are scaled, and their widths always add up to W.
        incoming = Anchored(W, H, w, H, s.dx, 0);
        outgoing = Anchored(W, H, W - w, H, -s.dx, 0);
    } else {
        const int h = Round(e * H);
        incoming = Anchored(W, H, W, h, 0, s.dy);
        outgoing = Anchored(W, H, W, H - h, 0, -s.dy);
    }
    Scaled(out, incoming, to, to.Rect(), incoming);
    Scaled(out, outgoing, from, from.Rect(), outgoing);
}

void Zoom(const Style& s, double k, const View& base, const View& moving, const View& out) {
    const int W = out.width, H = out.height;
    // base stays outside the rectangle, and moving is scaled into a rectangle k times the frame's
    // size.
    const QRect r = Anchored(W, H, Round(k * W), Round(k * H), s.dx, s.dy);
    CopyOutside(out, base, r, out.Rect());
    Scaled(out, r, moving, moving.Rect(), r);
}

// The halves of `halves` moved apart by off pixels each (fold: squeezed into the edges instead),
// `middle` showing between them.
void Halves(const View& halves, const View& middle, int off, bool fold, const View& out) {
    const int W = out.width, H = out.height, half = W / 2;
    // The gap is 2 * off wide and centred. For an odd W the right half is one column wider.
    const QRect gap(half - off, 0, 2 * off, H);
    Copy(out, middle, gap);
    const QRect left(0, 0, half - off, H), right(half + off, 0, W - half - off, H);
    if (fold) {
        Scaled(out, left, halves, QRect(0, 0, half, H), left);
        Scaled(out, right, halves, QRect(half, 0, W - half, H), right);
    } else {
        Shifted(out, halves, -off, 0, left);
        Shifted(out, halves, off, 0, right);
    }
}

// The strips of a frame: count bands across the axis that the side (dx, dy) does not move along.
QRect Strip(const View& out, bool rows, int count, int i) {
    const int length = rows ? out.height : out.width;
    // 64-bit products keep length * i from overflowing. For 1080 rows in 7 strips, the boundaries
    // fall at 0, 154, 308, and so on, so strips differ by at most one pixel.
    const int a = int(std::int64_t(length) * i / count),
              b = int(std::int64_t(length) * (i + 1) / count);
    return rows ? QRect(0, a, out.width, b - a) : QRect(a, 0, b - a, out.height);
}

void StripsSlide(const Style& s, double p, const View& from, const View& to, const View& out,
                 bool staggered) {
    // Strips move along their own length: rows when dx is set, columns otherwise.
    const bool rows = s.dx != 0; // horizontal strips move horizontally
    const int length = rows ? out.width : out.height;
    for (int i = 0; i < s.count; ++i) {
        double local = p;
        int side = rows ? s.dx : s.dy;
        if (staggered) {
            // Strip i starts after 0.6 * i / count of the progress and takes 0.4 of it. With 4
            // strips, strip 3 runs from p = 0.45 to 0.85.
            const double delay = 0.6 * i / s.count;
            local = std::clamp((p - delay) / 0.4, 0.0, 1.0);
        } else if (i % 2) {
            // Without staggering, alternate strips enter from opposite sides.
            side = -side;
        }
        const int off = Round(side * (1 - Ease(local)) * length);
        const QRect strip = Strip(out, rows, s.count, i);
        // cover is where the shifted new strip lands; the old frame shows in the rest of the
        // strip.
        const QRect cover = strip.translated(rows ? off : 0, rows ? 0 : off) & strip;
        CopyOutside(out, from, cover, strip);
        Shifted(out, to, rows ? off : 0, rows ? 0 : off, strip);
    }
}

void Shutter(const Style& s, double e, const View& from, const View& to, const View& out) {
    const bool rows = s.dy != 0; // horizontal slats close vertically
    for (int i = 0; i < s.count; ++i) {
        const QRect strip = Strip(out, rows, s.count, i);
        const int length = rows ? strip.height() : strip.width();
        // keep is the slat's old-image band, which shrinks to nothing about its middle. The old
        // slat is squashed into it, and the new frame shows around it.
        const int keep = Round((1 - e) * length);
        const int start = (length - keep) / 2;
        const QRect band = rows ? QRect(strip.left(), strip.top() + start, strip.width(), keep)
                                : QRect(strip.left() + start, strip.top(), keep, strip.height());
        CopyOutside(out, to, band, strip);
        Scaled(out, band, from, strip, band);
    }
}

void WaveSlide(double p, const View& from, const View& to, const View& out) {
    const int W = out.width, H = out.height;
    for (int y = 0; y < H; ++y) {
        // Each row's delay runs from 0 to 0.3 along 1.5 sine waves down the frame. Each row then
        // slides over the remaining 0.7 of the progress.
        const double delay = 0.3 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * 1.5 * y / H));
        const double local = std::clamp((p - delay) / 0.7, 0.0, 1.0);
        const int off = Round((1 - Ease(local)) * W);
        const QRect row(0, y, W, 1);
        // The new row enters from the right; the old row fills the columns it has not yet reached.
        Copy(out, from, QRect(0, y, off, 1));
        Shifted(out, to, off, 0, row);
    }
}

void FadeThrough(const Style& s, double p, const View& from, const View& to, const View& out) {
    const Pixel colour = s.param ? kWhite : kBlack;
    const bool first = p < 0.5;
    // Each half runs alpha from 0 to 256. The first half goes from the old frame to the colour,
    // and the second from the colour to the new frame.
    const unsigned alpha = unsigned(Round((first ? 2 * p : 2 * p - 1) * 256));
    const View& src = first ? from : to;
    // Reused across calls on one thread, so one row of the plain colour is not allocated per
    // frame.
    thread_local std::vector<Pixel> plain;
    plain.assign(std::size_t(out.width), colour);
    for (int y = 0; y < out.height; ++y) {
        if (first)
            BlendRow(src.Row(y), plain.data(), out.Row(y), out.width, alpha);
        else
            BlendRow(plain.data(), src.Row(y), out.Row(y), out.width, alpha);
    }
}

void Pixelate(double p, const View& from, const View& to, const View& out) {
    const bool first = p < 0.5;
    const double k = first ? 2 * p : 2 - 2 * p;
    const int biggest = std::max(out.width, out.height) / 20;
    // The block side grows with the square of k, up to a twentieth of the longer side at p = 0.5.
    // For a 1920-pixel-wide frame at p = 0.25 this is round(1 + 0.25 * 95) = 25.
    const int block = std::max(1, Round(1 + k * k * (biggest - 1)));
    const View& src = first ? from : to;
    for (int y0 = 0; y0 < out.height; y0 += block) {
        const int y1 = std::min(out.height, y0 + block);
        const Pixel* s = src.Row((y0 + y1 - 1) / 2);
        Pixel* d = out.Row(y0);
        for (int x0 = 0; x0 < out.width; x0 += block) {
            const int x1 = std::min(out.width, x0 + block);
            // Each block takes the colour of its middle pixel in the source.
            std::fill(d + x0, d + x1, s[(x0 + x1 - 1) / 2]);
        }
        // The rest of the block's rows are copies of the row just filled.
        for (int y = y0 + 1; y < y1; ++y)
            std::copy_n(d, out.width, out.Row(y));
    }
}

void ZoomFade(double p, const View& from, const View& to, const View& out) {
    const int W = out.width, H = out.height;
    const double k = 0.5 + 0.5 * Ease(p);
    // The new frame grows from half size to full size about the centre.
    const QRect r = Anchored(W, H, Round(k * W), Round(k * H), 0, 0);
    CopyOutside(out, from, r, out.Rect());
    Scaled(out, r, to, to.Rect(), r);
    // Inside r, the old frame fades out over the scaled new frame as p goes from 0 to 1.
    BlendRect(out, from, out, unsigned(Round(p * 256)), r);
}

} // namespace

void DrawMotion(const Style& s, double p, const View& from, const View& to, const View& out) {
    const int W = out.width, H = out.height;
    const double e = Ease(p);
    // reverse turns the spin the other way.
    const double turn = 2 * std::numbers::pi * (s.reverse ? -1 : 1);
    switch (s.effect) {
    case Effect::Expand:
        return Expand(s, e, from, to, out);
    case Effect::SlideIn: {
        const int ox = Round(s.dx * (1 - e) * W), oy = Round(s.dy * (1 - e) * H);
        // The new frame starts one frame away on side dx, dy and slides to rest. The old frame
        // stays visible where the new one has not yet arrived.
        CopyOutside(out, from, out.Rect().translated(ox, oy), out.Rect());
        return Shifted(out, to, ox, oy, out.Rect());
    }
    case Effect::Reveal: {
        // The old frame slides off toward the side opposite dx, dy, uncovering the new frame.
        const int ox = Round(-s.dx * e * W), oy = Round(-s.dy * e * H);
        CopyOutside(out, to, out.Rect().translated(ox, oy), out.Rect());
        return Shifted(out, from, ox, oy, out.Rect());
    }
    case Effect::Push: {
        const int ox = Round(s.dx * (1 - e) * W), oy = Round(s.dy * (1 - e) * H);
        // The old frame sits one full frame behind the new one, so the two move together.
        Shifted(out, from, ox - s.dx * W, oy - s.dy * H, out.Rect());
        return Shifted(out, to, ox, oy, out.Rect());
    }
    case Effect::Squeeze:
        return Squeeze(s, e, from, to, out);
    case Effect::ZoomIn:
        return Zoom(s, e, from, to, out);
    case Effect::ZoomOut:
        return Zoom(s, 1 - e, to, from, out);
    case Effect::SpinIn:
        Copy(out, from, out.Rect());
        // The new frame turns the last full turn into place while it grows from nothing.
        return Rotated(out, to, W / 2.0, H / 2.0, -(1 - e) * turn, e);
    case Effect::SpinOut:
        Copy(out, to, out.Rect());
        return Rotated(out, from, W / 2.0, H / 2.0, e * turn, 1 - e);
    case Effect::Flip: {
        // k falls from 1 to 0 at p = 0.5 and rises again, and the source switches at that
        // midpoint. Black shows beside the narrowed image.
        const double k = std::abs(std::cos(p * std::numbers::pi));
        const View& src = p < 0.5 ? from : to;
        const QRect r =
            s.param ? Anchored(W, H, W, Round(k * H), 0, 0) : Anchored(W, H, Round(k * W), H, 0, 0);
        Fill(out, out.Rect(), kBlack);
        return Scaled(out, r, src, src.Rect(), r);
    }
    case Effect::CurtainOpen:
        return Halves(from, to, Round(e * W / 2), false, out);
    case Effect::CurtainClose:
        return Halves(to, from, Round((1 - e) * W / 2), false, out);
    case Effect::DoorsOpen:
        return Halves(from, to, Round(e * W / 2), true, out);
    case Effect::DoorsClose:
        return Halves(to, from, Round((1 - e) * W / 2), true, out);
    case Effect::StripsSlide:
        return StripsSlide(s, p, from, to, out, false);
    case Effect::StaggeredStrips:
        return StripsSlide(s, p, from, to, out, true);
    case Effect::Shutter:
        return Shutter(s, e, from, to, out);
    case Effect::WaveSlide:
        return WaveSlide(p, from, to, out);
    case Effect::Fade:
        return BlendRect(out, from, to, unsigned(Round(p * 256)), out.Rect());
    case Effect::FadeThrough:
        return FadeThrough(s, p, from, to, out);
    case Effect::Pixelate:
        return Pixelate(p, from, to, out);
    case Effect::ZoomFade:
        return ZoomFade(p, from, to, out);
    default:
        return;
    }
}

} // namespace transitions
