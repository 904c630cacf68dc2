/*
 * Tests the thumbnail pipeline in three layers. DrawEdgeFrame and DrawThumbnailCell paint an 80x80
 * cell with a raised outer edge and a sunken frame around the scaled picture. ThumbnailDecoder
 * reads a file at a reduced scale and returns the picture's full size. ThumbnailBuilder makes
 * cells for a list of paths in the background and hands them out by index. Cells drawn from a
 * decoder are compared with cells drawn from known images by their mean difference per channel,
 * which lets lossy formats and reduced decoding pass within a tolerance.
 */
#include "encoders.h"
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"
#include "picture_files.h"
#include "shared/Picture.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The cell's face colour; white and grey are the two edge colours the frame checks look for.
const QColor kFace(240, 240, 240);
const QRgb kWhite = qRgb(255, 255, 255), kGrey = qRgb(128, 128, 128);

// The smallest rectangle holding every pixel of colour in cell.
QRect Bounds(const QImage& cell, QRgb colour) {
    // Starts null and takes in each matching pixel, so the result stays null when the colour is
    // absent.
    QRect r;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) == colour) r |= QRect(x, y, 1, 1);
    return r;
}

// Draws the cell for the decoder's current pixels, laid out for the full picture size. const is
// cast away to call Pixels().
QImage CellOf(const ThumbnailDecoder& decoder, QSize picture) {
    QImage cell;
    DrawThumbnailCell(const_cast<ThumbnailDecoder&>(decoder).Pixels().View(), picture, kFace, cell);
    return cell;
}

// Mean absolute difference per colour channel, from 0 to 255; b must be at least as large as a.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

