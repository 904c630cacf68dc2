/*
 * Works out, for a masked transition style, when each pixel of a frame switches from the old image
 * to the new one. Times computes one raw float per pixel centre, using a formula chosen by the
 * effect: distances, angles, fractions within slats or cells, or ranks of grid cells taken in a
 * fixed or random order. It negates every time when the style is reversed. BuildMask then maps the
 * times linearly onto integer levels, leaving the top softLevels free for a soft edge. For a hard
 * edge it also counting-sorts pixel indices by level into order and start. Rng, seeded from the
 * caller's seed, is the only source of randomness, so one seed always gives the same mask.
 */
#include "MaskEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace transitions {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// atan2 within about 1e-5 radians, several times faster than the library's.
float FastAtan2(float y, float x) {
    const float ax = std::abs(x), ay = std::abs(y);
    const float big = std::max(ax, ay);
    // At the origin there is no direction, so it returns 0 instead of dividing by zero.
    if (big == 0) return 0;
    // a is the smaller magnitude over the larger, in 0 ... 1, so the polynomial only has to cover
    // angles up to pi / 4; the other octants follow by symmetry below.
    const float a = std::min(ax, ay) / big, s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    // Steeper than 45 degrees: the angle is the complement of the one found for the swapped ratio.
    if (ay > ax) r = kPi / 2 - r;
    if (x < 0) r = kPi - r;
    // The result lies in -pi ... pi and carries the sign of y.
    return y < 0 ? -r : r;
}

// Angle in [0, 2 pi) of a clockwise turn (y grows downward) from `start` to (x, y).
float TurnFrom(float start, float x, float y) {
    // With y growing downward, a larger atan2 is a clockwise turn. The loops below wrap the
    // difference into one turn.
    float a = FastAtan2(y, x) - start;
    while (a < 0)
        a += 2 * kPi;
    while (a >= 2 * kPi)
        a -= 2 * kPi;
    return a;
}

float Frac(float v) {
    // Stays in [0, 1) for negative input too: Frac(-0.25) is 0.75.
    return v - std::floor(v);
}

struct Rng {
    std::uint64_t state;
    std::uint64_t Next() { // splitmix64
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Takes the top 24 bits over 2^24, giving [0, 1) in steps that a float holds exactly.
    float Unit() { return float(Next() >> 40) / float(1 << 24); }
};

// Positions 0 ... n - 1 in random order, as fractions of n.
std::vector<float> RandomRanks(int n, Rng& rng) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates shuffle of the positions.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[std::size_t(rng.Next() % std::uint64_t(i + 1))]);
    std::vector<float> rank(static_cast<std::size_t>(n));
    // Inverts the shuffle, so each position gets its place in the shuffled list over n. With n = 4
    // and order {2, 0, 3, 1}, position 2 gets 0, 0 gets 0.25, 3 gets 0.5 and 1 gets 0.75. With n =
    // 0 both vectors are empty.
    for (int i = 0; i < n; ++i)
        rank[std::size_t(order[std::size_t(i)])] = float(i) / float(n);
    return rank;
}

// A grid of square cells, count across.
struct Grid {
    int cols, rows;
    float size;
    Grid(int width, int height, int count)
        : cols(std::max(1, count)), size(float(width) / float(cols)) {
        // Rounding up lets the last row run past the bottom edge. A 1920 x 1080 frame with count
        // 16 gives 120-pixel cells and 9 rows.
        rows = std::max(1, int(std::ceil(float(height) / size)));
    }
    int Cell(float x, float y) const {
        // The min keeps a coordinate at or past the far edge inside the last column or row.
        const int i = std::min(cols - 1, int(x / size)), j = std::min(rows - 1, int(y / size));
        return j * cols + i;
    }
};

