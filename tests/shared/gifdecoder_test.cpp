/*
 * Tests the GIF decoder on files built by MakeGif. The tests cover drawing the first frame on the
 * screen with and without a transparent index, interlaced row order, where the picture size comes
 * from, and refusals. Decode and At read the result, counting rows from the top and giving pixels
 * in blue, green, red order. Every refusal case also checks that the decoder empties a prefilled
 * target.
 */
#include "fixtures.h"
#include "shared/GifDecoder.h"
#include "shared/PictureError.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bgr = std::array<std::uint8_t, 3>;

Bitmap24 Decode(const QByteArray& file) {
    Bitmap24 b;
    DecodeGif(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size(), b);
    return b;
}

Bgr At(const Bitmap24& b, int x, int yFromTop) {
    Bgr p;
    std::memcpy(p.data(), b.Row(yFromTop) + 3 * x, 3);
    return p;
}

// Palette (red, green, blue): 0 black, 1 white, 2 red, 3 green.
const std::vector<std::array<std::uint8_t, 3>> kColors{
    {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}};
// These are the same colours in the bitmap's blue, green, red order, so red is {0, 0, 255}.
const Bgr kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{0, 0, 255}, kGreen{0, 255, 0};

GifFrame Frame(int left, int top, int w, int h, std::vector<std::uint8_t> pixels) {
    GifFrame f;
    f.left = left, f.top = top, f.width = w, f.height = h, f.pixels = std::move(pixels);
    return f;
}

TEST(GifDecoder, DrawsTheFirstFrameOnTheScreen) {
    // A 2x2 frame at (1, 1) of a 4x3 screen with a green background; index 0 is transparent.
    GifShape shape{4, 3, 3, kColors, {Frame(1, 1, 2, 2, {1, 0, 2, 1})}};
    shape.frames[0].transparent = 0;
    // The expectations below show that only the first frame is drawn.
    shape.frames.push_back(Frame(0, 0, 4, 3, std::vector<std::uint8_t>(12, 2))); // not shown
    const Bitmap24 b = Decode(MakeGif(shape));
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 3);
    EXPECT_EQ(At(b, 0, 0), kGreen);
    EXPECT_EQ(At(b, 1, 1), kWhite);
    EXPECT_EQ(At(b, 2, 1), kGreen); // transparent: the background shows
    EXPECT_EQ(At(b, 1, 2), kRed);
    EXPECT_EQ(At(b, 2, 2), kWhite);
    EXPECT_EQ(At(b, 3, 2), kGreen);

    // Without a transparent index, index 0 is plain black.
    shape.frames[0].transparent = -1;
    EXPECT_EQ(At(Decode(MakeGif(shape)), 2, 1), kBlack);
}

TEST(GifDecoder, InterlacedRowsLandInPlace) {
    std::vector<std::uint8_t> pixels;
    // Row y holds index y % 4 and then 1, so the first column tells where each row landed.
    for (int y = 0; y < 11; ++y)
        pixels.insert(pixels.end(), {std::uint8_t(y % 4), 1});
    GifShape shape{2, 11, 0, kColors, {Frame(0, 0, 2, 11, pixels)}};
    // MakeGif writes the rows in pass order, and the decoder must put them back in place.
    shape.frames[0].interlace = true;
    const Bitmap24 b = Decode(MakeGif(shape));
    const Bgr byIndex[] = {kBlack, kWhite, kRed, kGreen};
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(At(b, 0, y), byIndex[y % 4]) << y;
}

TEST(GifDecoder, SizeComesFromTheScreenOrElseTheFrame) {
    // A 0x0 screen makes the probe return an empty size. The decoder then sizes the picture to
    // reach the frame's far corner: 2 + 3 = 5 wide and 1 + 2 = 3 high.
    const QByteArray file =
        MakeGif({0, 0, 0, kColors, {Frame(2, 1, 3, 2, std::vector<std::uint8_t>(6, 2))}});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    EXPECT_TRUE(GifScreenSize(bytes, file.size()).isEmpty());
    const Bitmap24 b = Decode(file);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(At(b, 4, 2), kRed);

    // A frame hanging over the screen's edge is clipped to the screen.
    const Bitmap24 clipped =
        Decode(MakeGif({3, 2, 0, kColors, {Frame(2, 1, 3, 2, std::vector<std::uint8_t>(6, 2))}}));
    EXPECT_EQ(clipped.Width(), 3);
    EXPECT_EQ(At(clipped, 2, 1), kRed);
}

// The same file with its global colour table (4 entries) taken out.
QByteArray WithoutColorTable(QByteArray gif) {
    // Byte 10 is the screen descriptor's flag byte, and clearing its top bit says there is no
    // global table. The table's 4 entries x 3 bytes = 12 bytes after the 13-byte header and screen
    // descriptor are then cut out.
    gif[10] = char(gif[10] & 0x7F);
    return gif.left(13) + gif.mid(13 + 12);
}

TEST(GifDecoder, RefusesBadFilesWithAReason) {
    const QByteArray valid =
        MakeGif({64, 64, 0, kColors, {Frame(0, 0, 64, 64, std::vector<std::uint8_t>(4096, 3))}});
    QByteArray huge = valid;
    // Bytes 6 to 9 are the screen width and height.
    huge[6] = huge[7] = huge[8] = huge[9] = char(0xE8); // 59624 x 59624
    struct Case {
        const char* what;
        QByteArray file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "not a GIF"},
        {"not a GIF", QByteArray("\x89PNG\r\n\x1a\n...."), "not a GIF"},
        {"no frames", MakeGif({4, 4, 0, kColors, {}}), "holds no picture"},
        {"cut in the pixels", valid.left(valid.size() - 20), "truncated"},
        {"cut in the header", valid.left(8), "truncated"},
        {"claims 59624x59624", huge, "too large"},
        {"no colour table",
         WithoutColorTable(MakeGif({2, 2, 0, kColors, {Frame(0, 0, 2, 2, {0, 1, 0, 1})}})),
         "colour table"},
    };
    for (const Case& c : cases) {
        // The target is prefilled, so an empty target afterwards shows that the decoder cleared
        // it.
        Bitmap24 b = PatternPicture(3, 3, 2);
        try {
            DecodeGif(reinterpret_cast<const std::uint8_t*>(c.file.constData()), c.file.size(), b);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PictureError& e) {
            // Message is searched for the expected words, and what() is printed for context.
            EXPECT_TRUE(e.Message().contains(c.reason)) << c.what << ": " << e.what();
            EXPECT_TRUE(b.IsEmpty()) << c.what;
        }
    }
}

} // namespace
