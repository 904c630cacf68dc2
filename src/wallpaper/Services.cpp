/*
 * Builds the composer's desktop services and prepares the calendar and notice overlays early on a
 * worker thread. StartOverlayWarmUp reads settings.ini and, when either overlay is on, stores a
 * shared future of the worker's result in OverlaySources. The overlay lambdas that
 * SetOverlayServices installs read that future through Prepared. They draw directly whenever no
 * prepared overlay exists or it declines to draw. DesktopComposerServices wires up the screen
 * queries, the wallpaper setters and the overlays; the setters and desktopFailure share one
 * failure string.
 */
#include "Services.h"

#include "calendar/CalendarOverlay.h"
#include "calendar/DayMarks.h"
#include "calendar/NoticeOverlay.h"
#include "calendar/SheetCache.h"
#include "platform/DesktopBackground.h"
#include "platform/IniFile.h"
#include "platform/OutputScale.h"
#include "platform/Paths.h"

#include <QGuiApplication>
#include <QScreen>

// A side of size is used only when present and above 0, else the window's current side: width 0
// and height 300 on a 640x480 window gives 640x300. setFixedSize runs only when a side differs, so
// a size with no sides leaves the window as it was before being centred.
void ApplyMainWindowStyle(QWidget& window, const calendar::MainWindowSize& size) {
    const int w = size.width.value_or(0) > 0 ? *size.width : window.width();
    const int h = size.height.value_or(0) > 0 ? *size.height : window.height();
    if (w != window.width() || h != window.height()) window.setFixedSize(w, h);
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        // The screen's origin is added, so centring also holds on a screen that is not at 0,0: x
        // 1920, width 1920 and w 640 give 1920 + 640 = 2560.
        window.move(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2);
    }
    window.update();
}

// Reads settings.ini itself rather than taking settings. When neither overlay is on it starts
// nothing, so sources.prepared stays invalid and Prepared returns empty overlays.
void StartOverlayWarmUp(OverlaySources& sources) {
    Settings settings;
    ReadSettings(settings, platform::IniFile(SettingsFilePath()));
    const bool withCalendar = settings.CalendarChecked == 1;
    const bool withNotice = settings.NoticeChecked == 1;
    if (!withCalendar && !withNotice) return;
    // Prepared for the primary output, where a single picture is shown.
    const calendar::OverlayLook look{platform::PrimaryOutputScale(), settings.KeepReadable == 1};
    sources.prepared =
        std::async(std::launch::async, [withCalendar, withNotice, look, settings] {
            PreparedOverlays prepared;
            const QDate today = QDate::currentDate();
            const QString folder = calendar::SheetFolder();
            // Only the notices of the days shown: the list may hold thousands.
            auto notices = std::make_shared<calendar::NoticeList>();
            // The window runs from 31 days back to at least 31 days ahead. NoticeUpcomingDays 7
            // gives today-31 to today+31; 60 gives today-31 to today+60.
            notices->LoadNoticesBetween(calendar::NoticeFilePath(), today.addDays(-31),
                                        today.addDays(std::max(31, settings.NoticeUpcomingDays)));
            notices->LoadRepeating(calendar::RepeatFilePath());
            if (withCalendar)
                prepared.calendar = std::make_shared<calendar::CalendarOverlay>(
                    calendar::StyleReadPath(), today, folder, look,
                    calendar::MarkDaysAround(today, notices.get(),
                                             calendar::ProgramHolidays().get(),
                                             settings.HolidayRegion));
            if (withNotice)
                prepared.notice = std::make_shared<calendar::NoticeOverlay>(
                    *notices, today, folder, QLocale(), look, settings.NoticeUpcomingDays);
            // The list travels in the result, so the overlay lambdas can use it until the settings
            // window's own list is set.
            prepared.notices = std::move(notices);
            return prepared;
        }).share();
}

namespace {
// No sources or no started warm-up yields empty overlays. Otherwise get blocks until the worker
// ends and returns a copy whose pointers share the prepared objects. An exception thrown in the
// worker is rethrown at every call.
PreparedOverlays Prepared(const std::shared_ptr<const OverlaySources>& overlays) {
    if (!overlays || !overlays->prepared.valid()) return {};
    return overlays->prepared.get();
}
} // namespace

