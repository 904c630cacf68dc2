/*
 * Keeps registry-style values in an INI file. A key path becomes a section with backslash
 * separators, and values are percent-encoded so each stays on one line. Every read loads the whole
 * document anew. Writes go through ModifyIniDocument and turn its error text into a RegistryError.
 */
#include "RegistryStore.h"

#include "IniDocument.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

// Values may hold any text; "%", CR and LF are percent-encoded so a value stays on its line.
QString Encode(const QString& v) {
    QString out;
    for (QChar c : v) {
        if (c == '%')
            out += QLatin1String("%25");
        else if (c == '\r')
            out += QLatin1String("%0D");
        else if (c == '\n')
            out += QLatin1String("%0A");
        else
            out += c;
    }
    return out;
}

// Codes are matched case-insensitively, and any other "%" is kept as it is. Example: "%250A"
// decodes to the text "%0A", because the two characters after "%25" are skipped before matching
// goes on.
QString Decode(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QStringView code = QStringView(v).mid(i, 3);
        if (code.compare(QLatin1String("%25"), Qt::CaseInsensitive) == 0)
            out += '%';
        else if (code.compare(QLatin1String("%0D"), Qt::CaseInsensitive) == 0)
            out += '\r';
        else if (code.compare(QLatin1String("%0A"), Qt::CaseInsensitive) == 0)
            out += '\n';
        else {
            out += v.at(i);
            continue;
        }
        i += 2;
    }
    return out;
}

// Key paths are stored without leading or doubled separators.
QString Section(const QString& keyPath) {
    // Example: "\\A\\\\B\\" becomes "A\\B".
    QStringList parts = keyPath.split('\\', Qt::SkipEmptyParts);
    return parts.join('\\');
}

// Creates the parent folder first. Each change returns a bool: true after SetValue, and
// RemoveValue's result for a deletion.
template <class Change> void Modify(const QString& path, Change change) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!ModifyIniDocument(path, change, &error)) throw RegistryError(error.toStdString());
}

} // namespace

FileRegistryStore::FileRegistryStore(QString path) : path_(std::move(path)) {}

QString FileRegistryStore::DefaultPath() {
    const QString env = QString::fromLocal8Bit(qgetenv("MORVANE_REGISTRY"));
    if (!env.isEmpty()) return env;
    return ConfigHome() + QStringLiteral("/morvane/registry.ini");
}

std::optional<QString> FileRegistryStore::ReadString(const QString& keyPath,
                                                     const QString& name) const {
    auto v = LoadIniDocument(path_).Value(Section(keyPath), name);
    if (!v) return std::nullopt;
    return Decode(*v);
}

void FileRegistryStore::WriteString(const QString& keyPath, const QString& name,
                                    const QString& value) {
    Modify(path_, [&](IniDocument& doc) {
        doc.SetValue(Section(keyPath), name, Encode(value));
        return true;
    });
}

void FileRegistryStore::DeleteValue(const QString& keyPath, const QString& name) {
    // A missing file is left uncreated when there is nothing to delete.
    if (!QFileInfo::exists(path_)) return;
    Modify(path_, [&](IniDocument& doc) { return doc.RemoveValue(Section(keyPath), name); });
}

bool FileRegistryStore::KeyExists(const QString& keyPath) const {
    return LoadIniDocument(path_).HasSection(Section(keyPath));
}

// Names are stored unencoded, so they come back as written.
QStringList FileRegistryStore::ValueNames(const QString& keyPath) const {
    return LoadIniDocument(path_).Keys(Section(keyPath));
}

} // namespace platform
