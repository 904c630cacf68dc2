// Writes small picture files that ask for far more work than their size shows, for the decoding
// benchmark (bench/hostile_pictures.sh): hostile_pictures FOLDER
#include "encoders.h"
#include "fixtures.h"
#include "isomediafiles.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool Write(const QDir& folder, const char* name, const QByteArray& bytes) {
    QFile f(folder.filePath(QString::fromLatin1(name)));
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    const QImage small = QuarteredImage(64, 64);
    QImage flat(512, 512, QImage::Format_RGB32);
    flat.fill(QColor(90, 120, 150));
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    bool ok = true;
    // A small grid whose only tile is a grid of 900 megapixels.
    ok &= Write(folder, "nested-grid.heic",
                MakeAssembledFile(MakeHeic(small), {{1, 1, QSize(64, 64)},
                                                    {2, 2, QSize(30000, 30000), false, true}}));
    // 10,000 tiles, each its own item over the same bytes.
    ok &= Write(folder, "tiles-10000.avif",
                MakeAssembledFile(MakeAvif(small), {{100, 100, QSize(6400, 6400)}}));
    ok &= Write(folder, "animation-14000.webp",
                MakeOneFrameAnimation(QSize(14000, 14000), dot, QPoint(0, 0)));
    // 28 x 28 references to one 512 x 512 tile.
    ok &= Write(folder, "grid-14000.heic",
                MakeAssembledFile(MakeHeic(flat), {{28, 28, QSize(14000, 14000), false, true}}));
    // The same as items of their own over the same bytes.
    ok &= Write(folder, "grid-14000-items.heic",
                MakeAssembledFile(MakeHeic(flat), {{28, 28, QSize(14000, 14000)}}));
    ok &= Write(folder, "zlib-14000.png", MakeZlibBombPng(14000));
    return ok ? 0 : 1;
}