// The order of the grid's cells along a spiral from the outer ring inward, as fractions.
std::vector<float> SpiralRanks(const Grid& g) {
    std::vector<float> rank(std::size_t(g.cols * g.rows));
    int left = 0, top = 0, right = g.cols - 1, bottom = g.rows - 1, n = 0;
    const float total = float(rank.size());
    auto put = [&](int i, int j) { rank[std::size_t(j * g.cols + i)] = float(n++) / total; };
    // Peels one ring per pass: top row, right column, bottom row backward, then left column
    // upward. For a 3 x 2 grid this numbers (0,0), (1,0), (2,0), (2,1), (1,1), (0,1) as 0 ... 5,
    // each over 6.
    while (left <= right && top <= bottom) {
        for (int i = left; i <= right; ++i)
            put(i, top);
        for (int j = top + 1; j <= bottom; ++j)
            put(right, j);
        // Skips the bottom pass when the ring has a single row, and the left pass below when it
        // has a single column, so no cell is numbered twice.
        if (top < bottom)
            for (int i = right - 1; i >= left; --i)
                put(i, bottom);
        if (left < right)
            for (int j = bottom - 1; j > top; --j)
                put(left, j);
        ++left, ++top, --right, --bottom;
    }
    return rank;
}

// The order of cells by a key of their column and row (smaller first), as fractions.
template <class Key> std::vector<float> RanksBy(const Grid& g, Key key) {
    std::vector<int> cells(std::size_t(g.cols * g.rows));
    std::iota(cells.begin(), cells.end(), 0);
    // Cells are compared by key(column, row). The stable sort keeps equal keys in row-major order.
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
        return key(a % g.cols, a / g.cols) < key(b % g.cols, b / g.cols);
    });
    std::vector<float> rank(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        rank[std::size_t(cells[i])] = float(i) / float(cells.size());
    return rank;
}

// The boundary radius of a five-pointed star (points at radius 1, valleys at radius 0.45) along
// a ray at angle phi from a point, folded into 0 ... pi / 5.
float StarRadius(float phi) {
    constexpr float rho = 0.45f, alpha = kPi / 5;
    const float vx = rho * std::cos(alpha), vy = rho * std::sin(alpha);
    // Distance along the ray to the straight edge from the point at (1, 0) to the valley at angle
    // pi / 5. At phi = 0 it gives 1, and at phi = pi / 5 it gives 0.45.
    return vy / (std::cos(phi) * vy - std::sin(phi) * (vx - 1));
}

