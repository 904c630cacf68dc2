/*
 * Handles the programs' text files. It splits text into lines, joins lines with CR LF, and opens
 * only regular files without blocking. It reads whole files as UTF-8 under a size limit and
 * replaces files whole through a temporary file and a rename, with or without QSaveFile's wait for
 * the disk. ReadTextFile opens through OpenRegularFile, and every failure becomes a translated
 * message.
 */
#include "TextFile.h"

#include "FileNameBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// "a\r\nb\n" gives a and b; "a\n\nb" gives a, an empty line and b; empty text gives no lines.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    ForEachLine(text, [&](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

// Every line ends with CR LF, including the last. The list a, b gives "a\r\nb\r\n", and an empty
// list gives empty bytes.
QByteArray JoinLinesCrLf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

bool OpenRegularFile(const QString& path, QFile& file, QString* reason) {
    auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    // O_NONBLOCK makes opening a named pipe that has no writer return at once instead of waiting.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // A name that is not valid UTF-8 was read with replacement characters: the one entry
        // that decodes to it is the file meant.
        if (const QByteArray bytes = FileNameBytesOf(path); !bytes.isEmpty())
            fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        else
            errno = ENOENT;
    }
    if (fd < 0)
        return fail(errno == ENOENT
                        ? QCoreApplication::translate("TextFile", "the file does not exist")
                        : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // If fstat fails, info stays zeroed, so this is false and the message is "not a regular
        // file".
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return fail(folder ? QCoreApplication::translate("TextFile", "it is a folder")
                           : QCoreApplication::translate("TextFile", "it is not a regular file"));
    }
    // Reads of a regular file never wait anyway; the flag goes so they behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle gives the descriptor to QFile, which closes it later; only a failed open
    // closes it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

bool ReadTextFile(const QString& path, QString* text, QString* error, qint64 maxBytes) {
    QFile f;
    QString reason;
    if (!OpenRegularFile(path, f, &reason)) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Cannot open file \"%1\". %2")
                         .arg(path, reason);
        return false;
    }
    // The size is checked before anything is read. By default the limit is 256 MiB.
    if (f.size() > maxBytes) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "File \"%1\" is too large.").arg(path);
        return false;
    }
    *text = QString::fromUtf8(f.readAll());
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile f(path);
    // A short write also fails. An uncommitted QSaveFile discards its temporary file, so path is
    // left as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Cannot write file \"%1\". %2")
                         .arg(path, f.errorString());
        return false;
    }
    return true;
}

bool ReplaceFileWithoutSync(const QString& path, std::initializer_list<QByteArrayView> pieces,
                            QString* error) {
    // Qt replaces XXXXXX with a unique suffix. Because the file is in the same folder, the rename
    // stays on one file system.
    QTemporaryFile temp(path + QStringLiteral(".XXXXXX"));
    bool written = temp.open();
    for (const QByteArrayView piece : pieces)
        written = written && temp.write(piece.data(), piece.size()) == piece.size();
    if (!written || !temp.flush()) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Cannot write file \"%1\". %2")
                         .arg(path, temp.errorString());
        return false;
    }
    // autoRemove is still on at this point, so if the rename fails the temporary file is deleted
    // when temp goes out of scope.
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Cannot write file \"%1\".").arg(path);
        return false;
    }
    // The data now lives at path, so the temporary name must not be removed.
    temp.setAutoRemove(false);
    return true;
}

} // namespace platform
