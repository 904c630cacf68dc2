// PNG decoding: every colour type, bit depth and interlacing against the samples written, with
// transparency laid over the background colour; damaged and oversized files refused cleanly.
#include "encoders.h"
#include "fixtures.h"
#include "shared/PictureError.h"
#include "shared/PngDecoder.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A PNG colour type paired with a bit depth, as in the header chunk.
struct Shape {
    int colorType, depth;
};

// Samples per pixel, indexed by colour type. Types 1 and 5 give 0, and the index must lie in 0..6.
// Type 3 has one sample, the palette index.
int Channels(int colorType) {
    static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    return kChannels[colorType];
}

// Reads one raw sample from the unfiltered rows. Each row is rounded up to whole bytes, and
// sub-byte samples are packed from the high bit. At depth 2 with one channel, x=5 gives bit 10:
// byte 1, shifted right by 4, masked with 3. 16-bit samples are big-endian.
unsigned Sample(const PngShape& s, int x, int y, int c) {
    const std::size_t rowBytes =
        (std::size_t(s.width) * Channels(s.colorType) * s.bitDepth + 7) / 8;
    const auto* row = reinterpret_cast<const std::uint8_t*>(s.rows.constData()) + y * rowBytes;
    const std::size_t bit = (std::size_t(x) * Channels(s.colorType) + c) * s.bitDepth;
    if (s.bitDepth == 16) return unsigned(row[bit / 8]) << 8 | row[bit / 8 + 1];
    if (s.bitDepth == 8) return row[bit / 8];
    return (row[bit / 8] >> (8 - s.bitDepth - bit % 8)) & ((1u << s.bitDepth) - 1);
}

// Scales a sample to 0..255. At 16 bits it rounds to nearest; at lower depths the division is
// exact, so a depth-2 sample of 2 gives 2*255/3 = 170.
std::uint8_t To8(unsigned v, int depth) {
    return std::uint8_t(depth == 16 ? (v * 255 + 32767) / 65535 : v * 255 / ((1u << depth) - 1));
}

// What the picture must look like: samples to 8 bits, palette and transparency applied, laid over
// the background colour (its own bKGD or black).
Bgr Expected(const PngShape& s, int x, int y) {
    // Missing channels stay 0 and alpha starts opaque, so types without alpha come out fully
    // opaque unless the transparent colour matches.
    unsigned rgba[4] = {0, 0, 0, 255};
    unsigned raw[4] = {};
    for (int c = 0; c < Channels(s.colorType); ++c)
        raw[c] = Sample(s, x, y, c);
    Bgr back{0, 0, 0};
    switch (s.colorType) {
    // Palette entries are RGB while Bgr is reversed. Indices past the end of paletteAlpha stay
    // opaque. The background is a palette index here.
    case 3: {
        const auto& p = s.palette.at(raw[0]);
        rgba[0] = p[0], rgba[1] = p[1], rgba[2] = p[2];
        if (raw[0] < s.paletteAlpha.size()) rgba[3] = s.paletteAlpha[raw[0]];
        if (s.background) {
            const auto& b = s.palette.at((*s.background)[0]);
            back = {b[2], b[1], b[0]};
        }
        break;
    }
    case 0:
    case 4:
        rgba[0] = rgba[1] = rgba[2] = To8(raw[0], s.bitDepth);
        if (s.colorType == 4) rgba[3] = To8(raw[1], s.bitDepth);
        // Transparency is matched on the raw sample before scaling, as it is for the background
        // value.
        if (s.transparent && raw[0] == (*s.transparent)[0]) rgba[3] = 0;
        if (s.background) back.fill(To8((*s.background)[0], s.bitDepth));
        break;
    default:
        for (int c = 0; c < 3; ++c)
            rgba[c] = To8(raw[c], s.bitDepth);
        if (s.colorType == 6) rgba[3] = To8(raw[3], s.bitDepth);
        if (s.transparent && raw[0] == (*s.transparent)[0] && raw[1] == (*s.transparent)[1] &&
            raw[2] == (*s.transparent)[2])
            rgba[3] = 0;
        if (s.background)
            back = {To8((*s.background)[2], s.bitDepth), To8((*s.background)[1], s.bitDepth),
                    To8((*s.background)[0], s.bitDepth)};
    }
    Bgr out;
    // Composites in BGR order, hence rgba[2 - c], rounding to nearest. A front of 200 at alpha 128
    // over black gives (25600 + 127) / 255 = 100.
    for (int c = 0; c < 3; ++c) {
        const unsigned front = rgba[2 - c], a = rgba[3];
        out[c] = std::uint8_t((front * a + back[c] * (255 - a) + 127) / 255);
    }
    return out;
}

