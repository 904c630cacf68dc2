/*
 * Helpers for line-based text files. SplitLines and JoinLinesCrLf convert between text and lists
 * of lines. ReadTextFile loads a whole file as UTF-8, with a size cap. WriteFileAtomically
 * replaces a file through QSaveFile. Failures come back as false, with an optional message that
 * names the path.
 */
#include "textfile.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != '\r' && c != '\n') continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one break, and a lone CR or LF each end a line, so "a\r\nb\rc\n" gives
        // "a", "b" and "c".
        if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes a line. A trailing break adds none, and empty text gives
    // an empty list.
    if (start < n) lines << text.mid(start);
    return lines;
}

// Every line, the last included, ends with CR LF, so SplitLines on the result gives back the same
// lines.
QByteArray JoinLinesCrLf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool ReadTextFile(const QString& path, QString* text, QString* error, qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString());
        return false;
    }
    // The size is checked after opening but before reading, so an oversized file is never loaded.
    if (f.size() > maxBytes) {
        if (error) *error = QStringLiteral("File \"%1\" is too large.").arg(path);
        return false;
    }
    *text = QString::fromUtf8(f.readAll());
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile f(path);
    // A failed open, a short write or a failed commit leaves the target file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\". %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace platform
