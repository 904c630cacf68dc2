/*
 * Turns a picture-list entry into the desktop wallpaper. Compose picks the path (given or random)
 * and then does one of three things: writes an HTML page for an .swf movie, builds a picture per
 * monitor, or fits one picture to the screen. FitInto decodes through the WorkBitmap decoded_,
 * DrawOverlays adds the calendar and notice, and SaveWhileShowing writes the bitmap files on a
 * worker thread while the desktop service gets the in-memory picture. Failures are recorded
 * through Fail in failure_, and after a successful change work_ is reloaded with a small
 * placeholder.
 */
#include "Composer.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/BmpFile.h"
#include "shared/Picture.h"
#include "shared/PictureKind.h"
#include "shared/Stretch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <stdexcept>

FitResult FitToScreen(int W, int H, int sw, int sh) {
    // Example: 1024x768 on 1920x1080 gives 0.75 - 0.5625 = 0.1875, which is below 0.2, so the
    // picture is stretched to 1920x1080.
    if (W == sw && H == sh) return {W, H, true};
    // The difference of proportions in extended precision, compared after rounding to single
    // precision against 0.2 in extended precision: exactly 0.2 is not below the limit.
    const long double d =
        std::fabs(static_cast<long double>(H) / W - static_cast<long double>(sh) / sw);
    const float ds = static_cast<float>(d);
    if (static_cast<long double>(ds) < 0.2L) return {sw, sh, false};
    // t is the height W would have at the screen's proportions. Example: 800x1200 on 1920x1080
    // gives t = 450; since 1200 >= 450, the result is 800*1080/1200 = 720 wide by 1080 high.
    const long double t = std::trunc(W * (static_cast<long double>(sh) / sw));
    // 64-bit products give the same results as 32-bit ones wherever those do not overflow.
    if (H >= t) return {static_cast<int>(std::int64_t(W) * sh / H), sh, false};
    return {sw, static_cast<int>(std::int64_t(H) * sw / W), false};
}

ScaledSizes StartCopySizes(std::function<QSize()> screenSize) {
    // The screen size is asked afresh each time the returned function is called, not once when it
    // is built.
    return [screenSize = std::move(screenSize)](QSize picture) -> std::vector<QSize> {
        const QSize screen = screenSize();
        // With no known screen, there is nothing to fit to, so no pre-scaled copies are requested.
        if (screen.isEmpty()) return {};
        const FitResult fit =
            FitToScreen(picture.width(), picture.height(), screen.width(), screen.height());
        if (fit.unchanged) return {};
        // Two sizes are requested: the main preview's size first, then the screen fit.
        return {MainPreviewRect(picture.width(), picture.height()).size(),
                QSize(fit.width, fit.height)};
    };
}

QSize FitPreviewSize(int w, int h, int boxW, int boxH) {
    // A picture that already fits keeps its size. Example: 1024x768 in 256x192 gives t = 768 and h
    // >= t, so 256x192; 400x100 gives t = 300 and h < t, so 256x64.
    if (h <= boxH && w <= boxW) return QSize(w, h);
    const double t = std::trunc(double(w) * boxH / boxW);
    if (h >= t) return QSize(static_cast<int>(std::int64_t(w) * boxH / h), boxH);
    return QSize(boxW, static_cast<int>(std::int64_t(h) * boxW / w));
}

QRect MainPreviewRect(int w, int h) {
    const QSize s = FitPreviewSize(w, h, 256, 192);
    // Centres the picture in the 256x192 area with corner 16,45, so 256x64 lands at 16,109.
    return QRect((256 - s.width()) / 2 + 16, (192 - s.height()) / 2 + 45, s.width(), s.height());
}

QRect ListPreviewRect(int w, int h) {
    const QSize s = FitPreviewSize(w, h, 255, 189);
    // Centres the picture in the 261x203 box, 2 pixels lower; odd remainders are truncated by
    // integer division.
    return QRect((261 - s.width()) / 2, (203 - s.height()) / 2 + 2, s.width(), s.height());
}

