/*
 * Serialises writers of one file through an flock held on its folder's descriptor, and decides
 * whether a file may be replaced from its mode bits together with access().
 */
#include "FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool Writable(const QByteArray& path, bool mustExist) {
    struct stat st {};
    // A path that does not exist counts as writable only when it need not exist: the folder must
    // be there, but the file may be missing.
    if (stat(path.constData(), &st) != 0) return !mustExist;
    // The mode bits are checked first because access() reports root as able to write whatever the
    // bits say; a file with no write bit for anyone is refused even for root.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return access(path.constData(), W_OK) == 0;
}

} // namespace

FileLock::FileLock(const QString& filePath) {
    const QByteArray dir = QFile::encodeName(QFileInfo(filePath).absolutePath());
    // A read-only descriptor on the folder is enough for flock. O_CLOEXEC keeps the descriptor out
    // of programs this process starts.
    fd_ = open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Blocks until the lock is free and retries when a signal interrupts. Any other error closes
    // the descriptor and leaves fd_ at -1, so Locked() reports false.
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_); // closing releases the lock
}

bool IsWritableTarget(const QString& filePath) {
    const QFileInfo fi(filePath);
    return Writable(QFile::encodeName(fi.absolutePath()), true) &&
           Writable(QFile::encodeName(fi.absoluteFilePath()), false);
}

} // namespace platform
