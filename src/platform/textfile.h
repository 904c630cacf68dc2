#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Splits text at CR LF, LF or CR. A final line end does not start another line.
QStringList SplitLines(const QString& text);

// Joins lines, each ended by CR LF, as every text file of the programs is written.
QByteArray JoinLinesCrLf(const QStringList& lines);

// Reads a whole file as UTF-8. Fails (false, with a message naming the path) when it cannot be
// opened or is larger than maxBytes.
bool ReadTextFile(const QString& path, QString* text, QString* error = nullptr,
                  qint64 maxBytes = qint64(256) << 20);

// Replaces path with data through a temporary file in the same folder and a rename, so readers
// and a crash mid-write see either the old or the new file whole. Fails with a message naming
// the path.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace platform
