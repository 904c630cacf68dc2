#pragma once
#include <QByteArray>
#include <QString>

namespace calendar::cli {

// Writes data to the file at path. A regular file (or a new one) is replaced whole through a
// temporary file beside it, so a failed write leaves an old file as it was; a symbolic link to
// one replaces its target and keeps the link. Anything else that exists (a terminal, a pipe, a
// device, /dev/stdout) is written directly and never replaced. False, with the system's reason
// in *error, on failure.
bool WriteOutputFile(const QString& path, const QByteArray& data, QString* error);

} // namespace calendar::cli
