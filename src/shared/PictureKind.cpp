/*
 * Sorts picture files two ways: by the lower-cased extension PictureExtension cuts from a name,
 * and by signatures in a file's first bytes. PictureKindOf tries the bytes first and turns to the
 * name only when they match nothing. The name rule never yields Unknown: it falls back on BMP. The
 * byte tests check the length before comparing, so a short head simply fails a test.
 */
#include "PictureKind.h"

#include <cstring>
#include <initializer_list>

QString PictureExtension(const QString& fileName) {
    qsizetype start = 0;
    // Scans back for the last separator so that a dot in a folder name is not taken: for
    // "C:\dir.jpg\file" start is 11 and the dot at 6 lies before it, giving no extension.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == u'/' || c == u'\\' || c == u':') {
            start = i + 1;
            break;
        }
    }
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // lastIndexOf gives -1 for a name without a dot, which is below any start, so such a name has
    // no extension either.
    if (dot < start) return QString();
    QString ext = fileName.mid(dot);
    // Only the letters A-Z are folded, as the extension tests have always done.
    for (QChar& c : ext)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return ext;
}

bool IsJpegFile(const QString& fileName) {
    const QString ext = PictureExtension(fileName);
    return ext == u".jpg" || ext == u".jpeg";
}

bool IsGifFile(const QString& fileName) {
    return PictureExtension(fileName) == u".gif";
}
bool IsBmpFile(const QString& fileName) {
    return PictureExtension(fileName) == u".bmp";
}
bool IsFlashFile(const QString& fileName) {
    return PictureExtension(fileName) == u".swf";
}
bool IsPngFile(const QString& fileName) {
    return PictureExtension(fileName) == u".png";
}
bool IsWebpFile(const QString& fileName) {
    return PictureExtension(fileName) == u".webp";
}
bool IsAvifFile(const QString& fileName) {
    return PictureExtension(fileName) == u".avif";
}
bool IsHeicFile(const QString& fileName) {
    const QString ext = PictureExtension(fileName);
    return ext == u".heic" || ext == u".heif";
}

bool IsPictureFile(const QString& fileName) {
    return IsJpegFile(fileName) || IsGifFile(fileName) || IsBmpFile(fileName) ||
           IsPngFile(fileName) || IsWebpFile(fileName) || IsAvifFile(fileName) ||
           IsHeicFile(fileName);
}

namespace {

bool At(const QByteArray& head, qsizetype offset, const char* text) {
    const auto n = qsizetype(std::strlen(text));
    // The length is checked before memcmp, so nothing beyond the head is read. The length comes
    // from strlen, so a signature can hold no zero byte.
    return head.size() >= offset + n && std::memcmp(head.constData() + offset, text, n) == 0;
}

// Callers make sure that four bytes exist at i.
std::uint32_t Le32(const QByteArray& b, qsizetype i) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + i;
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t Be32(const QByteArray& b, qsizetype i) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + i;
    return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// "BM" alone is too common a start for a text; the info header's size must be one of the
// Windows and OS/2 variants.
bool IsBmpStart(const QByteArray& head) {
    if (!At(head, 0, "BM") || head.size() < 18) return false;
    // Offset 14 is the size field of the info header that follows the 14-byte file header, which
    // is why 18 bytes are required.
    const std::uint32_t info = Le32(head, 14);
    for (std::uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (info == known) return true;
    return false;
}

// An ISO media file type box ("ftyp") first: its major brand, then its compatible brands. AVIF
// brands win over the other HEIF ones, which libheif reads.
PictureKind HeifFamilyKind(const QByteArray& head) {
    if (!At(head, 4, "ftyp") || head.size() < 12) return PictureKind::Unknown;
    const std::uint32_t boxSize = Be32(head, 0);
    // A size of 0 means the box runs to the end of the file. Any other size below 16 cannot hold
    // the size, type, major brand and minor version.
    if (boxSize < 16 && boxSize != 0) return PictureKind::Unknown;
    const qsizetype end = boxSize == 0 ? head.size() : qMin<qsizetype>(head.size(), boxSize);
    bool heif = false;
    // Offset 8 is the major brand. The first step skips the 4-byte minor version at 12, so brands
    // are read at 8, 16, 20 and so on, up to the box's end or the head's end.
    for (qsizetype at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) { // the minor version is skipped
        // An AVIF brand returns at once, even when a HEIF brand was seen before it.
        if (At(head, at, "avif") || At(head, at, "avis")) return PictureKind::Avif;
        for (const char* brand : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
            heif = heif || At(head, at, brand);
    }
    return heif ? PictureKind::Heic : PictureKind::Unknown;
}

} // namespace

PictureKind PictureKindFromContent(const QByteArray& head) {
    // The first matching signature wins. A head too short for every test yields Unknown.
    if (At(head, 0, "\xFF\xD8\xFF")) return PictureKind::Jpeg;
    if (At(head, 0, "GIF87a") || At(head, 0, "GIF89a")) return PictureKind::Gif;
    if (At(head, 0, "\x89PNG\r\n\x1A\n")) return PictureKind::Png;
    if (At(head, 0, "RIFF") && At(head, 8, "WEBP")) return PictureKind::WebP;
    if (IsBmpStart(head)) return PictureKind::Bmp;
    return HeifFamilyKind(head);
}

PictureKind PictureKindFromName(const QString& fileName) {
    if (IsJpegFile(fileName)) return PictureKind::Jpeg;
    if (IsGifFile(fileName)) return PictureKind::Gif;
    // Any other name, one without an extension or ending in ".png" included, is read as BMP.
    return PictureKind::Bmp;
}

PictureKind PictureKindOf(const QByteArray& head, const QString& fileName) {
    const PictureKind kind = PictureKindFromContent(head);
    // A ".jpg" name whose bytes start with the PNG signature gives Png. Only unrecognised bytes
    // let the name decide.
    return kind == PictureKind::Unknown ? PictureKindFromName(fileName) : kind;
}