// The raw turning time of every pixel into t (larger turns later), by pixel centre.
void Times(const Style& s, int W, int H, Rng& rng, std::vector<float>& t) {
    t.resize(std::size_t(W) * std::size_t(H));
    const float cx = W / 2.0f, cy = H / 2.0f;
    const float maxR = std::hypot(cx, cy);
    // Calls f on each pixel centre and stores the results row-major, matching the numbering y *
    // width + x.
    auto each = [&](auto f) {
        float* out = t.data();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                *out++ = f(x + 0.5f, y + 0.5f);
    };
    // Fraction of the way from the side the style starts at: dx -1 is the left edge.
    auto along = [&](int side, float v, float size) {
        return side < 0 ? v / size : side > 0 ? 1 - v / size : 0.0f;
    };
    auto perCell = [&](const Grid& g, const std::vector<float>& value) {
        each([&](float x, float y) { return value[std::size_t(g.Cell(x, y))]; });
    };
    switch (s.effect) {
    case Effect::Wipe:
        // With both dx and dy set, the two fractions add up and the wipe runs diagonally from a
        // corner.
        each([&](float x, float y) { return along(s.dx, x, W) + along(s.dy, y, H); });
        break;
    case Effect::WavyWipe:
        each([&](float x, float y) {
            // The edge bends by 0.05 of the frame along three sine periods across the other axis.
            return s.dx ? along(s.dx, x, W) + 0.05f * std::sin(2 * kPi * 3 * y / H)
                        : along(s.dy, y, H) + 0.05f * std::sin(2 * kPi * 3 * x / W);
        });
        break;
    case Effect::JaggedWipe: {
        // Each of 40 bands across the other axis gets its own random lag of up to 0.08.
        std::vector<float> jag(41);
        for (float& j : jag)
            j = 0.08f * rng.Unit();
        each([&](float x, float y) {
            return s.dx ? along(s.dx, x, W) + jag[std::size_t(40 * y / H)]
                        : along(s.dy, y, H) + jag[std::size_t(40 * x / W)];
        });
        break;
    }
    case Effect::Split:
        each([&](float x, float y) {
            // param chooses the axis. Times grow from the centre line outward, so the new image
            // opens from the middle.
            return s.param ? std::abs(y - cy) / cy : std::abs(x - cx) / cx;
        });
        break;
    case Effect::Box:
        each([&](float x, float y) {
            // Given a side or corner, the box grows from there. With neither, the box grows from
            // the centre as rectangles of the frame's shape.
            if (s.dx || s.dy) return std::max(along(s.dx, x, W), along(s.dy, y, H));
            return std::max(std::abs(x - cx) / cx, std::abs(y - cy) / cy);
        });
        break;
    case Effect::Cross:
        each([&](float x, float y) {
            // The distance to the nearer centre line, so a plus shape widens from the middle.
            return std::min(std::abs(x - cx) / cx, std::abs(y - cy) / cy);
        });
        break;
    case Effect::DiagonalCross:
        each([&](float x, float y) {
            const float u = x / W - 0.5f, v = y / H - 0.5f;
            // In coordinates normalised to the frame, these are the distances to its two
            // diagonals.
            return std::min(std::abs(u - v), std::abs(u + v));
        });
        break;
    case Effect::Blinds:
        each([&](float x, float y) {
            const float local = s.dy ? Frac(y * s.count / H) : Frac(x * s.count / W);
            // The sign of the moving axis decides whether every slat fills from its start or from
            // its end.
            return (s.dy ? s.dy : s.dx) < 0 ? local : 1 - local;
        });
        break;
    case Effect::DiagonalBlinds: {
        // Slats are measured along x + y. Using H - y instead of y turns them onto the other
        // diagonal.
        const float slat = float(W + H) / s.count;
        each([&](float x, float y) { return Frac((x + (s.dx > 0 ? y : H - y)) / slat); });
        break;
    }
    case Effect::Comb:
        each([&](float x, float y) {
            // Alternate bands sweep in opposite directions, so the teeth interlock.
            if (s.dx) return int(y * s.count / H) % 2 ? 1 - x / W : x / W;
            return int(x * s.count / W) % 2 ? 1 - y / H : y / H;
        });
        break;
    case Effect::Checkerboard: {
        const Grid g(W, H, s.count);
        each([&](float x, float y) {
            const int odd = (int(x / g.size) + int(y / g.size)) % 2;
            // Every even cell fills during times 0 ... 0.5 and every odd cell during 0.5 ... 1,
            // each sweeping across its cell.
            return 0.5f * float(odd) + 0.5f * Frac((s.dx ? x : y) / g.size);
        });
        break;
    }
    case Effect::RandomBlocks: {
        const Grid g(W, H, s.count);
        perCell(g, RandomRanks(g.cols * g.rows, rng));
        break;
    }
    case Effect::BlockSpiral: {
        const Grid g(W, H, s.count);
        perCell(g, SpiralRanks(g));
        break;
    }
    case Effect::BlockSnake: {
        const Grid g(W, H, s.count);
        perCell(g, RanksBy(g, [&](int i, int j) {
                    // A snake path: each row (or column) in turn, with every second one run
                    // backward.
                    return s.dx ? j * g.cols + (j % 2 ? g.cols - 1 - i : i)
                                : i * g.rows + (i % 2 ? g.rows - 1 - j : j);
                }));
        break;
    }
    case Effect::BlockDiagonal: {
        const Grid g(W, H, s.count);
        perCell(g, RanksBy(g, [&](int i, int j) {
                    const int a = s.dx < 0 ? i : g.cols - 1 - i, b = s.dy < 0 ? j : g.rows - 1 - j;
                    // Orders by anti-diagonal from the chosen corner. Since a is below cols, a
                    // breaks ties within a diagonal without reaching the next diagonal's keys.
                    return (a + b) * g.cols + a;
                }));
        break;
    }
    case Effect::BlockRows: {
        const Grid g(W, H, s.count);
        perCell(g,
                RanksBy(g, [&](int i, int j) { return s.dx ? j * g.cols + i : i * g.rows + j; }));
        break;
    }
    case Effect::RandomLines: {
        const int length = s.dy ? H : W;
        // The thickness is param per mille of the length, but at least 3 once param passes 1. For
        // 1080 rows and param 10 it is 11, giving 99 lines.
        const int thick =
            std::max(s.param > 1 ? 3 : 1, int(std::lround(s.param * length / 1000.0)));
        const std::vector<float> rank = RandomRanks((length + thick - 1) / thick, rng);
        each([&](float x, float y) { return rank[std::size_t(int(s.dy ? y : x) / thick)]; });
        break;
    }
    case Effect::Dissolve: {
        // The grain is param per mille of the height. At grain 1 each pixel gets its own random
        // time, and ties are possible.
        const int grain = std::max(s.param > 1 ? 2 : 1, int(std::lround(s.param * H / 1000.0)));
        if (grain == 1) {
            for (float& v : t)
                v = rng.Unit();
            break;
        }
        const int cols = (W + grain - 1) / grain;
        const std::vector<float> rank = RandomRanks(cols * ((H + grain - 1) / grain), rng);
        each([&](float x, float y) {
            return rank[std::size_t(int(y) / grain * cols + int(x) / grain)];
        });
        break;
    }
    case Effect::Circle: {
        // dx and dy move the centre to a side or corner. Times are raw pixel distances, since
        // BuildMask normalises them.
        const float px = cx + s.dx * cx, py = cy + s.dy * cy;
        each([&](float x, float y) { return std::hypot(x - px, y - py); });
        break;
    }
    case Effect::Ellipse:
        each([&](float x, float y) { return std::hypot((x - cx) / cx, (y - cy) / cy); });
        break;
    case Effect::CircleGrid: {
        const Grid g(W, H, s.count);
        each([&](float x, float y) {
            // The distance from each cell's own centre, so all cells open at once.
            return std::hypot(Frac(x / g.size) - 0.5f, Frac(y / g.size) - 0.5f);
        });
        break;
    }
    case Effect::Rings:
        // count rings, each sweeping outward from its inner edge at the same time as the others.
        each([&](float x, float y) { return Frac(std::hypot(x - cx, y - cy) / maxR * s.count); });
        break;
    case Effect::Diamond:
        each([&](float x, float y) { return std::abs(x - cx) / cx + std::abs(y - cy) / cy; });
        break;
    case Effect::DiamondGrid: {
        const Grid g(W, H, s.count);
        each([&](float x, float y) {
            return std::abs(Frac(x / g.size) - 0.5f) + std::abs(Frac(y / g.size) - 0.5f);
        });
        break;
    }
    case Effect::Star: {
        constexpr float period = 2 * kPi / 5;
        constexpr int kTable = 1024;
        // The radius is tabulated over half a point-to-valley period. The index reaches kTable at
        // the fold, hence the extra entry.
        float radius[kTable + 1];
        for (int i = 0; i <= kTable; ++i)
            radius[i] = StarRadius(period / 2 * float(i) / kTable);
        each([&](float x, float y) {
            // Adding pi / 2 puts a point straight up, since y grows downward. The added 4 pi keeps
            // the fmod argument positive.
            float phi = std::fmod(FastAtan2(y - cy, x - cx) + kPi / 2 + 4 * kPi, period);
            if (phi > period / 2) phi = period - phi;
            // Dividing the distance by the boundary radius makes the times equal along star-shaped
            // contours.
            return std::hypot(x - cx, y - cy) / radius[int(phi / (period / 2) * kTable)];
        });
        break;
    }
    case Effect::Triangle: {
        const float k = float(s.dy); // -1: pointing up
        each([&](float x, float y) {
            const float u = x - cx, v = (y - cy) * k;
            // The largest of the three signed distances to side lines whose normals are 120
            // degrees apart, which is constant on equilateral triangles. k flips the triangle.
            return std::max({-v, 0.866f * u + 0.5f * v, -0.866f * u + 0.5f * v});
        });
        break;
    }
    case Effect::Hexagon:
        each([&](float x, float y) {
            const float u = std::abs(x - cx), v = std::abs(y - cy);
            // Folding into one quadrant leaves two side normals: the vertical side, and one at 60
            // degrees.
            return std::max(u, 0.5f * u + 0.866f * v);
        });
        break;
    case Effect::Clock: {
        // The sweep starts pointing toward the style's side or corner.
        const float start = FastAtan2(float(s.dy), float(s.dx));
        each([&](float x, float y) { return TurnFrom(start, x - cx, y - cy); });
        break;
    }
    case Effect::Fan: {
        const float start = FastAtan2(float(s.dy), float(s.dx));
        each([&](float x, float y) {
            const float a = TurnFrom(start, x - cx, y - cy);
            // Folding the turn gives times 0 ... pi, so the two sides of the start sweep together.
            return a > kPi ? 2 * kPi - a : a;
        });
        break;
    }
    case Effect::Pinwheel:
        each([&](float x, float y) {
            // count blades, all starting at twelve o'clock.
            return Frac(TurnFrom(-kPi / 2, x - cx, y - cy) * s.count / (2 * kPi));
        });
        break;
    case Effect::CornerClock: {
        const float px = s.dx < 0 ? 0 : float(W), py = s.dy < 0 ? 0 : float(H);
        // The angle seen from the chosen corner: 0 along the horizontal edge up to pi / 2 along
        // the vertical one.
        each([&](float x, float y) { return FastAtan2(std::abs(y - py), std::abs(x - px)); });
        break;
    }
    case Effect::Spiral:
        each([&](float x, float y) {
            // The arm sweeps one turn after another, reaching one ring further each turn: a
            // point is passed the first time the arm is at its angle and reaches its radius.
            const float a = TurnFrom(-kPi / 2, x - cx, y - cy) / (2 * kPi);
            const float rings = std::hypot(x - cx, y - cy) / maxR * s.count;
            // With count 2, a point at a = 0.25 and rings = 1.6 gets ceil(0.35) = 1, so it turns
            // at 1.25, in the second sweep.
            return a + std::max(0.0f, std::ceil(rings - a - 1));
        });
        break;
    default:
        break;
    }
    // Negating reverses the order, since BuildMask only uses the times relative to their minimum.
    if (s.reverse)
        for (float& v : t)
            v = -v;
}

} // namespace

