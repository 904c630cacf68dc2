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
    s.setDesktopWallpaper = [](const QString& path, Bitmap24& picture) {
        return platform::SetDesktopWallpaper(path, picture.View());
    };
    s.setActiveDesktopWallpaper = [](const QString& path) {
        auto desktop = platform::CreateDesktopBackground();
        return platform::SetActiveDesktopWallpaper(*desktop, path);
    };
    s.drawCalendarOverlay = [](Bitmap24&, const Settings&) {};
    s.drawNoticeOverlay = [](Bitmap24&, const Settings&) {};
    return s;
}
