#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// File names as the file system holds them. A name that is not valid UTF-8 reaches the programs
// with U+FFFD in place of each bad sequence, and that text names no file; these calls reach such
// files by their bytes.
namespace platform {

// The names of every entry of folder but "." and "..", in the order the folder lists them, as
// the programs read names: bad sequences become U+FFFD (Qt's own listing leaves such entries
// out). Empty when the folder cannot be read.
QStringList EntryNames(const QString& folder);

// The names, as bytes, of the entries of folder whose name decodes to name, in the order the
// folder lists them (several bad names may decode alike). Empty when there is none.
QList<QByteArray> EntryNameBytes(const QString& folder, const QString& name);

// The path bytes of the file path names when its name holds replacement characters and exactly
// one entry of its folder decodes to that name; empty otherwise.
QByteArray FileNameBytesOf(const QString& path);

// Copies the regular file at the path bytes from to the path bytes to, only when nothing is at
// to, and only whole: through a temporary file in to's folder that takes the name only when the
// copy is complete. A file larger than maxBytes is not copied. True when the copy was made.
bool CopyToNewFile(const QByteArray& from, const QByteArray& to, qint64 maxBytes);

} // namespace platform
