#include "Stretch.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MORVANE_HAVE_AVX2_KERNEL 1
#endif

namespace {

constexpr std::uint32_t kOne = 32768; // 1.0 in 15-bit fixed point

// Everything the row loops need, fixed for one call. Columns are the visible ones of the
// destination rectangle, i0 .. i1 - 1 counted from its left edge.
struct Plan {
    Bitmap24* dest;
    const Bitmap24* src;
    int W, H; // source rectangle size
    int sx, sy;
    int dx, dy, dh;
    std::uint32_t yStep;
    int i0, i1;
    std::vector<std::uint32_t> offsets; // byte offset of the left neighbour in a source row
    std::vector<std::uint32_t> fx;      // horizontal fraction, 0 .. 32767
    std::uint32_t right;                // byte distance to the right neighbour: 3, or 0 when W = 1
    bool keyed;
    std::uint8_t key[3]; // transparent colour as blue, green, red

    int Columns() const { return i1 - i0; }
    // Destination row r of the rectangle, counted from its bottom, at its first visible column.
    std::uint8_t* Out(int r) const {
        return dest->Row(dy + dh - 1 - r) + 3 * (std::size_t(dx) + i0);
    }
};

// One destination row, straight from the arithmetic: the reference every other loop matches.
void ScaleRowPortable(const Plan& p, const std::uint8_t* rowA, const std::uint8_t* rowB,
                      std::uint32_t fy, std::uint8_t* out) {
    const std::uint32_t gy = kOne - fy;
    for (int n = 0; n < p.Columns(); ++n, out += 3) {
        const std::uint32_t fx = p.fx[n];
        const std::uint8_t* a = rowA + p.offsets[n];
        const std::uint8_t* b = rowB + p.offsets[n];
        const std::uint8_t *p00 = a, *p10 = a + p.right, *p01 = b, *p11 = b + p.right;
        if (p.keyed) { // neighbours of the transparent colour show the destination's pixel
            auto see = [&](const std::uint8_t* q) {
                return std::memcmp(q, p.key, 3) == 0 ? static_cast<const std::uint8_t*>(out) : q;
            };
            p00 = see(p00), p10 = see(p10), p01 = see(p01), p11 = see(p11);
        }
        const std::uint32_t k10 = (fx * gy) / kOne, k00 = gy - k10;
        const std::uint32_t k11 = (fy * fx) / kOne, k01 = fy - k11;
        std::uint8_t value[3];
        for (int c = 0; c < 3; ++c)
            value[c] =
                std::uint8_t((p00[c] * k00 + p10[c] * k10 + p01[c] * k01 + p11[c] * k11) / kOne);
        std::memcpy(out, value, 3);
    }
}

#ifdef MORVANE_HAVE_AVX2_KERNEL

// The same row with AVX2, two pixels per 256-bit register. The sum is regrouped as
// P00 * (k00 - 1) + P10 * k10 + P01 * k01 + P11 * k11 + P00 so that every weight fits a signed
// 16-bit lane (k00 reaches 32768, but k00 - 1 >= 0 since k10 < 32768 - fy); the 32-bit sums and
// the final shift are those of the plain loop, so each value is identical.
// nextA and nextB are the rows the following destination row reads: they are fetched into the
// cache while this row is computed, since a row of a large picture is rarely cached already.
__attribute__((target("avx2"))) void ScaleRowAvx2(const Plan& p, const std::uint8_t* rowA,
                                                  const std::uint8_t* rowB,
                                                  const std::uint8_t* nextA,
                                                  const std::uint8_t* nextB, std::uint32_t fy,
                                                  std::uint8_t* out, std::uint32_t* weights) {
    const int count = p.Columns();
    const std::uint32_t gy = kOne - fy;
    // Per pixel two packed weight pairs: (k00 - 1, k10) for row A and (k01, k11) for row B.
    std::uint32_t* wa = weights;
    std::uint32_t* wb = weights + count;
    {
        const __m256i vgy = _mm256_set1_epi32(int(gy)), vfy = _mm256_set1_epi32(int(fy));
        const __m256i one = _mm256_set1_epi32(1);
        int n = 0;
        for (; n + 8 <= count; n += 8) {
            const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&p.fx[n]));
            const __m256i k10 = _mm256_srli_epi32(_mm256_mullo_epi32(f, vgy), 15);
            const __m256i k11 = _mm256_srli_epi32(_mm256_mullo_epi32(f, vfy), 15);
            const __m256i k00m1 = _mm256_sub_epi32(_mm256_sub_epi32(vgy, k10), one);
            const __m256i k01 = _mm256_sub_epi32(vfy, k11);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(wa + n),
                                _mm256_or_si256(k00m1, _mm256_slli_epi32(k10, 16)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(wb + n),
                                _mm256_or_si256(k01, _mm256_slli_epi32(k11, 16)));
        }
        for (; n < count; ++n) {
            const std::uint32_t k10 = (p.fx[n] * gy) >> 15, k11 = (p.fx[n] * fy) >> 15;
            wa[n] = (gy - k10 - 1) | k10 << 16;
            wb[n] = (fy - k11) | k11 << 16;
        }
    }

    // One 128-bit lane holds 8 bytes from row A (P00, P10) and 8 from row B (P01, P11).
    const __m256i pairA = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1));
    const __m256i pairB = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(8, -1, 11, -1, 9, -1, 12, -1, 10, -1, 13, -1, -1, -1, -1, -1));
    const __m256i alone = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1));
    const __m256i compact = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const std::uint32_t* offsets = p.offsets.data();
    auto load = [&](int n) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowA + offsets[n]));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(a), reinterpret_cast<const double*>(rowB + offsets[n])));
    };
    int n = 0;
    // Each step stores 32 bytes for 24 bytes of pixels; the 8 extra bytes are overwritten by the
    // next step, so the loop stops while at least 3 pixels remain for the plain tail.
    for (; n + 11 <= count; n += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(nextA + offsets[n + 8]), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(nextB + offsets[n + 8]), _MM_HINT_T0);
        __m256i sums[4];
        for (int k = 0; k < 4; ++k) {
            const int m = n + 2 * k;
            const __m256i v =
                _mm256_inserti128_si256(_mm256_castsi128_si256(load(m)), load(m + 1), 1);
            const __m256i ka = _mm256_permutevar8x32_epi32(
                _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(wa + m))),
                spread);
            const __m256i kb = _mm256_permutevar8x32_epi32(
                _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(wb + m))),
                spread);
            __m256i s = _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(v, pairA), ka),
                                         _mm256_madd_epi16(_mm256_shuffle_epi8(v, pairB), kb));
            s = _mm256_add_epi32(s, _mm256_shuffle_epi8(v, alone));
            sums[k] = _mm256_srli_epi32(s, 15); // lane 0: pixel m, lane 1: pixel m + 1
        }
        const __m256i lo = _mm256_packus_epi32(sums[0], sums[1]);
        const __m256i hi = _mm256_packus_epi32(sums[2], sums[3]);
        __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order);
        bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bytes, compact), join);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 3 * std::size_t(n)), bytes);
    }
    for (; n < count; ++n) {
        const std::uint8_t* a = rowA + offsets[n];
        const std::uint8_t* b = rowB + offsets[n];
        const std::uint32_t k00m1 = wa[n] & 0xFFFF, k10 = wa[n] >> 16;
        const std::uint32_t k01 = wb[n] & 0xFFFF, k11 = wb[n] >> 16;
        for (int c = 0; c < 3; ++c)
            out[3 * n + c] = std::uint8_t(
                (a[c] * k00m1 + a[3 + c] * k10 + b[c] * k01 + b[3 + c] * k11 + a[c]) >> 15);
    }
}

bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#else

bool CpuHasAvx2() {
    return false;
}

#endif

// Row B of the arithmetic: the row above row A (source row y0), or A itself at the top.
const std::uint8_t* SourceRowAbove(const Plan& p, std::uint32_t y0, const std::uint8_t* rowA) {
    return y0 < std::uint32_t(p.H - 1) ? p.src->RowFromBottom(p.sy + int(y0) + 1) : rowA;
}

// Source row y0 of destination row r (both counted from the bottom) and the fraction towards the
// row above it. Below 2^31: r < h and yStep <= (H - 1) * 32768 / h.
std::uint32_t SourceY(const Plan& p, int r) {
    return std::uint32_t(r) * p.yStep;
}

// Destination row r from source rows A and B (the one above A, or A itself at the top); the
// next row's sources are fetched into the cache meanwhile.
void ScaleRow(const Plan& p, int r, const std::uint8_t* rowA, const std::uint8_t* rowB,
              const std::uint8_t* nextA, const std::uint8_t* nextB, bool vector,
              std::uint32_t* weights) {
    const std::uint32_t fy = SourceY(p, r) % kOne;
#ifdef MORVANE_HAVE_AVX2_KERNEL
    if (vector) {
        // With one source column the right neighbour's weight is 0, so reading past it is
        // harmless; the rows' read slack keeps the 8-byte loads inside their allocation.
        ScaleRowAvx2(p, rowA, rowB, nextA, nextB, fy, p.Out(r), weights);
        return;
    }
#else
    (void)nextA, (void)nextB, (void)vector, (void)weights;
#endif
    ScaleRowPortable(p, rowA, rowB, fy, p.Out(r));
}

