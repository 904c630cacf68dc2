#include "calendar/SheetCache.h"

#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace calendar {

namespace {
const QString kKeyText = QStringLiteral("Key");
// Changes whenever the drawing of the overlays changes, so that older sheets are drawn again.
constexpr char kDrawingVersion[] = "overlay-sheets-1";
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
    QImageReader reader(&file, "png");
    if (reader.text(kKeyText) != key) return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) return {};
    QImage sheet;
    if (!reader.read(&sheet) || sheet.size() != size) return {};
    if (texts) {
        for (const QString& k : reader.textKeys())
            if (k != kKeyText) texts->insert(k, reader.text(k));
    }
    return sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool SaveSheet(const QString& path, const QString& key, const QImage& sheet,
               const QMap<QString, QString>& texts) {
    if (sheet.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, "png");
    writer.setText(kKeyText, key);
    for (auto it = texts.begin(); it != texts.end(); ++it)
        writer.setText(it.key(), it.value());
    return writer.write(sheet.convertToFormat(QImage::Format_ARGB32)) && file.commit();
}

} // namespace calendar
