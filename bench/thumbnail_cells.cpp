// The thumbnail cells of a folder's pictures, made as the downloader's window makes them: the
// folder listed like the browse list, the cells drawn by the thumbnail builder's workers and taken
// in list order. Usage: thumbnail_cells FOLDER [OUTDIR]; with OUTDIR each cell is also saved as
// OUTDIR/<position>.bmp. Prints how many cells were made and how many pictures were unreadable.
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "shared/Bitmap24.h"
#include "shared/BmpFile.h"

#include <QColor>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: thumbnail_cells FOLDER [OUTDIR]\n");
        return 2;
    }
    ImageFileList list;
    list.ScanFolder(QString::fromLocal8Bit(argv[1]));
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    ThumbnailBuilder builder;
    builder.Start(list.Items(), QColor(240, 240, 240));
    int made = 0, unreadable = 0;
    Bitmap24 saved;
    for (int i = 0; i < list.Count(); ++i) {
        const QImage cell = builder.Take(i);
        if (cell.isNull()) {
            ++unreadable;
            continue;
        }
        ++made;
        if (!out.isEmpty() && saved.FromImage(cell))
            SaveBitmap24(QStringLiteral("%1/%2.bmp").arg(out).arg(i), saved);
    }
    std::printf("%d cells, %d unreadable\n", made, unreadable);
    return 0;
}