void ScaleRows(const Plan& p, int r0, int r1, bool vector, std::uint32_t* weights) {
    for (int r = r0; r < r1; ++r) {
        const std::uint32_t y0 = SourceY(p, r) / kOne;
        const std::uint8_t* rowA = p.src->RowFromBottom(p.sy + int(y0));
        const std::uint32_t next = SourceY(p, r + 1) / kOne; // at most H - 1
        const std::uint8_t* nextA = p.src->RowFromBottom(p.sy + int(next));
        ScaleRow(p, r, rowA, SourceRowAbove(p, y0, rowA), nextA, SourceRowAbove(p, next, nextA),
                 vector, weights);
    }
}

// Rows handed out in small chunks to whichever thread asks first, so that a helper the system is
// slow to schedule costs nothing: the calling thread simply takes more of the rows.
struct RowQueue {
    const Plan& plan;
    bool vector;
    int end;
    int chunk;
    std::atomic<int> next;

    void Drain() {
        std::vector<std::uint32_t> weights(vector ? 2 * std::size_t(plan.Columns()) : 0);
        for (;;) {
            const int first = next.fetch_add(chunk);
            if (first >= end) return;
            ScaleRows(plan, first, std::min(first + chunk, end), vector, weights.data());
        }
    }
};

class RowHelper : public QRunnable {
public:
    RowHelper(RowQueue& queue, QSemaphore& done) : queue_(queue), done_(done) {
        setAutoDelete(false);
    }
    void run() override {
        queue_.Drain();
        done_.release();
    }

private:
    RowQueue& queue_;
    QSemaphore& done_;
};

void CheckSource(const Bitmap24& src, int sx, int sy, int sw, int sh) {
    if (sw > kMaxStretchSource || sh > kMaxStretchSource)
        throw std::length_error("The picture is too large to resize (" + std::to_string(sw) + "x" +
                                std::to_string(sh) + " pixels; at most " +
                                std::to_string(kMaxStretchSource) + " on a side).");
    if (sw < 1 || sh < 1) return;
    if (sx < 0 || sy < 0 || std::int64_t(sx) + sw > src.Width() ||
        std::int64_t(sy) + sh > src.Height())
        throw std::out_of_range("The source rectangle lies outside the picture.");
}

