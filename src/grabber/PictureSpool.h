#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace grabber {

// Pictures already read whole by the page walk (a followed link that answered with a picture),
// held from their harvest until their download is handed out, so that each is fetched once.
// Bounded: a picture that would take the spool past its byte limit is not held, and its download
// fetches it again. Used on the window thread only.
class PictureSpool {
public:
    static constexpr qint64 kMaxBytes = qint64(64) << 20;

    // Holds picture for url; false when the limit leaves no room for it.
    bool Hold(const QString& url, const QByteArray& picture);
    // The picture held for url, which leaves the spool; nullopt when none is.
    std::optional<QByteArray> Take(const QString& url);
    void Clear();
    qint64 Bytes() const { return bytes_; }

private:
    QHash<QString, QByteArray> pictures_;
    qint64 bytes_ = 0;
};

} // namespace grabber