TEST(ThumbnailCell, EdgesIncludeTheirStartAndExcludeTheirEnd) {
    QImage canvas(8, 7, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // The expected rows show a raised frame covering (1,1) to (6,5). It is white across the top,
    // including its right end, and down the left. It is grey down the right and across the bottom,
    // including its left end.
    DrawEdgeFrame(canvas, 1, 1, EdgeKind::Raised, 4, 5);
    QStringList rows;
    for (int y = 0; y < canvas.height(); ++y) {
        QString row;
        for (int x = 0; x < canvas.width(); ++x)
            row += canvas.pixel(x, y) == kWhite ? 'W' : canvas.pixel(x, y) == kGrey ? 'g' : '.';
        rows << row;
    }
    EXPECT_EQ(rows, (QStringList{"........", ".WWWWWW.", ".W....g.", ".W....g.", ".W....g.",
                                 ".gggggg.", "........"}));
    canvas.fill(Qt::black);
    // Sunken swaps the colours, so the top-right corner is grey and the bottom-right corner white.
    DrawEdgeFrame(canvas, 1, 1, EdgeKind::Sunken, 4, 5);
    EXPECT_EQ(canvas.pixel(6, 1), kGrey); // the first line's start
    EXPECT_EQ(canvas.pixel(6, 5), kWhite);
    DrawEdgeFrame(canvas, -3, 5, EdgeKind::Sunken, 9, 20); // partly outside: clipped
}

TEST(ThumbnailCell, PictureSpansTheLongSideAndSitsCentredInItsFrames) {
    struct Case {
        QSize picture;
        QRect shown; // columns and rows the picture covers
    };
    // The long side spans columns or rows 8 to 70, i.e. 63 pixels, and the short side is scaled
    // and centred. For example, 400x100 covers 63x16 at rows 32 to 47, and 4000x3000 covers 63x48
    // at rows 16 to 63.
    const Case cases[] = {
        {{400, 100}, QRect(QPoint(8, 32), QPoint(70, 47))},
        {{100, 400}, QRect(QPoint(32, 8), QPoint(47, 70))},
        {{50, 50}, QRect(QPoint(8, 8), QPoint(71, 70))},
        {{4000, 3000}, QRect(QPoint(8, 16), QPoint(70, 63))},
    };
    const QRgb red = qRgb(200, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        // Pictures wider than 1000 get pixels at one eighth, as a reduced decode would give, while
        // the layout still uses the full size.
        QImage pixels(c.picture / (c.picture.width() > 1000 ? 8 : 1), QImage::Format_RGB32);
        pixels.fill(red);
        QImage cell;
        DrawThumbnailCell(pixels, c.picture, kFace, cell);
        ASSERT_EQ(cell.size(), QSize(80, 80));
        EXPECT_EQ(Bounds(cell, red), c.shown);
        for (int y = c.shown.top(); y <= c.shown.bottom(); ++y)
            for (int x = c.shown.left(); x <= c.shown.right(); ++x)
                ASSERT_EQ(cell.pixel(x, y), red) << x << "," << y;

        // The raised cell edge and the sunken picture edge around the picture.
        for (QPoint p : {QPoint(0, 0), QPoint(79, 0), QPoint(40, 0), QPoint(0, 78)})
            EXPECT_EQ(cell.pixel(p), kWhite);
        // The cell's bottom row and right column are grey, while its top row and left column, down
        // to row 78, are white.
        for (QPoint p : {QPoint(0, 79), QPoint(79, 79), QPoint(40, 79), QPoint(79, 40)})
            EXPECT_EQ(cell.pixel(p), kGrey);
        // In the layout's frame, the left and top lines are grey and the bottom-right corner is
        // white, as a sunken edge.
        const CellLayout l = ThumbnailCellLayout(c.picture);
        EXPECT_EQ(cell.pixel(l.frameX, l.frameY + 1), kGrey);
        EXPECT_EQ(cell.pixel(l.frameX + 1, l.frameY), kGrey);
        EXPECT_EQ(cell.pixel(l.frameX + l.frameW, l.frameY + l.frameH), kWhite);
        EXPECT_EQ(cell.pixel(l.frameX + 1, l.frameY + l.frameH), kWhite);
        EXPECT_EQ(cell.pixel(3, 3), kFace.rgb());
    }
}

TEST(ThumbnailDecoder, JpegsAreDecodedAtTheSmallestEighthKeepingTheLongSide) {
    struct Case {
        QSize picture;
        int minLongSide, eighths;
    };
    // The expected eighths are the fewest n whose scaled long side, rounded up, reaches
    // minLongSide, capped at 8. Thus 511/8 rounds up to 64, giving 1; 300 needs 2/8 to reach 75;
    // and 40 never reaches 64, giving 8.
    const Case cases[] = {{{4000, 3000}, 64, 1}, {{512, 100}, 64, 1},  {{511, 100}, 64, 1},
                          {{300, 20}, 64, 2},    {{100, 800}, 64, 1},  {{64, 64}, 64, 8},
                          {{40, 30}, 64, 8},     {{1000, 500}, 226, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailDecoder::ScaleEighths(c.picture, c.minLongSide), c.eighths)
            << c.picture.width() << "x" << c.picture.height();

    QTemporaryDir dir;
    const QImage image = PatternImage(1024, 600);
    const QString jpeg = WritePicture(dir.filePath("photo.jpg"), image);
    ThumbnailDecoder scaled;
    // Decode returns the full size while keeping pixels at one eighth: 1024x600 becomes 128x75.
    EXPECT_EQ(scaled.Decode(jpeg, 64), QSize(1024, 600));
    EXPECT_EQ(QSize(scaled.Pixels().Width(), scaled.Pixels().Height()), QSize(128, 75));

    // The cell is that of the picture decoded whole.
    ThumbnailDecoder whole;
    // A long side of 2000 cannot be reached, so the whole 1024-wide picture is decoded.
    EXPECT_EQ(whole.Decode(jpeg, 2000), QSize(1024, 600));
    EXPECT_EQ(whole.Pixels().Width(), 1024);
    const QImage a = CellOf(scaled, {1024, 600}), b = CellOf(whole, {1024, 600});
    // The cell from reduced pixels may differ from the whole one by less than 2 per channel on
    // average.
    EXPECT_LT(MeanDifference(a, b), 2.0);

    // The content decides: JPEG data under another name is decoded the same way.
    const QString renamed = dir.filePath("photo.bmp");
    QFile::copy(jpeg, renamed);
    EXPECT_EQ(scaled.Decode(renamed, 64), QSize(1024, 600));
    EXPECT_EQ(scaled.Pixels().Width(), 128);

    // A PNG is scaled while it is decoded, to an eighth keeping four times the pixels asked
    // for, and gives a like cell.
    const QString png = WritePicture(dir.filePath("drawing.png"), image);
    EXPECT_EQ(scaled.Decode(png, 64), QSize(1024, 600));
    // Two eighths of 1024x600 give 256x150.
    EXPECT_EQ(QSize(scaled.Pixels().Width(), scaled.Pixels().Height()), QSize(256, 150));
    EXPECT_LT(MeanDifference(CellOf(scaled, {1024, 600}), b), 2.0);
}

TEST(ThumbnailDecoder, EveryKindTheReaderTakesGetsAnUprightCell) {
    // A JPEG, GIF, BMP, PNG, WebP, AVIF and HEIC, a JPEG and a HEIC stored on their side, and a
    // PNG under a ".jpg" name: each is listed and its cell shows the picture upright.
    QTemporaryDir dir;
    const QSize size(320, 192);
    for (const NamedPicture& p : EveryKindOfPicture(size.width(), size.height()))
        WriteBytes(dir.filePath(p.name), p.bytes);
    ImageFileList list;
    list.ScanFolder(dir.path());
    // EveryKindOfPicture is called at 8x8 only to count the kinds; the scan must list every one of
    // them.
    ASSERT_EQ(list.Count(), int(EveryKindOfPicture(8, 8).size()));
    QImage expected;
    // Every file should look like QuarteredImage at 320x192, and the tolerance of 6 allows for
    // lossy formats.
    DrawThumbnailCell(QuarteredImage(size.width(), size.height()), size, kFace, expected);
    ThumbnailDecoder decoder;
    for (const QString& path : list.Items()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(decoder.Decode(path, kThumbnailLongSide), size);
        EXPECT_LT(MeanDifference(CellOf(decoder, size), expected), 6.0);
    }
}

TEST(ThumbnailDecoder, OtherPicturesAndBrokenFilesGoToTheSharedReader) {
    QTemporaryDir dir;
    ThumbnailDecoder decoder;
    // A BMP comes back whole, 90 wide, even though a long side of 64 was asked for.
    EXPECT_EQ(decoder.Decode(WritePicture(dir.filePath("a.bmp"), PatternImage(90, 40)), 64),
              QSize(90, 40));
    EXPECT_EQ(decoder.Pixels().Width(), 90);
    QImage grey = PatternImage(200, 100).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(decoder.Decode(WritePicture(dir.filePath("grey.jpg"), grey), 64), QSize(200, 100));

    // Each failure throws what the shared reader says, and leaves no pixels behind.
    const QString truncated = WriteTruncatedJpeg(dir.filePath("cut.jpg"), 400, 300);
    QDir().mkpath(dir.filePath("folder.jpg"));
    // Five failures: a cut JPEG, a folder named .jpg, an empty file, plain text and a missing
    // path. For each one, LoadPicture must throw, and Decode must throw a PictureError with the
    // same message.
    for (const QString& path :
         {truncated, dir.filePath("folder.jpg"), WriteBytes(dir.filePath("empty.jpg"), ""),
          WriteBytes(dir.filePath("text.jpg"), "not a picture"), dir.filePath("missing.jpg")}) {
        SCOPED_TRACE(path.toStdString());
        Bitmap24 expected;
        try {
            LoadPicture(path, expected);
            ADD_FAILURE() << "the shared reader reads it";
        } catch (const PictureError& shared) {
            try {
                decoder.Decode(path, 64);
                ADD_FAILURE() << "decoded";
            } catch (const PictureError& e) {
                EXPECT_EQ(e.Message(), shared.Message());
            }
        }
        // A failing Decode also clears the pixels left by the earlier successful ones.
        EXPECT_TRUE(decoder.Pixels().IsEmpty());
    }
}

TEST(ThumbnailBuilder, CellsComeInListOrderWithUnreadablePicturesLeftEmpty) {
    QTemporaryDir dir;
    QStringList paths;
    // i % 7 == 3 makes p3 and p10 broken; the rest are pattern pictures growing 10 pixels wider
    // each.
    for (int i = 0; i < 12; ++i) {
        const QString name = dir.filePath(QString("p%1.jpg").arg(i));
        if (i % 7 == 3)
            paths << WriteBytes(name, "broken");
        else
            paths << WritePicture(name, PatternImage(60 + 10 * i, 90));
    }
    ThumbnailBuilder builder(2);
    builder.Start(paths, kFace);
    ThumbnailDecoder decoder;
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        // Take is expected to return each finished cell in list order, with a null image for a
        // broken file.
        const QImage cell = builder.Take(i);
        if (i % 7 == 3) {
            EXPECT_TRUE(cell.isNull());
            continue;
        }
        ASSERT_EQ(cell.size(), QSize(80, 80));
        // Each cell must equal, pixel for pixel, one drawn from a fresh decode at
        // kThumbnailLongSide.
        EXPECT_EQ(cell, CellOf(decoder, decoder.Decode(paths[i], kThumbnailLongSide)));
    }
    QImage none;
    // Index 12 lies past the twelve paths, so TryTake reports nothing.
    EXPECT_FALSE(builder.TryTake(12, &none));
}

TEST(ThumbnailBuilder, StartingAgainDropsTheEarlierList) {
    QTemporaryDir dir;
    const QString wide = WritePicture(dir.filePath("wide.jpg"), PatternImage(200, 50));
    const QString tall = WritePicture(dir.filePath("tall.jpg"), PatternImage(50, 200));
    ThumbnailBuilder builder(2);
    builder.Start(QStringList(200, wide), kFace);
    EXPECT_FALSE(builder.Take(0).isNull());
    int notified = 0;
    std::mutex m;
    // The count is read and written only under m, since the callback may run while the test polls
    // it.
    builder.Start(QStringList(3, tall), kFace, [&] {
        std::lock_guard<std::mutex> lock(m);
        ++notified;
    });
    EXPECT_EQ(builder.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage cell = builder.Take(i);
        // A 50x200 picture covers columns 32 to 47 from row 8 down, so (40,10) is picture. A
        // 200x50 one would leave it in the face colour.
        EXPECT_NE(cell.pixel(40, 10), kFace.rgb()) << "not the tall picture";
    }
    // Each finished picture is announced, possibly just after it can be taken.
    auto announced = [&] {
        std::lock_guard<std::mutex> lock(m);
        return notified;
    };
    // Polls for at most 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && announced() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(announced(), 3);
    builder.Start(QStringList(500, wide), kFace);
    // Cancel drops the list: Count becomes 0 and Take returns a null image.
    builder.Cancel();
    EXPECT_EQ(builder.Count(), 0);
    EXPECT_TRUE(builder.Take(0).isNull());
    builder.Start(QStringList(500, wide), kFace); // the destructor stops it
}
