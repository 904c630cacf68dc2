// Pictures decoded straight into scaled copies: value for value what the resampler makes of the
// whole picture, for every kind whose decoder hands out rows; other kinds and sizes are left to
// the caller, and errors name the file.
#include "encoders.h"
#include "fixtures.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"
#include "shared/ScaledPicture.h"
#include "shared/Stretch.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Makes rows from a third to half the height partly transparent, with alpha equal to x mod 256. At
// height 203 that is rows 67..100. Every other pixel stays opaque.
QImage SeeThrough(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = image.height() / 3; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (image.pixel(x, y) & 0x00FFFFFF) | QRgb(x % 256) << 24);
    return image;
}

// A size callback that ignores the picture's size and always asks for the same list.
ScaledSizes Always(std::vector<QSize> sizes) {
    return [sizes = std::move(sizes)](QSize) { return sizes; };
}

// A picture of a million pixels or more is scaled on a second thread while it is decoded: the
// values are the same, and a file that breaks off midway is refused as in turn.
TEST(LoadPictureScaled, CopiesAreTheWholePictureResampled) {
    // 301x203 is about 61 thousand pixels and 1201x900 about 1.08 million, so both sides of the
    // million-pixel threshold are tested.
    for (const QSize side : {QSize(301, 203), QSize(1201, 900)}) {
        SCOPED_TRACE(side.width());
        const QImage pattern = PatternPicture(side.width(), side.height(), 7).ToImage();
        QImage second(side, QImage::Format_RGB32);
        second.fill(Qt::blue);
        const struct {
            const char* name;
            QByteArray bytes;
        } files[] = {{"plain.png", MakePngOf(pattern)},
                     {"see-through.png", MakePngOf(SeeThrough(pattern))},
                     {"interlaced.png", MakePngOf(SeeThrough(pattern), true)},
                     {"animation.webp", MakeAnimatedWebp({SeeThrough(pattern), second})},
                     {"still.webp", MakeWebp(SeeThrough(pattern), true)},
                     {"lossy.webp", MakeWebp(pattern, false)}};
        // Smaller, larger, and a single column's worth of height.
        const std::vector<QSize> sizes = {QSize(64, 48), QSize(640, 410), QSize(300, 2)};
        for (const auto& f : files) {
            SCOPED_TRACE(f.name);
            const QString path = WriteTestFile(QStringLiteral("scaled/") + f.name, f.bytes);
            Bitmap24 whole;
            // The reference is the ordinary full decode of the same file, whichever frame of an
            // animation that gives.
            LoadPicture(path, whole);
            QSize picture;
            std::vector<Bitmap24> copies;
            ASSERT_TRUE(LoadPictureScaled(path, Always(sizes), picture, copies));
            EXPECT_EQ(picture, side);
            ASSERT_EQ(copies.size(), sizes.size());
            for (std::size_t k = 0; k < sizes.size(); ++k) {
                Bitmap24 expected;
                ASSERT_TRUE(expected.Allocate(sizes[k].width(), sizes[k].height()));
                // Each expected copy is the whole picture stretched to the requested size,
                // compared with tolerance 0.
                SmoothStretch(expected, 0, 0, expected.Width(), expected.Height(), whole, 0, 0,
                              whole.Width(), whole.Height());
                EXPECT_TRUE(NearlySame(copies[k], expected, 0)) << sizes[k].width();
            }
            // Keeping two thirds of the bytes breaks the file off midway through its data. The
            // call must throw and leave the copies empty.
            const QString cut = WriteTestFile(QStringLiteral("scaled/cut-") + f.name,
                                              f.bytes.left(f.bytes.size() * 2 / 3));
            EXPECT_THROW(LoadPictureScaled(cut, Always(sizes), picture, copies), PictureError);
            EXPECT_TRUE(copies.empty());
        }
    }
}

TEST(LoadPictureScaled, OtherKindsAndSizesAreLeftToTheCallerAndErrorsNameTheFile) {
    const QImage pattern = PatternPicture(40, 30, 3).ToImage();
    const QString png = WriteTestFile(QStringLiteral("scaled/small.png"), MakePngOf(pattern));
    const struct {
        const char* name;
        QString path;
        std::vector<QSize> sizes;
    } cases[] = {
        {"JPEG", WriteTestFile(QStringLiteral("scaled/a.jpg"), MakeJpeg(pattern)), {{8, 6}}},
        {"BMP", WriteTestFile(QStringLiteral("scaled/a.bmp"), MakeBmp(BmpShape(4, 4))), {{2, 2}}},
        {"no size", png, {}},
        {"the picture's own size", png, {{40, 30}}},
        {"one pixel wide", png, {{8, 6}, {1, 30}}},
    };
    // Each case is declined: JPEG and BMP have no row-feeding decoder here, an empty list or the
    // picture's own size needs no scaling, and one size of width 1 makes the whole request
    // decline. The outputs start filled, so the test shows they are cleared.
    for (const auto& c : cases) {
        QSize picture(1, 1);
        std::vector<Bitmap24> copies(1);
        EXPECT_FALSE(LoadPictureScaled(c.path, Always(c.sizes), picture, copies)) << c.name;
        EXPECT_TRUE(copies.empty() && picture.isEmpty()) << c.name;
    }

    // Dropping 40 bytes from the end leaves a file whose error must contain its path.
    const QByteArray whole = MakePngOf(pattern);
    const QString cut =
        WriteTestFile(QStringLiteral("scaled/cut.png"), whole.left(whole.size() - 40));
    QSize picture;
    std::vector<Bitmap24> copies;
    try {
        LoadPictureScaled(cut, Always({{8, 6}}), picture, copies);
        ADD_FAILURE() << "a cut file decoded";
    } catch (const PictureError& e) {
        EXPECT_TRUE(e.Message().contains(cut)) << e.Message().toStdString();
        EXPECT_TRUE(copies.empty());
    }
}

