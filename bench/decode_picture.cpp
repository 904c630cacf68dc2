// Decodes one picture the way a program shows it, for whole-process measures of time and peak
// memory (bench/hostile_pictures.sh):
//   decode_picture thumbnail PATH   the downloader's thumbnail cell (64 pixels)
//   decode_picture wallpaper PATH   the wallpaper fitted to a 1920 x 1080 screen, with the main
//                                   window's preview, as a change makes them
//   decode_picture saver PATH       the screen saver's 1920 x 1080 screen, with its default
//                                   placement (centred at the picture's own size)
//   decode_picture viewer PATH      the downloader's viewer, ready to paint
//   decode_picture list PATH        the picture list's validity test and its preview, as
//                                   adding the picture and selecting its row make them
// Prints the size made, or the reason the picture was refused (exit status 1).
#include "Composer.h"
#include "WorkBitmap.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"
#include "grabber_ui/ViewerPictures.h"
#include "screensaver/transitions/ScreenLayout.h"
#include "shared/ScaledPicture.h"
#include "shared/Stretch.h"

#include <QColor>
#include <QImage>
#include <algorithm>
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

QSize Saver(const QString& path) {
    const QSize screen(1920, 1080);
    transitions::ScreenLayout layout;
    Bitmap24 shown;
    QSize picture;
    LoadPictureView(
        path, [&](QSize p) { return transitions::ShownView(screen, p, layout.placement); }, shown,
        picture);
    QImage out;
    transitions::ComposeScreen(screen, &shown, layout, out);
    return QSize(shown.Width(), shown.Height());
}

QSize Viewer(const QString& path) {
    ViewerPictures pictures;
    return pictures.Load(path).size();
}

QSize ListCheckAndPreview(const QString& path) {
    const QSize picture = CheckedPictureSize(path);
    QRect placed;
    LoadPreview(path, ListPreviewRect, &placed);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        QSize (*make)(const QString&);
    } uses[] = {{"thumbnail", Thumbnail},
                {"wallpaper", Wallpaper},
                {"saver", Saver},
                {"viewer", Viewer},
                {"list", ListCheckAndPreview}};
    const auto use =
        argc == 3 ? std::find_if(std::begin(uses), std::end(uses),
                                 [&](const auto& u) { return std::strcmp(u.name, argv[1]) == 0; })
                  : std::end(uses);
    if (use == std::end(uses)) {
        std::fprintf(stderr, "usage: decode_picture thumbnail|wallpaper|saver|viewer|list PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        const QSize made = use->make(path);
        std::printf("%dx%d\n", made.width(), made.height());
        return 0;
    } catch (const std::exception& e) {
        std::printf("refused: %s\n", e.what());
        return 1;
    }
}
