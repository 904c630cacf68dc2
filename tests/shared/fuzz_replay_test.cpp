// Replays every saved fuzzing input (seeds and every input that once crashed a decoder) through
// the fuzz targets: each must end in a picture or a clear error, under the sanitizers.
#include "fuzz/fuzz_targets.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FuzzReplay, SavedInputsDecodeOrFailCleanly) {
    struct Target {
        const char* folder;
        int (*run)(const std::uint8_t*, std::size_t);
    };
    const Target targets[] = {{"bmp", FuzzBmp},  {"gif", FuzzGif},   {"jpeg", FuzzJpeg},
                              {"png", FuzzPng},  {"webp", FuzzWebp}, {"avif", FuzzAvif},
                              {"heif", FuzzHeif}};
    qputenv("MORVANE_PIXEL_LIMIT", kFuzzPixelLimit);
    for (const Target& t : targets) {
        const QDir dir(QStringLiteral(MORVANE_FUZZ_CORPUS "/") + t.folder);
        const QStringList files = dir.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << dir.path().toStdString();
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            SCOPED_TRACE(name.toStdString());
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
        }
    }
    qunsetenv("MORVANE_PIXEL_LIMIT");
}

} // namespace
