// Our decoders against Qt's readers on pictures written by another program (the seed files of
// the fuzzing corpus): the same size and, up to rounding, the same pixels.
#include "shared/BmpFile.h"
#include "shared/GifDecoder.h"
#include "shared/JpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(DecoderAgreement, SeedPicturesMatchQtsReaders) {
    struct Kind {
        const char* folder;
        void (*decode)(const std::uint8_t*, std::size_t, Bitmap24&);
        int tolerance;
    };
    const Kind kinds[] = {{"bmp", DecodeBmp, 0}, {"gif", DecodeGif, 0}, {"jpeg", DecodeJpeg, 2}};
    for (const Kind& k : kinds) {
        const QDir dir(QStringLiteral(MORVANE_FUZZ_CORPUS "/") + k.folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            if (name.startsWith("found-")) continue; // fuzzer output, mostly not pictures
            SCOPED_TRACE(name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QImage qt = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(qt.isNull());
            Bitmap24 ours;
            k.decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), ours);
            ASSERT_EQ(ours.Width(), qt.width());
            ASSERT_EQ(ours.Height(), qt.height());
            int worst = 0;
            for (int y = 0; y < qt.height(); ++y)
                for (int x = 0; x < qt.width(); ++x) {
                    // Qt leaves a GIF's transparent pixels transparent; here they show the
                    // GIF's background colour.
                    const QRgb theirs = qt.pixel(x, y);
                    if (qAlpha(theirs) == 0) continue;
                    const std::uint8_t* p = ours.Row(y) + 3 * x;
                    worst =
                        std::max({worst, std::abs(p[0] - qBlue(theirs)),
                                  std::abs(p[1] - qGreen(theirs)), std::abs(p[2] - qRed(theirs))});
                }
            EXPECT_LE(worst, k.tolerance);
        }
    }
}

} // namespace
