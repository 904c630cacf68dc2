// Decodes one picture the way a program shows it, for whole-process measures of time and peak
// memory (bench/hostile_pictures.sh):
//   decode_picture thumbnail PATH   the downloader's thumbnail cell (64 pixels)
//   decode_picture wallpaper PATH   the wallpaper fitted to a 1920 x 1080 screen, with the main
//                                   window's preview, as a change makes them
//   decode_picture list PATH        the picture list's validity test and its preview, as
//                                   adding the picture and selecting its row make them
// Prints the size made, or the reason the picture was refused (exit status 1).
#include "Composer.h"
#include "WorkBitmap.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"
#include "shared/Stretch.h"

#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

QSize Thumbnail(const QString& path) {
    ThumbnailDecoder decoder;
    const QSize picture = decoder.Decode(path, 64);
    QImage cell;
    DrawThumbnailCell(decoder.Pixels().View(), picture, QColor(240, 240, 240), cell);
    return cell.size();
}

QSize Wallpaper(const QString& path) {
    const QSize screen(1920, 1080);
    WorkBitmap decoded;
    decoded.SetScaledSizes(StartCopySizes([screen] { return screen; }));
    const QSize picture = decoded.PictureSize(path);
    const QRect preview = MainPreviewRect(picture.width(), picture.height());
    if (decoded.TakeScaled(path, preview.size()).IsEmpty())
        ScaledPreview(decoded.Load(path), preview.size());
    const FitResult fit =
        FitToScreen(picture.width(), picture.height(), screen.width(), screen.height());
    if (fit.unchanged) return picture;
    Bitmap24 out = decoded.TakeScaled(path, QSize(fit.width, fit.height));
    if (out.IsEmpty()) {
        const Bitmap24& whole = decoded.Load(path);
        out.Allocate(fit.width, fit.height);
        SmoothStretch(out, 0, 0, fit.width, fit.height, whole, 0, 0, whole.Width(), whole.Height());
    }
    return QSize(out.Width(), out.Height());
}

QSize ListCheckAndPreview(const QString& path) {
    const QSize picture = CheckedPictureSize(path);
    QRect placed;
    LoadPreview(path, ListPreviewRect, &placed);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "thumbnail") && std::strcmp(argv[1], "wallpaper") &&
                      std::strcmp(argv[1], "list"))) {
        std::fprintf(stderr, "usage: decode_picture thumbnail|wallpaper|list PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        const QSize made = std::strcmp(argv[1], "thumbnail") == 0   ? Thumbnail(path)
                           : std::strcmp(argv[1], "wallpaper") == 0 ? Wallpaper(path)
                                                                    : ListCheckAndPreview(path);
        std::printf("%dx%d\n", made.width(), made.height());
        return 0;
    } catch (const std::exception& e) {
        std::printf("refused: %s\n", e.what());
        return 1;
    }
}
