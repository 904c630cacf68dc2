// Writes the seed inputs of the assembly and animation fuzz targets into the corpus folders under
// the folder given: picture_fuzz_seeds tests/shared/corpus
#include "encoders.h"
#include "fixtures.h"
#include "isomediafiles.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <tuple>

namespace {

// The folder is created first. Empty bytes count as a failure, so an encoder that returned nothing
// shows up in the exit status.
bool Write(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    // The exit status is 2 for a wrong argument count and 1 when any file could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_fuzz_seeds CORPUS-FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QImage tile = QuarteredImage(64, 64);
    // Each seed's name describes the levels handed to MakeAssembledFile for it.
    const struct {
        const char* name;
        std::vector<Assembly> levels;
    } assemblies[] = {
        {"grid-2x2", {{2, 2, QSize(128, 128)}}},
        {"grid-3x1-cropped", {{3, 1, QSize(150, 64)}}},
        {"overlay-3", {{3, 1, QSize(80, 60), true}}},
        {"grid-of-grids", {{2, 1, QSize(256, 128)}, {2, 2, QSize(128, 128)}}},
        {"overlay-of-grid", {{1, 2, QSize(128, 128), true}, {2, 2, QSize(128, 128)}}},
    };
    // Write is evaluated before `&& ok`, so one failed file does not stop the remaining files from
    // being written.
    bool ok = true;
    // Every assembly is written twice, as HEIC under heifassembly and as AVIF under avifassembly.
    // Each format's copies are built from one 64x64 tile encoded once.
    for (const auto& [folder, single, extension] :
         {std::tuple{"heifassembly", MakeHeic(tile), ".heic"},
          std::tuple{"avifassembly", MakeAvif(tile), ".avif"}})
        for (const auto& a : assemblies)
            ok = Write(root.filePath(folder), QString::fromLatin1(a.name) + extension,
                       MakeAssembledFile(single, a.levels)) &&
                 ok;

    // This is a half-transparent 5x3 frame.
    QImage frame(5, 3, QImage::Format_ARGB32);
    frame.fill(QColor(200, 40, 10, 128));
    QImage second(40, 30, QImage::Format_ARGB32);
    second.fill(Qt::blue);
    const QString animations = root.filePath("webpanimation");
    ok = Write(animations, "two-frames.webp", MakeAnimatedWebp({QuarteredImage(40, 30), second})) &&
         ok;
    // The frame sits at the middle of a far larger canvas.
    ok = Write(animations, "small-frame-large-canvas.webp",
               MakeOneFrameAnimation(QSize(1600, 1200), frame, QPoint(800, 600))) &&
         ok;
    // At (36, 28), the 5x3 frame ends exactly at the right and bottom edges of the 41x31 canvas:
    // 36 + 5 = 41 and 28 + 3 = 31.
    ok = Write(animations, "frame-at-corner.webp",
               MakeOneFrameAnimation(QSize(41, 31), frame, QPoint(36, 28))) &&
         ok;
    return ok ? 0 : 1;
}
