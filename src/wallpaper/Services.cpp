#include "Services.h"

#include "calendar/CalendarOverlay.h"
#include "calendar/NoticeOverlay.h"
#include "platform/desktopbackground.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QGuiApplication>
#include <QScreen>

void ApplyMainWindowStyle(QWidget& window, const calendar::MainWindowSize& size) {
    const int w = size.width.value_or(0) > 0 ? *size.width : window.width();
    const int h = size.height.value_or(0) > 0 ? *size.height : window.height();
    if (w != window.width() || h != window.height()) window.setFixedSize(w, h);
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2);
    }
    window.update();
}

void StartOverlayWarmUp(OverlaySources& sources) {
    const platform::IniFile ini(SettingsFilePath());
    const bool calendar = ini.ReadInteger(SettingsSection::Calender, "CalendarChecked", 1) == 1;
    const bool notice = ini.ReadInteger(SettingsSection::Notice, "NoticeChecked", 0) == 1;
    if (!calendar && !notice) return;
    sources.fontsReady =
        std::async(std::launch::async, [notice] {
            calendar::WarmUpOverlayFonts(calendar::StyleReadPath(), notice, QDate::currentDate());
        }).share();
}

namespace {
void WaitForFonts(const std::shared_ptr<const OverlaySources>& overlays) {
    if (overlays && overlays->fontsReady.valid()) overlays->fontsReady.wait();
}
} // namespace

void SetOverlayServices(ComposerServices& s, std::shared_ptr<const OverlaySources> overlays,
                        std::function<QDate()> today) {
    s.drawCalendarOverlay = [overlays, today](Bitmap24& picture, const Settings& settings) {
        WaitForFonts(overlays);
        QImage view = picture.View();
        const calendar::MainWindowSize size = calendar::DrawCalendarOverlay(
            view, settings.CalendarLocation, calendar::StyleReadPath(), today());
        if (overlays && overlays->mainWindow) ApplyMainWindowStyle(*overlays->mainWindow, size);
    };
    s.drawNoticeOverlay = [overlays, today](Bitmap24& picture, const Settings&) {
        if (!overlays || !overlays->notices) return;
        WaitForFonts(overlays);
        QImage view = picture.View();
        calendar::DrawNoticeOverlay(view, *overlays->notices, today());
    };
}

ComposerServices DesktopComposerServices(std::shared_ptr<const OverlaySources> overlays) {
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
    SetOverlayServices(s, std::move(overlays));
    return s;
}
