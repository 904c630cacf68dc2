/*
 * Builds a program's icon from the PNGs named after its desktop entry in the ":/icons" resource
 * folders, one folder per pixel size. It also gives that name and icon to QGuiApplication.
 */
#include "DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>

namespace shared {

QIcon AppIcon(const QString& desktopId) {
    QIcon icon;
    // One folder per rendered size: ":/icons/48/<id>.png".
    const QDir root(QStringLiteral(":/icons"));
    // Each folder name is read as the side length in pixels; a size folder without the PNG is
    // skipped.
    for (const QString& size : root.entryList(QDir::Dirs)) {
        const QString file = root.filePath(size + '/' + desktopId + QStringLiteral(".png"));
        if (QFile::exists(file)) icon.addFile(file, QSize(size.toInt(), size.toInt()));
    }
    return icon;
}

void ApplyDesktopIdentity(const QString& desktopId) {
    QGuiApplication::setDesktopFileName(desktopId);
    QGuiApplication::setWindowIcon(AppIcon(desktopId));
}

} // namespace shared
