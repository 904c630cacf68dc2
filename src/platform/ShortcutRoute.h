#pragma once
#include <QString>

namespace platform {

// How the show key reaches the program on the running desktop.
enum class ShortcutRoute {
    X11Grab,         // a key grab on the X11 display (an X11 session)
    GnomeKeybinding, // a custom key binding of the GNOME family's settings daemon
    KdePortal,       // the GlobalShortcuts desktop portal (KDE Plasma)
    WlrootsBindsym,  // a bindsym line the user adds to the sway configuration
    None,            // a Wayland desktop whose shortcuts are only set in its own settings
};

// What the route is chosen from.
struct ShortcutSession {
    QString desktopNames;    // XDG_CURRENT_DESKTOP, colon-separated
    bool waylandDisplay;     // a Wayland session: WAYLAND_DISPLAY is set, or X is Xwayland
    QString qtPlatform;      // QGuiApplication::platformName(): "xcb", "wayland", ...
    bool swaySocket = false; // SWAYSOCK is set
};

// A Wayland session (Qt's wayland platform, or Xwayland under a Wayland compositor) lets no
// program grab keys, so the desktop's own shortcut is used there; an X11 session keeps the grab.
ShortcutRoute ChooseShortcutRoute(const ShortcutSession& session);

// The route named by "x11", "gnome", "kde", "sway" or "none"; false for other names.
bool ShortcutRouteFromName(const QString& name, ShortcutRoute* route);

// The running session's route: MORVANE_SHORTCUT_ROUTE when set to a route's name (used by tests
// and to choose by hand), else chosen from the environment and the Qt platform.
ShortcutRoute CurrentShortcutRoute();

// `word` as one word of a POSIX shell command line (as sh and GLib's command-line parser read
// it): unchanged when it holds only safe characters, else in single quotes.
QString ShellWord(const QString& word);

// The command that shows the running program: "<program> --show".
QString ShowCommandLine(const QString& programPath);

// The sway configuration line binding Ctrl+Alt+F to the show command.
QString SwayBindingLine(const QString& programPath);

} // namespace platform
