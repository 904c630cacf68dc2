#include "calendar/Readability.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace calendar {

namespace {

// Linear light of each 8-bit sRGB value.
const std::array<double, 256>& LinearValues() {
    static const std::array<double, 256> values = [] {
        std::array<double, 256> v{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            v[size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return v;
    }();
    return values;
}

double Luminance(double r, double g, double b) {
    // Between the table's entries the curve is taken as straight: blends are not 8-bit yet.
    const auto& lin = LinearValues();
    auto at = [&lin](double c) {
        const double x = std::clamp(c, 0.0, 255.0);
        const int i = std::min(254, int(x));
        return lin[size_t(i)] + (lin[size_t(i) + 1] - lin[size_t(i)]) * (x - i);
    };
    return 0.2126 * at(r) + 0.7152 * at(g) + 0.0722 * at(b);
}

double Ratio(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// Reads and writes pixels of the picture formats the overlays are drawn on.
class Pixels {
public:
    // Writable when given a picture to write to.
    explicit Pixels(const QImage& picture, QImage* writable = nullptr)
        : picture_(picture), writable_(writable) {
        switch (picture.format()) {
        case QImage::Format_RGB888:
            step_ = 3;
            break;
        case QImage::Format_BGR888:
            step_ = 3;
            swap_ = true;
            break;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            step_ = 4;
            break;
        default:
            step_ = 0;
        }
    }
    QRgb Get(int x, int y) const {
        if (step_ == 4) return reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x];
        if (step_ == 0) return picture_.pixel(x, y);
        const uchar* p = picture_.constScanLine(y) + qsizetype(x) * 3;
        return swap_ ? qRgb(p[2], p[1], p[0]) : qRgb(p[0], p[1], p[2]);
    }
    void Set(int x, int y, QRgb c) {
        if (step_ == 4) {
            reinterpret_cast<QRgb*>(writable_->scanLine(y))[x] = c | 0xFF000000u;
        } else if (step_ == 0) {
            writable_->setPixel(x, y, c);
        } else {
            uchar* p = writable_->scanLine(y) + qsizetype(x) * 3;
            p[0] = uchar(swap_ ? qBlue(c) : qRed(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(swap_ ? qRed(c) : qBlue(c));
        }
    }

private:
    const QImage& picture_;
    QImage* writable_;
    int step_ = 0;
    bool swap_ = false;
};

constexpr int kStraightStep = 3, kDiagonalStep = 4;

// Where a text's surround lies, on the picture: the pixels no glyph covers that are within
// `ring` of its glyphs and nearer to them than to any other text's (where two texts nearly touch,
// each is surrounded by what lies on its side), and the soft edge one pixel further out.
struct Neighbourhood {
    QRect area;                    // on the picture
    std::vector<uchar> glyph;      // this text's glyph pixels
    std::vector<uchar> own, other; // distances to this text's and to other glyphs (see below)
    int ring = 0;                  // in the distances' unit
    size_t Index(int x, int y) const {
        return size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left());
    }
    bool Ring(size_t i) const { return !glyph[i] && own[i] <= ring && own[i] < other[i]; }
    bool Edge(size_t i) const {
        return own[i] > ring && own[i] <= ring + kStraightStep && own[i] < other[i];
    }
};

// The distance of each pixel to the nearest marked one by the two-pass 3-4 chamfer transform:
// 3 a pixel straight on, 4 diagonally, close to three times the round distance (so that halos
// have rounded corners); at most 255.
std::vector<uchar> Distances(const std::vector<uchar>& marked, int w, int h) {
    std::vector<uchar> d(marked.size());
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = marked[i] ? 0 : 255;
    auto relax = [&](int x, int y, int dx, int dy) {
        const int u = x + dx, v = y + dy;
        if (u < 0 || v < 0 || u >= w || v >= h) return;
        uchar& here = d[size_t(y) * size_t(w) + size_t(x)];
        const int step = dx && dy ? kDiagonalStep : kStraightStep;
        here = uchar(std::min<int>(here, d[size_t(v) * size_t(w) + size_t(u)] + step));
    };
    const std::pair<int, int> before[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const auto& [dx, dy] : before)
                relax(x, y, dx, dy);
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x)
            for (const auto& [dx, dy] : before)
                relax(x, y, -dx, -dy);
    return d;
}

Neighbourhood Around(const QImage& picture, QPoint at, const TextInks& inks, int index, int ring) {
    Neighbourhood n;
    n.ring = ring * kStraightStep;
    const QRect box = inks.Texts()[size_t(index)].box.translated(at);
    n.area = box.adjusted(-ring - 1, -ring - 1, ring + 1, ring + 1) & picture.rect();
    if (n.area.isEmpty()) return n;
    const int w = n.area.width(), h = n.area.height();
    n.glyph.assign(size_t(w) * size_t(h), 0);
    std::vector<uchar> others(n.glyph.size(), 0);
    const QRect coverage = inks.Coverage().rect().translated(at);
    for (int y = n.area.top(); y <= n.area.bottom(); ++y)
        for (int x = n.area.left(); x <= n.area.right(); ++x) {
            if (!coverage.contains(x, y)) continue;
            const int owner = inks.Owner(x - at.x(), y - at.y());
            if (owner >= 0) (owner == index ? n.glyph : others)[n.Index(x, y)] = 1;
        }
    n.own = Distances(n.glyph, w, h);
    n.other = Distances(others, w, h);
    return n;
}

// The lowest contrast between ink and the ring's pixels.
double RingContrast(const Pixels& pixels, const Neighbourhood& n, QRgb ink) {
    const double inkLuminance = RelativeLuminance(ink);
    double lowest = 21;
    for (int y = n.area.top(); y <= n.area.bottom(); ++y)
        for (int x = n.area.left(); x <= n.area.right(); ++x)
            if (n.Ring(n.Index(x, y)))
                lowest = std::min(lowest, Ratio(inkLuminance, RelativeLuminance(pixels.Get(x, y))));
    return lowest;
}

// The least opacity of halo over pixel c that reaches the contrast target with the ink.
double NeededOpacity(QRgb c, QRgb halo, double inkLuminance, double target) {
    const bool white = halo == qRgb(255, 255, 255);
    auto reaches = [&](double a) {
        const double l = Luminance(qRed(c) + (qRed(halo) - qRed(c)) * a,
                                   qGreen(c) + (qGreen(halo) - qGreen(c)) * a,
                                   qBlue(c) + (qBlue(halo) - qBlue(c)) * a);
        // On the halo's side of the ink only: the luminance moves towards the halo.
        return (white ? l >= inkLuminance : l <= inkLuminance) && Ratio(l, inkLuminance) >= target;
    };
    if (reaches(0)) return 0;
    double low = 0, high = 1;
    for (int i = 0; i < 12; ++i) {
        const double mid = (low + high) / 2;
        (reaches(mid) ? high : low) = mid;
    }
    return high;
}

// From towards to by opacity / 255, rounded away from `from`: a halo is never weaker than
// asked.
int Blend(int from, int to, int opacity) {
    const int step = (to - from) * opacity;
    const int v = from + (step >= 0 ? step + 254 : step - 254) / 255;
    return std::clamp(v, std::min(from, to), std::max(from, to));
}

void Strengthen(Pixels& pixels, const Neighbourhood& n, QPoint at, const TextInks& inks,
                const TextInks::Text& text) {
    auto coverageAt = [&](int x, int y) {
        const QPoint c = QPoint(x, y) - at;
        return inks.Coverage().rect().contains(c) ? int(inks.Coverage().constScanLine(c.y())[c.x()])
                                                  : 0;
    };
    const QRgb ink = text.ink.rgb();
    const double inkLuminance = RelativeLuminance(ink);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb halo = Ratio(inkLuminance, 1.0) >= Ratio(inkLuminance, 0.0) ? white : black;
    // A little above the readable contrast, so that rounding to 8 bits cannot fall below it.
    const double target =
        std::min(kReadableContrast + 0.1, Ratio(inkLuminance, halo == white ? 1.0 : 0.0));
    double needed = 0;
    for (int y = n.area.top(); y <= n.area.bottom(); ++y)
        for (int x = n.area.left(); x <= n.area.right(); ++x)
            if (n.Ring(n.Index(x, y)))
                needed =
                    std::max(needed, NeededOpacity(pixels.Get(x, y), halo, inkLuminance, target));
    const int opacity = std::clamp(int(std::ceil(needed * 255)), 0, 255);
    if (opacity == 0) return;
    for (int y = n.area.top(); y <= n.area.bottom(); ++y)
        for (int x = n.area.left(); x <= n.area.right(); ++x) {
            const size_t i = n.Index(x, y);
            // Other texts' glyphs and surrounds keep their pixels; the halo goes under this
            // text's own glyphs.
            const bool edge = n.Edge(i);
            if (!n.glyph[i] && !n.Ring(i) && !edge) continue;
            const int c = n.glyph[i] ? coverageAt(x, y) : 0;
            const int a = edge ? opacity / 2 : opacity;
            // The halo under the glyph's coverage: the ink stays in front of it.
            auto target = [&](int inkChannel, int haloChannel) {
                return (inkChannel * c + haloChannel * (255 - c) + 127) / 255;
            };
            const QRgb p = pixels.Get(x, y);
            pixels.Set(x, y,
                       qRgb(Blend(qRed(p), target(qRed(ink), qRed(halo)), a),
                            Blend(qGreen(p), target(qGreen(ink), qGreen(halo)), a),
                            Blend(qBlue(p), target(qBlue(ink), qBlue(halo)), a)));
        }
}

} // namespace

double RelativeLuminance(QRgb color) {
    const auto& lin = LinearValues();
    return 0.2126 * lin[size_t(qRed(color))] + 0.7152 * lin[size_t(qGreen(color))] +
           0.0722 * lin[size_t(qBlue(color))];
}

double ContrastRatio(QRgb a, QRgb b) {
    return Ratio(RelativeLuminance(a), RelativeLuminance(b));
}

int RingWidth(double scale) {
    return std::max(1, int(std::lround(2 * scale)));
}

std::vector<double> TextContrasts(const QImage& picture, QPoint at, const TextInks& inks,
                                  int ring) {
    std::vector<double> contrasts;
    const Pixels pixels(picture);
    for (int i = 0; i < int(inks.Texts().size()); ++i) {
        const Neighbourhood n = Around(picture, at, inks, i, ring);
        contrasts.push_back(
            n.area.isEmpty() ? 21 : RingContrast(pixels, n, inks.Texts()[size_t(i)].ink.rgb()));
    }
    return contrasts;
}

void KeepReadable(QImage& picture, QPoint at, const TextInks& inks, int ring) {
    if (picture.isNull()) return;
    Pixels pixels(picture, &picture);
    // A later text's halo can reach an earlier one's ring: a second round mends that.
    for (int round = 0; round < 2; ++round) {
        bool changed = false;
        for (int i = 0; i < int(inks.Texts().size()); ++i) {
            const TextInks::Text& text = inks.Texts()[size_t(i)];
            const Neighbourhood n = Around(picture, at, inks, i, ring);
            if (n.area.isEmpty() || RingContrast(pixels, n, text.ink.rgb()) >= kReadableContrast)
                continue;
            Strengthen(pixels, n, at, inks, text);
            changed = true;
        }
        if (!changed) break;
    }
}

} // namespace calendar
