#include "DesktopBackground.h"

#include "CommandRunner.h"
#include "GSettingsDesktopBackground.h"
#include "KdeDesktopBackground.h"
#include "X11RootDesktopBackground.h"
#include "XfceDesktopBackground.h"

#include <QStringList>

namespace platform {

DesktopKind DesktopKindFromNames(const QString& desktopNames) {
    const QStringList names = desktopNames.split(':', Qt::SkipEmptyParts);
    for (const QString& raw : names) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("gnome") || name == QLatin1String("unity") ||
            name == QLatin1String("budgie") || name.startsWith(QLatin1String("gnome-")))
            return DesktopKind::Gnome;
        if (name == QLatin1String("x-cinnamon") || name == QLatin1String("cinnamon"))
            return DesktopKind::Cinnamon;
        if (name == QLatin1String("mate")) return DesktopKind::Mate;
        if (name == QLatin1String("kde")) return DesktopKind::Kde;
        if (name == QLatin1String("xfce")) return DesktopKind::Xfce;
        if (name == QLatin1String("x11")) return DesktopKind::X11Root;
    }
    return DesktopKind::X11Root;
}

DesktopKind CurrentDesktopKind() {
    const QString chosen = qEnvironmentVariable("MORVANE_DESKTOP");
    return DesktopKindFromNames(chosen.isEmpty() ? qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                                 : chosen);
}

std::unique_ptr<DesktopBackground> CreateDesktopBackground(DesktopKind kind,
                                                           std::shared_ptr<CommandRunner> runner) {
    if (!runner) runner = std::make_shared<ProcessCommandRunner>();
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Gnome(),
                                                            runner);
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Cinnamon(),
                                                            runner);
    case DesktopKind::Mate:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Mate(), runner);
    case DesktopKind::Kde:
        return std::make_unique<KdeDesktopBackground>();
    case DesktopKind::Xfce:
        return std::make_unique<XfceDesktopBackground>(runner);
    case DesktopKind::X11Root:
        break;
    }
    return std::make_unique<X11RootDesktopBackground>();
}

std::unique_ptr<DesktopBackground> CreateDesktopBackground() {
    return CreateDesktopBackground(CurrentDesktopKind());
}

bool IsActiveDesktopOn(const DesktopBackground& desktop) {
    return desktop.IsHtmlDesktopOn();
}

bool SetActiveDesktopWallpaper(DesktopBackground& desktop, const QString& path) {
    // Only an HTML layer can show a page; without one the desktop is left as it is.
    if (!desktop.IsHtmlDesktopOn()) return false;
    return desktop.SetCentredPicture(path, QImage());
}

bool SetClassicWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture) {
    return desktop.SetCentredPicture(bmpPath, picture);
}

bool SetDesktopWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture) {
    if (IsActiveDesktopOn(desktop)) return SetActiveDesktopWallpaper(desktop, bmpPath);
    return SetClassicWallpaper(desktop, bmpPath, picture);
}

bool SetDesktopWallpaper(const QString& bmpPath, const QImage& picture) {
    const std::unique_ptr<DesktopBackground> desktop = CreateDesktopBackground();
    return SetDesktopWallpaper(*desktop, bmpPath, picture);
}

} // namespace platform
