#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace grabber {

// Pictures already read whole by the page walk (a followed link that answered with a picture),
// held from their harvest until their download is handed out, so that each is fetched once.
// Each is written at once into a hidden partial file (".spool-N.part") of the pictures folder,
// which its download then renames into place, so that the walk may run ahead of the downloads
// without holding pictures in memory. Files still held when the spool is cleared or destroyed
// are removed. Used on the window thread only.
class PictureSpool {
public:
    PictureSpool() = default;
    ~PictureSpool();
    PictureSpool(const PictureSpool&) = delete;
    PictureSpool& operator=(const PictureSpool&) = delete;

    // Writes picture for url into folder; false when it is not a picture, url is held already
    // or it cannot be written (its download then fetches it as any other).
    bool Hold(const QString& url, const QByteArray& picture, const QString& folder);
    // The partial file held for url, which the caller now owns; nullopt when none is.
    std::optional<QString> Take(const QString& url);
    void Clear();
    qint64 Bytes() const { return bytes_; }

private:
    struct Held {
        QString path;
        qint64 bytes = 0;
    };
    QHash<QString, Held> pictures_;
    qint64 bytes_ = 0;
    quint64 written_ = 0;
};

} // namespace grabber
