/*
 * Reaches files whose names are not valid UTF-8 by listing folders with readdir and matching each
 * decoded name back to its raw bytes. It also copies such a file to a new name, all or nothing.
 * FileNameBytesOf uses EntryNameBytes to recover the bytes of a single path, and CopyToNewFile
 * then works on those bytes through a temporary file beside the target.
 */
#include "platform/FileNameBytes.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QStringList EntryNames(const QString& folder) {
    QStringList names;
    // An empty folder means "/": for a path such as "/name", left(slash) gives "".
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes != "." && bytes != "..") names.append(QFile::decodeName(bytes));
    }
    ::closedir(dir);
    return names;
}

QList<QByteArray> EntryNameBytes(const QString& folder, const QString& name) {
    QList<QByteArray> found;
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder));
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // Matching is done on the decoded text, so every raw name that decodes alike is collected.
        if (QFile::decodeName(bytes) == name) found.append(bytes);
    }
    ::closedir(dir);
    return found;
}

QByteArray FileNameBytesOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    // Only a name that holds a replacement character needs its bytes looked up. A plain name, or a
    // path with no slash, gives empty.
    if (slash < 0 || !name.contains(QChar::ReplacementCharacter)) return {};
    const QString folder = path.left(slash);
    const QList<QByteArray> found = EntryNameBytes(folder, name);
    // Zero matches, or several, are ambiguous. Two entries whose bad bytes both decode to the same
    // text give size 2, and so empty.
    if (found.size() != 1) return {};
    return QFile::encodeName(folder) + '/' + found.first();
}

namespace {

// Write loops over short writes and retries on EINTR. A write that returns 0 counts as failure, so
// the loop cannot spin forever.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// An empty source returns false, so a zero-length file is never copied. The running total is
// checked before each chunk is written, so the temporary file never grows past maxBytes.
bool CopyContent(int in, int out, qint64 maxBytes) {
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return total > 0;
        total += n;
        if (total > maxBytes || !WriteAll(out, buffer, n)) return false;
    }
}

} // namespace

bool CopyToNewFile(const QByteArray& from, const QByteArray& to, qint64 maxBytes) {
    struct stat target;
    // lstat also sees a dangling symlink, so even that counts as something already at `to`.
    if (::lstat(to.constData(), &target) == 0) return false;
    // O_NONBLOCK keeps opening a FIFO from blocking while it waits for a writer; the fstat test
    // then refuses anything that is not a regular file.
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat source;
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        ::close(in);
        return false;
    }
    const qsizetype slash = to.lastIndexOf('/');
    // The temporary file lives in the target's folder, so link and rename stay on one file system;
    // when `to` has no slash, it goes in the current folder. mkostemp replaces the XXXXXX.
    QByteArray temp = (slash < 0 ? QByteArray() : to.left(slash + 1)) + ".copy-XXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = CopyContent(in, out, maxBytes);
    ::close(in);
    // The result of close counts too, since a delayed write error can surface there.
    copied = ::close(out) == 0 && copied;
    // A hard link takes the name only when nothing has it, whatever came there meanwhile; where
    // the file system has no hard links, a rename after a last look does.
    if (copied && ::link(temp.constData(), to.constData()) != 0) {
        const bool noLinks = errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV;
        copied = noLinks && ::lstat(to.constData(), &target) != 0 &&
                 ::rename(temp.constData(), to.constData()) == 0;
    }
    ::unlink(temp.constData());
    return copied;
}

} // namespace platform
