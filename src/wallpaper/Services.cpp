#include "Services.h"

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
    s.setDesktopWallpaper = [](const QString&) { return true; };
    s.setActiveDesktopWallpaper = [](const QString&) { return false; };
    s.drawCalendarOverlay = [](Bitmap24&, const Settings&) {};
    s.drawNoticeOverlay = [](Bitmap24&, const Settings&) {};
    return s;
}
