// The two-thread JPEG decoding gives exactly the pixels of the usual decoder, whole or scaled,
// and leaves every picture it does not split, damaged ones included, to the usual decoder.
#include "WorkBitmap.h"
#include "encoders.h"
#include "sandbox.h"
#include "shared/JpegDecoder.h"
#include "shared/PictureError.h"
#include "shared/SplitJpeg.h"
#include "shared/Stretch.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// Describes one test JPEG. The name is used only in trace output. The sampling factors set only
// the first component, and the other components keep the defaults from jpeg_set_defaults, so 2×2
// makes 4:2:0, 2×1 makes 4:2:2 and 1×2 makes 4:4:0.
struct Shape {
    const char* name;
    int width, height;
    int components;       // 3 or 1
    int hSample, vSample; // of the first component
    bool progressive;
};

// A picture with fine detail everywhere, so that any wrong row shows.
QByteArray Encode(const Shape& s) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // With the standard libjpeg error manager, a fatal encoder error ends the whole test process
    // instead of returning.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and grows it as it writes. It is released with std::free
    // once copied.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(s.width);
    c.image_height = JDIMENSION(s.height);
    c.input_components = s.components;
    c.in_color_space = s.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults resets comp_info, so quality and sampling must be set after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    c.comp_info[0].h_samp_factor = s.hSample;
    c.comp_info[0].v_samp_factor = s.vSample;
    if (s.progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(std::size_t(s.width) * s.components);
    while (c.next_scanline < c.image_height) {
        const unsigned y = c.next_scanline;
        for (int x = 0; x < s.width; ++x)
            for (int k = 0; k < s.components; ++k)
                row[std::size_t(x) * s.components + k] =
                    static_cast<unsigned char>((x * (k + 3) + y * (5 - k) + (x ^ y) * 7) & 0xff);
        JSAMPROW rows[1] = {row.data()};
        // Writes one row at a time. next_scanline counts up until it reaches the height.
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray data(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return data;
}

// Pixels only: the padding at the end of each row is left undefined by the resampler.
bool SameVisiblePixels(const Bitmap24& a, const Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), 3 * std::size_t(a.Width())) != 0) return false;
    return true;
}

bool SamePixels(const Bitmap24& a, const Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), std::size_t(a.Stride())) != 0) return false;
    return true;
}

} // namespace

TEST(SplitJpeg, LargeSequentialColourPicturesMatchTheUsualDecoderWholeAndScaled) {
    const Shape shapes[] = {
        {"4:2:0", 2000, 1200, 3, 2, 2, false},
        {"4:4:4 odd size", 1999, 1203, 3, 1, 1, false},
        {"4:2:2", 1601, 1400, 3, 2, 1, false},
        {"4:4:0", 1500, 1401, 3, 1, 2, false},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const QByteArray data = Encode(s);
        Bitmap24 usual, split;
        DecodeJpeg(reinterpret_cast<const std::uint8_t*>(data.constData()),
                   std::size_t(data.size()), usual);
        // The source is a pair of raw bytes and a file path. Here only the bytes are given.
        ASSERT_TRUE(DecodeJpegInTwo({data, {}}, split));
        EXPECT_TRUE(SamePixels(split, usual));

        // Decoded straight into scaled copies: each is the whole picture scaled.
        const std::vector<QSize> sizes = {QSize(256, 154), QSize(1280, 1024), QSize(2101, 1301)};
        QSize picture;
        std::vector<Bitmap24> copies;
        ASSERT_TRUE(DecodeJpegInTwoScaled(
            {data, {}}, [&](QSize) { return sizes; }, picture, copies));
        EXPECT_EQ(picture, QSize(s.width, s.height));
        ASSERT_EQ(copies.size(), sizes.size());
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            Bitmap24 expected;
            ASSERT_TRUE(expected.Allocate(sizes[k].width(), sizes[k].height()));
            // The expected copy is the usual full decode stretched by SmoothStretch, so the scaled
            // path must give the same result as decoding first and stretching after.
            SmoothStretch(expected, 0, 0, expected.Width(), expected.Height(), usual, 0, 0,
                          usual.Width(), usual.Height());
            EXPECT_TRUE(SameVisiblePixels(copies[k], expected)) << "copy " << k;
        }
    }
}

