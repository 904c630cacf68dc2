#include "PictureError.h"

PictureError::PictureError(const QString& reason) : PictureError(reason, reason, 0) {}

PictureError::PictureError(const QString& path, const QString& reason)
    : PictureError(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reason), reason, 0) {}

PictureError PictureError::Writing(const QString& path, const QString& reason) {
    return PictureError(QStringLiteral("Unable to write %1: %2").arg(path, reason), reason, 0);
}

PictureError::PictureError(const QString& full, const QString& reason, int)
    : std::runtime_error(full.toStdString()), reason_(reason) {}
