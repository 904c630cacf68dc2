#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <initializer_list>

namespace platform {

// Splits text at CR LF, LF or CR. A final line end does not start another line.
QStringList SplitLines(const QString& text);
// Calls f(line) for each line of text, as SplitLines splits it, until f returns false. CR and LF
// are each found by the library's vectorised search, once per line that passes them, so a file of
// megabytes splits in a few passes over memory however its lines end.
template <class F> void ForEachLine(QStringView text, F f) {
    const qsizetype n = text.size();
    qsizetype cr = -1, lf = -1; // the next of each at or after the line's start, n when none
    const auto next = [&](char16_t c, qsizetype from) {
        const qsizetype at = text.indexOf(QChar(c), from);
        return at < 0 ? n : at;
    };
    for (qsizetype start = 0; start < n;) {
        if (cr < start) cr = next(u'\r', start);
        if (lf < start) lf = next(u'\n', start);
        const qsizetype end = std::min(cr, lf);
        if (!f(text.mid(start, end - start))) return;
        start = end + (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
}

// Joins lines, each ended by CR LF, as every text file of the programs is written.
QByteArray JoinLinesCrLf(const QStringList& lines);

// Opens path for reading when it is a regular file. The test is made on the opened file, and the
// open never waits, so a named pipe or a device given in place of a file cannot block the caller.
// False otherwise, with *reason (when given) saying why: "it is a folder", "it is not a regular
// file" (a pipe, a device, a socket), "the file does not exist" or the system's message.
bool OpenRegularFile(const QString& path, QFile& file, QString* reason = nullptr);

// Reads a whole file as UTF-8. Fails (false, with a message naming the path) when it cannot be
// opened or is larger than maxBytes.
bool ReadTextFile(const QString& path, QString* text, QString* error = nullptr,
                  qint64 maxBytes = qint64(256) << 20);
// The same, giving the file's bytes undecoded.
bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error = nullptr,
                   qint64 maxBytes = qint64(256) << 20);

// Replaces path with data through a temporary file in the same folder and a rename, so readers
// and a crash mid-write see either the old or the new file whole. Fails with a message naming
// the path.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Replaces path with pieces, written one after another, through a temporary file in the same
// folder and a rename, as WriteFileAtomically does but without waiting for the disk: for files
// written often, or cheap to make again, whose loss in a power failure costs only work done again
// (a reader never sees a half-written file). Fails with a message naming the path.
bool ReplaceFileWithoutSync(const QString& path, std::initializer_list<QByteArrayView> pieces,
                            QString* error = nullptr);

} // namespace platform
