#pragma once
#include "PictureList.h"
#include "Settings.h"
#include "WorkBitmap.h"
#include "platform/Monitors.h"
#include "shared/Bitmap24.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// The size a picture of W x H is fitted to on a sw x sh screen: the screen size when the
// proportions differ by less than 0.2, otherwise scaled until one side meets the screen.
// `unchanged` when the picture already has the screen's size.
struct FitResult {
    int width = 0;
    int height = 0;
    bool unchanged = false;
};
FitResult FitToScreen(int W, int H, int sw, int sh);

// The size a w x h picture shows at in a preview area of boxW x boxH: natural when it fits,
// otherwise shrunk (or stretched) until one side meets the area, keeping proportions.
QSize FitPreviewSize(int w, int h, int boxW, int boxH);
// The main window's preview: the area is 256 x 192 with its corner at 16, 45.
QRect MainPreviewRect(int w, int h);
// The picture list's preview inside its 261 x 203 group box (inner area 255 x 189).
QRect ListPreviewRect(int w, int h);

// What the picture a start shows is decoded straight into while the windows are built: the main
// window's preview and the picture fitted to the screen, when screenSize knows the screen (it is
// asked on the decoding thread). Nothing when it does not, or when the picture fits unchanged.
ScaledSizes StartCopySizes(std::function<QSize()> screenSize);

// The Flash page, nine CR LF lines.
QByteArray FlashPageText(const QString& movie, int width, int height, const QString& cabHost,
                         const QString& pluginHost);
// Writes "MorvaneWallpaper.htm" into the system folder; false, with the reason in *error, when
// it cannot.
bool WriteFlashPage(const QString& movie, int width, int height, const QString& systemDir,
                    QString* error = nullptr);

// What the composer needs from outside; every member is required.
struct ComposerServices {
    std::function<QSize()> screenSize;
    // The primary screen's output scale (platform/OutputScale.h); 1 when not given.
    std::function<double()> screenScale;
    std::function<QString()> systemDir;
    // The wallpaper file and its picture, still in memory, so the desktop need not read it back.
    // The file is being written meanwhile: `fileWritten` waits for it and tells whether it was
    // written. The desktop may prepare the picture from memory, but shows it only once the file
    // is written, and not at all when it could not be.
    std::function<bool(const QString& bitmapPath, Bitmap24& picture,
                       const std::function<bool()>& fileWritten)>
        setDesktopWallpaper;
    std::function<bool(const QString& pagePath)> setActiveDesktopWallpaper;
    // The monitors left to right, for a different picture on each.
    std::function<std::vector<platform::Monitor>()> monitors;
    // Each monitor's picture, and all of them on one picture spanning the monitors' bounding
    // area, handed to the desktop while their files are written (`filesWritten` waits for all).
    std::function<bool(const std::vector<platform::MonitorPicture>& monitors,
                       const QString& spanningPath, Bitmap24& spanning,
                       const std::function<bool()>& filesWritten)>
        setMonitorWallpapers;
    // The overlays, drawn on a picture shown on an output of the given scale.
    std::function<void(Bitmap24& picture, const Settings& s, double scale)> drawCalendarOverlay;
    std::function<void(Bitmap24& picture, const Settings& s, double scale)> drawNoticeOverlay;
    // Optional: why the desktop refused the last wallpaper it was handed, in the desktop's own
    // words ("" when it gave none).
    std::function<QString()> desktopFailure;
};

// The file of monitor `number` (from 1) when each monitor has a picture of its own.
QString MonitorWallpaperPath(const QString& systemDir, int number);

// Where a picture of `picture` size lies when centred on `area` (any of the two may be larger).
QRect CentredIn(QRect area, QSize picture);

// Copies `picture` centred on `area` of `canvas`, clipped to both.
void PlaceCentred(Bitmap24& canvas, QRect area, const Bitmap24& picture);

// Builds wallpapers. Keeps its work bitmaps between compositions so large buffers are reused.
class WallpaperComposer {
public:
    // Pictures are decoded straight into the preview's and the screen's sizes where they allow it.
    explicit WallpaperComposer(ComposerServices services) : services_(std::move(services)) {
        decoded_.SetScaledSizes(StartCopySizes(services_.screenSize));
    }

    // Makes the picture at location (or a random entry of list when location is empty) the
    // desktop wallpaper. Every failure ends it without a word to the user; the result tells
    // whether the desktop was handed a new wallpaper, and LastFailure why not.
    bool ComposeWallpaper(const QString& location, const PictureLocations& list,
                          const Settings& settings);
    // Why the last composition failed, ready to be shown ("" after a success).
    const QString& LastFailure() const { return failure_; }

    // The work picture after the last composition (the placeholder once it is loaded back).
    const Bitmap24& WorkPicture() const { return work_; }
    // The bitmap pictures are decoded into; the preview of a change shares it.
    WorkBitmap& Decoder() { return decoded_; }

private:
    bool Compose(const QString& location, const PictureLocations& list, const Settings& settings);
    bool ComposeStill(const QString& path, const Settings& settings);
    // A picture of its own on each monitor: `path` on the first, the entries after it on the
    // others (Flash movies and unreadable pictures passed over).
    bool ComposeEachMonitor(const QString& path, const PictureLocations& list,
                            const Settings& settings,
                            const std::vector<platform::Monitor>& monitors,
                            const QString& systemDir);
    // Decodes path and fits it to `screen` into out; throws when it cannot be decoded.
    void FitInto(const QString& path, QSize screen, Bitmap24& out);
    void DrawOverlays(Bitmap24& picture, const Settings& settings, double scale);
    // Writes the work picture to `out` while the desktop is handed it; true when both succeed.
    bool SaveAndApply(const QString& out);
    // Runs `save` on a worker thread while `show` hands the desktop the pictures (it calls
    // `written` to wait for the files); true when both succeed, else the reason is kept.
    bool SaveWhileShowing(const std::function<void()>& save,
                          const std::function<bool(const std::function<bool()>& written)>& show);
    // The work picture holds the small placeholder between changes.
    void LoadPlaceholder();
    bool Fail(const QString& reason);

    ComposerServices services_;
    WorkBitmap decoded_;
    Bitmap24 work_;
    QString failure_;
};
