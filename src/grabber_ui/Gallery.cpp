/*
 * Exports a list of pictures as a static HTML gallery. Each picture's thumbnail cell is saved as
 * small/<index>.bmp, the picture itself is copied into large/, and a template is then filled once
 * per page into pageN.html. FillTemplate finds each "<#" tag, ParseTag reads the tag's name and
 * key=value parameters, and GalleryTagText replaces IMAGE tags with a linked thumbnail and
 * LinkPage tags with page navigation. Unreadable templates, bad slot numbers, unsaved cells and
 * unwritten pages throw GalleryError, while copying the pictures themselves is best effort.
 */
#include "grabber_ui/Gallery.h"

#include "platform/FileNameBytes.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/Bitmap24.h"
#include "shared/BmpFile.h"
#include "shared/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>

namespace gallery {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// 16 << 20 is 16,777,216 bytes. Templates larger than this are refused by ReadTextFile.
constexpr qint64 kMaxTemplateBytes = qint64(16) << 20;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Reads the tag whose "<#" is at start; returns the position after its ">", or -1 when the text
// ends first.
qsizetype ParseTag(const QString& text, qsizetype start, TemplateTag* tag) {
    qsizetype at = start + 2;
    const qsizetype size = text.size();
    while (at < size && !IsBlank(text[at]) && text[at] != u'>')
        tag->name += text[at++];
    // Each round skips blanks, ends at ">", or reads one key with an optional value. Every
    // iteration consumes at least one character, so the loop always moves forward. For <#IMAGE
    // ImageID="2"> the name is "IMAGE", the parameters are {("ImageID", "2")}, and the result is
    // the index just past ">".
    while (at < size) {
        while (at < size && IsBlank(text[at]))
            ++at;
        if (at >= size) break;
        if (text[at] == u'>') return at + 1;
        QString key;
        while (at < size && !IsBlank(text[at]) && text[at] != u'>' && text[at] != u'=')
            key += text[at++];
        QString value;
        if (at < size && text[at] == u'=') {
            ++at;
            // A quoted value may hold blanks and ">". A quote that never closes makes the whole
            // tag unreadable, and FillTemplate then copies it as literal text.
            if (at < size && (text[at] == u'"' || text[at] == u'\'')) {
                const QChar quote = text[at++];
                const qsizetype close = text.indexOf(quote, at);
                if (close < 0) return -1;
                value = text.mid(at, close - at);
                at = close + 1;
            } else {
                while (at < size && !IsBlank(text[at]) && text[at] != u'>')
                    value += text[at++];
            }
        }
        // A key written without "=" is stored with a null value, which Param later turns into "".
        tag->params.append({key, value});
    }
    return -1;
}

// An empty or non-numeric value throws, and the message quotes at most 60 characters of it.
// Because Param returns null for a missing key, an IMAGE tag without ImageID aborts the export.
int SlotNumber(const QString& value) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok, 10);
    if (!ok)
        throw GalleryError(
            QCoreApplication::translate("Gallery", "'%1' is not a valid integer value")
                .arg(value.left(60)));
    return n;
}

QString HtmlEscaped(const QString& text) {
    QString out = text.toHtmlEscaped();
    // toHtmlEscaped covers <, >, & and " but not the apostrophe, which is added here so the text
    // is safe inside either quote style.
    return out.replace(u'\'', QStringLiteral("&#39;"));
}

// A file name as one path segment of a link: every byte but the unreserved ones percent-encoded,
// so that "#", "?", "%", quotes and "<" neither end the link nor open markup.
QString UrlSegment(const QByteArray& name) {
    // Only A-Z, a-z, 0-9 and "-._~" are left as they are, so the output is pure ASCII and
    // fromLatin1 is exact. For example, "a b#.jpg" becomes "a%20b%23.jpg".
    return QString::fromLatin1(name.toPercentEncoding());
}

QString PageLink(int j) {
    return QStringLiteral("<a href=\"page%1.html\"><u>%1</u></a>").arg(j) + kCrLf;
}

