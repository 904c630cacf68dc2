#include "grabber/PictureSpool.h"

namespace grabber {

bool PictureSpool::Hold(const QString& url, const QByteArray& picture) {
    if (picture.isEmpty() || pictures_.contains(url) || bytes_ + picture.size() > kMaxBytes)
        return false;
    pictures_.insert(url, picture);
    bytes_ += picture.size();
    return true;
}

std::optional<QByteArray> PictureSpool::Take(const QString& url) {
    const auto found = pictures_.find(url);
    if (found == pictures_.end()) return std::nullopt;
    QByteArray picture = std::move(found.value());
    pictures_.erase(found);
    bytes_ -= picture.size();
    return picture;
}

void PictureSpool::Clear() {
    pictures_.clear();
    bytes_ = 0;
}

} // namespace grabber
