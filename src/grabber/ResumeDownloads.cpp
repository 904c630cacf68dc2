/*
 * Prepares a folder for a resumed run: it lists the handed-out pictures whose files never appeared
 * and deletes the temporary files a stopped process left behind. Both work on cleaned absolute
 * paths and skip whatever the inUse callback reports as active.
 */
#include "grabber/ResumeDownloads.h"

#include "grabber/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace grabber {
namespace {

QString CleanFolder(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool DirectlyIn(const QString& path, const QString& cleanFolder) {
    const QFileInfo info(path);
    // Only files whose parent is the folder itself count, so a saved name in a subfolder or
    // somewhere else is ignored.
    return !info.fileName().isEmpty() && QDir::cleanPath(info.absolutePath()) == cleanFolder;
}

} // namespace

QList<int> MissingHandedOut(const TaskStorageData& lists, const QString& folder,
                            const PathInUse& inUse) {
    QList<int> missing;
    if (folder.isEmpty()) return missing;
    const QString clean = CleanFolder(folder);
    const qsizetype listed = std::min(lists.PictureUrls.size(), lists.SavedNames.size());
    // The count is bounded by the shorter list: for example, 10 URLs, 8 saved names and position
    // 12 give 8, and a negative position gives 0.
    const int handedOut = int(std::clamp<qsizetype>(lists.DownloadPosition, 0, listed));
    for (int i = 0; i < handedOut; ++i) {
        const QString& saved = lists.SavedNames[i];
        if (DirectlyIn(saved, clean) && !QFileInfo::exists(saved) && !(inUse && inUse(saved)))
            missing.append(i);
    }
    return missing;
}

int RemoveLeftoverParts(const QString& folder, const PathInUse& inUse) {
    if (folder.isEmpty()) return 0;
    int removed = 0;
    const QDir dir(CleanFolder(folder));
    // Temporary files are hidden: "." + name + ".part", then a number when that name was taken.
    const QStringList candidates =
        dir.entryList({QStringLiteral(".*.part*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        const qsizetype part = candidate.lastIndexOf(QStringLiteral(".part"));
        // For ".cat.jpg.part2" the match is at index 8, and mid(1, 7) gives "cat.jpg". An index
        // below 2 means nothing sits between the leading dot and ".part".
        if (part < 2) continue;
        const QString name = candidate.mid(1, part - 1);
        const QString path = dir.filePath(candidate);
        // A file is counted only when the removal actually succeeds.
        if (IsDownloadTempOf(path, dir.filePath(name)) && !(inUse && inUse(path)) &&
            QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace grabber
