#pragma once
#include "Monitors.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class CommandRunner;

// How the desktop is told which picture to show behind the icons. One implementation per kind of
// desktop; CreateDesktopBackground picks the one of the running session.
class DesktopBackground {
public:
    virtual ~DesktopBackground() = default;

    // Shows the 24-bit BMP file at bmpPath centred on the desktop colour, neither tiled nor
    // stretched. `picture`, when not null, is the file's content already in memory and spares
    // reading it again. False when the desktop cannot be reached or refuses the picture; the
    // desktop then shows what it showed before.
    virtual bool SetCentredPicture(const QString& bmpPath, const QImage& picture) = 0;

    // The same for a file still being written: `fileWritten` waits for it and tells whether it
    // was written. Backends that read the file wait first; a backend that works from `picture`
    // may prepare it meanwhile, but shows it only once the file is written.
    virtual bool SetCentredPictureWhenWritten(const QString& bmpPath, const QImage& picture,
                                              const std::function<bool()>& fileWritten) {
        return fileWritten() && SetCentredPicture(bmpPath, picture);
    }

    // A different picture on each monitor, each centred on its monitor. `spanningBmpPath` holds
    // all of them on one picture as large as the monitors' bounding area, each centred on its
    // monitor's place there, for desktops that take one picture across every monitor.
    // `filesWritten` waits for every file and tells whether all were written; nothing is shown
    // before. The default shows the spanning picture centred.
    virtual bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                                    const QString& spanningBmpPath, const QImage& spanning,
                                    const std::function<bool()>& filesWritten) {
        (void)monitors;
        return filesWritten() && SetCentredPicture(spanningBmpPath, spanning);
    }

    // Starts, on a worker thread, what makes the next change quicker (such as the connection to
    // the desktop). Optional; a change made without it works all the same.
    virtual void Prepare() {}

    // Whether an HTML layer draws the desktop, so that a page could be the background. None of
    // the desktops served here has one.
    virtual bool IsHtmlDesktopOn() const { return false; }

    // Why the last change failed, in words for the user; empty when the backend knows no more
    // than that the desktop did not take the picture.
    virtual QString FailureReason() const { return {}; }
};

// The desktops served, by how they take a background. Sway: sway's own background command.
// LayerShell: a wlroots or other layer-shell compositor, through a swaybg of ours. Command: the
// user's wallpaper command. Unsupported: a Wayland desktop with none of these; every change
// fails with a reason that names the command setting.
enum class DesktopKind {
    X11Root,
    Gnome,
    Cinnamon,
    Mate,
    Kde,
    Xfce,
    Sway,
    LayerShell,
    Command,
    Unsupported
};

// The settings.ini key (in the main program's general options) of the user's wallpaper command.
inline constexpr char kWallpaperCommandKey[] = "WallpaperCommand";

// The desktop named by a colon-separated desktop list such as XDG_CURRENT_DESKTOP
// ("ubuntu:GNOME", "X-Cinnamon", "KDE", "XFCE"); the first name known wins. Unknown or empty
// lists mean a plain X11 root window. "x11" names that one explicitly; "sway", "swaybg",
// "command" and "none" name the Wayland backends (MORVANE_DESKTOP only: in XDG_CURRENT_DESKTOP
// a compositor's name says nothing about how it takes a background).
DesktopKind DesktopKindFromNames(const QString& desktopNames);

// What the choice of backend looks at in the running session.
struct DesktopSession {
    QString chosenNames;                    // MORVANE_DESKTOP: an explicit choice, used by tests
    QString desktopNames;                   // XDG_CURRENT_DESKTOP
    bool wayland = false;                   // WAYLAND_DISPLAY set, or the X server is Xwayland
    bool sway = false;                      // SWAYSOCK set
    QString wallpaperCommand;               // the user's command; empty when unset
    std::function<bool()> offersLayerShell; // asked only when it decides; false when unset
};

// The backend kind for `session`: an explicit choice wins; then the user's wallpaper command;
// then the desktop list's GNOME-family, KDE and XFCE desktops. Otherwise, in a Wayland session
// (where the X11 root, even Xwayland's, is seen by nobody): sway, a layer-shell compositor, or
// Unsupported; outside one the X11 root.
DesktopKind ChooseDesktopKind(const DesktopSession& session);

// The running session, with `wallpaperCommand` as the user's command.
DesktopSession CurrentDesktopSession(const QString& wallpaperCommand = QString());

// The running session's desktop, as ChooseDesktopKind sees it.
DesktopKind CurrentDesktopKind(const QString& wallpaperCommand = QString());

// A backend for `kind`. Backends that drive command-line tools run them through `runner`
// (a runner that starts real processes when null); the Command backend runs
// `wallpaperCommand`.
std::unique_ptr<DesktopBackground>
CreateDesktopBackground(DesktopKind kind, std::shared_ptr<CommandRunner> runner = nullptr,
                        const QString& wallpaperCommand = QString());

// The backend for the running session, `wallpaperCommand` being the user's command setting.
std::unique_ptr<DesktopBackground> CreateDesktopBackground(const QString& wallpaperCommand);
std::unique_ptr<DesktopBackground> CreateDesktopBackground();

// The wallpaper operations the composer calls. All report failure by returning false and never
// tell the user; a false result leaves the desktop as it was.

// True when the desktop is drawn by an HTML layer.
bool IsActiveDesktopOn(const DesktopBackground& desktop);

// Hands a bitmap or HTML page to the desktop's HTML layer, centred. Without such a layer it does
// nothing and returns false.
bool SetActiveDesktopWallpaper(DesktopBackground& desktop, const QString& path);

// Makes the BMP file the centred background (`picture`: its content, when already loaded).
bool SetClassicWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture = QImage());

// SetActiveDesktopWallpaper when the HTML layer is on, else SetClassicWallpaper.
bool SetDesktopWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture = QImage());

// The same for the running session's desktop.
bool SetDesktopWallpaper(const QString& bmpPath, const QImage& picture = QImage());

} // namespace platform
