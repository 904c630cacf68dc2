// Test helper: writes one picture of every kind the reader takes into a folder (see
// EveryKindOfPicture), then adds the folder to the picture list as the window's folder add does
// and writes piclist.dat into MORVANE_HOME. Prints each entry; fails when any is refused.
// Usage: make_picture_folder FOLDER WIDTH HEIGHT
#include "PictureList.h"
#include "encoders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_picture_folder FOLDER WIDTH HEIGHT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (const NamedPicture& p : EveryKindOfPicture(std::atoi(argv[2]), std::atoi(argv[3]))) {
        QFile file(QDir(folder).filePath(p.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(p.bytes) != p.bytes.size()) return 1;
    }
    PictureEntries entries;
    QStringList files = PictureFolderFiles(folder);
    files.sort();
    for (const QString& path : files) {
        QString error;
        const auto entry = MakePictureEntry(path, &error);
        if (!entry) {
            std::fprintf(stderr, "refused: %s\n", qPrintable(error.isEmpty() ? path : error));
            return 1;
        }
        std::printf("%s %s\n", qPrintable(entry->name), qPrintable(entry->size));
        entries << *entry;
    }
    QString error;
    if (!WritePictureListFile(PictureListFilePath(), entries, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
