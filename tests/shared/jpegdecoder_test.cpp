/*
 * Tests the JPEG decoder on files built in memory: colour and grey gradients against Qt's decoding
 * of the same bytes, a four-channel CMYK file, every EXIF orientation, and damaged or lying files
 * that must be refused with a reason. Decode and LargestDifference wrap the decoder and compare
 * its blue-green-red rows with an image, while MakeCmykJpeg and WithFrameSize produce the unusual
 * inputs. A refused decode must also leave its target bitmap empty.
 */
#include "encoders.h"
#include "fixtures.h"
#include "shared/JpegDecoder.h"
#include "shared/Orientation.h"
#include "shared/PictureError.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {

// Decodes the whole buffer into a fresh bitmap; a PictureError from the decoder passes to the
// caller.
Bitmap24 Decode(const QByteArray& file) {
    Bitmap24 b;
    DecodeJpeg(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size(), b);
    return b;
}

QImage Gradient(int w, int h, QImage::Format format) {
    // Drawn in RGB888 and converted afterwards; x * 255 / w stays below 255, e.g. 251 in the last
    // of 67 columns.
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
    return image.convertToFormat(format);
}

// Bitmap rows hold blue, green, red, so channel c is compared with the image's channel 2 - c; the
// image must be at least the bitmap's size.
int LargestDifference(const Bitmap24& b, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    int worst = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const std::uint8_t* p = b.Row(y) + 3 * x;
            const std::uint8_t* q = rgb.constScanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(p[c] - q[2 - c]));
        }
    return worst;
}

// A 4-channel JPEG as print programs save it: Adobe marker, inverted ink values.
QByteArray MakeCmykJpeg(int w, int h, const std::uint8_t inverted[4]) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // libjpeg's standard error manager ends the process on an error rather than returning.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // Called after the colour space is set, since the defaults follow it; for CMYK input libjpeg
    // writes a four-channel file with an Adobe marker.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of identical four-byte pixels, written h times.
    std::vector<std::uint8_t> row(std::size_t(w) * 4);
    for (int x = 0; x < w; ++x)
        std::memcpy(&row[4 * x], inverted, 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocated the buffer with malloc and left it to the caller, hence the free
    // after the copy.
    QByteArray out(reinterpret_cast<const char*>(buffer), int(size));
    std::free(buffer);
    return out;
}

// Sets the frame header's height and width, as a file that lies about its size would.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
    // Skips the start-of-image marker and takes the first FF Cn marker other than C4 (Huffman
    // tables): length 2 bytes, precision 1, then height and width 2 bytes each, so 65000 becomes
    // FD E8. The bound keeps the width bytes in range.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (std::uint8_t(jpeg[i]) == 0xFF && (std::uint8_t(jpeg[i + 1]) & 0xF0) == 0xC0 &&
            std::uint8_t(jpeg[i + 1]) != 0xC4) {
            jpeg[i + 5] = char(height >> 8), jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8), jpeg[i + 8] = char(width);
            return jpeg;
        }
    // Empty when no frame header is found.
    return QByteArray();
}

TEST(JpegDecoder, DecodesColourAndGreyAtFullSize) {
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        const QImage image = Gradient(67, 35, format); // odd sizes: row padding in the bitmap
        const QByteArray file = MakeJpeg(image, 100);
        const Bitmap24 b = Decode(file);
        ASSERT_EQ(b.Width(), 67);
        ASSERT_EQ(b.Height(), 35);
        // Qt reads JPEG with the same library: the values agree up to rounding of the transforms.
        EXPECT_LE(LargestDifference(b, QImage::fromData(file)), 2) << int(format);
        EXPECT_EQ(JpegSize(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size()),
                  QSize(67, 35));
    }
}

TEST(JpegDecoder, ConvertsInvertedCmyk) {
    const std::uint8_t red[4] = {255, 0, 0, 255}; // no cyan, full magenta and yellow, no black
    const Bitmap24 b = Decode(MakeCmykJpeg(16, 8, red));
    ASSERT_EQ(b.Width(), 16);
    // Row 4, column 8: the middle of the 16 x 8 picture, blue first, so a red pixel needs the
    // first two bytes near 0 and the third near 255.
    const std::uint8_t* p = b.Row(4) + 3 * 8;
    EXPECT_LE(p[0], 3);
    EXPECT_LE(p[1], 3);
    EXPECT_GE(p[2], 252);
}

TEST(JpegDecoder, RefusesBadFilesWithAReason) {
    const QByteArray valid = MakeJpeg(Gradient(64, 64, QImage::Format_RGB888));
    struct Case {
        const char* what;
        QByteArray file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "empty"},
        {"not a JPEG", QByteArray("BM not a jpeg at all"), "not a valid JPEG"},
        {"cut in the pixels", valid.left(valid.size() / 2), "truncated"},
        {"cut in the header", valid.left(40), "truncated"},
        {"claims 65000x65000", WithFrameSize(valid, 65000, 65000), "too large"},
        {"claims no width", WithFrameSize(valid, 0, 64), "not a valid JPEG"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so the IsEmpty check below shows a refused decode clears its target.
        Bitmap24 b = PatternPicture(3, 3, 2);
        try {
            DecodeJpeg(reinterpret_cast<const std::uint8_t*>(c.file.constData()), c.file.size(), b);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PictureError& e) {
            EXPECT_TRUE(e.Message().contains(c.reason)) << c.what << ": " << e.what();
            EXPECT_TRUE(b.IsEmpty()) << c.what;
        }
    }
    // The same decoder object keeps working after an error.
    EXPECT_EQ(Decode(valid).Width(), 64);
}

TEST(JpegDecoder, ExifOrientationTurnsThePictureUpright) {
    const QByteArray plain = MakeJpeg(Gradient(48, 20, QImage::Format_RGB888));
    const Bitmap24 stored = Decode(plain);
    for (bool bigEndian : {false, true})
        for (int o = 1; o <= 8; ++o) {
            const QByteArray file = WithExifOrientation(plain, o, bigEndian);
            // A fresh copy for each orientation, since OrientPicture changes the bitmap in place.
            Bitmap24 expected = stored.Clone();
            OrientPicture(expected, o);
            // Orientation 1 gives exactly the picture decoded without the block.
            EXPECT_TRUE(NearlySame(Decode(file), expected, 0)) << o;
            // The size from the header alone already reflects the turn: orientations 5 to 8 give
            // 20 x 48.
            EXPECT_EQ(
                JpegSize(reinterpret_cast<const std::uint8_t*>(file.constData()), file.size()),
                OrientedSize(QSize(48, 20), o))
                << o;
        }
}

} // namespace
