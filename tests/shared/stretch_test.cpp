#include "fixtures.h"
#include "shared/Stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

struct Size {
    int W, H, w, h;
};

std::vector<ScaleKernel> Kernels() {
    std::vector<ScaleKernel> k{ScaleKernel::Portable};
    if (VectorScaleAvailable()) k.push_back(ScaleKernel::Vector);
    return k;
}

void Pixel(const Bitmap24& b, int xFromLeft, int yFromBottom, std::uint8_t out[3]) {
    std::memcpy(out, b.RowFromBottom(yFromBottom) + 3 * xFromLeft, 3);
}

TEST(BilinearScale, MatchesTheArithmeticForEverySizeAndLoop) {
    const Size sizes[] = {
        {2, 2, 4, 4},         {1, 1, 3, 3},           {1, 100, 50, 50},       {100, 1, 50, 50},
        {5, 3, 1, 7},         {5, 3, 7, 1},           {1, 9, 13, 2},          {640, 480, 2, 2},
        {7, 5, 33, 21},       {33, 21, 7, 5},         {101, 67, 255, 189},    {255, 189, 101, 67},
        {13, 11, 1920, 1080}, {400, 300, 1919, 1081}, {1921, 1079, 640, 359}, {3, 1000, 1000, 3},
        {1000, 3, 3, 1000},   {17, 19, 17, 23},       {2, 2, 11, 2},          {65, 1, 3, 2},
    };
    unsigned seed = 1;
    for (const Size& s : sizes) {
        const Bitmap24 src = PatternPicture(s.W, s.H, seed++);
        const auto expected = ReferenceScale(src, s.w, s.h);
        for (ScaleKernel kernel : Kernels()) {
            Bitmap24 dest;
            ASSERT_TRUE(dest.Allocate(s.w, s.h));
            BilinearScale(dest, 0, 0, s.w, s.h, src, 0, 0, s.W, s.H, kNoTransparentColor, kernel);
            EXPECT_TRUE(SameAsReference(expected, dest, 0, 0, s.w, s.h))
                << s.W << "x" << s.H << " -> " << s.w << "x" << s.h << " kernel " << int(kernel);
        }
    }
}