void SetOverlayServices(ComposerServices& s, std::shared_ptr<const OverlaySources> overlays,
                        std::function<QDate()> today) {
    // Day marks are rebuilt at each call for the date today() gives. The settings window's notices
    // are preferred over the warm-up's, and the calendar still draws when there are no sources at
    // all. The prepared calendar is tried first. DrawCalendarOverlay is used when none was
    // prepared or DrawOnto returns false. Either way size is filled and then applied to the main
    // window, if one is set.
    s.drawCalendarOverlay = [overlays, today](Bitmap24& picture, const Settings& settings,
                                              double scale) {
        const PreparedOverlays prepared = Prepared(overlays);
        QImage view = picture.View();
        const QDate day = today();
        const QString style = calendar::StyleReadPath();
        const calendar::OverlayLook look{scale, settings.KeepReadable == 1};
        const calendar::NoticeList* notices =
            overlays && overlays->notices ? overlays->notices : prepared.notices.get();
        const calendar::DayMarks marks = calendar::MarkDaysAround(
            day, notices, calendar::ProgramHolidays().get(), settings.HolidayRegion);
        calendar::MainWindowSize size;
        if (!prepared.calendar || !prepared.calendar->DrawOnto(view, settings.CalendarLocation,
                                                               style, day, &size, look, marks))
            size = calendar::DrawCalendarOverlay(view, settings.CalendarLocation, style, day, look,
                                                 nullptr, &marks);
        if (overlays && overlays->mainWindow) ApplyMainWindowStyle(*overlays->mainWindow, size);
    };
    // Unlike the calendar, the notice is skipped when there are no sources or no notice list from
    // either the window or the warm-up.
    s.drawNoticeOverlay = [overlays, today](Bitmap24& picture, const Settings& settings,
                                            double scale) {
        if (!overlays) return;
        const PreparedOverlays prepared = Prepared(overlays);
        const calendar::NoticeList* notices =
            overlays->notices ? overlays->notices : prepared.notices.get();
        if (!notices) return;
        QImage view = picture.View();
        const QDate day = today();
        const calendar::OverlayLook look{scale, settings.KeepReadable == 1};
        if (!prepared.notice ||
            !prepared.notice->DrawOnto(view, *notices, day, QLocale(), look,
                                       settings.NoticeLocation, settings.NoticeUpcomingDays))
            calendar::DrawNoticeOverlay(view, *notices, day, QLocale(), look, nullptr,
                                        settings.NoticeLocation, settings.NoticeUpcomingDays);
    };
}

ComposerServices DesktopComposerServices(std::shared_ptr<const OverlaySources> overlays) {
    ComposerServices s;
    // Returns the size in device pixels: 1920x1080 at ratio 1.5 gives 2880x1620. An empty size is
    // returned when there is no primary screen.
    s.screenSize = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return QSize();
        return screen->size() * screen->devicePixelRatio();
    };
    s.screenScale = [] { return platform::PrimaryOutputScale(); };
    s.systemDir = [] { return platform::SystemDir(); };
    // The user's wallpaper command, read afresh for each backend, and the last refusal's reason.
    const auto createDesktop = [] {
        const platform::IniFile ini(SettingsFilePath());
        return std::shared_ptr<platform::DesktopBackground>(platform::CreateDesktopBackground(
            ini.ReadString(SettingsSection::General, QLatin1String(platform::kWallpaperCommandKey),
                           QString())));
    };
    // Shared by pointer between both setters and desktopFailure. Each set clears it on success or
    // stores the backend's reason, so it always reflects the latest attempt.
    auto failure = std::make_shared<QString>();
    // The first change of a start is made by the desktop prepared here, which reaches the
    // desktop while the picture is decoded; later changes pick the session's desktop afresh.
    auto first = createDesktop();
    // Prepared when the services are built, before any picture has been set.
    first->Prepare();
    // The lambda is mutable so that moving out of first empties the captured pointer. Only the
    // first call uses the prepared desktop; every later call creates a new one. With the active
    // desktop on, the path is handed over only after fileWritten succeeds. Otherwise the backend
    // receives the picture and the callback.
    s.setDesktopWallpaper = [first, failure,
                             createDesktop](const QString& path, Bitmap24& picture,
                                            const std::function<bool()>& fileWritten) mutable {
        std::shared_ptr<platform::DesktopBackground> desktop = std::move(first);
        if (!desktop) desktop = createDesktop();
        bool applied = false;
        if (platform::IsActiveDesktopOn(*desktop))
            applied = fileWritten() && platform::SetActiveDesktopWallpaper(*desktop, path);
        else
            applied = desktop->SetCentredPictureWhenWritten(path, picture.View(), fileWritten);
        *failure = applied ? QString() : desktop->FailureReason();
        return applied;
    };
    // A fresh backend each call, and the shared failure reason is left untouched.
    s.setActiveDesktopWallpaper = [createDesktop](const QString& path) {
        return platform::SetActiveDesktopWallpaper(*createDesktop(), path);
    };
    s.monitors = [] { return platform::DesktopMonitors(); };
    // Each call creates a fresh backend and records the outcome in the shared failure reason, just
    // like the single-picture setter.
    s.setMonitorWallpapers = [failure,
                              createDesktop](const std::vector<platform::MonitorPicture>& monitors,
                                             const QString& spanningPath, Bitmap24& spanning,
                                             const std::function<bool()>& filesWritten) {
        auto desktop = createDesktop();
        const bool applied =
            desktop->SetMonitorPictures(monitors, spanningPath, spanning.View(), filesWritten);
        *failure = applied ? QString() : desktop->FailureReason();
        return applied;
    };
    s.desktopFailure = [failure] { return *failure; };
    // today takes its default, QDate::currentDate.
    SetOverlayServices(s, std::move(overlays));
    return s;
}
