#include "calendar/SheetCache.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <cstring>

namespace calendar {

namespace {
const QString kKeyText = QStringLiteral("Key");
// Changes whenever the drawing of the overlays changes, so that older sheets are drawn again.
constexpr char kDrawingVersion[] = "overlay-sheets-2";

// The file: this mark, the width, the height and the number of texts (32-bit little-endian
// numbers), each text as a length-prefixed UTF-8 name and value, then width x height pixels
// of 32-bit premultiplied ARGB, little-endian, row after row.
constexpr char kMark[8] = {'M', 'V', 'S', 'H', 'E', 'E', 'T', '1'};
constexpr quint32 kMaxTexts = 16;
constexpr quint32 kMaxTextBytes = 4096;

void PutNumber(QByteArray& out, quint32 n) {
    char bytes[4];
    qToLittleEndian(n, bytes);
    out.append(bytes, 4);
}

void PutText(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    PutNumber(out, quint32(bytes.size()));
    out.append(bytes);
}

// Reads the header from file, false when it is not a sheet's.
class HeaderReader {
public:
    explicit HeaderReader(QFile& file) : file_(file) {}

    bool Mark() {
        char mark[sizeof kMark];
        return file_.read(mark, sizeof mark) == qint64(sizeof mark) &&
               std::memcmp(mark, kMark, sizeof mark) == 0;
    }
    bool Number(quint32& n) {
        char bytes[4];
        if (file_.read(bytes, 4) != 4) return false;
        n = qFromLittleEndian<quint32>(bytes);
        return true;
    }
    bool Text(QString& text) {
        quint32 size = 0;
        if (!Number(size) || size > kMaxTextBytes) return false;
        const QByteArray bytes = file_.read(size);
        if (bytes.size() != qsizetype(size)) return false;
        text = QString::fromUtf8(bytes);
        return true;
    }

private:
    QFile& file_;
};

// Whether every pixel is a premultiplied colour: no channel above its alpha.
bool IsPremultiplied(const QImage& sheet) {
    for (int y = 0; y < sheet.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (qRed(p) > a || qGreen(p) > a || qBlue(p) > a) return false;
        }
    }
    return true;
}
} // namespace

QString SheetFolder() {
    return platform::JoinPath(platform::SystemDirPath(), QStringLiteral("overlays"));
}

QString SheetKey(const QStringList& parts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(kDrawingVersion));
    hash.addData(QByteArrayView(QT_VERSION_STR));
    for (const QString& part : parts) {
        const QByteArray bytes = part.toUtf8();
        // Each part with its length, so that no two lists of parts give the same bytes.
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex());
}

QImage LoadSheet(const QString& path, const QString& key, int maxSide,
                 QMap<QString, QString>* texts) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    HeaderReader header(file);
    quint32 width = 0, height = 0, count = 0;
    if (!header.Mark() || !header.Number(width) || !header.Number(height) ||
        !header.Number(count) || width < 1 || height < 1 || width > quint32(maxSide) ||
        height > quint32(maxSide) || count > kMaxTexts)
        return {};
    QMap<QString, QString> found;
    for (quint32 i = 0; i < count; ++i) {
        QString name, value;
        if (!header.Text(name) || !header.Text(value)) return {};
        found.insert(name, value);
    }
    if (found.value(kKeyText) != key) return {};
    const qint64 bytes = qint64(width) * height * 4;
    if (file.size() - file.pos() != bytes) return {};
    QImage sheet(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (sheet.isNull()) return {};
    // 32-bit rows have no padding: the pixels are one block.
    if (file.read(reinterpret_cast<char*>(sheet.bits()), bytes) != bytes) return {};
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        qFromLittleEndian<quint32>(sheet.bits(), qsizetype(width) * height, sheet.bits());
    if (!IsPremultiplied(sheet)) return {};
    if (texts) {
        found.remove(kKeyText);
        texts->insert(found);
    }
    return sheet;
}

void LaySheet(QImage& picture, QPoint at, const QImage& sheet) {
    const bool rgb = picture.format() == QImage::Format_RGB888;
    if ((!rgb && picture.format() != QImage::Format_BGR888) ||
        sheet.format() != QImage::Format_ARGB32_Premultiplied) {
        QPainter p(&picture);
        p.drawImage(at, sheet);
        return;
    }
    const QRect area = QRect(at, sheet.size()) & picture.rect();
    // Source over a premultiplied pixel: d = s + d * (255 - alpha) / 255, the product rounded
    // as the raster engine rounds it.
    auto over = [](uint s, uint d, uint rest) {
        const uint t = d * rest;
        return s + ((t + (t >> 8) + 0x80) >> 8);
    };
    const int red = rgb ? 0 : 2, blue = rgb ? 2 : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* from =
            reinterpret_cast<const QRgb*>(sheet.constScanLine(y - at.y())) + (area.left() - at.x());
        uchar* to = picture.scanLine(y) + qsizetype(area.left()) * 3;
        for (int x = 0; x < area.width(); ++x, to += 3) {
            const QRgb s = from[x];
            const uint rest = 255 - qAlpha(s);
            if (rest == 255 && s == 0) continue;
            to[red] = uchar(over(qRed(s), to[red], rest));
            to[1] = uchar(over(qGreen(s), to[1], rest));
            to[blue] = uchar(over(qBlue(s), to[blue], rest));
        }
    }
}

bool SaveSheet(const QString& path, const QString& key, const QImage& sheet,
               const QMap<QString, QString>& texts) {
    if (sheet.isNull() || texts.size() >= qsizetype(kMaxTexts) ||
        !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImage pixels = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        qToLittleEndian<quint32>(pixels.constBits(), pixels.sizeInBytes() / 4, pixels.bits());
    QByteArray header(kMark, sizeof kMark);
    PutNumber(header, quint32(pixels.width()));
    PutNumber(header, quint32(pixels.height()));
    PutNumber(header, quint32(texts.size() + 1));
    PutText(header, kKeyText);
    PutText(header, key);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it.key() == kKeyText) return false;
        PutText(header, it.key());
        PutText(header, it.value());
    }
    // Without waiting for the disk: a sheet cut short by a crash is not taken, but drawn again.
    const qint64 bytes = pixels.sizeInBytes();
    return platform::ReplaceFileWithoutSync(
        path, {header, QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), bytes)});
}

} // namespace calendar