TEST(SmoothStretch, KnownValuesOfTheGrid) {
    // 2x2 to 4x4: the bottom-left pixel is copied, its right neighbour is 3/4 + 1/4, rounded down.
    Bitmap24 src;
    ASSERT_TRUE(src.Allocate(2, 2));
    const std::uint8_t bottomLeft[3] = {0, 100, 255}, bottomRight[3] = {201, 3, 0};
    std::memcpy(src.RowFromBottom(0), bottomLeft, 3);
    std::memcpy(src.RowFromBottom(0) + 3, bottomRight, 3);
    std::memset(src.RowFromBottom(1), 50, 6);
    Bitmap24 dest;
    ASSERT_TRUE(dest.Allocate(4, 4));
    SmoothStretch(dest, 0, 0, 4, 4, src, 0, 0, 2, 2);
    std::uint8_t p[3];
    Pixel(dest, 0, 0, p);
    EXPECT_EQ(0, std::memcmp(p, bottomLeft, 3));
    Pixel(dest, 1, 0, p);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(p[c], (bottomLeft[c] * 24576 + bottomRight[c] * 8192) / 32768) << c;

    // 1x1 to 3x3: every pixel is the source pixel.
    Bitmap24 one = PatternPicture(1, 1, 7), nine;
    ASSERT_TRUE(nine.Allocate(3, 3));
    SmoothStretch(nine, 0, 0, 3, 3, one, 0, 0, 1, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            Pixel(nine, x, y, p);
            EXPECT_EQ(0, std::memcmp(p, one.Row(0), 3));
        }

    // One source column stretched to 50x50: every row is one colour.
    Bitmap24 column = PatternPicture(1, 100, 9), square;
    ASSERT_TRUE(square.Allocate(50, 50));
    SmoothStretch(square, 0, 0, 50, 50, column, 0, 0, 1, 100);
    for (int y = 0; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            EXPECT_EQ(0, std::memcmp(square.Row(y), square.Row(y) + 3 * x, 3));
}

TEST(SmoothStretch, FallsBackToAPlainCopy) {
    const Bitmap24 src = PatternPicture(6, 4, 3);
    // Equal sizes: an exact copy at the given place.
    Bitmap24 dest = PatternPicture(10, 8, 4);
    const Bitmap24 before = dest.Clone();
    SmoothStretch(dest, 2, 3, 6, 4, src, 0, 0, 6, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;
            const std::uint8_t* want =
                inside ? src.Row(y - 3) + 3 * (x - 2) : before.Row(y) + 3 * x;
            EXPECT_EQ(0, std::memcmp(dest.Row(y) + 3 * x, want, 3)) << x << "," << y;
        }
    // A destination one pixel wide takes the nearest source pixels, not the resampler.
    Bitmap24 thin;
    ASSERT_TRUE(thin.Allocate(1, 4));
    SmoothStretch(thin, 0, 0, 1, 4, src, 0, 0, 6, 4);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(0, std::memcmp(thin.Row(y), src.Row(y), 3));
    // The transparent colour is left out of the copy.
    Bitmap24 keyed = PatternPicture(2, 1, 5), target = PatternPicture(2, 1, 6);
    const Bitmap24 old = target.Clone();
    const std::uint8_t* k = keyed.Row(0);
    const std::uint32_t color = k[2] | k[1] << 8 | std::uint32_t(k[0]) << 16;
    TransparentCopy(target, 0, 0, 2, 1, keyed, 0, 0, 2, 1, color);
    EXPECT_EQ(0, std::memcmp(target.Row(0), old.Row(0), 3));
    EXPECT_EQ(0, std::memcmp(target.Row(0) + 3, keyed.Row(0) + 3, 3));
}

TEST(SmoothStretch, ClipsAndPlacesTheDestinationRectangle) {
    const Bitmap24 src = PatternPicture(37, 29, 11);
    const auto expected = ReferenceScale(src, 90, 70);
    // The whole rectangle inside a larger picture, away from its corner.
    Bitmap24 big = PatternPicture(120, 100, 12);
    const Bitmap24 before = big.Clone();
    SmoothStretch(big, 13, 17, 90, 70, src, 0, 0, 37, 29);
    EXPECT_TRUE(SameAsReference(expected, big, 13, 17, 90, 70));
    for (int y = 0; y < 100; ++y) { // nothing outside the rectangle changes
        for (int x = 0; x < 120; ++x) {
            const bool inside = x >= 13 && x < 103 && y >= 17 && y < 87;
            if (!inside) {
                ASSERT_EQ(0, std::memcmp(big.Row(y) + 3 * x, before.Row(y) + 3 * x, 3)) << x;
            }
        }
    }
    // Hanging over every edge: the visible part has the values of the whole.
    for (ScaleKernel kernel : Kernels()) {
        Bitmap24 small;
        ASSERT_TRUE(small.Allocate(50, 40));
        BilinearScale(small, -20, -15, 90, 70, src, 0, 0, 37, 29, kNoTransparentColor, kernel);
        const int stride = Bitmap24::StrideFor(90);
        for (int t = 0; t < 40; ++t) {
            const int r = 70 - 1 - (t + 15);
            EXPECT_EQ(0, std::memcmp(small.Row(t), &expected[r * stride + 3 * 20], 3 * 50)) << t;
        }
    }
}

TEST(BilinearScale, SourceRectangleCountsRowsFromTheBottom) {
    const Bitmap24 src = PatternPicture(61, 47, 41);
    const int sx = 9, sy = 5, sw = 40, sh = 30; // sy rows up from the bottom row
    Bitmap24 crop;
    ASSERT_TRUE(crop.Allocate(sw, sh));
    for (int y = 0; y < sh; ++y)
        std::memcpy(crop.RowFromBottom(y), src.RowFromBottom(sy + y) + 3 * sx, 3 * sw);
    const auto expected = ReferenceScale(crop, 97, 53);
    for (ScaleKernel kernel : Kernels()) {
        Bitmap24 dest;
        ASSERT_TRUE(dest.Allocate(97, 53));
        BilinearScale(dest, 0, 0, 97, 53, src, sx, sy, sw, sh, kNoTransparentColor, kernel);
        EXPECT_TRUE(SameAsReference(expected, dest, 0, 0, 97, 53)) << int(kernel);
    }
}

TEST(SmoothStretch, TransparentNeighboursShowTheDestination) {
    // A source of one colour that is transparent leaves the destination as it was.
    Bitmap24 src;
    ASSERT_TRUE(src.Allocate(4, 4));
    std::memset(src.Bits(), 0, std::size_t(src.Stride()) * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.Row(y)[3 * x + 2] = 255; // red: 0x000000FF
    Bitmap24 dest = PatternPicture(9, 7, 21);
    const Bitmap24 before = dest.Clone();
    SmoothStretch(dest, 0, 0, 9, 7, src, 0, 0, 4, 4, 0x000000FF);
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(0, std::memcmp(dest.Row(y), before.Row(y), 27));
    // Without the key the same call paints red everywhere.
    SmoothStretch(dest, 0, 0, 9, 7, src, 0, 0, 4, 4);
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(255, dest.Row(3)[3 * x + 2]);
}

TEST(SmoothStretch, RefusesWhatItCannotScale) {
    Bitmap24 wide, dest;
    ASSERT_TRUE(wide.Allocate(kMaxStretchSource + 1, 2));
    ASSERT_TRUE(dest.Allocate(10, 10));
    EXPECT_THROW(SmoothStretch(dest, 0, 0, 10, 10, wide, 0, 0, wide.Width(), 2), std::length_error);
    EXPECT_THROW(SmoothStretch(dest, 0, 0, 10, 10, dest, 0, 0, 5, 5), std::invalid_argument);
    EXPECT_THROW(SmoothStretch(dest, 0, 0, 10, 10, wide, 1, 0, 5, 3), std::out_of_range);
    // Nothing to draw is not an error.
    EXPECT_NO_THROW(SmoothStretch(dest, 0, 0, 0, 0, wide, 0, 0, 0, 0));
}

TEST(SmoothStretch, WidestSourceKeepsExactValues) {
    const Bitmap24 src = PatternPicture(kMaxStretchSource, 2, 31);
    const auto expected = ReferenceScale(src, 3001, 3);
    for (ScaleKernel kernel : Kernels()) {
        Bitmap24 dest;
        ASSERT_TRUE(dest.Allocate(3001, 3));
        BilinearScale(dest, 0, 0, 3001, 3, src, 0, 0, src.Width(), 2, kNoTransparentColor, kernel);
        EXPECT_TRUE(SameAsReference(expected, dest, 0, 0, 3001, 3));
    }
}

// Rows fed from the top into cursors over two ranges, as two decoding threads feed them: the
// second range's rows start a few source rows before the first destination row it writes.
TEST(StreamedStretch, FedRowByRowMatchesTheWholePictureScale) {
    const Size sizes[] = {
        {4000, 3000, 1920, 1080}, {1000, 900, 256, 192}, {7, 5, 33, 21},
        {33, 21, 7, 5},           {1, 9, 13, 2},         {100, 1, 50, 50},
        {3, 1000, 2, 3},          {17, 19, 17, 23},
    };
    unsigned seed = 40;
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.W << "x" << s.H << " -> " << s.w << "x" << s.h);
        const Bitmap24 src = PatternPicture(s.W, s.H, seed++);
        Bitmap24 whole, fed;
        ASSERT_TRUE(whole.Allocate(s.w, s.h) && fed.Allocate(s.w, s.h));
        SmoothStretch(whole, 0, 0, s.w, s.h, src, 0, 0, s.W, s.H);
        const StreamedStretch scaler(fed, s.W, s.H);
        const int split = s.H / 2, lowerFrom = std::max(0, split - 2);
        const int boundary = scaler.FirstRowReading(split);
        StreamedStretch::Cursor upper(scaler, 0, boundary), lower(scaler, boundary, s.h);
        std::vector<std::uint8_t> previous;
        for (int n = 0; n < s.H; ++n) {
            // Each row in a buffer of its own, so that no read strays into a neighbour.
            std::vector<std::uint8_t> row(src.Row(n), src.Row(n) + 3 * s.W + Bitmap24::kReadSlack);
            const std::uint8_t* above = n > 0 ? previous.data() : nullptr;
            if (n < split) {
                ASSERT_TRUE(upper.Take(n, row.data(), above));
            }
            if (n >= lowerFrom) {
                ASSERT_TRUE(lower.Take(n, row.data(), n > lowerFrom ? above : nullptr));
            }
            previous = row;
        }
        EXPECT_TRUE(upper.Done() && lower.Done());
        for (int y = 0; y < s.h; ++y)
            ASSERT_EQ(0, std::memcmp(whole.Row(y), fed.Row(y), 3 * std::size_t(s.w)))
                << "row " << y;
    }

    // Sizes it would not resample to are refused; a cursor fed past a row it needed says so.
    Bitmap24 same;
    ASSERT_TRUE(same.Allocate(8, 8));
    EXPECT_THROW(StreamedStretch(same, 8, 8), std::invalid_argument);
    EXPECT_THROW(StreamedStretch(same, 70000, 8), std::invalid_argument);
    const Bitmap24 src = PatternPicture(8, 40, 3);
    const StreamedStretch scaler(same, 8, 40);
    StreamedStretch::Cursor late(scaler, 0, 8);
    std::vector<std::uint8_t> row(src.Row(20), src.Row(20) + 24 + Bitmap24::kReadSlack);
    EXPECT_FALSE(late.Take(20, row.data(), row.data()));
}

} // namespace