// Visible part of a span [pos, pos + len) within [0, limit): first and end offsets into the span.
std::pair<int, int> Visible(int pos, int len, int limit) {
    const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t(pos));
    const std::int64_t end = std::min<std::int64_t>(len, std::int64_t(limit) - pos);
    return {int(first), int(std::max(first, end))};
}

// The plan of scaling columns sx .. sx + sw - 1 of a source sw x sh into the destination
// rectangle; the caller has checked the sizes and sets the source picture.
Plan MakePlan(Bitmap24& dest, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
              std::uint32_t transparentColor) {
    Plan p;
    p.dest = &dest;
    p.src = nullptr;
    p.W = sw, p.H = sh, p.sx = sx, p.sy = sy, p.dx = dx, p.dy = dy, p.dh = dh;
    p.keyed = transparentColor != kNoTransparentColor;
    p.key[0] = std::uint8_t(transparentColor >> 16);
    p.key[1] = std::uint8_t(transparentColor >> 8);
    p.key[2] = std::uint8_t(transparentColor);
    const std::uint32_t xStep = std::uint32_t(sw - 1) * kOne / std::uint32_t(dw);
    p.yStep = std::uint32_t(sh - 1) * kOne / std::uint32_t(dh);
    std::tie(p.i0, p.i1) = Visible(dx, dw, dest.Width());
    p.right = sw > 1 ? 3 : 0;
    p.offsets.resize(std::size_t(p.Columns()));
    p.fx.resize(std::size_t(p.Columns()));
    for (int n = 0; n < p.Columns(); ++n) {
        const std::uint32_t x = std::uint32_t(p.i0 + n) * xStep; // the sum of i steps, exactly
        p.offsets[n] = 3 * (std::uint32_t(sx) + x / kOne);
        p.fx[n] = x % kOne;
    }
    return p;
}

} // namespace

bool VectorScaleAvailable() {
    return CpuHasAvx2();
}

void TransparentCopy(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                     int sy, int sw, int sh, std::uint32_t transparentColor) {
    if (&dest == &src) throw std::invalid_argument("TransparentCopy needs two pictures");
    CheckSource(src, sx, sy, sw, sh);
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || dest.IsEmpty()) return;
    const bool keyed = transparentColor != kNoTransparentColor;
    const std::uint8_t key[3] = {std::uint8_t(transparentColor >> 16),
                                 std::uint8_t(transparentColor >> 8),
                                 std::uint8_t(transparentColor)};
    const auto [i0, i1] = Visible(dx, dw, dest.Width());
    const auto [t0, t1] = Visible(dy, dh, dest.Height());
    for (int t = t0; t < t1; ++t) {
        const int r = dh - 1 - t; // counted from the rectangle's bottom, as the source rows are
        const std::uint8_t* from =
            src.RowFromBottom(sy + int(std::int64_t(r) * sh / dh)) + 3 * std::size_t(sx);
        std::uint8_t* to = dest.Row(dy + t) + 3 * std::size_t(dx);
        for (int i = i0; i < i1; ++i) {
            const std::uint8_t* pixel = from + 3 * (std::int64_t(i) * sw / dw);
            if (!keyed || std::memcmp(pixel, key, 3) != 0) std::memcpy(to + 3 * i, pixel, 3);
        }
    }
}

