/*
 * Finds a file name's extension and tests it against fixed picture and movie extensions.
 * PictureExtension scans back for the last separator, takes the last dot only if it comes after
 * it, and lower-cases ASCII capitals; each Is...File test is an exact comparison with that result.
 */
#include "picturekind.h"

QString PictureExtension(const QString& fileName) {
    qsizetype start = 0;
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == u'/' || c == u'\\' || c == u':') {
            start = i + 1;
            break;
        }
    }
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // With no dot, lastIndexOf gives -1, which is always below start; a dot before the last
    // separator belongs to a folder name.
    if (dot < start) return QString();
    QString ext = fileName.mid(dot);
    // Only the letters A-Z are folded, as the extension tests have always done.
    for (QChar& c : ext)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return ext;
}

bool IsJpegFile(const QString& fileName) {
    const QString ext = PictureExtension(fileName);
    return ext == u".jpg" || ext == u".jpeg";
}

bool IsGifFile(const QString& fileName) {
    return PictureExtension(fileName) == u".gif";
}
bool IsBmpFile(const QString& fileName) {
    return PictureExtension(fileName) == u".bmp";
}
bool IsFlashFile(const QString& fileName) {
    return PictureExtension(fileName) == u".swf";
}
