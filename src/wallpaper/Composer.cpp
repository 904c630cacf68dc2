#include "Composer.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shared/bmpfile.h"
#include "shared/picture.h"
#include "shared/picturekind.h"
#include "shared/stretch.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>
#include <future>
#include <optional>

FitResult FitToScreen(int W, int H, int sw, int sh) {
    if (W == sw && H == sh) return {W, H, true};
    // The difference of proportions in extended precision, compared after rounding to single
    // precision against 0.2 in extended precision: exactly 0.2 is not below the limit.
    const long double d =
        std::fabs(static_cast<long double>(H) / W - static_cast<long double>(sh) / sw);
    const float ds = static_cast<float>(d);
    if (static_cast<long double>(ds) < 0.2L) return {sw, sh, false};
    const long double t = std::trunc(W * (static_cast<long double>(sh) / sw));
    // 64-bit products give the same results as 32-bit ones wherever those do not overflow.
    if (H >= t) return {static_cast<int>(std::int64_t(W) * sh / H), sh, false};
    return {sw, static_cast<int>(std::int64_t(H) * sw / W), false};
}

ScaledSizes StartCopySizes(std::function<QSize()> screenSize) {
    return [screenSize = std::move(screenSize)](QSize picture) -> std::vector<QSize> {
        const QSize screen = screenSize();
        if (screen.isEmpty()) return {};
        const FitResult fit =
            FitToScreen(picture.width(), picture.height(), screen.width(), screen.height());
        if (fit.unchanged) return {};
        return {MainPreviewRect(picture.width(), picture.height()).size(),
                QSize(fit.width, fit.height)};
    };
}

QSize FitPreviewSize(int w, int h, int boxW, int boxH) {
    if (h <= boxH && w <= boxW) return QSize(w, h);
    const double t = std::trunc(double(w) * boxH / boxW);
    if (h >= t) return QSize(static_cast<int>(std::int64_t(w) * boxH / h), boxH);
    return QSize(boxW, static_cast<int>(std::int64_t(h) * boxW / w));
}

QRect MainPreviewRect(int w, int h) {
    const QSize s = FitPreviewSize(w, h, 256, 192);
    return QRect((256 - s.width()) / 2 + 16, (192 - s.height()) / 2 + 45, s.width(), s.height());
}

QRect ListPreviewRect(int w, int h) {
    const QSize s = FitPreviewSize(w, h, 255, 189);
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
    return platform::JoinLinesCrLf(lines);
}

namespace {
// The plug-in hosts of the Flash page are settings of settings.ini, section "Flash Page".
QString FlashHost(const char* key, const char* def) {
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
    return platform::WriteFileAtomically(platform::JoinPath(systemDir, "MorvaneWallpaper.htm"),
                                         page, error);
}

bool WallpaperComposer::ComposeWallpaper(const QString& location, const PictureEntries& list,
                                         const Settings& settings) {
    failure_.clear();
    try {
        return Compose(location, list, settings);
    } catch (const std::exception& e) {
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
        return Fail(QStringLiteral("the picture list is empty"));
    const QSize screen = services_.screenSize();
    const QString systemDir = services_.systemDir();
    QString path = location;
    if (path.isEmpty()) {
        QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
        path = list.at(random.bounded(static_cast<int>(list.size()))).location;
    }
    if (path.isEmpty()) return Fail(QStringLiteral("the picture list entry has no file path"));
    if (IsFlashFile(path)) {
        QString error;
        if (!WriteFlashPage(path, screen.width(), screen.height(), systemDir, &error))
            return Fail(error);
        if (!services_.setActiveDesktopWallpaper(
                platform::JoinPath(systemDir, "MorvaneWallpaper.htm")))
            return Fail(QStringLiteral("the desktop shows no web pages, so the Flash movie %1 "
                                       "cannot be the wallpaper")
                            .arg(path));
        return true;
    }
    if (!ComposeStill(path, settings)) return false;
    const bool applied = SaveAndApply(platform::JoinPath(systemDir, "MorvaneWallpaper.bmp"));
    // The full-size pictures are given back; the work picture holds the placeholder again.
    decoded_.Release();
    work_.Release();
    if (applied) {
        try {
            LoadPicture(platform::ShippedFile("blank.bmp"), work_);
        } catch (const std::exception&) {
            // The placeholder only stands in for the released picture; the change is made.
        }
    }
    return applied;
}

bool WallpaperComposer::ComposeStill(const QString& path, const Settings& settings) {
    const QSize screen = services_.screenSize();
    const QSize picture = decoded_.PictureSize(path);
    const FitResult fit =
        FitToScreen(picture.width(), picture.height(), screen.width(), screen.height());
    if (fit.unchanged) {
        decoded_.Load(path);
        std::swap(work_, decoded_.TakeOver());
    } else if (Bitmap24 fitted = decoded_.TakeScaled(path, QSize(fit.width, fit.height));
               !fitted.IsEmpty()) {
        std::swap(work_, fitted);
    } else {
        const Bitmap24& decoded = decoded_.Load(path);
        if (!work_.Allocate(fit.width, fit.height))
            return Fail(QStringLiteral("there is not enough memory for a %1x%2 wallpaper")
                            .arg(fit.width)
                            .arg(fit.height));
        SmoothStretch(work_, 0, 0, fit.width, fit.height, decoded, 0, 0, decoded.Width(),
                      decoded.Height());
        decoded_.Release(); // the full-size picture is not needed past this point
    }
    if (settings.CalendarChecked == 1) services_.drawCalendarOverlay(work_, settings);
    if (settings.NoticeChecked == 1) services_.drawNoticeOverlay(work_, settings);
    return true;
}

bool WallpaperComposer::SaveAndApply(const QString& out) {
    // The file is written on a worker thread while the desktop prepares the picture from memory;
    // both only read the work picture, and the writer is joined before it changes again. The
    // writer's answer is the reason it failed, empty when the file is written.
    std::future<QString> saving = std::async(std::launch::async, [this, out] {
        try {
            SaveBitmap24(out, work_);
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    std::optional<QString> saved;
    const std::function<bool()> fileWritten = [&] {
        if (!saved) saved = saving.get();
        return saved->isEmpty();
    };
    bool applied = false;
    try {
        applied = services_.setDesktopWallpaper(out, work_, fileWritten);
    } catch (...) {
        fileWritten();
        throw;
    }
    // The writer is joined before the work picture is given back; a change whose file could
    // not be written has failed, whatever the desktop answered.
    if (!fileWritten()) return Fail(*saved);
    if (!applied) return Fail(QStringLiteral("the desktop did not take the new wallpaper"));
    return true;
}
