/*
 * Decodes picture files into Bitmap24 through QImageReader, with the format chosen by extension,
 * not content, and writes a Bitmap24 back as a BMP file. PictureExtension feeds DecodePicture, and
 * ProbePicture wraps DecodePicture so that any exception becomes false.
 */
#include "PictureLoad.h"

#include <QImageReader>

QString PictureExtension(const QString& path) {
    qsizetype i = path.size();
    while (i > 0) {
        const QChar c = path[i - 1];
        // A separator met before any dot means the last part of the path has no extension:
        // "dir.x/file" gives "".
        if (c == '\\' || c == ':' || c == '/') return QString();
        if (c == '.') break;
        --i;
    }
    // A dot in the first position still counts, since i is 1 there: ".BMP" gives ".bmp".
    if (i == 0) return QString();
    QString ext = path.mid(i - 1);
    for (QChar& c : ext)
        if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
    return ext;
}

void DecodePicture(const QString& path, Bitmap24& out) {
    const QString ext = PictureExtension(path);
    // Any extension other than .jpg, .jpeg or .gif, or none at all, is read as BMP, and
    // setDecideFormatFromContent(false) holds the reader to that format.
    const QByteArray format = ext == ".jpg" || ext == ".jpeg" ? "jpeg"
                              : ext == ".gif"                 ? "gif"
                                                              : "bmp";
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureLoadError(
            QStringLiteral("Cannot open \"%1\". %2").arg(path, reader.errorString()).toStdString());
    if (!out.FromImage(image))
        throw PictureLoadError(QStringLiteral("\"%1\" is too large.").arg(path).toStdString());
}

bool ProbePicture(const QString& path, QSize* size) {
    try {
        Bitmap24 b;
        DecodePicture(path, b);
        *size = QSize(b.Width(), b.Height());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveBitmapFile(const QString& path, const Bitmap24& picture) {
    if (!picture.ToImage().save(path, "BMP"))
        throw PictureLoadError(QStringLiteral("Cannot write \"%1\".").arg(path).toStdString());
}
