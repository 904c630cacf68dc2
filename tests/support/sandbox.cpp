/*
 * Each of six environment variables is saved, then pointed at a folder under a fresh temporary
 * directory; the destructor restores the saved value or unsets it, and the accessors build paths
 * from the same root.
 */
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char* const kVars[6] = {"MORVANE_HOME",    "MORVANE_SYSTEM_DIR", "MORVANE_REGISTRY",
                              "XDG_CONFIG_HOME", "XDG_DATA_HOME",      "XDG_RUNTIME_DIR"};
}

TestSandbox::TestSandbox() {
    const QString root = dir_.path();
    const QString values[6] = {root + "/home",   root + "/system", root + "/config/registry.ini",
                               root + "/config", root + "/data",   root + "/run"};
    for (int i = 0; i < 6; ++i) {
        had_[i] = qEnvironmentVariableIsSet(kVars[i]);
        saved_[i] = qgetenv(kVars[i]);
        // Entry 2 names a file, registry.ini, so no folder is made for it; its parent folder comes
        // from entry 3.
        if (i != 2) QDir().mkpath(values[i]);
        qputenv(kVars[i], QFile::encodeName(values[i]));
    }
    // The runtime folder is made readable, writable and searchable by its owner only.
    QFile::setPermissions(values[5], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TestSandbox::~TestSandbox() {
    for (int i = 0; i < 6; ++i) {
        if (had_[i])
            qputenv(kVars[i], saved_[i]);
        else
            qunsetenv(kVars[i]);
    }
}

QString TestSandbox::Home() const {
    return dir_.path() + "/home";
}
QString TestSandbox::SystemDir() const {
    return dir_.path() + "/system";
}
QString TestSandbox::Path(const QString& relative) const {
    return dir_.path() + '/' + relative;
}

QString TestSandbox::WriteFile(const QString& relative, const QByteArray& content) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // If the file cannot be opened nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

QByteArray TestSandbox::ReadFile(const QString& path) {
    QFile f(path);
    // An unreadable or missing file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
