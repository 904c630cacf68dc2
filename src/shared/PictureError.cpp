/*
 * Builds the exception's full user-facing text, translated, and keeps the bare reason beside it.
 * Every public constructor goes through the private three-argument one.
 */
#include "PictureError.h"

#include <QCoreApplication>

// Without a path the full text is the reason itself, so Reason() equals Message().
PictureError::PictureError(const QString& reason) : PictureError(reason, reason, 0) {}

PictureError::PictureError(const QString& path, const QString& reason)
    : PictureError(QCoreApplication::translate("PictureError", "Cannot load picture \"%1\": %2")
                       .arg(path, reason),
                   reason, 0) {}

PictureError PictureError::Writing(const QString& path, const QString& reason) {
    return PictureError(
        QCoreApplication::translate("PictureError", "Unable to write %1: %2").arg(path, reason),
        reason, 0);
}

PictureError::PictureError(const QString& full, const QString& reason, int)
    : std::runtime_error(full.toStdString()), reason_(reason) {}
