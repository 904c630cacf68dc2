/*
 * Tests the BMP decoder and the 24-bit writer using files that MakeBmp builds from a BmpShape
 * description. Reading is table-driven: each decoded case must match its shape's size, the
 * expected pixels from the top row down as flattened by Pixels, and zero row padding. Each refusal
 * must throw a PictureError whose message holds a reason, and must leave the output picture empty.
 * The writing tests inspect raw header bytes, read files back through LoadBmpToBitmap, and use the
 * inode to tell whether a save rewrote the file in place or replaced it, including over a symbolic
 * link.
 */
#include "fixtures.h"
#include "shared/BmpFile.h"
#include "shared/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

namespace {

using Bgr = std::array<std::uint8_t, 3>;

// The picture's pixels row by row from the top.
std::vector<Bgr> Pixels(const Bitmap24& b) {
    // Copies three bytes per pixel from each row, so padding past 3 * Width() is left out and
    // pictures of equal size compare equal whatever their stride.
    std::vector<Bgr> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            Bgr p;
            std::memcpy(p.data(), b.Row(y) + 3 * x, 3);
            out.push_back(p);
        }
    return out;
}

Bitmap24 Decode(const QByteArray& file) {
    Bitmap24 b;
    DecodeBmp(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size(), b);
    return b;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Colours are written blue, green, red, the byte order of BMP rows, so kRed is {0, 0, 255}.
const Bgr kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{0, 0, 255}, kGreen{0, 255, 0},
    kBlue{255, 0, 0}, kGrey{128, 128, 128};
const std::vector<Bgr> kPalette{kBlack, kWhite, kRed, kGreen, kBlue, kGrey};

TEST(BmpReader, ReadsEveryPixelFormat) {
    struct Case {
        const char* what;
        BmpShape shape;
        std::vector<Bgr> top; // expected pixels from the top row down
    };
    std::vector<Case> cases;
    { // 24 bits, 3x2 bottom-up, three padding bytes a row
        // Each row is 9 bytes of pixels padded to a stride of 12; with a positive height the
        // file's first row is the bottom one.
        BmpShape s{3, 2, 24};
        s.pixels = Bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,   // bottom row
                          1,   2, 3, 4, 5,   6, 7, 8, 9,   0, 0, 0}); // top row
        cases.push_back(
            {"24 bottom-up", s, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, kBlue, kGreen, kRed}});
        s.height = -2;
        cases.push_back({"24 top-down", s, {kBlue, kGreen, kRed, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}});
    }
    {
        BmpShape s{2, 1, 32};
        s.pixels = Bytes({10, 20, 30, 99, 40, 50, 60, 99});
        cases.push_back({"32 plain", s, {{10, 20, 30}, {40, 50, 60}}});
        // Compression 3 takes channels from the masks: bytes 0, 30, 20, 10 form the little-endian
        // word 0x0A141E00, whose red mask picks 30, green 20 and blue 10.
        s.compression = 3;
        s.masks = {0x0000FF00, 0x00FF0000, 0xFF000000}; // red, green, blue
        s.pixels = Bytes({0, 30, 20, 10, 0, 60, 50, 40});
        cases.push_back({"32 bit fields", s, {{10, 20, 30}, {40, 50, 60}}});
        s.infoSize = 124;
        cases.push_back({"32 bit fields, long header", s, {{10, 20, 30}, {40, 50, 60}}});
    }
    {
        BmpShape s{2, 1, 16};
        // Word 0x001F puts 31 in the low five (blue) bits, read as 248, that is 31 shifted left by
        // three; 0x7C00 does the same for red.
        s.pixels = Bytes({0x1F, 0x00, 0x00, 0x7C}); // 5-5-5: blue full, then red full
        cases.push_back({"16 plain", s, {{248, 0, 0}, {0, 0, 248}}});
        s.compression = 3;
        s.masks = {0xF800, 0x07E0, 0x001F};
        // 0x07E0 fills the six green bits, 63 scaling to 252; 0x8410 holds 16, 32 and 16, each
        // half its range, so every channel reads 128.
        s.pixels = Bytes({0xE0, 0x07, 0x10, 0x84}); // 5-6-5: green full; 10000 100000 10000
        cases.push_back({"16 bit fields", s, {{0, 252, 0}, {128, 128, 128}}});
    }
    {
        BmpShape s{3, 2, 8};
        s.palette = kPalette;
        // Each 3-index row pads to 4 bytes; the bottom row 2, 3, 4 gives red, green, blue and the
        // top row 5, 1, 0 gives grey, white, black.
        s.pixels = Bytes({2, 3, 4, 0, 5, 1, 0, 0});
        cases.push_back({"8", s, {kGrey, kWhite, kBlack, kRed, kGreen, kBlue}});
        s.infoSize = 12;
        cases.push_back({"8, core header", s, {kGrey, kWhite, kBlack, kRed, kGreen, kBlue}});
        s.infoSize = 40;
        // Index 200 lies beyond the six palette entries; the test expects it to read as black.
        s.pixels = Bytes({2, 3, 200, 0, 5, 1, 0, 0}); // index past the palette
        cases.push_back({"8, stray index", s, {kGrey, kWhite, kBlack, kRed, kGreen, kBlack}});
    }
    {
        BmpShape s{3, 1, 4};
        s.palette = kPalette;
        // Four-bit indices take the high nibble first: 0x21, 0x50 give 2, 1, 5, that is red,
        // white, grey.
        s.pixels = Bytes({0x21, 0x50, 0, 0});
        cases.push_back({"4", s, {kRed, kWhite, kGrey}});
        BmpShape m{10, 1, 1};
        m.palette = {kBlue, kWhite};
        // One bit a pixel, most significant first: set bits take entry 1 (white) and clear bits
        // entry 0 (blue); the tenth pixel is the second bit of the second byte.
        m.pixels = Bytes({0b10110000, 0b01000000, 0, 0});
        cases.push_back(
            {"1", m, {kWhite, kBlue, kWhite, kWhite, kBlue, kBlue, kBlue, kBlue, kBlue, kWhite}});
    }
    {
        BmpShape s{4, 3, 8, 1};
        s.palette = kPalette;
        // Bottom: run of 3 red, end of line. Middle: literal 4 pixels (padded), end of line.
        // Top: move 2 right, run of 2 green past the edge, end of picture.
        s.pixels = Bytes({3, 2, 0, 0, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 2, 0, 4, 3, 0, 1});
        // Read top first: the move leaves columns 0 and 1 black, and the run 4, 3 of green fills
        // only columns 2 and 3. Pixels that no code reaches, such as the fourth one of the bottom
        // row, read as black.
        cases.push_back({"RLE8",
                         s,
                         {kBlack, kBlack, kGreen, kGreen, kWhite, kRed, kGreen, kBlue, kRed, kRed,
                          kRed, kBlack}});
        BmpShape f{5, 2, 4, 2};
        f.palette = kPalette;
        // Bottom: run of 5 alternating red/white, end of line. Top: literal 3, end of picture.
        f.pixels = Bytes({5, 0x21, 0, 0, 0, 3, 0x34, 0x50, 0, 1});
        // The run alternates its byte's nibbles 2 and 1 over five pixels; the literal reads
        // nibbles 3, 4, 5 from two bytes, and the top row's last two pixels, never written, stay
        // black.
        cases.push_back(
            {"RLE4", f, {kGreen, kBlue, kGrey, kBlack, kBlack, kRed, kWhite, kRed, kWhite, kRed}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap24 b = Decode(MakeBmp(c.shape));
        EXPECT_EQ(b.Width(), c.shape.width);
        EXPECT_EQ(b.Height(), std::abs(c.shape.height));
        EXPECT_EQ(Pixels(b), c.top);
        // Padding is zero, so a saved copy is the same from run to run.
        for (int y = 0; y < b.Height(); ++y)
            for (int i = 3 * b.Width(); i < b.Stride(); ++i)
                EXPECT_EQ(b.Row(y)[i], 0);
    }
}

TEST(BmpReader, RefusesBadFilesWithAReason) {
    BmpShape good{3, 2, 24};
    good.pixels = QByteArray(24, '\x7f');
    const QByteArray valid = MakeBmp(good);
    struct Case {
        const char* what;
        QByteArray file;
        const char* reason; // part of the message
    };
    auto with = [&](auto change) {
        BmpShape s = good;
        change(s);
        return MakeBmp(s);
    };
    QByteArray badInfo = valid;
    // Offset 14 starts the info header with its size field; little-endian 200, 100 is 25800 bytes.
    badInfo[14] = char(200), badInfo[15] = char(100); // header size far past the file
    const Case cases[] = {
        {"empty", QByteArray(), "not a BMP"},
        {"not a BMP", QByteArray("GIF89a and more"), "not a BMP"},
        {"header cut", valid.left(30), "truncated"},
        {"pixels cut", valid.left(valid.size() - 5), "truncated"},
        {"lying size", with([](BmpShape& s) { s.width = 100000, s.height = 100000; }), "too large"},
        {"zero width", with([](BmpShape& s) { s.width = 0; }), "no pixels"},
        {"bad depth", with([](BmpShape& s) { s.bpp = 7; }), "bits per pixel"},
        {"unknown compression", with([](BmpShape& s) { s.compression = 4; }), "compression"},
        {"offset past the end", with([](BmpShape& s) { s.dataOffset = 1 << 20; }), "truncated"},
        {"header size", badInfo, "corrupt"},
        {"RLE top-down", with([](BmpShape& s) { s.bpp = 8, s.compression = 1, s.height = -2; }),
         "top-down"},
        {"RLE without its end", with([](BmpShape& s) {
             // A run followed by an end of line, with the second row and the end-of-picture code
             // missing, must count as truncated data.
             s.bpp = 8, s.compression = 1, s.palette = kPalette, s.pixels = Bytes({3, 1, 0, 0});
         }),
         "truncated"},
        {"palette cut", with([](BmpShape& s) {
                            // With no pixels the file ends after the palette, which begins after
                            // 54 header bytes, so keeping 60 bytes cuts it inside the palette.
                            s.bpp = 8, s.palette = kPalette, s.pixels.clear(), s.dataOffset = 0;
                        }).left(60),
         "truncated"},
    };
    for (const Case& c : cases) {
        // The output starts as a non-empty picture, so the IsEmpty check shows that a failed
        // decode clears what was there.
        Bitmap24 b = PatternPicture(4, 4, 1);
        try {
            DecodeBmp(reinterpret_cast<const std::uint8_t*>(c.file.constData()), c.file.size(), b);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PictureError& e) {
            EXPECT_TRUE(e.Message().contains(c.reason)) << c.what << ": " << e.what();
            EXPECT_TRUE(b.IsEmpty()) << c.what;
        }
    }
}

TEST(BmpReader, PixelLimitComesBeforeAnyAllocation) {
    // With the limit at 10000 pixels, 101 by 100 is 10100 and must be refused, while 100 by 100,
    // exactly 10000, must pass.
    qputenv("MORVANE_PIXEL_LIMIT", "10000");
    BmpShape s{101, 100, 24};
    s.pixels = QByteArray(Bitmap24::StrideFor(101) * 100, '\0');
    Bitmap24 b;
    const QByteArray file = MakeBmp(s);
    EXPECT_THROW(DecodeBmp(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size(), b),
                 PictureError);
    // The pixel bytes stay sized for 101 columns, so this file carries more data than its rows
    // need and must still decode.
    s.width = 100;
    const QByteArray fits = MakeBmp(s);
    EXPECT_NO_THROW(
        DecodeBmp(reinterpret_cast<const std::uint8_t*>(fits.constData()), fits.size(), b));
    qunsetenv("MORVANE_PIXEL_LIMIT");
}

TEST(BmpWriter, WritesBottomUpRowsThatReadBack) {
    const Bitmap24 picture = PatternPicture(5, 3, 77);
    const QString path = WriteTestFile("out/saved.bmp", "old contents");
    SaveBitmap24(path, picture);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int stride = Bitmap24::StrideFor(5);
    // Five pixels take 15 bytes padded to a stride of 16, so the file is 54 header bytes plus 48,
    // which is 102.
    ASSERT_EQ(bytes.size(), 54 + 3 * stride);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(bytes[10], 54);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(bytes[22], 3); // positive height: bottom-up
    // The first row in the file is the bottom row, with zero padding.
    EXPECT_EQ(0, std::memcmp(bytes.constData() + 54, picture.RowFromBottom(0), 15));
    EXPECT_EQ(bytes.mid(54 + 15, 1), QByteArray(1, '\0'));
    Bitmap24 back;
    LoadBmpToBitmap(path, back);
    EXPECT_EQ(Pixels(back), Pixels(picture));

    try {
        // path names a regular file, so nothing can be created below it, and the message must name
        // the full target.
        SaveBitmap24(path + "/no/such/folder.bmp", picture);
        ADD_FAILURE() << "no error";
    } catch (const PictureError& e) {
        EXPECT_TRUE(e.Message().startsWith("Unable to write " + path + "/no/such/folder.bmp"))
            << e.what();
    }
    EXPECT_THROW(SaveBitmap24(path, Bitmap24()), PictureError);
}

TEST(BmpWriter, SameSizeFileIsOverwrittenInPlaceOthersAreReplaced) {
    // Large enough for several write pieces, with padded rows.
    const Bitmap24 first = PatternPicture(701, 300, 5), second = PatternPicture(701, 300, 6);
    const QString path = WriteTestFile("inplace/wall.bmp", "x");
    // Returns the file's inode number, or 0 when stat fails, so a replaced file shows as a changed
    // number.
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    };
    auto readBack = [&] {
        Bitmap24 back;
        LoadBmpToBitmap(path, back);
        return Pixels(back);
    };
    SaveBitmap24(path, first); // another size: replaced
    const auto firstInode = inode();
    EXPECT_EQ(readBack(), Pixels(first));
    SaveBitmap24(path, second); // the same size: the same file
    EXPECT_EQ(inode(), firstInode);
    EXPECT_EQ(readBack(), Pixels(second));
    EXPECT_EQ(QFileInfo(path).size(), 54 + 300 * Bitmap24::StrideFor(701));

    // A link is replaced, never followed.
    const QString elsewhere = path + ".target";
    // path becomes a symbolic link to a file of the right size; the save must put a regular file
    // at path and leave the target's bytes unchanged.
    ASSERT_TRUE(QFile::rename(path, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    auto readBytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = readBytes(elsewhere);
    SaveBitmap24(path, first);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBack(), Pixels(first));
    EXPECT_EQ(readBytes(elsewhere), before);
}

} // namespace
