/*
 * Decides how the show key reaches the program on the running desktop, and builds the shell and
 * sway text that runs it. CurrentShortcutRoute takes a route named in MORVANE_SHORTCUT_ROUTE
 * through ShortcutRouteFromName; otherwise it gathers the desktop names, Wayland state, Qt
 * platform and sway socket into a ShortcutSession for ChooseShortcutRoute. ShellWord quotes the
 * program path that ShowCommandLine and SwayBindingLine embed.
 */
#include "ShortcutRoute.h"

#include "DesktopBackground.h"
#include "WaylandSession.h"

#include <QGuiApplication>

namespace platform {
namespace {

// True when any colon-separated entry is "sway", ignoring case and blanks around it:
// "sway:wlroots" and " Sway" both match.
bool NamesSway(const QString& desktopNames) {
    for (const QString& name : desktopNames.split(':', Qt::SkipEmptyParts))
        if (name.trimmed().compare(QLatin1String("sway"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

ShortcutRoute ChooseShortcutRoute(const ShortcutSession& session) {
    // Qt platform names such as "wayland-egl" count as Wayland too.
    const bool wayland = session.waylandDisplay || session.qtPlatform == QLatin1String("wayland") ||
                         session.qtPlatform.startsWith(QLatin1String("wayland-"));
    if (!wayland) return ShortcutRoute::X11Grab;
    // sway is tested before the desktop family, so a sway socket wins even when the desktop names
    // say GNOME or KDE.
    if (session.swaySocket || NamesSway(session.desktopNames)) return ShortcutRoute::WlrootsBindsym;
    switch (DesktopKindFromNames(session.desktopNames)) {
    case DesktopKind::Gnome:
        return ShortcutRoute::GnomeKeybinding;
    case DesktopKind::Kde:
        return ShortcutRoute::KdePortal;
    default:
        return ShortcutRoute::None;
    }
}

bool ShortcutRouteFromName(const QString& name, ShortcutRoute* route) {
    static const struct {
        const char* name;
        ShortcutRoute route;
    } kNames[] = {{"x11", ShortcutRoute::X11Grab},
                  {"gnome", ShortcutRoute::GnomeKeybinding},
                  {"kde", ShortcutRoute::KdePortal},
                  {"sway", ShortcutRoute::WlrootsBindsym},
                  {"none", ShortcutRoute::None}};
    for (const auto& entry : kNames) {
        // Names are trimmed and compared ignoring case, so " KDE " gives KdePortal; an unknown or
        // empty name leaves *route untouched.
        if (name.trimmed().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *route = entry.route;
            return true;
        }
    }
    return false;
}

ShortcutRoute CurrentShortcutRoute() {
    // Left unset on purpose: it is read only when the lookup returned true.
    ShortcutRoute chosen;
    if (ShortcutRouteFromName(qEnvironmentVariable("MORVANE_SHORTCUT_ROUTE"), &chosen))
        return chosen;
    return ChooseShortcutRoute({qEnvironmentVariable("XDG_CURRENT_DESKTOP"), IsWaylandSession(),
                                qGuiApp ? QGuiApplication::platformName() : QString(),
                                !qEnvironmentVariable("SWAYSOCK").isEmpty()});
}

QString ShellWord(const QString& word) {
    // An empty word is never left bare; it comes out as '' so the shell still sees one argument.
    bool safe = !word.isEmpty();
    for (QChar c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || QStringLiteral("/._-+,:@%=").contains(c);
        if (!plain) safe = false;
    }
    if (safe) return word;
    // A single quote ends the quoted part, is given in double quotes, and a new part starts;
    // no backslash is used, since sway's configuration reader would take it as its own escape.
    QString quoted = word;
    // Example: it's becomes 'it'"'"'s.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\"'\"'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ShowCommandLine(const QString& programPath) {
    return ShellWord(programPath) + QStringLiteral(" --show");
}

QString SwayBindingLine(const QString& programPath) {
    return QStringLiteral("bindsym Ctrl+Alt+f exec ") + ShowCommandLine(programPath);
}

} // namespace platform
