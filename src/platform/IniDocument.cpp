#include "IniDocument.h"

#include "FileLock.h"
#include "TextFile.h"

#include <QFileInfo>

namespace platform {
namespace {

// The name inside "[...]" of a header line, or nullopt for any other line.
std::optional<QString> HeaderName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool KeyMatches(const QString& line, const QString& key, QString* value) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0) return false;
    if (value) *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

IniDocument::IniDocument(const QString& text) : lines_(SplitLines(text)) {}

qsizetype IniDocument::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        auto name = HeaderName(lines_[i]);
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

qsizetype IniDocument::SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i]))
        ++i;
    return i;
}

qsizetype IniDocument::FindKey(qsizetype header, const QString& key) const {
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (KeyMatches(lines_[i], key, nullptr)) return i;
    return -1;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    const qsizetype h = FindSection(section);
    if (h < 0) return std::nullopt;
    const qsizetype k = FindKey(h, key);
    if (k < 0) return std::nullopt;
    QString v;
    KeyMatches(lines_[k], key, &v);
    return v;
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key.trimmed() + '=' + value;
    qsizetype h = FindSection(section);
    if (h < 0) {
        lines_ << '[' + section.trimmed() + ']' << line;
        return;
    }
    const qsizetype k = FindKey(h, key);
    if (k >= 0) {
        lines_[k] = line;
        return;
    }
    // After the section's last non-blank line, so a blank line between sections stays put.
    qsizetype at = SectionEnd(h);
    while (at > h + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, line);
}

bool IniDocument::RemoveValue(const QString& section, const QString& key) {
    const qsizetype h = FindSection(section);
    if (h < 0) return false;
    const qsizetype k = FindKey(h, key);
    if (k < 0) return false;
    lines_.removeAt(k);
    return true;
}

QStringList IniDocument::Keys(const QString& section) const {
    QStringList keys;
    const qsizetype h = FindSection(section);
    if (h < 0) return keys;
    const qsizetype end = SectionEnd(h);
    for (qsizetype i = h + 1; i < end; ++i) {
        const qsizetype eq = lines_[i].indexOf('=');
        if (eq > 0) keys << lines_[i].left(eq).trimmed();
    }
    return keys;
}

bool IniDocument::HasSection(const QString& section) const {
    return FindSection(section) >= 0;
}

IniDocument LoadIniDocument(const QString& path) {
    QString text;
    if (!ReadTextFile(path, &text)) return IniDocument();
    return IniDocument(text);
}

bool ModifyIniDocument(const QString& path, const std::function<bool(IniDocument&)>& change,
                       QString* error) {
    const QString unable = QStringLiteral("Unable to write to %1").arg(path);
    if (!IsWritableTarget(path)) {
        *error = unable;
        return false;
    }
    FileLock lock(path);
    if (!lock.Locked()) {
        *error = unable;
        return false;
    }
    QString text;
    if (QFileInfo::exists(path) && !ReadTextFile(path, &text)) {
        *error = QStringLiteral("Unable to read %1").arg(path);
        return false;
    }
    IniDocument doc(text);
    if (!change(doc)) return true;
    return WriteFileAtomically(path, JoinLinesCrLf(doc.Lines()), error);
}

} // namespace platform
