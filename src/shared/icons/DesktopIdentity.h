#pragma once
#include <QIcon>
#include <QString>

namespace shared {

// Each program's desktop entry ("org.morvane.Morvane.desktop", ...) and its icon share a name.
inline const QString kMorvaneDesktopId = QStringLiteral("org.morvane.Morvane");
inline const QString kDownloaderDesktopId = QStringLiteral("org.morvane.Downloader");
inline const QString kScreenSaverDesktopId = QStringLiteral("org.morvane.ScreenSaver");

// The icon of a desktop entry at every size it is rendered at; a null icon for an unknown name.
QIcon AppIcon(const QString& desktopId);

// Ties this program's windows to its desktop entry: the entry's name for the window system (the
// Wayland application id, the X11 hint that groups windows under the menu entry) and the entry's
// icon for every window. Call once the application object exists.
void ApplyDesktopIdentity(const QString& desktopId);

} // namespace shared