void BuildMask(const Style& style, int width, int height, std::uint64_t seed, MaskOrder& mask) {
    Rng rng{seed};
    std::vector<float>& t = mask.times;
    // A negative size is treated as zero, which leaves t, level, order and start empty.
    Times(style, std::max(0, width), std::max(0, height), rng, t);
    // soft is scaled out of 100 onto the levels: soft 10 reserves 6553 levels.
    mask.softLevels = style.soft * MaskOrder::kLevels / 100;
    mask.level.resize(t.size());
    mask.order.clear();
    mask.start.clear();
    if (t.empty()) return;
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    // The floor on range avoids dividing by zero when all times are equal; every level is then 0.
    const float low = *lo, range = std::max(*hi - *lo, 1e-20f);
    // The latest pixel maps to kLevels - 1 - softLevels. For times 0 ... 2 with a hard edge, a
    // time of 1 gives lround(32767.5) = 32768.
    const float scale = float(MaskOrder::kLevels - 1 - mask.softLevels) / range;
    for (std::size_t i = 0; i < t.size(); ++i)
        mask.level[i] = std::uint16_t(std::lround((t[i] - low) * scale));
    // A soft edge keeps order and start empty.
    if (mask.softLevels > 0) return;
    // Counting sort by level.
    mask.start.assign(MaskOrder::kLevels + 1, 0);
    for (std::uint16_t q : mask.level)
        ++mask.start[q + 1u];
    // After the prefix sum, start[q] is where level q begins in order.
    std::partial_sum(mask.start.begin(), mask.start.end(), mask.start.begin());
    mask.order.resize(t.size());
    std::vector<std::uint32_t>& next = mask.start; // advanced while filling, then restored
    for (std::size_t i = 0; i < t.size(); ++i)
        mask.order[next[mask.level[i]]++] = std::uint32_t(i);
    // Shifting every entry down one place restores the starts.
    for (int q = MaskOrder::kLevels; q > 0; --q)
        next[q] = next[q - 1];
    next[0] = 0;
}

} // namespace transitions
