#pragma once
#include <QString>
#include <functional>

// Launchers and desktop services of the main program. Launch failures are silent.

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

// The show hot key Ctrl+Alt+F; a failure to register is silent.
void RegisterShowHotKey(std::function<void()> onPressed);
void UnregisterShowHotKey();

// The start-with-the-desktop entry: an autostart file running the program, with " -Q" when it
// should quit after changing the wallpaper. Failures are silent.
void SetAutoStart(bool quitAfterStart);
void RemoveAutoStart();
QString AutoStartFilePath();
