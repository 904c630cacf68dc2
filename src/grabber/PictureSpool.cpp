/*
 * Holds pictures fetched ahead of their downloads as hidden partial files in the pictures folder,
 * keyed by URL, with their sizes summed in bytes_. Take hands a file to its caller and forgets it,
 * and Clear, which also runs on destruction, deletes whatever was never taken.
 */
#include "grabber/PictureSpool.h"

#include "grabber/HttpClient.h"

#include <QDir>
#include <QFile>

namespace grabber {

PictureSpool::~PictureSpool() {
    Clear();
}

bool PictureSpool::Hold(const QString& url, const QByteArray& picture, const QString& folder) {
    if (picture.isEmpty() || folder.isEmpty() || pictures_.contains(url)) return false;
    // written_ only grows, so the names run .spool-1.part, .spool-2.part and so on, and none
    // repeats during the spool's life.
    const QString path = QDir(folder).filePath(QStringLiteral(".spool-%1.part").arg(++written_));
    if (!SavePictureBytes(picture, path, folder).isEmpty()) return false;
    pictures_.insert(url, Held{path, picture.size()});
    bytes_ += picture.size();
    return true;
}

std::optional<QString> PictureSpool::Take(const QString& url) {
    const auto found = pictures_.find(url);
    if (found == pictures_.end()) return std::nullopt;
    const Held held = found.value();
    pictures_.erase(found);
    bytes_ -= held.bytes;
    return held.path;
}

void PictureSpool::Clear() {
    for (const Held& held : std::as_const(pictures_))
        QFile::remove(held.path);
    pictures_.clear();
    bytes_ = 0;
}

} // namespace grabber
