/*
 * Resolves the folders the program reads and writes: the XDG config and data homes with their
 * home-folder fallbacks, a program folder, and a system folder. The program folder comes from an
 * environment override, else the executable's folder when this process may write to it, else a
 * folder under the data home. ProgramDir creates the folder it picks, except the executable's
 * folder. ProgramDirCandidates lists the same choices in the same order without creating anything.
 * ShippedFile looks for a file in the program folder, then the executable folder, then the
 * build-time share folder.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace platform {
namespace {

QString EnvPath(const char* name) {
    // An unset variable gives an empty string, which each caller treats as "use the fallback".
    return QString::fromLocal8Bit(qgetenv(name));
}

QString ExecutableDir() {
    // Without an application object, the path comes from /proc/self/exe; section('/', 0, -2) drops
    // the last element, so "/opt/app/bin/prog" gives "/opt/app/bin". An unresolvable link gives an
    // empty result.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

QString Ensure(const QString& dir) {
    // The result of mkpath is ignored, so the path is returned even when it could not be created.
    QDir().mkpath(dir);
    return dir;
}

} // namespace

QString JoinPath(const QString& dir, const QString& name) {
    // Avoids a doubled slash: "/" and "x" join to "/x", and "a" and "x" join to "a/x".
    if (dir.endsWith('/')) return dir + name;
    return dir + '/' + name;
}

QString ConfigHome() {
    QString v = EnvPath("XDG_CONFIG_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : v;
}

QString DataHome() {
    QString v = EnvPath("XDG_DATA_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : v;
}

QString ProgramDir() {
    QString home = EnvPath("MORVANE_HOME");
    if (!home.isEmpty()) return Ensure(home);
    QString exe = ExecutableDir();
    // access checks with the real user and group ids; an empty path skips the check.
    if (!exe.isEmpty() && access(QFile::encodeName(exe).constData(), W_OK) == 0) return exe;
    return Ensure(DataHome() + QStringLiteral("/morvane"));
}

QStringList ProgramDirCandidates() {
    QStringList dirs;
    const QString home = EnvPath("MORVANE_HOME");
    if (!home.isEmpty()) dirs << home;
    const QString exe = ExecutableDir();
    if (!exe.isEmpty() && access(QFile::encodeName(exe).constData(), W_OK) == 0) dirs << exe;
    // The data-home folder is always the last candidate, even when it does not exist yet.
    dirs << DataHome() + QStringLiteral("/morvane");
    return dirs;
}

QString SystemDir() {
    QString v = EnvPath("MORVANE_SYSTEM_DIR");
    if (!v.isEmpty()) return Ensure(v);
    return Ensure(DataHome() + QStringLiteral("/morvane/system"));
}

QString ShippedFile(const QString& name) {
    const QString first = JoinPath(ProgramDir(), name);
    const QString candidates[] = {first, JoinPath(ExecutableDir(), name),
                                  JoinPath(QStringLiteral(MORVANE_SHARE_DIR), name)};
    for (const QString& c : candidates)
        if (QFileInfo::exists(c)) return c;
    // When no candidate exists, the program-folder path is returned, so callers still get a
    // concrete path.
    return first;
}

} // namespace platform