// Writes the cell as a BMP file that replaces path in one step: readers see the old file or the
// new one, never a part.
void SaveCell(const QString& path, const QImage& cell) {
    Bitmap24 bitmap;
    if (cell.isNull() || !bitmap.FromImage(cell))
        throw GalleryError(
            QCoreApplication::translate("Gallery", "Unable to write %1: there is no thumbnail")
                .arg(path));
    QString temp;
    {
        // The temporary name is reserved in the target's own directory so the later rename stays
        // on one file system. Leaving this scope deletes the reserved file.
        QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
        if (!reserve.open())
            throw GalleryError(QCoreApplication::translate("Gallery", "Unable to write %1: %2")
                                   .arg(path, reserve.errorString()));
        temp = reserve.fileName();
    } // removed again: the writer below creates it afresh and whole
    try {
        SaveBitmap24(temp, bitmap);
    } catch (const std::exception& e) {
        QFile::remove(temp);
        throw GalleryError(QString::fromUtf8(e.what()));
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(temp);
        throw GalleryError(QCoreApplication::translate("Gallery", "Unable to write %1").arg(path));
    }
}

// Copies a picture unless something of that name is there, whole or not at all, and only when
// it is a file no larger than any picture can be; failures are skipped (the link then shows
// nothing).
void CopyPicture(const QString& from, const QString& to) {
    const QFileInfo target(to);
    // exists() follows links and is false for a dangling one, so isSymLink is checked too. Either
    // way the copy never writes through a link, and a file from an earlier export is kept.
    if (target.exists() || target.isSymLink()) return;
    QFile in(from);
    if (!QFileInfo(from).isFile() || !in.open(QIODevice::ReadOnly)) return;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return;
    const qint64 limit = PictureFileByteLimit();
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = in.read(piece.data(), piece.size());
        if (n == 0) break;
        total += n;
        // A read error, a running total over the picture limit, or a short write discards the
        // partial output.
        if (n < 0 || total > limit || out.write(piece.constData(), n) != n) {
            out.cancelWriting();
            break;
        }
    }
    // QSaveFile replaces the target only on commit, so an empty source produces no file at all.
    if (total > 0) out.commit();
}

// The name's bytes on disk of a picture whose name is not valid UTF-8 (its text holds
// replacement characters and names no file); empty for any other name.
QByteArray BadNameBytes(const QFileInfo& picture) {
    // If the name found by QFileInfo exists, its text is a valid name and the function returns
    // empty. Otherwise the raw bytes after the last "/" are the name on disk.
    if (picture.exists()) return {};
    const QByteArray path = platform::FileNameBytesOf(picture.absoluteFilePath());
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

GalleryError::GalleryError(const QString& message) : std::runtime_error(message.toStdString()) {}

// Keys match case-insensitively and the first match wins. A key present without a value yields ""
// (not null), while a missing key yields a null string.
QString TemplateTag::Param(const QString& key) const {
    for (const auto& [name, value] : params)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QStringLiteral("") : value;
    return {};
}

// Text between tags is copied unchanged, and each readable tag is replaced by the handler's
// result. An unreadable tag emits "<#" literally and the scan resumes two characters later, so a
// complete tag inside it is still found. Exceptions from the handler propagate to the caller.
QString FillTemplate(const QString& text,
                     const std::function<QString(const TemplateTag&)>& handler) {
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype start = text.indexOf(QStringLiteral("<#"), at);
        if (start < 0) break;
        out += QStringView(text).mid(at, start - at);
        TemplateTag tag;
        const qsizetype end = ParseTag(text, start, &tag);
        if (end < 0) {
            out += QStringLiteral("<#");
            at = start + 2;
            continue;
        }
        out += handler(tag);
        at = end;
    }
    out += QStringView(text).mid(at);
    return out;
}

// Pages are numbered from 0 to count / kPicturesPerPage, so zero pictures still produce page 0.
int LastPage(int count) {
    return count / kPicturesPerPage;
}

QString ImageTagText(int page, int slot, const QStringList& names,
                     const QList<QByteArray>& fileBytes) {
    // k is computed in 64 bits so page * kPicturesPerPage cannot overflow. A negative slot, or one
    // past the last picture, yields empty text, so unused slots on the last page disappear.
    const qint64 k = qint64(page) * kPicturesPerPage + slot;
    if (k < 0 || k >= names.size()) return {};
    const QString& name = names[k];
    // The link uses the name's real on-disk bytes when it is not valid UTF-8, and otherwise the
    // name's UTF-8; the thumbnail is named by its index k.
    const QByteArray bytes =
        k < fileBytes.size() && !fileBytes[k].isEmpty() ? fileBytes[k] : name.toUtf8();
    return QStringLiteral("<a href=\"large/") + UrlSegment(bytes) + QStringLiteral("\">") + kCrLf +
           QStringLiteral("<IMG border=\"0\" alt=\"") + HtmlEscaped(name) +
           QStringLiteral("\" src=\"small/") + QString::number(k) +
           QStringLiteral(".bmp\" width=\"80\" height=\"80\"></a>");
}