// Makes random raw rows for a 13x9 picture, which is odd in both directions, so partial bytes and
// the short interlace passes get exercised. Padding bits are random too.
PngShape RandomPng(Shape shape, bool interlace, unsigned seed) {
    std::mt19937 random(seed);
    PngShape s;
    s.width = 13, s.height = 9, s.colorType = shape.colorType, s.bitDepth = shape.depth;
    s.interlace = interlace;
    const std::size_t rowBytes =
        (std::size_t(s.width) * Channels(s.colorType) * s.bitDepth + 7) / 8;
    for (std::size_t i = 0; i < rowBytes * s.height; ++i)
        s.rows.append(char(random()));
    if (s.colorType == 3) {
        // The palette fills every index the depth allows, so no random index falls outside it.
        // Only the first half plus one entries get alpha.
        const int colours = 1 << s.bitDepth;
        for (int i = 0; i < colours; ++i)
            s.palette.push_back(
                {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
        for (int i = 0; i < colours / 2 + 1; ++i)
            s.paletteAlpha.push_back(std::uint8_t(random()));
    } else if (!(s.colorType & 4)) { // the colour of pixel (0, 0) is transparent
        std::array<std::uint16_t, 3> colour{};
        for (int c = 0; c < Channels(s.colorType); ++c)
            colour[c] = std::uint16_t(Sample(s, 0, 0, c));
        s.transparent = colour;
    }
    return s;
}

TEST(PngDecoder, EveryColourTypeDepthAndInterlacingGivesTheWrittenPixels) {
    const Shape shapes[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                            {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    // Each file gets its own seed, so runs repeat exactly while files differ.
    unsigned seed = 1;
    for (const Shape& shape : shapes)
        for (bool interlace : {false, true})
            for (bool background : {false, true}) {
                PngShape s = RandomPng(shape, interlace, seed++);
                if (background) {
                    // The background is the top value, a third of it, and 0 for colour types, or
                    // palette index 1, which exists at every palette depth.
                    const std::uint16_t top = std::uint16_t((1u << s.bitDepth) - 1);
                    s.background =
                        s.colorType == 3
                            ? std::array<std::uint16_t, 3>{1, 0, 0}
                            : std::array<std::uint16_t, 3>{top, std::uint16_t(top / 3), 0};
                }
                SCOPED_TRACE(testing::Message()
                             << "type " << shape.colorType << " depth " << shape.depth
                             << " interlaced " << interlace << " bKGD " << background);
                const QByteArray file = MakePng(s);
                const Bitmap24 b = DecodeBytes(DecodePng, file);
                ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(s.width, s.height));
                // Counts all wrong pixels but reports only the first three.
                int wrong = 0;
                for (int y = 0; y < s.height; ++y)
                    for (int x = 0; x < s.width; ++x)
                        if (PixelAt(b, x, y) != Expected(s, x, y) && wrong++ < 3)
                            ADD_FAILURE() << "pixel " << x << "," << y;
                // The byte just after the top row's last pixel is expected to be zero padding.
                EXPECT_EQ(b.Row(0)[3 * s.width], 0) << "padding";
                // The first 24 bytes hold the signature, the header chunk's length and type, then
                // width and height, which is all PngSize is given.
                EXPECT_EQ(PngSize(reinterpret_cast<const std::uint8_t*>(file.constData()), 24),
                          QSize(s.width, s.height));
            }
}

// A PNG header chunk with a correct checksum, for sizes no real file of the test could have,
// and the start of the pixel data.
QByteArray PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    // Width and height are big-endian, followed by depth 8, colour type 2 and three zero bytes.
    // The checksum is the standard bitwise CRC-32 over the chunk type and data.
    QByteArray chunk("IHDR");
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char(v >> shift));
    chunk.append("\x08\x02\x00\x00\x00", 5);
    std::uint32_t crc = 0xFFFFFFFF;
    for (char ch : chunk) {
        crc ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    QByteArray file = QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        file.append(char(crc >> shift));
    // A 4096-byte IDAT is announced but never follows, so every refusal expected from this file
    // must come from the header alone.
    return file + QByteArray("\0\0\x10\0IDAT", 8); // the pixel data would start here
}

TEST(PngDecoder, DamagedAndOversizedFilesAreRefusedWithAReason) {
    const QByteArray good = MakePngOf(QuarteredImage(40, 30));
    QByteArray badChecksum = good;
    // Flipping bits ten bytes past the IDAT tag damages the compressed data while keeping the file
    // length, so only the contents are wrong.
    badChecksum[good.indexOf("IDAT") + 10] = char(badChecksum[good.indexOf("IDAT") + 10] ^ 0x55);
    ExpectRefusals(DecodePng, {
                                  {"empty", QByteArray(), "the file is empty"},
                                  {"text", "<html>not a picture</html>", "not a PNG file"},
                                  {"cut in the header", good.left(20), "truncated"},
                                  {"cut in the pixels", good.left(good.size() - 30), "truncated"},
                                  {"damaged pixel data", badChecksum, "not a valid PNG file"},
                                  {"no pixels", PngHeaderOnly(0, 5), "not a valid PNG file"},
                                  {"too large", PngHeaderOnly(100000, 100000), "too large"},
                              });
    // Reading just the size already applies the pixel limit.
    const QByteArray huge = PngHeaderOnly(100000, 100000);
    EXPECT_THROW(PngSize(reinterpret_cast<const std::uint8_t*>(huge.constData()), huge.size()),
                 PictureError);

    // With the limit lowered to 1000, the 40x30 picture (1200 pixels) is refused. Unsetting the
    // variable restores the default, and the same file then decodes without a refusal.
    qputenv("MORVANE_PIXEL_LIMIT", "1000");
    EXPECT_TRUE(RefusalOf(DecodePng, good).contains("too large"));
    qunsetenv("MORVANE_PIXEL_LIMIT");
    EXPECT_TRUE(RefusalOf(DecodePng, good).isEmpty());
}

} // namespace
