/*
 * Checks a wallpaper path from the cheapest test to the costliest: that it exists, that it is a
 * regular file, that it opens for reading, and that QImageReader recognises its format and reports
 * a valid size. The first test that fails gives the message. An empty string means every test
 * passed.
 */
#include "WallpaperFileCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

QString WallpaperFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("WallpaperFileCheck",
                                           "the wallpaper file %1 does not exist")
            .arg(path);
    if (!info.isFile())
        return QCoreApplication::translate("WallpaperFileCheck", "the wallpaper %1 is not a file")
            .arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the wallpaper file %1 cannot be read: %2")
            .arg(path, file.errorString());
    QImageReader reader(&file);
    if (!reader.canRead() || !reader.size().isValid())
        return QStringLiteral("the wallpaper file %1 is not a picture").arg(path);
    return {};
}

} // namespace platform