// For page 1 of 0..2, Previous links to page0, then come the link to 0, a bold 1 and the link to
// 2, and Next links to page2. On page 0 Previous is plain text, and on the last page Next is plain
// text.
QString NavigationText(int page, int lastPage) {
    QString out = kCrLf;
    if (page > 0)
        out += QStringLiteral("<p align=\"center\"><span ><a href=\"page%1.html\">[Previous]</a>"
                              "</span>")
                   .arg(page - 1);
    else
        out += QStringLiteral("<p align=\"center\"><span >[Previous]</span>");
    out += kCrLf;
    for (int j = 0; j < page; ++j)
        out += PageLink(j);
    out += QStringLiteral("<b> %1</b>").arg(page) + kCrLf;
    for (int j = page + 1; j <= lastPage; ++j)
        out += PageLink(j);
    if (page >= lastPage)
        out += QStringLiteral("<span>[Next]</span></p>");
    else
        out += QStringLiteral("<span> <a href=\"page%1.html\">[Next]</a></span></p>").arg(page + 1);
    return out + kCrLf;
}

QString GalleryTagText(const TemplateTag& tag, int page, const QStringList& names,
                       const QList<QByteArray>& fileBytes) {
    // IMAGE is matched case-insensitively but LinkPage only exactly. Any other tag is replaced by
    // nothing.
    if (tag.name.compare(QStringLiteral("IMAGE"), Qt::CaseInsensitive) == 0)
        return ImageTagText(page, SlotNumber(tag.Param(QStringLiteral("ImageID"))), names,
                            fileBytes);
    if (tag.name == QStringLiteral("LinkPage")) return NavigationText(page, LastPage(names.size()));
    return {};
}

QString ExportGallery(const QString& templatePath, const QString& folder,
                      const QStringList& pictures, const std::function<QImage(int)>& cellOf) {
    QString templ;
    QString error;
    // The template is read before anything else, so a missing or oversized template fails with
    // nothing written.
    if (!platform::ReadTextFile(templatePath, &templ, &error, kMaxTemplateBytes))
        throw GalleryError(error);

    QDir().mkpath(folder);
    const QString small = platform::JoinPath(folder, QStringLiteral("small"));
    const QString large = platform::JoinPath(folder, QStringLiteral("large"));
    QStringList names;
    QList<QByteArray> fileBytes;
    for (int i = 0; i < pictures.size(); ++i) {
        const QFileInfo picture(pictures[i]);
        const QString name = picture.fileName();
        names << name;
        QDir().mkpath(small);
        // A null cell makes SaveCell throw, which stops the export partway through. Pages are only
        // written after every picture has been handled.
        SaveCell(platform::JoinPath(small, QString::number(i) + QStringLiteral(".bmp")), cellOf(i));
        QDir().mkpath(large);
        const QByteArray bytes = BadNameBytes(picture);
        fileBytes << bytes;
        if (bytes.isEmpty())
            CopyPicture(pictures[i], platform::JoinPath(large, name));
        else
            platform::CopyToNewFile(QFile::encodeName(picture.absolutePath()) + '/' + bytes,
                                    QFile::encodeName(large) + '/' + bytes, PictureFileByteLimit());
    }

    // One page is written for each p from 0 to LastPage. The filled text is split into lines and
    // rejoined with CRLF before the atomic write.
    for (int p = 0; p <= LastPage(names.size()); ++p) {
        const QString page = FillTemplate(templ, [&](const TemplateTag& tag) {
            return GalleryTagText(tag, p, names, fileBytes);
        });
        const QString path = platform::JoinPath(folder, QStringLiteral("page%1.html").arg(p));
        if (!platform::WriteFileAtomically(
                path, platform::JoinLinesCrLf(platform::SplitLines(page)), &error))
            throw GalleryError(error);
    }
    return platform::JoinPath(folder, QStringLiteral("page0.html"));
}

} // namespace gallery
