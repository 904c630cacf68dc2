/*
 * Launches companion programs and desktop services, holds the show hot key, and writes or removes
 * the desktop autostart entry. Programs are started detached, and their launch results are not
 * checked. The hot key lives in one function-local static, replaced by each registration and
 * destroyed on unregistering.
 */
#include "common.h"

#include "platform/hotkey.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {

// Shipped files are found through the executable's own folder, not the working directory.
QString ProgramPath(const QString& name) {
    return platform::JoinPath(QCoreApplication::applicationDirPath(), name);
}

std::unique_ptr<platform::GlobalHotKey>& HotKey() {
    static std::unique_ptr<platform::GlobalHotKey> key;
    return key;
}

} // namespace

void StartDownloader() {
    const QString exe = ProgramPath(QStringLiteral("downloader"));
    // Started only when the file exists and is executable, with the program folder as working
    // directory.
    if (QFileInfo(exe).isExecutable())
        QProcess::startDetached(exe, {}, QCoreApplication::applicationDirPath());
}

void StartScreenSaverSetup() {
    const QString xss = QStandardPaths::findExecutable(QStringLiteral("xscreensaver-settings"));
    const QString xssOld = QStandardPaths::findExecutable(QStringLiteral("xscreensaver-demo"));
    // The newer settings program found on PATH is preferred, then the older one. With neither, the
    // screen saver's own binary runs with /C.
    if (!xss.isEmpty())
        QProcess::startDetached(xss, {});
    else if (!xssOld.isEmpty())
        QProcess::startDetached(xssOld, {});
    else
        QProcess::startDetached(ProgramPath(QStringLiteral("Morvane.SCR")), {QStringLiteral("/C")});
}

bool OpenHelpFile() {
    const QString help = platform::ShippedFile(QStringLiteral("help.html"));
    if (!QFileInfo::exists(help)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void OpenWebAddress(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

QString HomePageAddress() {
    return QStringLiteral("https://morvane.example.org/");
}
QString SupportMailAddress() {
    return QStringLiteral("support@morvane.example.org");
}
QString MakerAddress() {
    return QStringLiteral("https://tessaly.example.org/");
}

void RegisterShowHotKey(std::function<void()> onPressed) {
    // Assigning destroys any key registered before. A null result from the platform leaves no hot
    // key.
    HotKey() = platform::CreateGlobalHotKey();
    if (HotKey()) HotKey()->Register(std::move(onPressed)); // failures are silent
}

void UnregisterShowHotKey() {
    HotKey().reset();
}

QString AutoStartFilePath() {
    return platform::ConfigHome() + QStringLiteral("/autostart/morvane.desktop");
}

void SetAutoStart(bool quitAfterStart) {
    // Inside a quoted Exec argument the characters " ` $ and \ are escaped with a backslash.
    QString path = QCoreApplication::applicationFilePath();
    QString quoted;
    for (QChar c : path) {
        // Example: a path holding a$b is written as a\$b inside the quotes.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    QString exec = '"' + quoted + '"';
    if (quitAfterStart) exec += QStringLiteral(" -Q");
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
        QStringLiteral("Name=Morvane"),    QStringLiteral("Comment=Changes the desktop wallpaper"),
        QStringLiteral("Exec=") + exec,    QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    // The autostart folder may not exist yet; mkpath creates it with any missing parents.
    QDir().mkpath(QFileInfo(AutoStartFilePath()).absolutePath());
    // Lines are joined with newlines, and the file ends with one.
    platform::WriteFileAtomically(AutoStartFilePath(), (lines.join('\n') + '\n').toUtf8());
}

void RemoveAutoStart() {
    // The result is ignored, so a missing file is no error.
    QFile::remove(AutoStartFilePath());
}
