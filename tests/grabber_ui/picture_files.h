#pragma once
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <stdexcept>

// Picture files for the browsing tests, written by Qt.

// Gradients, a disc and stripes: a picture whose scaled copies show any misplaced pixel.
inline QImage PatternImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb(255 * x / width, 255 * y / height, (x / 16 + y / 16) % 2 * 160));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 30));
    p.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
    return image;
}

// Writes image to path (folders made) in the format its extension names unless format is given.
inline QString WritePicture(const QString& path, const QImage& image, const char* format = nullptr,
                            int quality = 90) {
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, format, quality)) throw std::runtime_error("cannot write picture");
    return path;
}

inline QString WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write file");
    return path;
}

// The first half of a JPEG file: a picture whose data ends early.
inline QString WriteTruncatedJpeg(const QString& path, int width, int height) {
    WritePicture(path, PatternImage(width, height), "JPEG");
    QFile file(path);
    file.resize(file.size() / 2);
    return path;
}
