/*
 * Provides the pixel operations that the transitions draw with, on View: a window onto 32-bit rows
 * whose stride is in pixels. The rectangle helpers intersect the requested rectangle with out's
 * bounds, and shifted or scaled reads with the source's bounds, before writing. The two BlendRow
 * overloads weight the second row by alpha out of 256, with one alpha for the row or one per
 * pixel, and handle four pixels at a time with SSE2 when it is available.
 */
#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace transitions {

View ViewOf(QImage& image) {
    // The stride is the byte stride over four, which assumes a 32-bit pixel format.
    return {reinterpret_cast<Pixel*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

View ViewOf(const QImage& image) {
    // The read-only view never writes; constBits keeps a shared image shared.
    return {const_cast<Pixel*>(reinterpret_cast<const Pixel*>(image.constBits())), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

void Shifted(const View& out, const View& src, int dx, int dy, const QRect& clip) {
    // Source pixel (x, y) lands at (x + dx, y + dy). Intersecting with the translated source keeps
    // every read inside src.
    const QRect r = clip & out.Rect() & src.Rect().translated(dx, dy);
    if (r.isEmpty()) return;
    const std::size_t bytes = std::size_t(r.width()) * sizeof(Pixel);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(out.Row(y) + r.left(), src.Row(y - dy) + (r.left() - dx), bytes);
}

void Fill(const View& out, const QRect& rect, Pixel colour) {
    const QRect r = rect & out.Rect();
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(out.Row(y) + r.left(), r.width(), colour);
}

void Scaled(const View& out, const QRect& to, const View& src, const QRect& from,
            const QRect& clip) {
    const QRect r = clip & out.Rect() & to;
    if (r.isEmpty() || from.isEmpty()) return;
    // Source column of each destination column, and source row of each destination row.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(r.width()));
    const double sx = double(from.width()) / to.width();
    for (int x = r.left(); x <= r.right(); ++x) {
        // Nearest-neighbour sampling at each destination pixel's centre. Mapping 100 columns from
        // 50 gives sx = 0.5, so column 3 reads source column 1.
        const int s = int((x - to.left() + 0.5) * sx);
        columns[std::size_t(x - r.left())] = from.left() + std::clamp(s, 0, from.width() - 1);
    }
    const double sy = double(from.height()) / to.height();
    int lastRow = -1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int row =
            from.top() + std::clamp(int((y - to.top() + 0.5) * sy), 0, from.height() - 1);
        Pixel* d = out.Row(y) + r.left();
        // Consecutive output rows that sample the same source row reuse the row just written.
        if (row == lastRow) {
            std::memcpy(d, out.Row(y - 1) + r.left(), std::size_t(r.width()) * sizeof(Pixel));
            continue;
        }
        lastRow = row;
        const Pixel* s = src.Row(row);
        const int* c = columns.data();
        for (int i = 0, n = r.width(); i < n; ++i)
            d[i] = s[c[i]];
    }
}

void Rotated(const View& out, const View& src, double cx, double cy, double angle, double scale) {
    // A vanishing scale would leave nothing visible and blow up the inverse map.
    if (scale <= 1e-3) return;
    // Inverse map: destination (x, y) -> source (u, v) = R(-angle) (x - cx, y - cy) / scale
    // + source centre.
    const double c = std::cos(angle) / scale, s = std::sin(angle) / scale;
    const double ucx = src.width / 2.0, vcy = src.height / 2.0;
    constexpr double kOne = 65536.0;
    for (int y = 0; y < out.height; ++y) {
        const double py = y + 0.5 - cy;
        // u(x) = a x + b, v(x) = e x + f for this row, x the pixel centre less cx.
        const double a = c, b = s * py + ucx;
        const double e = -s, f = c * py + vcy;
        // The columns where 0 <= u < width and 0 <= v < height.
        double lo = -1e18, hi = 1e18;
        // Narrows lo ... hi to the x offsets where k x + m lies in [0, size). With k near 0, the
        // row lies either wholly inside or wholly outside.
        auto limit = [&](double k, double m, double size) {
            if (std::abs(k) < 1e-12) {
                if (m < 0 || m >= size) hi = lo - 1;
                return;
            }
            double t0 = (0 - m) / k, t1 = (size - m) / k;
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        limit(a, b, src.width);
        limit(e, f, src.height);
        if (hi <= lo) continue;
        // Pixels whose centres fall outside lo ... hi are left as they were in out.
        int x0 = std::max(0, int(std::ceil(lo + cx - 0.5)));
        int x1 = std::min(out.width, int(std::floor(hi + cx - 0.5)) + 1);
        if (x1 <= x0) continue;
        const double px0 = x0 + 0.5 - cx;
        // u and v step in 16.16 fixed point, one increment per pixel.
        std::int64_t u = std::int64_t((a * px0 + b) * kOne), v = std::int64_t((e * px0 + f) * kOne);
        const std::int64_t du = std::int64_t(a * kOne), dv = std::int64_t(e * kOne);
        Pixel* d = out.Row(y);
        for (int x = x0; x < x1; ++x, u += du, v += dv) {
            // The clamp catches sources that land just outside because of rounding at the row's
            // ends.
            const int iu = std::clamp(int(u >> 16), 0, src.width - 1);
            const int iv = std::clamp(int(v >> 16), 0, src.height - 1);
            d[x] = src.Row(iv)[iu];
        }
    }
}

void BlendRect(const View& out, const View& a, const View& b, unsigned alpha, const QRect& rect) {
    const QRect r = rect & out.Rect();
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        BlendRow(a.Row(y) + r.left(), b.Row(y) + r.left(), out.Row(y) + r.left(), r.width(), alpha);
}

#if defined(__SSE2__)
namespace {
// Blend of two pixels held as 16-bit channels, by 16-bit weights per channel that add up to
// 256: the values of Blend, since no sum passes 255 * 256.
inline __m128i Mix(__m128i a, __m128i b, __m128i alpha) {
    const __m128i beta = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, beta), _mm_mullo_epi16(b, alpha)), 8);
}
// Four pixels blended by the alphas of pixels 0, 1 (lo) and 2, 3 (hi), repeated per channel.
inline void Blend4(const Pixel* a, const Pixel* b, Pixel* d, __m128i lo, __m128i hi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i l = Mix(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero), lo);
    const __m128i h = Mix(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero), hi);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    // The saturating pack brings the 16-bit results back to bytes, and the OR sets the top byte of
    // each pixel.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_packus_epi16(l, h), opaque));
}
} // namespace
#endif

void BlendRow(const Pixel* a, const Pixel* b, Pixel* d, int n, unsigned alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(short(alpha));
    // Four pixels at a time with SSE2; the scalar loop below blends whatever remains.
    for (; i + 4 <= n; i += 4)
        Blend4(a + i, b + i, d + i, k, k);
#endif
    for (; i < n; ++i)
        d[i] = Blend(a[i], b[i], alpha);
}

void BlendRow(const Pixel* a, const Pixel* b, Pixel* d, int n, const std::uint16_t* alphas) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas + i));
        // Each pixel's alpha is repeated across its four channels before blending.
        const __m128i pairs = _mm_unpacklo_epi16(four, four); // a0 a0 a1 a1 a2 a2 a3 a3
        Blend4(a + i, b + i, d + i, _mm_unpacklo_epi32(pairs, pairs),
               _mm_unpackhi_epi32(pairs, pairs));
    }
#endif
    for (; i < n; ++i)
        d[i] = Blend(a[i], b[i], alphas[i]);
}

} // namespace transitions