TEST(SplitJpeg, PicturesToBeTurnedComeOutUprightAndAreNotScaledOnTheWay) {
    // EXIF orientation 6 turns the picture a quarter turn, so the usual decoder gives 1200 by 2000
    // (the width is checked just below).
    const QByteArray data = WithExifOrientation(Encode({"4:2:0", 2000, 1200, 3, 2, 2, false}), 6);
    Bitmap24 usual, split;
    DecodeJpeg(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()),
               usual);
    ASSERT_EQ(usual.Width(), 1200);
    ASSERT_TRUE(DecodeJpegInTwo({data, {}}, split));
    EXPECT_TRUE(SamePixels(split, usual));

    QSize picture;
    std::vector<Bitmap24> copies;
    // A picture that must be turned is declined by the scaled path and left to the full decode.
    EXPECT_FALSE(DecodeJpegInTwoScaled(
        {data, {}}, [](QSize) { return std::vector<QSize>{QSize(640, 400)}; }, picture, copies));

    // The wallpaper's decoder, whatever the file's name, gives the upright picture.
    TestSandbox box;
    WorkBitmap work;
    // The file has a .gif name but holds JPEG data. The size and pixels checked below are the
    // turned JPEG's, so its name does not decide how it is decoded.
    work.Prefetch(box.WriteFile("turned.gif", data),
                  [](QSize) { return std::vector<QSize>{QSize(640, 400)}; });
    EXPECT_EQ(work.PictureSize(box.Path("turned.gif")), QSize(1200, 2000));
    EXPECT_TRUE(SamePixels(work.Load(box.Path("turned.gif")), usual));
}

TEST(SplitJpeg, OtherPicturesAndDamagedDataAreLeftToTheUsualDecoder) {
    const QByteArray large = Encode({"4:2:0", 2000, 1200, 3, 2, 2, false});
    QByteArray garbled = large;
    // 64 bytes of 0xFF placed in the middle of the entropy-coded data.
    for (qsizetype i = garbled.size() / 2; i < garbled.size() / 2 + 64; ++i)
        garbled[i] = char(0xFF); // markers where entropy data belongs: a decoder warning
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"progressive", Encode({"", 2000, 1200, 3, 2, 2, true})},
        {"grey", Encode({"", 2000, 1200, 1, 1, 1, false})},
        {"small", Encode({"", 300, 200, 3, 2, 2, false})},
        {"truncated", large.left(large.size() * 2 / 3)},
        {"garbled", garbled},
        {"empty", QByteArray()},
        {"not a picture", QByteArray("not a picture")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 target;
        EXPECT_FALSE(DecodeJpegInTwo({c.data, {}}, target));
        EXPECT_TRUE(target.IsEmpty());
    }

    // The wallpaper's decoder still reports a truncated file as the usual decoder does.
    TestSandbox box;
    const QString path = box.WriteFile("cut.jpg", large.left(large.size() * 2 / 3));
    WorkBitmap work;
    // A truncated file reached through WorkBitmap::Load must throw PictureError with "truncated"
    // in its text, and must not decode.
    try {
        work.Load(path);
        ADD_FAILURE() << "a truncated file decoded";
    } catch (const PictureError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("truncated")) << e.what();
    }
}

TEST(SplitJpeg, ScaledDecodingDeclinesWhatItCannotDoExactly) {
    const QByteArray large = Encode({"4:2:0", 2000, 1200, 3, 2, 2, false});
    const struct {
        const char* name;
        QByteArray data;
        std::vector<QSize> sizes;
    } cases[] = {
        {"no sizes", large, {}},
        {"the picture's own size", large, {QSize(800, 480), QSize(2000, 1200)}},
        {"a single row", large, {QSize(800, 1)}},
        {"progressive", Encode({"", 2000, 1200, 3, 2, 2, true}), {QSize(800, 480)}},
        {"truncated", large.left(large.size() * 2 / 3), {QSize(800, 480)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start non-empty so the test can show that a declined call clears both of
        // them.
        QSize picture(1, 1);
        std::vector<Bitmap24> copies(1);
        EXPECT_FALSE(DecodeJpegInTwoScaled(
            {c.data, {}}, [&](QSize) { return c.sizes; }, picture, copies));
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(picture.isEmpty());
    }
}

TEST(SplitJpeg, FilesAreReadPieceByPieceWithTheSameResult) {
    TestSandbox box;
    const QByteArray data = Encode({"4:2:0", 2000, 1200, 3, 2, 2, false});
    const QString whole = box.WriteFile("whole.jpg", data);
    const QString cut = box.WriteFile("cut.jpg", data.left(data.size() * 2 / 3));
    Bitmap24 fromBytes, fromFile;
    ASSERT_TRUE(DecodeJpegInTwo({data, {}}, fromBytes));
    // The same picture given only as a file path must give identical pixels, padding included.
    ASSERT_TRUE(DecodeJpegInTwo({{}, whole}, fromFile));
    EXPECT_TRUE(SamePixels(fromFile, fromBytes));

    const auto sizes = [](QSize) { return std::vector<QSize>{QSize(640, 400)}; };
    QSize picture;
    std::vector<Bitmap24> copies, expected;
    ASSERT_TRUE(DecodeJpegInTwoScaled({{}, whole}, sizes, picture, copies));
    ASSERT_TRUE(DecodeJpegInTwoScaled({data, {}}, sizes, picture, expected));
    EXPECT_TRUE(SameVisiblePixels(copies.at(0), expected.at(0)));

    // A cut file and a missing file both make the whole-picture and the scaled call fail.
    for (const QString& path : {cut, box.Path("missing.jpg")}) {
        EXPECT_FALSE(DecodeJpegInTwo({{}, path}, fromFile));
        EXPECT_FALSE(DecodeJpegInTwoScaled({{}, path}, sizes, picture, copies));
    }
}