void BilinearScale(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t transparentColor, ScaleKernel kernel) {
    if (&dest == &src) throw std::invalid_argument("BilinearScale needs two pictures");
    CheckSource(src, sx, sy, sw, sh);
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || dest.IsEmpty()) return;

    Plan p = MakePlan(dest, dx, dy, dw, dh, sx, sy, sw, sh, transparentColor);
    p.src = &src;
    const auto [t0, t1] = Visible(dy, dh, dest.Height());
    if (p.i0 == p.i1 || t0 == t1) return;

    const bool vector = kernel != ScaleKernel::Portable && !p.keyed && CpuHasAvx2();
    // Rows of the rectangle counted from its bottom: visible rows t0 .. t1 - 1 from its top.
    const int r0 = dh - t1, r1 = dh - t0;
    const std::int64_t work = std::int64_t(r1 - r0) * p.Columns();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int cores = std::clamp(pool->maxThreadCount(), 1, 8);
    const int parts = work < (std::int64_t(1) << 16) ? 1 : std::min(cores, r1 - r0);
    RowQueue queue{p, vector, r1, std::max(4, (r1 - r0) / (16 * parts)), {r0}};
    QSemaphore done;
    std::vector<std::unique_ptr<RowHelper>> helpers;
    for (int k = 1; k < parts; ++k) {
        helpers.push_back(std::make_unique<RowHelper>(queue, done));
        pool->start(helpers.back().get());
    }
    queue.Drain();
    // A helper still waiting in the pool's queue is taken back; the others finish their chunk.
    int started = 0;
    for (const auto& helper : helpers)
        if (!pool->tryTake(helper.get())) ++started;
    done.acquire(started);
}

bool SmoothStretchResamples(int dw, int dh, int sw, int sh) {
    return !(dw == sw && dh == sh) && dw >= 2 && dh >= 2 && sw >= 1 && sh >= 1;
}

void SmoothStretch(Bitmap24& dest, int dx, int dy, int dw, int dh, const Bitmap24& src, int sx,
                   int sy, int sw, int sh, std::uint32_t transparentColor) {
    CheckSource(src, sx, sy, sw, sh);
    if (!SmoothStretchResamples(dw, dh, sw, sh)) {
        TransparentCopy(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, transparentColor);
        return;
    }
    BilinearScale(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, transparentColor);
}

struct StreamedStretch::Impl {
    Plan plan;
    bool vector = false;
};

StreamedStretch::StreamedStretch(Bitmap24& dest, int sw, int sh) : impl_(std::make_unique<Impl>()) {
    if (sw > kMaxStretchSource || sh > kMaxStretchSource || sw < 1 || sh < 1 ||
        !SmoothStretchResamples(dest.Width(), dest.Height(), sw, sh))
        throw std::invalid_argument("StreamedStretch takes only sizes SmoothStretch resamples");
    impl_->plan =
        MakePlan(dest, 0, 0, dest.Width(), dest.Height(), 0, 0, sw, sh, kNoTransparentColor);
    impl_->vector = CpuHasAvx2();
}

StreamedStretch::~StreamedStretch() = default;

int StreamedStretch::Rows() const {
    return impl_->plan.dh;
}

int StreamedStretch::LastSourceRow(int row) const {
    const Plan& p = impl_->plan;
    return p.H - 1 - int(SourceY(p, p.dh - 1 - row) / kOne);
}

int StreamedStretch::FirstRowReading(int sourceRow) const {
    // LastSourceRow grows with the row: the first row that reaches sourceRow, by bisection.
    int low = 0, high = Rows();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (LastSourceRow(mid) >= sourceRow)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

StreamedStretch::Cursor::Cursor(const StreamedStretch& scaler, int first, int end)
    : scaler_(scaler), next_(first), end_(end),
      weights_(2 * std::size_t(scaler.impl_->plan.Columns())) {}

bool StreamedStretch::Cursor::Take(int n, const std::uint8_t* row, const std::uint8_t* above) {
    const Plan& p = scaler_.impl_->plan;
    for (; next_ < end_; ++next_) {
        const int r = p.dh - 1 - next_;
        const std::uint32_t y0 = SourceY(p, r) / kOne;
        const int last = p.H - 1 - int(y0);
        if (last > n) return true;
        // Row `last` went by before this cursor was fed, or the row above it is missing.
        const bool needsAbove = y0 < std::uint32_t(p.H - 1);
        if (last < n || (needsAbove && !above)) return false;
        const std::uint8_t* rowB = needsAbove ? above : row;
        ScaleRow(p, r, row, rowB, row, rowB, scaler_.impl_->vector, weights_.data());
    }
    return true;
}
