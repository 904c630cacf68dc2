#pragma once
#include <QString>
#include <stdexcept>

// A picture that cannot be read or written. what() (UTF-8) and Message() name the file and say
// what is wrong with it, ready to be shown to the user, for example
// Cannot load picture "/photos/a.jpg": the file is truncated.
class PictureError : public std::runtime_error {
public:
    // A reason without a file, raised by the decoders that work on bytes in memory.
    explicit PictureError(const QString& reason);
    // The reason for one file: "Cannot load picture "path": reason".
    PictureError(const QString& path, const QString& reason);
    // A file that could not be written: "Unable to write path: reason".
    static PictureError Writing(const QString& path, const QString& reason);

    QString Message() const { return QString::fromUtf8(what()); }
    // The reason alone, without the file name.
    const QString& Reason() const { return reason_; }

private:
    PictureError(const QString& full, const QString& reason, int);
    QString reason_;
};
