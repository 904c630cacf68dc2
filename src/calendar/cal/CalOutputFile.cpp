/*
 * Writes output to a path on POSIX. stat decides the route: a directory is refused, and an
 * existing non-regular file (pipe, terminal, device) is opened and written in place. A regular
 * file or a missing path is replaced by writing a mkstemp temporary beside it, fsyncing it, and
 * renaming it over the target. Every failure is reported as strerror text through Fail.
 */
#include "CalOutputFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar::cli {
namespace {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Always returns false, so a caller can write `return Fail(...)`.
bool Fail(QString* error, int code) {
    *error = SystemReason(code);
    return false;
}

// Writes all of data to fd; false with errno set when the system refuses part of it.
bool WriteAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // write may accept only part of the buffer, so the pointer advances and the loop
        // continues; a call interrupted by a signal (EINTR) is retried.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool WriteDirectly(const QByteArray& native, const QByteArray& data, QString* error) {
    // There is no O_CREAT or O_TRUNC because the file is known to exist. O_NOCTTY keeps a terminal
    // being opened from becoming the controlling terminal.
    const int fd = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(error, errno);
    if (!WriteAll(fd, data)) {
        const int code = errno;
        ::close(fd);
        return Fail(error, code);
    }
    if (::close(fd) != 0 && errno != EINTR) return Fail(error, errno);
    return true;
}

bool ReplaceRegularFile(const QByteArray& target, mode_t mode, const QByteArray& data,
                        QString* error) {
    // "out/cal.ics" gives folder "out", name "cal.ics" and temporary "out/.cal.ics.XXXXXX". A path
    // with no slash uses ".", and "/cal.ics" keeps "/" through qMax. Keeping the temporary in the
    // same folder keeps the rename on one file system.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(qMax<qsizetype>(slash, 1));
    const QByteArray name = slash < 0 ? target : target.mid(slash + 1);
    QByteArray temp = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(error, errno);
    int code = 0;
    // mkstemp creates the file with mode 0600, so fchmod sets the final mode first. fsync puts the
    // data on disk before the rename makes it visible. code keeps the errno of the first failing
    // step.
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, data) || ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    // The rename happens only when every earlier step succeeded. On any failure the temporary is
    // removed and the target is left untouched.
    if (code == 0 && ::rename(temp.constData(), target.constData()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temp.constData());
        return Fail(error, code);
    }
    return true;
}

} // namespace

bool WriteOutputFile(const QString& path, const QByteArray& data, QString* error) {
    QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Fail(error, EISDIR);
        if (!S_ISREG(st.st_mode)) return WriteDirectly(native, data, error);
        // Checked up front because rename would succeed in a writable folder even when the file
        // itself is read-only.
        if (::access(native.constData(), W_OK) != 0) return Fail(error, errno);
        // A link is followed: its target is replaced, with the target's permissions.
        char resolved[PATH_MAX];
        // If realpath fails, the path as given is replaced.
        if (::realpath(native.constData(), resolved)) native = resolved;
        return ReplaceRegularFile(native, st.st_mode & 07777, data, error);
    }
    if (errno != ENOENT) return Fail(error, errno);
    // The umask can only be read by setting it, so it is set to 0 and restored immediately. A mask
    // of 022 gives the new file mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ReplaceRegularFile(native, 0666 & ~mask, data, error);
}

} // namespace calendar::cli
