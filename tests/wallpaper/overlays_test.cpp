#include "Composer.h"
#include "Services.h"
#include "calendar/CalendarOverlay.h"
#include "calendar/NoticeList.h"
#include "sandbox.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The composer with the program's overlays, writing into the sandbox and recording nothing else.
ComposerServices OverlayServices(const TestSandbox& box, QSize screen,
                                 std::shared_ptr<OverlaySources> sources, QDate today) {
    ComposerServices s;
    s.screenSize = [screen] { return screen; };
    s.systemDir = [&box] { return box.SystemDir(); };
    s.setDesktopWallpaper = [](const QString&, Bitmap24&, const std::function<bool()>& written) {
        return written();
    };
    s.setActiveDesktopWallpaper = [](const QString&) { return true; };
    SetOverlayServices(s, std::move(sources), [today] { return today; });
    return s;
}

} // namespace

TEST(Overlays, ComposedWallpaperChangesOnlyWhereCalendarAndNoticeAre) {
    TestSandbox box;
    // A bitmap of the screen's size is taken as it is: the wallpaper without overlays is the
    // bitmap itself.
    QImage plain(800, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            plain.setPixel(x, y, qRgb(x % 256, y % 256, 120));
    const QString picture = box.Path("wide.bmp");
    ASSERT_TRUE(plain.save(picture, "BMP"));
    box.WriteFile("home/style.ini", "[SIZES]\r\nWnl.W=250\r\nWnl.H=230\r\n"
                                    "[FONTS]\r\nGL_l.Size=14\r\nYear.Size=18\r\n");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(box.Home() + "/blank.bmp", "BMP"));
    const QDate today(2024, 2, 14);
    calendar::NoticeList notices;
    notices.Items() << calendar::DailyNotice{
        QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(0, 0)), {"Dentist at 10:30"}};
    auto sources = std::make_shared<OverlaySources>();
    sources->notices = &notices;
    WallpaperComposer composer(OverlayServices(box, QSize(800, 400), sources, today));
    const QString out = box.SystemDir() + "/MorvaneWallpaper.bmp";
    Settings s;
    s.CalendarLocation = 2;
    s.CalendarChecked = s.NoticeChecked = 1;
    // The calendar at Right-Top: (266 - 250) / 2 + 2 * 266, and the top clamped to 0. Texts kept
    // readable may have halos reaching the ring's width and its soft edge past it.
    for (const auto& [keepReadable, reach] : {std::pair(0, 0), std::pair(1, 3)}) {
        s.KeepReadable = keepReadable;
        ASSERT_TRUE(composer.ComposeWallpaper(picture, {}, s));
        const QImage overlaid(out, "BMP");
        ASSERT_EQ(overlaid.size(), QSize(800, 400));
        const QRect calendarRect = QRect(540, 0, 250, 230).adjusted(-reach, 0, reach, reach);
        QRect calendarDrawn, elsewhere;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 800; ++x) {
                if (overlaid.pixel(x, y) == plain.pixel(x, y)) continue;
                (calendarRect.contains(x, y) ? calendarDrawn : elsewhere) |= QRect(x, y, 1, 1);
            }
        EXPECT_GT(calendarDrawn.width(), 200);
        // Nothing but the notice box in the middle changed outside the calendar.
        EXPECT_NEAR(elsewhere.center().x(), 400, 1) << keepReadable;
        EXPECT_NEAR(elsewhere.center().y(), 200, 1) << keepReadable;
        EXPECT_LT(elsewhere.height(), 30) << keepReadable;
    }
}

// The notice stands where its setting puts it, on a picture of any brightness, and its texts
// read there. MORVANE_SCREENSHOT_DIR, when set, receives the composed wallpapers.
TEST(Overlays, NoticeStandsWhereItsSettingPutsIt) {
    TestSandbox box;
    QImage plain(900, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 900; ++x)
            plain.setPixel(x, y, qRgb(x * 255 / 900, 40 + y / 6, 255 - x * 255 / 900));
    const QString picture = box.Path("wide.bmp");
    ASSERT_TRUE(plain.save(picture, "BMP"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(box.Home() + "/blank.bmp", "BMP"));
    const QDate today(2024, 2, 14);
    calendar::NoticeList notices;
    notices.Items() << calendar::DailyNotice{QDateTime(today, QTime(0, 0)),
                                             QDateTime(today, QTime(0, 0)),
                                             {"Dentist at 10:30", "then the dry cleaner's"}};
    auto sources = std::make_shared<OverlaySources>();
    sources->notices = &notices;
    WallpaperComposer composer(OverlayServices(box, QSize(900, 600), sources, today));
    const QString out = box.SystemDir() + "/MorvaneWallpaper.bmp";
    Settings s;
    s.CalendarChecked = 0;
    s.NoticeChecked = 1;
    s.KeepReadable = 0;
    const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
    for (const int place : {8, 0, 4}) {
        s.NoticeLocation = place;
        ASSERT_TRUE(composer.ComposeWallpaper(picture, {}, s));
        const QImage composed(out, "BMP");
        QRect changed;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 900; ++x)
                if (composed.pixel(x, y) != plain.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        EXPECT_NEAR(changed.center().x(), place % 3 * 300 + 150, 1) << place;
        EXPECT_NEAR(changed.center().y(), place / 3 * 200 + 100, 1) << place;
        if (!shots.isEmpty())
            composed.save(shots + QStringLiteral("/composed-notice-place-%1.png").arg(place));
    }
    s.NoticeLocation = 8;
    s.CalendarChecked = 1;
    s.KeepReadable = 1;
    ASSERT_TRUE(composer.ComposeWallpaper(picture, {}, s));
    if (!shots.isEmpty()) QImage(out, "BMP").save(shots + "/composed-calendar-and-notice.png");
}

TEST(Overlays, StyleSizesAndCentresTheMainWindow) {
    QWidget window;
    window.setFixedSize(482, 330);
    ApplyMainWindowStyle(window, {600, std::nullopt});
    EXPECT_EQ(window.size(), QSize(600, 330));
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.pos(), QPoint(screen.x() + (screen.width() - 600) / 2,
                                   screen.y() + (screen.height() - 330) / 2));
    ApplyMainWindowStyle(window, {-5, 0}); // sides not above 0 are ignored
    EXPECT_EQ(window.size(), QSize(600, 330));
}

