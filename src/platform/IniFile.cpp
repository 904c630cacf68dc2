/*
 * Gives key-by-key access to one INI file. Each read loads the document afresh through
 * LoadIniDocument, and each write or delete is a locked read-modify-write through
 * ModifyIniDocument that throws IniWriteError naming the absolute path when it fails. Values are
 * unquoted and capped in length when read, and integers parse as decimal or as 32-bit hex
 * patterns.
 */
#include "IniFile.h"

#include "IniDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {
// One pair of matching outer quotes is removed ("\"x\"" gives x); a lone quote or mismatched
// quotes stay. The result is then cut to kMaxValueLength.
QString UnquoteIniValue(QString v) {
    if (v.size() >= 2 &&
        ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        v = v.mid(1, v.size() - 2);
    return v.left(IniFile::kMaxValueLength);
}

IniWriteError::IniWriteError(const QString& path)
    : std::runtime_error(
          QCoreApplication::translate("IniFile", "Unable to write to %1").arg(path).toStdString()) {
}

// Blank, malformed or out-of-range text yields def. "2147483648" gives def and "0xFFFFFFFE" gives
// -2, while "0x" is too short for the hex branch, fails the decimal parse and gives def.
int ParseIniInteger(const QString& text, int def) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return def;
    bool ok = false;
    qint64 v = 0;
    if (t.size() > 2 && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X")))) {
        // Hexadecimal values are 32-bit patterns: 0xFFFFFFFF reads as -1.
        const quint64 u = t.mid(2).toULongLong(&ok, 16);
        if (!ok || u > 0xFFFFFFFFull) return def;
        return static_cast<int>(static_cast<quint32>(u));
    }
    v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    auto v = LoadIniDocument(path_).Value(section, key);
    return v ? UnquoteIniValue(*v) : def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    auto v = LoadIniDocument(path_).Value(section, key);
    return v ? ParseIniInteger(UnquoteIniValue(*v), def) : def;
}

bool IniFile::SectionExists(const QString& section) const {
    return LoadIniDocument(path_).HasSection(section);
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    return LoadIniDocument(path_).Value(section, key).has_value();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString full = QFileInfo(path_).absoluteFilePath();
    QString clean = value;
    // A line break would end the line in the file and start a stray one, so each becomes a space.
    clean.replace('\r', ' ').replace('\n', ' ');
    QString error;
    const bool written = ModifyIniDocument(
        full,
        [&](IniDocument& doc) {
            // A value the file holds already is not written again (a refusal is still told):
            // a large file is not rewritten, and waited for on the disk, for nothing.
            if (doc.Value(section, key) == clean) return false;
            doc.SetValue(section, key, clean);
            return true;
        },
        &error);
    // An unchanged value counts as written; only a refusal or a failed read or write throws.
    if (!written) throw IniWriteError(full);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    const QString full = QFileInfo(path_).absoluteFilePath();
    // A missing file is left missing rather than created. No write happens when the key is absent,
    // because RemoveValue then returns false.
    if (!QFileInfo::exists(full)) return;
    QString error;
    if (!ModifyIniDocument(
            full, [&](IniDocument& doc) { return doc.RemoveValue(section, key); }, &error))
        throw IniWriteError(full);
}

} // namespace platform
