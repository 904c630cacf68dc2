/*
 * Reads picture files under size limits and hands their bytes to the decoder or size reader for
 * the kind their content and path give. LoadPicture reads the whole file and decodes it;
 * ReadPictureSize reads the first 64 KiB and reads the whole file only when the size cannot be
 * found in that block. An error raised on bytes in memory is rethrown with the file's path, while
 * one that already names a path passes unchanged.
 */
#include "Picture.h"

#include "shared/AvifDecoder.h"
#include "shared/BmpFile.h"
#include "shared/GifDecoder.h"
#include "shared/HeifDecoder.h"
#include "shared/JpegDecoder.h"
#include "shared/PngDecoder.h"
#include "shared/WebpDecoder.h"

#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Regular files only, tested without blocking: a pipe or device named like a picture is refused
// rather than waited on.
void OpenForReading(const QString& path, QFile& file) {
    QString reason;
    if (!platform::OpenRegularFile(path, file, &reason)) throw PictureError(path, reason);
}

} // namespace

// A file read whole may hold four bytes for each pixel of the largest picture allowed, plus one
// mebibyte.
qint64 PictureFileByteLimit() {
    return Bitmap24::PixelLimit() * 4 + (qint64(1) << 20);
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        throw PictureError(
            QCoreApplication::translate("PictureError", "the picture has no pixels (%1x%2)")
                .arg(width)
                .arg(height));
    const std::int64_t limit = Bitmap24::PixelLimit();
    // Each side is below 2^32 in every format read here, so the product cannot overflow.
    if (width > limit || height > limit || width * height > limit)
        throw PictureError(
            QCoreApplication::translate("PictureError",
                                        "the picture is too large (%1x%2 pixels, at most %3)")
                .arg(width)
                .arg(height)
                .arg(limit));
}

QByteArray ReadPictureFileStart(const QString& path, qint64 maxBytes) {
    QFile file(path);
    OpenForReading(path, file);
    QByteArray data = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) throw PictureError(path, file.errorString());
    if (data.isEmpty())
        throw PictureError(path, QCoreApplication::translate("PictureError", "the file is empty"));
    return data;
}

QByteArray ReadPictureFile(const QString& path) {
    QFile file(path);
    OpenForReading(path, file);
    const qint64 limit = PictureFileByteLimit();
    // A reported size above the limit is refused before any read; the loop below still enforces
    // the limit for files that report no size or grow.
    if (file.size() > limit)
        throw PictureError(
            path, QCoreApplication::translate("PictureError", "the file is too large (%1 bytes)")
                      .arg(file.size()));
    // Read to the end rather than trusting size(): special files report none, and a file may
    // grow while it is read. A regular file comes in one piece of its own size.
    QByteArray data;
    qint64 piece = file.size() > 0 ? file.size() + 1 : qint64(1) << 20;
    for (;;) {
        const qsizetype at = data.size();
        // Never asks for more than limit + 1 bytes in all, so a single byte past the limit shows
        // the file is too large. Example: limit 100 with 90 read asks for at most 11 more.
        data.resize(at + qsizetype(std::min(piece, limit + 1 - at)));
        const qint64 n = file.read(data.data() + at, data.size() - at);
        if (n < 0) throw PictureError(path, file.errorString());
        data.resize(at + qsizetype(n));
        if (data.size() > limit)
            throw PictureError(
                path, QCoreApplication::translate("PictureError", "the file is too large"));
        // On a regular file the zero read comes in the round after its whole size was read.
        if (n == 0) break;
        piece = qint64(1) << 20;
    }
    if (data.isEmpty())
        throw PictureError(path, QCoreApplication::translate("PictureError", "the file is empty"));
    return data;
}

namespace {

// A GIF's screen size, or the first image's extent when the screen has none.
QSize GifSize(const std::uint8_t* data, std::size_t size) {
    // When the screen is empty, the whole of the given bytes is decoded just to learn the extent.
    const QSize screen = GifScreenSize(data, size);
    if (!screen.isEmpty()) return screen;
    Bitmap24 picture;
    DecodeGif(data, size, picture);
    return QSize(picture.Width(), picture.Height());
}

struct Codec {
    void (*decode)(const std::uint8_t*, std::size_t, Bitmap24&);
    QSize (*size)(const std::uint8_t*, std::size_t);
};

Codec CodecFor(PictureKind kind) {
    switch (kind) {
    case PictureKind::Jpeg:
        return {DecodeJpeg, JpegSize};
    case PictureKind::Gif:
        return {DecodeGif, GifSize};
    case PictureKind::Png:
        return {DecodePng, PngSize};
    case PictureKind::WebP:
        return {DecodeWebp, WebpSize};
    case PictureKind::Avif:
        return {DecodeAvif, AvifSize};
    case PictureKind::Heic:
        return {DecodeHeif, HeifSize};
    case PictureKind::Bmp:
    case PictureKind::Unknown:
        break;
    }
    // Bmp and Unknown both reach here, so bytes of an unknown kind are tried as BMP.
    return {DecodeBmp, BmpSize};
}

const std::uint8_t* Bytes(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

// The first bytes, as PictureKindFromContent reads them.
QByteArray Head(const QByteArray& bytes) {
    // fromRawData shares the storage without copying, so the result is valid only while bytes
    // lives.
    return QByteArray::fromRawData(bytes.constData(),
                                   qMin<qsizetype>(bytes.size(), kPictureKindHeadBytes));
}

// A reason raised on bytes in memory gets the file's name.
[[noreturn]] void RethrowFor(const QString& path, const PictureError& e) {
    // A message equal to the bare reason means the error carries no path, so it is rebuilt with
    // this one.
    if (e.Reason() == e.Message()) throw PictureError(path, e.Reason());
    throw e;
}

} // namespace

void LoadPicture(const QString& path, Bitmap24& target) {
    target.Allocate(0, 0);
    const QByteArray bytes = ReadPictureFile(path);
    try {
        CodecFor(PictureKindOf(Head(bytes), path)).decode(Bytes(bytes), bytes.size(), target);
    } catch (const PictureError& e) {
        RethrowFor(path, e);
    }
}

QSize ReadPictureSize(const QString& path) {
    constexpr qint64 kHeaderBytes = 64 * 1024;
    const QByteArray head = ReadPictureFileStart(path, kHeaderBytes);
    const Codec codec = CodecFor(PictureKindOf(Head(head), path));
    try {
        try {
            return codec.size(Bytes(head), head.size());
        } catch (const PictureError&) {
            // Large metadata may push the headers past the first block.
            if (head.size() < kHeaderBytes) throw;
        }
        const QByteArray all = ReadPictureFile(path);
        return codec.size(Bytes(all), all.size());
    } catch (const PictureError& e) {
        RethrowFor(path, e);
    }
}

QSize PictureSizeFromHead(const QByteArray& head) {
    const PictureKind kind = PictureKindFromContent(Head(head));
    // With no path to judge by, an unknown kind is refused here instead of being tried as BMP.
    if (kind == PictureKind::Unknown)
        throw PictureError(QCoreApplication::translate(
            "PictureError", "the data is not a picture of a known kind"));
    return CodecFor(kind).size(Bytes(head), head.size());
}

PictureKind PictureKindOfFile(const QString& path) {
    return PictureKindOf(ReadPictureFileStart(path, kPictureKindHeadBytes), path);
}
