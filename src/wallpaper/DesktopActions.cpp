/*
 * Finds and starts the helper programs kept beside the main program, opens the shipped help page
 * and web addresses, and writes, reads and removes the desktop autostart entry. DownloaderCommand
 * and ScreenSaverSetupCommand only look on disk and return a LaunchCommand or nullopt. Launch
 * starts such a command detached. StartDownloader and StartScreenSaverSetup join the two steps,
 * returning an empty string on success and a translated message otherwise. The three autostart
 * functions share the one path from AutoStartFilePath: SetAutoStart writes the whole entry,
 * AutoStartEnabled parses it back and RemoveAutoStart deletes it.
 */
#include "DesktopActions.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

std::optional<LaunchCommand> DownloaderCommand(const QString& programsDir) {
    const QString exe = platform::JoinPath(programsDir, QStringLiteral("downloader"));
    // isExecutable fails both for a missing file and for one without execute permission, so
    // StartDownloader reports either case as "not found".
    if (!QFileInfo(exe).isExecutable()) return std::nullopt;
    return LaunchCommand{exe, {}, programsDir};
}

std::optional<LaunchCommand> ScreenSaverSetupCommand(const QString& programsDir) {
    // The two names are tried in order and the first found wins; such a program starts in the home
    // folder, not in programsDir.
    for (const char* settings : {"xscreensaver-settings", "xscreensaver-demo"}) {
        // findExecutable searches PATH and returns an empty string when nothing is found.
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(settings));
        if (!exe.isEmpty()) return LaunchCommand{exe, {}, QDir::homePath()};
    }
    const QString saver = platform::JoinPath(programsDir, QStringLiteral("Morvane.SCR"));
    if (!QFileInfo(saver).isExecutable()) return std::nullopt;
    // The fallback is started with the single argument "/C", in programsDir.
    return LaunchCommand{saver, {QStringLiteral("/C")}, programsDir};
}

bool Launch(const LaunchCommand& command, QString* error) {
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingDir);
    // startDetached does not wait, so the started program outlives this QProcess object.
    if (process.startDetached()) return true;
    // The reason is written only on failure, and only when the caller passed somewhere to put it.
    if (error) *error = process.errorString();
    return false;
}

namespace {

// The message for a program that would not start, with the system's reason when it gave one.
QString NotStartedMessage(const QString& what, const QString& program, const QString& reason) {
    QString text = QCoreApplication::translate("DesktopActions", "%1 could not be started: %2")
                       .arg(what, program);
    // With no reason from the system, the message ends after the program's path.
    if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
    return text;
}

} // namespace

QString StartDownloader() {
    const QString dir = QCoreApplication::applicationDirPath();
    const auto command = DownloaderCommand(dir);
    // The path in the message is built the same way DownloaderCommand builds it, so it names the
    // very file that was checked.
    if (!command)
        return QCoreApplication::translate(
                   "DesktopActions",
                   "The downloader was not found: %1 is missing or cannot be run. "
                   "Please re-install Morvane.")
            .arg(platform::JoinPath(dir, QStringLiteral("downloader")));
    QString reason;
    // An empty string means success; callers test isEmpty rather than a flag.
    if (Launch(*command, &reason)) return QString();
    return NotStartedMessage(QCoreApplication::translate("DesktopActions", "The downloader"),
                             command->program, reason);
}

QString StartScreenSaverSetup() {
    const QString dir = QCoreApplication::applicationDirPath();
    const auto command = ScreenSaverSetupCommand(dir);
    // Only the fallback file is named, since the PATH search has no single path to show.
    if (!command)
        return QCoreApplication::translate(
                   "DesktopActions",
                   "The screen saver's settings were not found: neither "
                   "xscreensaver-settings nor %1 is there. Please re-install Morvane.")
            .arg(platform::JoinPath(dir, QStringLiteral("Morvane.SCR")));
    QString reason;
    if (Launch(*command, &reason)) return QString();
    return NotStartedMessage(
        QCoreApplication::translate("DesktopActions", "The screen saver's settings"),
        command->program, reason);
}

QString HelpFilePath(const QString& language) {
    QStringList names;
    // Example: "zh_CN" gives the candidates help_zh_CN.html and then help.html; an empty language
    // tries help.html alone.
    if (!language.isEmpty()) names << QStringLiteral("help_%1.html").arg(language);
    names << QStringLiteral("help.html");
    for (const QString& name : names)
        if (const QString path = platform::ShippedFile(name); QFileInfo::exists(path)) return path;
    return QString();
}

bool OpenHelpFile() {
    const QString help = HelpFilePath(platform::SessionTranslationLanguage());
    // No file means false without asking the desktop, so the caller can report a missing help
    // page.
    if (help.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void OpenWebAddress(const QString& address) {
    // The result of openUrl is dropped, so a failure here gives no feedback.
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
        // Example: the path /opt/a$b/prog is written as "/opt/a\$b/prog", quotes included, so the
        // dollar sign stays literal.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    QString exec = '"' + quoted + '"';
    // " -Q" goes outside the quotes, so it is read as a separate argument.
    if (quitAfterStart) exec += QStringLiteral(" -Q");
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
        QStringLiteral("Name=Morvane"),    QStringLiteral("Comment=Changes the desktop wallpaper"),
        QStringLiteral("Exec=") + exec,    QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    // mkpath creates the autostart folder and any missing parents; its result is not checked.
    QDir().mkpath(QFileInfo(AutoStartFilePath()).absolutePath());
    // The file is replaced as a whole, every line ending in a newline; the result is ignored, so
    // failures stay silent.
    platform::WriteFileAtomically(AutoStartFilePath(), (lines.join('\n') + '\n').toUtf8());
}

bool AutoStartEnabled() {
    QFile file(AutoStartFilePath());
    // A missing or unreadable file counts as disabled.
    if (!file.open(QIODevice::ReadOnly)) return false;
    bool inEntry = false, runs = false;
    // An entry file is a few lines; a larger one is not read past this.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Only keys inside the [Desktop Entry] group count; any other group header switches
            // reading off again.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf('=');
        // Blank lines and other lines without '=' are skipped.
        if (eq < 0) continue;
        const QByteArray key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        // A later Exec line overrides an earlier one, and an empty Exec means no program runs.
        if (key == "Exec")
            runs = !value.isEmpty();
        else if ((key == "Hidden" && value == "true") ||
                 (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    // True only when a non-empty Exec was seen and no switch-off key was met.
    return runs;
}

void RemoveAutoStart() {
    // The result is ignored, and an absent file already reads as disabled.
    QFile::remove(AutoStartFilePath());
}
