#include "DesktopActions.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

std::optional<LaunchCommand> DownloaderCommand(const QString& programsDir) {
    const QString exe = platform::JoinPath(programsDir, QStringLiteral("downloader"));
    if (!QFileInfo(exe).isExecutable()) return std::nullopt;
    return LaunchCommand{exe, {}, programsDir};
}

std::optional<LaunchCommand> ScreenSaverSetupCommand(const QString& programsDir) {
    for (const char* settings : {"xscreensaver-settings", "xscreensaver-demo"}) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(settings));
        if (!exe.isEmpty()) return LaunchCommand{exe, {}, QDir::homePath()};
    }
    const QString saver = platform::JoinPath(programsDir, QStringLiteral("Morvane.SCR"));
    if (!QFileInfo(saver).isExecutable()) return std::nullopt;
    return LaunchCommand{saver, {QStringLiteral("/C")}, programsDir};
}

bool Launch(const LaunchCommand& command) {
    return QProcess::startDetached(command.program, command.arguments, command.workingDir);
}

void StartDownloader() {
    if (const auto command = DownloaderCommand(QCoreApplication::applicationDirPath()))
        Launch(*command);
}

void StartScreenSaverSetup() {
    if (const auto command = ScreenSaverSetupCommand(QCoreApplication::applicationDirPath()))
        Launch(*command);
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

QString AutoStartFilePath() {
    return platform::ConfigHome() + QStringLiteral("/autostart/morvane.desktop");
}

void SetAutoStart(bool quitAfterStart) {
    // Inside a quoted Exec argument the characters " ` $ and \ are escaped with a backslash.
    QString path = QCoreApplication::applicationFilePath();
    QString quoted;
    for (QChar c : path) {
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
    QDir().mkpath(QFileInfo(AutoStartFilePath()).absolutePath());
    platform::WriteFileAtomically(AutoStartFilePath(), (lines.join('\n') + '\n').toUtf8());
}

void RemoveAutoStart() {
    QFile::remove(AutoStartFilePath());
}
