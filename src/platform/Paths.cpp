/*
 * Resolves the suite's folders. The program folder is MORVANE_HOME, or the executable's folder for
 * a writable tree that is not an installed prefix, or $XDG_DATA_HOME/morvane. It also resolves the
 * system folder, the XDG homes and the search order for shipped files. Ensure creates a folder on
 * demand and returns its path whether or not creation succeeded.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace platform {
namespace {

// An unset variable gives an empty string.
QString EnvPath(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

QString Ensure(const QString& dir) {
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Without an application object, it resolves the /proc/self/exe link and drops its last component:
// "/opt/m/bin/morvane" gives "/opt/m/bin".
QString ExecutableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

// Example: "/a/" and "b" give "/a/b". An empty dir gives "/b".
QString JoinPath(const QString& dir, const QString& name) {
    if (dir.endsWith('/')) return dir + name;
    return dir + '/' + name;
}

// An empty variable counts as unset.
QString ConfigHome() {
    QString v = EnvPath("XDG_CONFIG_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : v;
}

QString DataHome() {
    QString v = EnvPath("XDG_DATA_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : v;
}

// cleanPath folds away the ".." components of the relative share path.
QString InstalledShareDir(const QString& executableDir) {
    return QDir::cleanPath(JoinPath(executableDir, QStringLiteral(MORVANE_SHARE_FROM_BIN)));
}

namespace {
// Whether the programs in executableDir keep their files there: a writable folder that is not
// an installed prefix.
bool KeepsFilesBeside(const QString& executableDir) {
    // A prefix counts as installed when its share folder exists. Writability is checked with
    // access, which uses the real user ID.
    const bool installed = QFileInfo(InstalledShareDir(executableDir)).isDir();
    return !executableDir.isEmpty() && !installed &&
           access(QFile::encodeName(executableDir).constData(), W_OK) == 0;
}
} // namespace

QString ProgramDirBeside(const QString& executableDir) {
    if (KeepsFilesBeside(executableDir)) return executableDir;
    return Ensure(DataHome() + QStringLiteral("/morvane"));
}

QString ProgramDir() {
    QString home = EnvPath("MORVANE_HOME");
    if (!home.isEmpty()) return Ensure(home);
    return ProgramDirBeside(ExecutableDir());
}

// Unlike ProgramDir, this creates nothing.
QStringList ProgramDirCandidates() {
    QStringList dirs;
    const QString home = EnvPath("MORVANE_HOME");
    if (!home.isEmpty()) dirs << home;
    const QString exe = ExecutableDir();
    if (KeepsFilesBeside(exe)) dirs << exe;
    dirs << DataHome() + QStringLiteral("/morvane");
    return dirs;
}

QString SystemDirPath() {
    QString v = EnvPath("MORVANE_SYSTEM_DIR");
    return v.isEmpty() ? DataHome() + QStringLiteral("/morvane/system") : v;
}

QString SystemDir() {
    return Ensure(SystemDirPath());
}

// A path is listed once, for example when the program folder is the executable's folder.
QStringList ShippedFileCandidates(const QString& name) {
    const QString exe = ExecutableDir();
    const QString candidates[] = {JoinPath(ProgramDir(), name), JoinPath(exe, name),
                                  JoinPath(InstalledShareDir(exe), name),
                                  JoinPath(QStringLiteral(MORVANE_SHARE_DIR), name)};
    QStringList found;
    for (const QString& c : candidates)
        if (QFileInfo::exists(c) && !found.contains(c)) found << c;
    return found;
}

QString ShippedFile(const QString& name) {
    const QStringList found = ShippedFileCandidates(name);
    return found.isEmpty() ? JoinPath(ProgramDir(), name) : found.first();
}

} // namespace platform
