#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Launchers and desktop services of the main program.

// A program to start: its path, its arguments and the folder it starts in.
struct LaunchCommand {
    QString program;
    QStringList arguments;
    QString workingDir;
    bool operator==(const LaunchCommand&) const = default;
};
// The downloader among the programs in programsDir; nullopt when it is not there.
std::optional<LaunchCommand> DownloaderCommand(const QString& programsDir);
// xscreensaver's settings program when it is installed (on PATH), else the settings dialog of
// the screen saver among the programs in programsDir; nullopt when neither is there.
std::optional<LaunchCommand> ScreenSaverSetupCommand(const QString& programsDir);
// Starts a command, not waiting for it; false, with the system's reason in *error when given,
// when it could not be started.
bool Launch(const LaunchCommand& command, QString* error = nullptr);

// The downloader beside the main program. Returns "" when it started, else the message saying
// why it did not.
QString StartDownloader();
// The desktop's screen-saver settings with this screen saver, or its own settings dialog;
// returns "" or the message saying why neither started.
QString StartScreenSaverSetup();
// The help page for the session's language (HelpFilePath); false when none is there or it cannot
// be opened.
bool OpenHelpFile();
// The help page for the translation language ("zh_CN": help_zh_CN.html) when it is shipped, else
// the English help.html; empty when neither is there.
QString HelpFilePath(const QString& language);
void OpenWebAddress(const QString& address);
QString HomePageAddress();
QString SupportMailAddress();
QString MakerAddress();

// The start-with-the-desktop entry: an autostart file running the program, with " -Q" when it
// should quit after changing the wallpaper. Failures are silent.
void SetAutoStart(bool quitAfterStart);
void RemoveAutoStart();
QString AutoStartFilePath();
// True when the autostart entry is there and the desktop starts it: it runs a program and is
// neither hidden nor switched off ("Hidden=true", "X-GNOME-Autostart-enabled=false").
bool AutoStartEnabled();
