#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Launchers and desktop services of the main program. Launch failures are silent.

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
// Starts a command, not waiting for it; false when it could not be started.
bool Launch(const LaunchCommand& command);

// The downloader beside the main program.
void StartDownloader();
// The desktop's screen-saver settings with this screen saver, or its own settings dialog.
void StartScreenSaverSetup();
// help.html in the program folder; false when it is missing or cannot be opened.
bool OpenHelpFile();
void OpenWebAddress(const QString& address);
QString HomePageAddress();
QString SupportMailAddress();
QString MakerAddress();

// The start-with-the-desktop entry: an autostart file running the program, with " -Q" when it
// should quit after changing the wallpaper. Failures are silent.
void SetAutoStart(bool quitAfterStart);
void RemoveAutoStart();
QString AutoStartFilePath();
