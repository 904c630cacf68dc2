/*
 * Manages the numbered copies of a wallpaper file that sit beside it. CopyNameFor splits a path
 * into folder, base and suffix and builds the pattern that recognises the copies. CopiesIn lists
 * the folder's files that match that pattern. Both public functions work from that list, so they
 * agree on which files count as copies.
 */
#include "WallpaperCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform {
namespace {

struct CopyName {
    QDir folder;
    QRegularExpression pattern; // matches the copies' names, number in group 1
    QString base;
    QString suffix; // with its dot, or empty
};

// completeBaseName keeps everything but the last suffix, so "a.tar.gz" gives base "a.tar" and
// suffix ".gz". The pattern then matches "a.tar-7.gz" but neither "a.tar.gz" itself nor
// "a.tar-7.png".
CopyName CopyNameFor(const QString& path) {
    const QFileInfo info(path);
    CopyName name;
    name.folder = info.absoluteDir();
    name.base = info.completeBaseName();
    // A file without a suffix gets copies named "<base>-<n>", with no trailing dot.
    name.suffix = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    name.pattern = QRegularExpression(
        QStringLiteral("^%1-([0-9]{1,18})%2$")
            .arg(QRegularExpression::escape(name.base), QRegularExpression::escape(name.suffix)));
    return name;
}

QStringList CopiesIn(const CopyName& name) {
    QStringList copies;
    const QStringList entries =
        name.folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (name.pattern.match(entry).hasMatch()) copies << entry;
    return copies;
}

} // namespace

std::optional<QString> MakeFreshWallpaperCopy(const QString& path) {
    const CopyName name = CopyNameFor(path);
    // Starting from zero makes the first copy "-1".
    qint64 highest = 0;
    for (const QString& entry : CopiesIn(name))
        highest = std::max(highest, name.pattern.match(entry).captured(1).toLongLong());
    // Numbers are capped at 18 digits, so the next one still fits in 64 bits.
    const QString copy = name.folder.filePath(
        QStringLiteral("%1-%2%3").arg(name.base).arg(highest + 1).arg(name.suffix));
    // QFile::copy does not overwrite, so any file already at the new name is removed first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return std::nullopt;
    return copy;
}

void RemoveWallpaperCopies(const QString& path, const QString& keep) {
    const CopyName name = CopyNameFor(path);
    // Only the file name of keep is compared, so a full path works. An empty keep removes every
    // copy.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).fileName();
    for (const QString& entry : CopiesIn(name))
        if (entry != kept) QFile::remove(name.folder.filePath(entry));
}

} // namespace platform