// A negative height stores rows top-down. BGR888 scan lines are copied and zero-padded to a 4-byte
// stride, so a width of 301 gives 903 bytes padded to 904.
QByteArray BmpOf(const QImage& image) {
    BmpShape shape(image.width(), -image.height());
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    const int stride = (image.width() * 3 + 3) & ~3;
    for (int y = 0; y < image.height(); ++y)
        shape.pixels.append(
            QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), image.width() * 3)
                .leftJustified(stride, '\0'));
    return MakeBmp(shape);
}

// What a view asks of a whole picture, made the plain way.
Bitmap24 ViewOfWhole(const Bitmap24& whole, const PictureView& v) {
    Bitmap24 out;
    if (v.part == QRect(0, 0, whole.Width(), whole.Height())) {
        out.Allocate(v.size.width(), v.size.height());
        SmoothStretch(out, 0, 0, out.Width(), out.Height(), whole, 0, 0, whole.Width(),
                      whole.Height());
        return out;
    }
    out.Allocate(v.part.width(), v.part.height());
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width() * 3; ++x)
            out.Row(y)[x] = whole.Row(v.part.top() + y)[3 * v.part.left() + x];
    return out;
}

TEST(LoadPictureView, GivesThePartOrTheReductionThatTheViewAsksForOfEveryKind) {
    const QImage pattern = PatternPicture(301, 203, 5).ToImage();
    QImage second(301, 203, QImage::Format_RGB32);
    second.fill(Qt::red);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"plain.png", MakePngOf(pattern)},
                 {"interlaced.png", MakePngOf(SeeThrough(pattern), true)},
                 {"animation.webp", MakeAnimatedWebp({pattern, second})},
                 {"still.webp", MakeWebp(pattern, true)},
                 {"photo.jpg", MakeJpeg(pattern)},
                 {"plain.bmp", BmpOf(pattern)}};
    const QRect whole(0, 0, 301, 203);
    const struct {
        const char* name;
        PictureView view;
        // A part that reaches outside the picture, or that is not at its own scale, comes to the
        // whole picture at full size.
        PictureView made; // what the view comes to
    } views[] = {
        {"reduced", {whole, {150, 90}}, {whole, {150, 90}}},
        {"a middle part", {{40, 30, 200, 100}, {200, 100}}, {{40, 30, 200, 100}, {200, 100}}},
        {"the top rows", {{0, 0, 301, 10}, {301, 10}}, {{0, 0, 301, 10}, {301, 10}}},
        {"the last row", {{300, 202, 1, 1}, {1, 1}}, {{300, 202, 1, 1}, {1, 1}}},
        {"the whole picture", {whole, {301, 203}}, {whole, {301, 203}}},
        {"a part outside the picture", {{250, 150, 100, 100}, {100, 100}}, {whole, {301, 203}}},
        {"a part not at its own scale", {{0, 0, 100, 100}, {50, 50}}, {whole, {301, 203}}},
    };
    for (const auto& f : files) {
        const QString path = WriteTestFile(QStringLiteral("view/") + f.name, f.bytes);
        Bitmap24 all;
        LoadPicture(path, all);
        for (const auto& v : views) {
            SCOPED_TRACE(std::string(f.name) + ", " + v.name);
            Bitmap24 out;
            QSize picture;
            // Returns the same view whatever size the file reports.
            LoadPictureView(
                path, [&](QSize) { return v.view; }, out, picture);
            EXPECT_EQ(picture, QSize(301, 203));
            EXPECT_TRUE(NearlySame(out, ViewOfWhole(all, v.made), 0));
        }
    }

    // The path is never written, so the call must throw before the view callback's answer matters.
    const QString missing = QStringLiteral("view/missing.png");
    Bitmap24 out;
    QSize picture;
    EXPECT_THROW(LoadPictureView(
                     missing,
                     [&](QSize p) {
                         return PictureView{{}, p};
                     },
                     out, picture),
                 PictureError);
}

} // namespace
