/*
 * File reading and size checks for the picture loaders. OpenForReading turns a folder or a missing
 * file into a PictureError with the path. ReadPictureFileStart reads a prefix for header parsing,
 * and ReadPictureFile reads a whole file capped at PictureFileByteLimit. LoadPicture and
 * ReadPictureSize choose JPEG or GIF by IsJpegFile and IsGifFile, and treat anything else as BMP.
 */
#include "picture.h"

#include "shared/bmpfile.h"
#include "shared/gifdecoder.h"
#include "shared/jpegdecoder.h"
#include "shared/picturekind.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

void OpenForReading(const QString& path, QFile& file) {
    if (QFileInfo(path).isDir()) throw PictureError(path, QStringLiteral("it is a folder"));
    if (!file.open(QIODevice::ReadOnly)) {
        const QString reason =
            file.exists() ? file.errorString() : QStringLiteral("the file does not exist");
        throw PictureError(path, reason);
    }
}

} // namespace

qint64 PictureFileByteLimit() {
    // The cap is 4 bytes for each allowed pixel plus 1 MiB.
    return Bitmap24::PixelLimit() * 4 + (qint64(1) << 20);
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    // Rejects a zero or negative side, then any side or product of sides over the pixel limit.
    if (width <= 0 || height <= 0)
        throw PictureError(
            QStringLiteral("the picture has no pixels (%1x%2)").arg(width).arg(height));
    const std::int64_t limit = Bitmap24::PixelLimit();
    // Each side is below 2^32 in every format read here, so the product cannot overflow.
    if (width > limit || height > limit || width * height > limit)
        throw PictureError(QStringLiteral("the picture is too large (%1x%2 pixels, at most %3)")
                               .arg(width)
                               .arg(height)
                               .arg(limit));
}

QByteArray ReadPictureFileStart(const QString& path, qint64 maxBytes) {
    QFile file(path);
    OpenForReading(path, file);
    QByteArray data = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) throw PictureError(path, file.errorString());
    // Without this check, a read of zero bytes would reach the parsers as empty data.
    if (data.isEmpty()) throw PictureError(path, QStringLiteral("the file is empty"));
    return data;
}

QByteArray ReadPictureFile(const QString& path) {
    QFile file(path);
    OpenForReading(path, file);
    const qint64 limit = PictureFileByteLimit();
    if (file.size() > limit)
        throw PictureError(path,
                           QStringLiteral("the file is too large (%1 bytes)").arg(file.size()));
    // Read to the end rather than trusting size() (special files report none), a piece at a
    // time: reading the limit at once would allocate that much for every small picture.
    QByteArray data;
    // limit + 1 bytes is the most the loop below can take.
    data.reserve(qsizetype(std::min(file.size(), limit) + 1));
    char piece[64 * 1024];
    // The reads are capped so data holds at most limit + 1 bytes. Reaching limit + 1 proves the
    // file too large without reading the rest.
    while (data.size() <= limit) {
        const qint64 n = file.read(piece, std::min<qint64>(sizeof piece, limit + 1 - data.size()));
        if (n <= 0) break;
        data.append(piece, qsizetype(n));
    }
    if (file.error() != QFileDevice::NoError) throw PictureError(path, file.errorString());
    if (data.size() > limit) throw PictureError(path, QStringLiteral("the file is too large"));
    if (data.isEmpty()) throw PictureError(path, QStringLiteral("the file is empty"));
    return data;
}

void LoadPicture(const QString& path, Bitmap24& target) {
    if (IsJpegFile(path))
        LoadJpegToBitmap(path, target);
    else if (IsGifFile(path))
        LoadGifToBitmap(path, target);
    else
        LoadBmpToBitmap(path, target);
}

QSize ReadPictureSize(const QString& path) {
    constexpr qint64 kHeaderBytes = 64 * 1024;
    const QByteArray head = ReadPictureFileStart(path, kHeaderBytes);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.constData());
    try {
        if (IsJpegFile(path)) {
            // A head shorter than the 64 KiB block is the whole file, so a failure there is final.
            // Only a full block is retried with the whole file.
            if (head.size() < kHeaderBytes) return JpegSize(bytes, head.size());
            try {
                return JpegSize(bytes, head.size());
            } catch (const PictureError&) {
                // Large metadata may push the frame header past the first block.
                const QByteArray all = ReadPictureFile(path);
                return JpegSize(reinterpret_cast<const std::uint8_t*>(all.constData()), all.size());
            }
        }
        if (IsGifFile(path)) {
            const QSize size = GifScreenSize(bytes, head.size());
            // An empty logical screen size falls back to decoding the picture and taking the
            // bitmap's size.
            if (!size.isEmpty()) return size;
            Bitmap24 picture;
            LoadGifToBitmap(path, picture);
            return QSize(picture.Width(), picture.Height());
        }
        return BmpSize(bytes, head.size());
    } catch (const PictureError& e) {
        // An error whose Reason equals its Message is treated as one raised without a path, so it
        // is thrown again with the path added.
        if (e.Reason() == e.Message()) // raised on bytes in memory: add the file's name
            throw PictureError(path, e.Reason());
        throw;
    }
}
