#pragma once
#include "sandbox.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

// Writes a JPEG of one colour below the sandbox (folders created); returns its full path.
inline QString SaveTestJpeg(const TestSandbox& box, const QString& relative, QSize size,
                            QColor color = Qt::darkGreen) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    const QString path = box.Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    img.save(path, "JPEG");
    return path;
}
