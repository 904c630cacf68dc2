/*
 * String helpers that scan address text directly rather than parse it. QuickTaskName uses QUrl
 * only to find host and port and falls back to DomainOf otherwise. UniqueFileName and
 * UniqueFolderName share one numbering loop and differ only in the test for a taken name.
 * SafeName's cleaning is also the test IsSafeName applies.
 */
#include "grabber/FileNames.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

namespace grabber {

QString DomainOf(const QString& address) {
    const qsizetype at = address.indexOf(u'@');
    if (at >= 0) return address.mid(at + 1);

    QString rest = address;
    qsizetype scheme = rest.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        rest = rest.mid(scheme + 3);
    } else {
        // A backslash form ":\\" is skipped the same way; it also has three characters.
        scheme = rest.indexOf(QStringLiteral(":\\\\"));
        if (scheme >= 0) rest = rest.mid(scheme + 3);
    }

    qsizetype cut = rest.indexOf(u'/');
    if (cut < 0) cut = rest.indexOf(u'\\');
    if (cut >= 0) rest.truncate(cut);

    for (qsizetype dots = rest.count(u'.'); dots > 1; --dots)
        rest = rest.mid(rest.indexOf(u'.') + 1);
    return rest;
}

QString QuickTaskName(const QString& address) {
    const QUrl url(address.trimmed());
    QString host = url.host();
    // An address containing "@" keeps DomainOf even when QUrl found a host.
    if (host.isEmpty() || address.contains(u'@')) return DomainOf(address);
    // QHostAddress parses only numeric IPv4 or IPv6 text, so a null result marks a host name.
    const bool numeric = !QHostAddress(host).isNull();
    QString name = numeric ? host : DomainOf(host);
    if (url.port() >= 0) name += u':' + QString::number(url.port());
    return name.replace(u':', u'-');
}

QString DirectoryOf(const QString& address) {
    QString text = address;
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0) text = text.mid(scheme + 3);

    const qsizetype slash = text.lastIndexOf(u'/');
    // "host/dir/page.php?x=1" is cut to "host/dir/", then loses the slash. "host/dir/sub" keeps
    // its last segment, because that segment has no dot.
    if (slash >= 0 && text.mid(slash + 1).contains(u'.')) text.truncate(slash + 1);
    if (text.endsWith(u'/')) text.chop(1);
    return text;
}

QString LastSegment(const QString& address) {
    qsizetype cut = address.lastIndexOf(u'/');
    if (cut < 0) cut = address.lastIndexOf(u'\\');
    if (cut < 0) return QStringLiteral("Unknown");
    return address.mid(cut + 1);
}

QString FileNameFromUrl(const QString& address) {
    static const QString replaced = QStringLiteral(":/.?\\&%'*\"<>|");
    QString name = address;
    for (QChar& c : name)
        if (replaced.contains(c)) c = u'-';
    if (name.size() > 40) name = name.right(40);
    return name + QStringLiteral(".jpg");
}

namespace {

template <typename Taken>
QString UniqueName(const QString& folder, const QString& name, Taken taken) {
    // Tries "(1)name" through "(99999)name" in order and returns an empty string when every
    // candidate is taken.
    for (int n = 1; n <= kMaxUniqueNumber; ++n) {
        const QString candidate = QStringLiteral("(%1)").arg(n) + name;
        if (!taken(QFileInfo(folder + u'/' + candidate))) return candidate;
    }
    return {};
}

} // namespace

QString UniqueFileName(const QString& folder, const QString& name, const QSet<QString>& alsoTaken,
                       const QSet<QString>* onDisk) {
    // Anything at the path, a folder included, would be overwritten or block the file.
    return UniqueName(folder, name, [&](const QFileInfo& info) {
        const QString path = info.filePath();
        // Paths are compared exactly as folder + "/" + candidate, so alsoTaken and onDisk must
        // hold paths in that form.
        return alsoTaken.contains(path) || (onDisk ? onDisk->contains(path) : info.exists());
    });
}

QString UniqueFolderName(const QString& folder, const QString& name) {
    // Only an existing folder counts as taken; a file of the same name does not.
    return UniqueName(folder, name, [](const QFileInfo& info) { return info.isDir(); });
}

QString SafeName(const QString& text, const QString& fallback) {
    QString name = text;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'-';
    qsizetype begin = 0;
    qsizetype end = name.size();
    auto trimmed = [](QChar c) { return c == u' ' || c == u'.' || c.isSpace(); };
    while (begin < end && trimmed(name[begin]))
        ++begin;
    while (end > begin && trimmed(name[end - 1]))
        --end;
    name = name.mid(begin, end - begin);
    // Cutting at 199 when index 199 is a high surrogate keeps a surrogate pair whole.
    if (name.size() > 200) name.truncate(name[199].isHighSurrogate() ? 199 : 200);
    // The cut can expose a trailing space or dot, which is removed again.
    while (!name.isEmpty() && trimmed(name.back()))
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

bool IsSafeName(const QString& name) {
    // The isEmpty test is needed because SafeName of an empty name returns the empty fallback,
    // which would compare equal.
    return !name.isEmpty() && SafeName(name, QString()) == name;
}

} // namespace grabber
