#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>

// Frames of the transitions are QImage::Format_RGB32 pictures (0xffRRGGBB a pixel); these are
// the few drawing steps the effects are made of, written for speed on whole screens.
namespace transitions {

using Pixel = std::uint32_t;

struct View {
    Pixel* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0; // in pixels
    Pixel* Row(int y) const { return bits + y * stride; }
    QRect Rect() const { return QRect(0, 0, width, height); }
};

// A view of an RGB32 image (detached when shared).
View ViewOf(QImage& image);
// A read-only view; the pixels are not written through it.
View ViewOf(const QImage& image);

// a where alpha is 0, b where it is 256, between them linearly.
inline Pixel Blend(Pixel a, Pixel b, unsigned alpha) {
    const unsigned beta = 256 - alpha;
    const Pixel rb = (((a & 0xff00ffu) * beta + (b & 0xff00ffu) * alpha) >> 8) & 0xff00ffu;
    const Pixel g = (((a & 0x00ff00u) * beta + (b & 0x00ff00u) * alpha) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

// The motion of the moving effects: slow at both ends.
inline double Ease(double p) {
    return p * p * (3 - 2 * p);
}

// out(x, y) = src(x - dx, y - dy) inside clip, where src has a pixel there.
void Shifted(const View& out, const View& src, int dx, int dy, const QRect& clip);
inline void Copy(const View& out, const View& src, const QRect& clip) {
    Shifted(out, src, 0, 0, clip);
}
void Fill(const View& out, const QRect& rect, Pixel colour);
// The part `from` of src stretched (nearest pixel) into the rectangle `to` of out, which may
// reach outside out; drawn only inside clip.
void Scaled(const View& out, const QRect& to, const View& src, const QRect& from,
            const QRect& clip);
// src turned by `angle` radians (clockwise on screen) about its centre, scaled by `scale` and
// centred on (cx, cy) of out; out keeps its pixels where src does not reach.
void Rotated(const View& out, const View& src, double cx, double cy, double angle, double scale);
// out = a blended with b by alpha (0 ... 256) inside rect.
void BlendRect(const View& out, const View& a, const View& b, unsigned alpha, const QRect& rect);
// d[i] = Blend(a[i], b[i], alpha) for n pixels; d may be a or b.
void BlendRow(const Pixel* a, const Pixel* b, Pixel* d, int n, unsigned alpha);
// d[i] = Blend(a[i], b[i], alphas[i]) for n pixels; d may be a or b.
void BlendRow(const Pixel* a, const Pixel* b, Pixel* d, int n, const std::uint16_t* alphas);

} // namespace transitions
