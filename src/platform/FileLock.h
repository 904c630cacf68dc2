#pragma once
#include <QString>

namespace platform {

// An exclusive advisory lock (flock) that serialises read-modify-write cycles on one file that
// is replaced by rename. The lock is held on the file's folder, which outlives every replace, so
// no lock file is left beside the data. Released on destruction.
class FileLock {
public:
    explicit FileLock(const QString& filePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Whether a file may be replaced: its folder exists and is writable, and the file, when it
// exists, is writable too. Permission bits are honoured even for root, so a read-only file is
// never replaced behind the user's back.
bool IsWritableTarget(const QString& filePath);

} // namespace platform
