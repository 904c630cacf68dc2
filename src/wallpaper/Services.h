#pragma once
#include "Composer.h"
#include "calendar/CalendarStyle.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>

namespace calendar {
class NoticeList;
class CalendarOverlay;
class NoticeOverlay;
} // namespace calendar

// The overlays of the day drawn ahead of time (either may be missing).
struct PreparedOverlays {
    std::shared_ptr<const calendar::CalendarOverlay> calendar;
    std::shared_ptr<const calendar::NoticeOverlay> notice;
    // The notices of the days around today and the repeating ones, as read.
    std::shared_ptr<const calendar::NoticeList> notices;
};

// What the overlays reach of the running program; filled in once its windows exist.
struct OverlaySources {
    // The settings window's notices; until that window exists (a quick start builds it only
    // when it stays), those the warm-up read.
    const calendar::NoticeList* notices = nullptr;
    QPointer<QWidget> mainWindow;                  // sized and centred as the style asks
    std::shared_future<PreparedOverlays> prepared; // the warm-up below; waited for once
};

// When settings.ini has the calendar or the notice on, prepares them for today on a worker
// thread while the first picture is decoded: taken from the sheets kept by an earlier start when
// the style and notice are unchanged, else drawn (loading their fonts) and kept. The
// application object must exist.
void StartOverlayWarmUp(OverlaySources& sources);

// The composer's services for the running desktop: the primary screen's size in device pixels,
// the system folder, the desktop background of this session and the calendar and notice
// overlays.
ComposerServices DesktopComposerServices(std::shared_ptr<const OverlaySources> overlays);

// Sets the two overlays of s: the calendar in the style of style.ini at the chosen position and
// the notice of the day `today` gives, each drawn on the picture it is handed.
void SetOverlayServices(ComposerServices& s, std::shared_ptr<const OverlaySources> overlays,
                        std::function<QDate()> today = &QDate::currentDate);

// Gives the main window the sides the style asks for (those above 0) and centres it on its
// screen.
void ApplyMainWindowStyle(QWidget& window, const calendar::MainWindowSize& size);
