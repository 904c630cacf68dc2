#include "Services.h"

#include "platform/desktopbackground.h"
#include "platform/paths.h"

#include <QGuiApplication>
#include <QScreen>

ComposerServices DesktopComposerServices() {
    ComposerServices s;
    s.screenSize = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return QSize();
        return screen->size() * screen->devicePixelRatio();
    };
    s.systemDir = [] { return platform::SystemDir(); };
    // The first change of a start is made by the desktop prepared here, which reaches the
    // desktop while the picture is decoded; later changes pick the session's desktop afresh.
    auto first = std::shared_ptr<platform::DesktopBackground>(platform::CreateDesktopBackground());
    first->Prepare();
    s.setDesktopWallpaper = [first](const QString& path, Bitmap24& picture,
                                    const std::function<bool()>& fileWritten) mutable {
        std::shared_ptr<platform::DesktopBackground> desktop = std::move(first);
        if (!desktop) desktop = platform::CreateDesktopBackground();
        if (platform::IsActiveDesktopOn(*desktop))
            return fileWritten() && platform::SetActiveDesktopWallpaper(*desktop, path);
        return desktop->SetCentredPictureWhenWritten(path, picture.View(), fileWritten);
    };
    s.setActiveDesktopWallpaper = [](const QString& path) {
        auto desktop = platform::CreateDesktopBackground();
        return platform::SetActiveDesktopWallpaper(*desktop, path);
    };
    s.monitors = [] { return platform::DesktopMonitors(); };
    s.setMonitorWallpapers = [](const std::vector<platform::MonitorPicture>& monitors,
                                const QString& spanningPath, Bitmap24& spanning,
                                const std::function<bool()>& filesWritten) {
        auto desktop = platform::CreateDesktopBackground();
        return desktop->SetMonitorPictures(monitors, spanningPath, spanning.View(), filesWritten);
    };
    s.drawCalendarOverlay = [](Bitmap24&, const Settings&) {};
    s.drawNoticeOverlay = [](Bitmap24&, const Settings&) {};
    return s;
}
