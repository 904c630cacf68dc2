// Writes small picture files that ask for far more work than their size shows, for the decoding
// benchmark (bench/hostile_pictures.sh): hostile_pictures FOLDER
#include "encoders.h"
#include "fixtures.h"
#include "isomediafiles.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

bool Write(const QDir& folder, const char* name, const QByteArray& bytes) {
    QFile f(folder.filePath(QString::fromLatin1(name)));
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}
void NoFlush(png_structp) {}

// A black RGB PNG of the given side, compressed as hard as zlib goes: a few hundred kilobytes
// that inflate to the whole picture.
QByteArray ZlibBomb(int side) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(std::size_t(side) * 3, 0);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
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
    ok &= Write(folder, "zlib-14000.png", ZlibBomb(14000));
    return ok ? 0 : 1;
}
