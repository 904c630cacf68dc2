#include "IniDocument.h"

#include "FileLock.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <sys/stat.h>

namespace platform {
namespace {

// The largest INI file that is read, as for any text file.
constexpr qint64 kMaxIniFileBytes = qint64(256) << 20;

// The name inside "[...]" of a header line, or nullopt for any other line.
std::optional<QString> HeaderName(const QString& line) {
    const QStringView t = QStringView(line).trimmed(); // a view: a long line is not copied
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed().toString();
}

bool KeyMatches(const QString& line, const QString& key, QString* value) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return false;
    // Views: a junk line of megabytes is compared, not copied.
    if (QStringView(line).left(eq).trimmed().compare(QStringView(key).trimmed(),
                                                     Qt::CaseInsensitive) != 0)
        return false;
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

namespace {

// What tells one version of a file from another, together with its age: a write replaces the
// file (a new inode) or changes its size or times.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileVersion& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The documents last read, by path: the bytes they were parsed from and the file's version.
struct ReadDocument {
    FileVersion version;
    time_t readAt = 0; // when the version was seen
    QByteArray bytes;
    IniDocument doc;
};
struct ReadDocuments {
    std::mutex mutex;
    QHash<QString, ReadDocument> byPath;
};
ReadDocuments& LastRead() {
    static ReadDocuments* documents = new ReadDocuments; // used until the process ends
    return *documents;
}
constexpr qsizetype kMaxKeptDocuments = 8;

// File times are kept in coarse ticks (and in seconds on some file systems), so a file changed
// in place twice within one tick keeps its times: a version is trusted without its bytes only
// when it was already this old when it was seen.
constexpr time_t kSettledSeconds = 2;

void KeepRead(const QString& path, ReadDocument read) {
    ReadDocuments& last = LastRead();
    std::lock_guard lock(last.mutex);
    if (!last.byPath.contains(path) && last.byPath.size() >= kMaxKeptDocuments) last.byPath.clear();
    last.byPath.insert(path, std::move(read));
}

} // namespace

IniDocument LoadIniDocument(const QString& path) {
    // Settings are read key by key, each read asking the file afresh; a file is parsed again
    // only when it changed, so that a large one (a junk line of megabytes) is parsed once, not
    // once a key.
    QFile file;
    if (!OpenRegularFile(path, file)) return IniDocument();
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0) return IniDocument();
    const FileVersion version{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    const time_t now = ::time(nullptr);
    ReadDocuments& last = LastRead();
    {
        std::lock_guard lock(last.mutex);
        const auto it = last.byPath.constFind(path);
        if (it != last.byPath.constEnd() && it->version == version &&
            it->readAt - std::max(version.modified.tv_sec, version.changed.tv_sec) >=
                kSettledSeconds)
            return it->doc;
    }
    if (file.size() > kMaxIniFileBytes) return IniDocument();
    const QByteArray bytes = file.readAll();
    {
        std::lock_guard lock(last.mutex);
        const auto it = last.byPath.find(path);
        if (it != last.byPath.end() && it->bytes == bytes) {
            it->version = version;
            it->readAt = now;
            return it->doc;
        }
    }
    IniDocument doc(QString::fromUtf8(bytes));
    KeepRead(path, ReadDocument{version, now, bytes, doc});
    return doc;
}

bool ModifyIniDocument(const QString& path, const std::function<bool(IniDocument&)>& change,
                       QString* error) {
    const QString unable =
        QCoreApplication::translate("IniDocument", "Unable to write to %1").arg(path);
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
        *error = QCoreApplication::translate("IniDocument", "Unable to read %1").arg(path);
        return false;
    }
    IniDocument doc(text);
    if (!change(doc)) return true;
    const QByteArray bytes = JoinLinesCrLf(doc.Lines());
    if (!WriteFileAtomically(path, bytes, error)) return false;
    // The next read finds these bytes and takes the document without parsing them again.
    KeepRead(path, ReadDocument{FileVersion{}, 0, bytes, doc});
    return true;
}

} // namespace platform