// The calendar marks the days off (休), the make-up work days (班) and the days with a notice,
// and the notice box lists the week ahead; with no region and no days ahead, neither shows.
// MORVANE_SCREENSHOT_DIR, when set, receives the composed wallpaper.
TEST(Overlays, MarksDaysOffWorkDaysAndTheWeekAhead) {
    TestSandbox box;
    QImage plain(1280, 800, QImage::Format_RGB32);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x)
            plain.setPixel(x, y, qRgb(60 + x * 120 / 1280, 90 + y * 100 / 800, 150));
    const QString picture = box.Path("wide.bmp");
    ASSERT_TRUE(plain.save(picture, "BMP"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(box.Home() + "/blank.bmp", "BMP"));
    box.WriteFile("home/holidays.dat", "version 2099-01-01\n"
                                       "CN 2025-09-28 work\nCN 2025-10-01 off\nCN 2025-10-02 off\n"
                                       "CN 2025-10-03 off\nCN 2025-10-06 off\nCN 2025-10-07 off\n"
                                       "CN 2025-10-08 off\nCN 2025-10-11 work\n");
    const QDate today(2025, 10, 9);
    const auto midnight = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    // Mother's birthday on her lunar date, first entered a year ago, falls in three days.
    const calendar::LunarDate due = *calendar::SolarToLunar(today.addDays(3));
    const QDate first = calendar::LunarToSolar({due.Year - 1, due.Month, due.Day, false});
    calendar::NoticeList notices;
    notices.Items() << calendar::DailyNotice{midnight(today), midnight(today), {"Dentist at 10:30"}}
                    << calendar::DailyNotice{midnight(first),
                                             midnight(first),
                                             {"Mother's birthday"},
                                             calendar::NoticeRepeat::YearlyLunar};
    auto sources = std::make_shared<OverlaySources>();
    sources->notices = &notices;
    WallpaperComposer composer(OverlayServices(box, QSize(1280, 800), sources, today));
    const QString out = box.SystemDir() + "/MorvaneWallpaper.bmp";
    Settings s;
    s.CalendarChecked = s.NoticeChecked = 1;
    s.CalendarLocation = 2;
    s.NoticeLocation = 4;
    ASSERT_TRUE(composer.ComposeWallpaper(picture, {}, s));
    const QImage marked(out, "BMP");
    s.HolidayRegion.clear();
    s.NoticeUpcomingDays = 0;
    ASSERT_TRUE(composer.ComposeWallpaper(picture, {}, s));
    const QImage unmarked(out, "BMP");
    QRect calendarChanged, boxChanged, boxMarked, boxUnmarked;
    // The calendar's place, widened by the reach of the halos kept readable.
    const QRect calendarArea =
        QRect(calendar::CalendarPosition(QSize(1280, 800), QSize(350, 340), 2), QSize(350, 340))
            .adjusted(-4, -4, 4, 4);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) {
            const bool inCalendar = calendarArea.contains(x, y);
            if (marked.pixel(x, y) != unmarked.pixel(x, y))
                (inCalendar ? calendarChanged : boxChanged) |= QRect(x, y, 1, 1);
            if (!inCalendar && marked.pixel(x, y) != plain.pixel(x, y))
                boxMarked |= QRect(x, y, 1, 1);
            if (!inCalendar && unmarked.pixel(x, y) != plain.pixel(x, y))
                boxUnmarked |= QRect(x, y, 1, 1);
        }
    EXPECT_FALSE(calendarChanged.isEmpty());
    // The box holds a second line, "in 3 days: Mother's birthday", and stays centred.
    EXPECT_GT(boxMarked.height(), boxUnmarked.height() + 10);
    EXPECT_NEAR(boxMarked.center().y(), 400, 1);
    if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !shots.isEmpty())
        marked.save(shots + "/composed-marks-and-week-ahead.png");
}