QByteArray FlashPageText(const QString& movie, int width, int height, const QString& cabHost,
                         const QString& pluginHost) {
    const QString cab =
        cabHost + QStringLiteral("/pub/shockwave/cabs/flash/swflash.cab#version=6,0,40,0");
    const QString plugins = pluginHost + QStringLiteral("/go/getflashplayer");
    const QString w = QString::number(width), h = QString::number(height);
    const QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral(
            "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">"),
        QStringLiteral(
            "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"") +
            cab + QStringLiteral("\" WIDTH=\"") + w + QStringLiteral("\" HEIGHT=\"") + h +
            QStringLiteral("\" id=\"noid\">"),
        QStringLiteral("<PARAM NAME=movie VALUE=\"") + movie + QStringLiteral("\">"),
        QStringLiteral("<PARAM NAME=quality VALUE=high>"),
        QStringLiteral(
            "<PARAM NAME=bgcolor VALUE=#FFFFFF><param name=\"SCALE\" value=\"exactfit\">"),
        QStringLiteral("<EMBED src=\"") + movie + QStringLiteral("\" WIDTH=\"") + w +
            QStringLiteral("\" HEIGHT=\"") + h +
            QStringLiteral(
                "\" ALIGN=\"\" quality=high bgcolor=#FFFFFF scale=\"exactfit\" "
                "NAME=\"noname\" TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"") +
            plugins + QStringLiteral("\"></EMBED></OBJECT>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // The lines are joined with CR LF into the bytes that are written out.
    return platform::JoinLinesCrLf(lines);
}

namespace {
// The plug-in hosts of the Flash page are settings of settings.ini, section "Flash Page".
QString FlashHost(const char* key, const char* def) {
    // When a key is absent, the given default host is used.
    return platform::IniFile(SettingsFilePath())
        .ReadString(QStringLiteral("Flash Page"), QString::fromLatin1(key),
                    QString::fromLatin1(def));
}
} // namespace

bool WriteFlashPage(const QString& movie, int width, int height, const QString& systemDir,
                    QString* error) {
    const QByteArray page = FlashPageText(
        movie, width, height, FlashHost("CabHost", "https://download.plugins.example.org"),
        FlashHost("PluginHost", "https://plugins.example.org"));
    // The page is written under a fixed name in systemDir and replaces any previous page.
    return platform::WriteFileAtomically(platform::JoinPath(systemDir, "MorvaneWallpaper.htm"),
                                         page, error);
}

bool WallpaperComposer::ComposeWallpaper(const QString& location, const PictureEntries& list,
                                         const Settings& settings) {
    // failure_ is cleared first, so after a success LastFailure reads empty.
    failure_.clear();
    try {
        return Compose(location, list, settings);
    } catch (const std::exception& e) {
        // A thrown error may leave a full-size decode behind; it is released before the message
        // becomes the failure.
        decoded_.Release();
        return Fail(QString::fromUtf8(e.what()));
    }
}

bool WallpaperComposer::Fail(const QString& reason) {
    failure_ = reason;
    return false;
}

bool WallpaperComposer::Compose(const QString& location, const PictureEntries& list,
                                const Settings& settings) {
    if (location.isEmpty() && list.isEmpty())
        return Fail(QCoreApplication::translate("Composer", "the picture list is empty"));
    const QSize screen = services_.screenSize();
    const QString systemDir = services_.systemDir();
    QString path = location;
    if (path.isEmpty()) {
        // Seeded from the clock in milliseconds, so successive random changes differ. The earlier
        // check guarantees the list is not empty here, so bounded gets a positive count.
        QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
        path = list.at(random.bounded(static_cast<int>(list.size()))).location;
    }
    if (path.isEmpty())
        return Fail(
            QCoreApplication::translate("Composer", "the picture list entry has no file path"));
    // An .swf movie is never decoded. The desktop is pointed at an HTML page sized to the screen,
    // and work_ is left untouched.
    if (IsFlashFile(path)) {
        QString error;
        if (!WriteFlashPage(path, screen.width(), screen.height(), systemDir, &error))
            return Fail(error);
        if (!services_.setActiveDesktopWallpaper(
                platform::JoinPath(systemDir, "MorvaneWallpaper.htm")))
            return Fail(QCoreApplication::translate(
                            "Composer", "the desktop shows no web pages, so the Flash movie %1 "
                                        "cannot be the wallpaper")
                            .arg(path));
        return true;
    }
    // Per-monitor pictures are used only when the option is 1, the monitors service is present and
    // it reports two or more monitors.
    if (settings.OptionEachMonitor == 1 && services_.monitors) {
        // With one monitor the option changes nothing.
        const std::vector<platform::Monitor> monitors = services_.monitors();
        if (monitors.size() > 1)
            return ComposeEachMonitor(path, list, settings, monitors, systemDir);
    }
    if (!ComposeStill(path, settings)) return false;
    const bool applied = SaveAndApply(platform::JoinPath(systemDir, "MorvaneWallpaper.bmp"));
    // The full-size pictures are given back; the work picture holds the placeholder again.
    decoded_.Release();
    work_.Release();
    // The placeholder is reloaded only after a successful change; on failure work_ stays released.
    if (applied) LoadPlaceholder();
    return applied;
}

void WallpaperComposer::LoadPlaceholder() {
    try {
        // Any load failure is swallowed here, so a successful change is never turned into a
        // failure by the placeholder.
        LoadPicture(platform::ShippedFile("blank.bmp"), work_);
    } catch (const std::exception&) {
        // The placeholder only stands in for the released picture; the change is made.
    }
}

void WallpaperComposer::FitInto(const QString& path, QSize screen, Bitmap24& out) {
    const QSize picture = decoded_.PictureSize(path);
    const FitResult fit =
        FitToScreen(picture.width(), picture.height(), screen.width(), screen.height());
    // Three routes are tried in order. A screen-sized picture is taken over from the decoder as it
    // is. Otherwise a copy the decoder already scaled to the fit size is used. Failing both, the
    // full picture is decoded and smoothly stretched into a newly allocated bitmap.
    if (fit.unchanged) {
        decoded_.Load(path);
        std::swap(out, decoded_.TakeOver());
    } else if (Bitmap24 fitted = decoded_.TakeScaled(path, QSize(fit.width, fit.height));
               !fitted.IsEmpty()) {
        std::swap(out, fitted);
    } else {
        const Bitmap24& decoded = decoded_.Load(path);
        if (!out.Allocate(fit.width, fit.height))
            throw std::runtime_error(
                QCoreApplication::translate("Composer",
                                            "there is not enough memory for a %1x%2 wallpaper")
                    .arg(fit.width)
                    .arg(fit.height)
                    .toStdString());
        SmoothStretch(out, 0, 0, fit.width, fit.height, decoded, 0, 0, decoded.Width(),
                      decoded.Height());
        // Only this route holds the full decode past the stretch, so only this route releases it
        // here.
        decoded_.Release(); // the full-size picture is not needed past this point
    }
}

void WallpaperComposer::DrawOverlays(Bitmap24& picture, const Settings& settings, double scale) {
    // Only the value 1 turns an overlay on. The calendar is drawn before the notice, so the notice
    // lies on top where they overlap.
    if (settings.CalendarChecked == 1) services_.drawCalendarOverlay(picture, settings, scale);
    if (settings.NoticeChecked == 1) services_.drawNoticeOverlay(picture, settings, scale);
}

bool WallpaperComposer::ComposeStill(const QString& path, const Settings& settings) {
    FitInto(path, services_.screenSize(), work_);
    // A screenScale service that is not given counts as scale 1.0.
    DrawOverlays(work_, settings, services_.screenScale ? services_.screenScale() : 1.0);
    return true;
}

QString MonitorWallpaperPath(const QString& systemDir, int number) {
    return platform::JoinPath(systemDir,
                              QStringLiteral("MorvaneWallpaper-Monitor%1.bmp").arg(number));
}

QRect CentredIn(QRect area, QSize picture) {
    // When the picture is larger than the area, the offsets go negative. Example: a 1920-wide area
    // and a 1280-wide picture give x + 320.
    return QRect(area.x() + (area.width() - picture.width()) / 2,
                 area.y() + (area.height() - picture.height()) / 2, picture.width(),
                 picture.height());
}

void PlaceCentred(Bitmap24& canvas, QRect area, const Bitmap24& picture) {
    const QRect at = CentredIn(area, QSize(picture.Width(), picture.Height()));
    // The copy is clipped to the area and to the canvas. Example: a 2000x1000 picture on a
    // 1920x1080 area at 0,0 sits at -40,40; rows 40 to 1039 are copied from source column 40
    // onwards.
    const QRect part = at & area & QRect(0, 0, canvas.Width(), canvas.Height());
    if (part.isEmpty()) return;
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(canvas.Row(y) + std::size_t(part.left()) * 3,
                    picture.Row(y - at.top()) + std::size_t(part.left() - at.left()) * 3,
                    std::size_t(part.width()) * 3);
}

bool WallpaperComposer::ComposeEachMonitor(const QString& path, const PictureEntries& list,
                                           const Settings& settings,
                                           const std::vector<platform::Monitor>& monitors,
                                           const QString& systemDir) {
    const int count = int(list.size());
    std::vector<Bitmap24> pictures(monitors.size());
    // The first monitor always gets path, fitted to its own area size.
    FitInto(path, monitors[0].area.size(), pictures[0]);
    // The entries after the current one, in list order from the first when it is not listed.
    int next = -1;
    // When path is not in the list, next stays -1 and the first step lands on entry 0.
    for (int i = 0; i < count && next < 0; ++i)
        if (list.at(i).location == path) next = i;
    for (size_t k = 1; k < monitors.size(); ++k) {
        const QSize size = monitors[k].area.size();
        bool fitted = false;
        // next carries over from one monitor to the next, so monitors get successive entries.
        // Example: path at 3 of 5 with three monitors gives entries 4 and 0. Skipped .swf entries
        // also use up tries, and with an empty list the loop never runs, so there is no modulo by
        // zero.
        for (int tries = 0; tries < count && !fitted; ++tries) {
            next = (next + 1) % count;
            const QString& location = list.at(next).location;
            if (IsFlashFile(location)) continue;
            try {
                FitInto(location, size, pictures[k]);
                fitted = true;
            } catch (const std::exception&) {
                // A failed decode may leave a partial picture in the decoder; it is released
                // before the next entry is tried.
                decoded_.Release();
            }
        }
        if (!fitted) FitInto(path, size, pictures[k]); // no other picture can be shown
    }
    // From here on only the fitted pictures are needed.
    decoded_.Release();
    for (size_t k = 0; k < monitors.size(); ++k)
        DrawOverlays(pictures[k], settings, monitors[k].scale);

    // All of them on one picture of the monitors' bounding area, on black between them.
    const QRect box = platform::BoundingArea(monitors);
    Bitmap24 spanning;
    if (!spanning.Allocate(box.width(), box.height()))
        return Fail(QCoreApplication::translate("Composer",
                                                "there is not enough memory for a %1x%2 wallpaper")
                        .arg(box.width())
                        .arg(box.height()));
    // Zeroing Stride times height bytes makes every pixel black, including any row padding, before
    // the pictures are placed.
    std::memset(spanning.Bits(), 0, std::size_t(spanning.Stride()) * box.height());
    std::vector<platform::MonitorPicture> shown;
    for (size_t k = 0; k < monitors.size(); ++k) {
        // Monitor areas are in desktop coordinates; translating by the box's corner makes them
        // canvas coordinates. Example: a box starting at -1920,0 moves a monitor at -1920,0 to
        // 0,0.
        PlaceCentred(spanning, monitors[k].area.translated(-box.topLeft()), pictures[k]);
        shown.push_back(
            {monitors[k], MonitorWallpaperPath(systemDir, int(k) + 1), pictures[k].View()});
    }
    // Files of monitor numbers above the current count, up to 16, are removed so no picture from
    // an earlier layout is left behind.
    for (int stale = int(monitors.size()) + 1; stale <= 16; ++stale)
        QFile::remove(MonitorWallpaperPath(systemDir, stale));

    const QString spanningPath = platform::JoinPath(systemDir, "MorvaneWallpaper.bmp");
    const bool applied = SaveWhileShowing(
        [&] {
            // The spanning picture is written first, then each monitor's file in monitor order;
            // the first error thrown stops the rest.
            SaveBitmap24(spanningPath, spanning);
            for (size_t k = 0; k < pictures.size(); ++k)
                SaveBitmap24(shown[k].bmpPath, pictures[k]);
        },
        [&](const std::function<bool()>& written) {
            return services_.setMonitorWallpapers(shown, spanningPath, spanning, written);
        });
    // The per-monitor path composes into pictures, not work_, so work_ is released here to match
    // the single-picture path.
    work_.Release();
    if (applied) LoadPlaceholder();
    return applied;
}

bool WallpaperComposer::SaveAndApply(const QString& out) {
    // The save and show callbacks both read work_, and SaveWhileShowing waits for the writer
    // before it returns.
    return SaveWhileShowing([&] { SaveBitmap24(out, work_); },
                            [&](const std::function<bool()>& fileWritten) {
                                return services_.setDesktopWallpaper(out, work_, fileWritten);
                            });
}

bool WallpaperComposer::SaveWhileShowing(
    const std::function<void()>& save,
    const std::function<bool(const std::function<bool()>& written)>& show) {
    // The files are written on a worker thread while the desktop prepares the pictures from
    // memory; both only read them, and the writer is joined before they change again. The
    // writer's answer is the reason it failed, empty when the files are written.
    std::future<QString> saving = std::async(std::launch::async, [&save] {
        try {
            save();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    std::optional<QString> saved;
    const std::function<bool()> written = [&] {
        // future::get may be called only once, so its answer is cached; every later call returns
        // the same result without waiting.
        if (!saved) saved = saving.get();
        return saved->isEmpty();
    };
    bool applied = false;
    try {
        applied = show(written);
    } catch (...) {
        // The writer is waited for before the exception leaves, because save refers to bitmaps
        // owned by the caller.
        written();
        throw;
    }
    // A change whose files could not be written has failed, whatever the desktop answered.
    if (!written()) return Fail(*saved);
    if (!applied) {
        // desktopFailure is optional; when it is absent or gives an empty reason, a generic
        // message is used.
        const QString reason = services_.desktopFailure ? services_.desktopFailure() : QString();
        return Fail(reason.isEmpty() ? QCoreApplication::translate(
                                           "Composer", "the desktop did not take the new wallpaper")
                                     : reason);
    }
    return true;
}
