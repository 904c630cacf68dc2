/*
 * Chooses the wallpaper backend for the running session, builds it, and sends the composer's
 * wallpaper calls to it. CurrentDesktopSession reads the environment into a DesktopSession,
 * ChooseDesktopKind turns that into a DesktopKind, and CreateDesktopBackground builds the matching
 * DesktopBackground. All backends built in one call that run command-line tools share the same
 * CommandRunner. The SetDesktopWallpaper functions take the HTML-layer path only when the backend
 * reports one, and otherwise set a classic centred picture. The overloads without a backend repeat
 * the whole chain on every call.
 */
#include "DesktopBackground.h"

#include "CommandDesktopBackground.h"
#include "CommandRunner.h"
#include "GSettingsDesktopBackground.h"
#include "KdeDesktopBackground.h"
#include "SwayDesktopBackground.h"
#include "SwaybgDesktopBackground.h"
#include "WaylandSession.h"
#include "X11RootDesktopBackground.h"
#include "XfceDesktopBackground.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace platform {
namespace {

// The colour around a centred picture: the one the X11 root is filled with.
constexpr QRgb kDesktopColour = qRgb(0, 0, 0);

// A Wayland desktop morvane cannot reach: every change fails, saying what would make it work.
class UnsupportedDesktopBackground : public DesktopBackground {
public:
    bool SetCentredPicture(const QString&, const QImage&) override { return false; }
    // It still calls filesWritten, so the caller's wait for the files runs to its end as it does
    // with every other backend; its answer is ignored because the result is false either way.
    bool SetMonitorPictures(const std::vector<MonitorPicture>&, const QString&, const QImage&,
                            const std::function<bool()>& filesWritten) override {
        filesWritten();
        return false;
    }
    // %1 is filled with the settings key in both places: the sentence and the example.
    QString FailureReason() const override {
        return QCoreApplication::translate(
                   "DesktopBackground",
                   "this Wayland desktop offers no way to set the wallpaper that "
                   "morvane knows (it is "
                   "neither sway nor a compositor swaybg can draw on); set %1 in the "
                   "[General Options] "
                   "section of settings.ini to a command that sets it, %f standing for "
                   "the picture "
                   "file (for example: %1=swww img %f)")
            .arg(QLatin1String(kWallpaperCommandKey));
    }
};

} // namespace

// Names are trimmed, lower-cased and tried in list order, and the first known one wins.
// "ubuntu:GNOME" skips "ubuntu" and returns Gnome; "XFCE:KDE" returns Xfce. Empty parts are
// dropped. Wayland names such as "sway" are not known here, so they fall through to X11Root.
DesktopKind DesktopKindFromNames(const QString& desktopNames) {
    const QStringList names = desktopNames.split(':', Qt::SkipEmptyParts);
    for (const QString& raw : names) {
        const QString name = raw.trimmed().toLower();
        // Any name that begins with "gnome-" also counts as Gnome.
        if (name == QLatin1String("gnome") || name == QLatin1String("unity") ||
            name == QLatin1String("budgie") || name.startsWith(QLatin1String("gnome-")))
            return DesktopKind::Gnome;
        if (name == QLatin1String("x-cinnamon") || name == QLatin1String("cinnamon"))
            return DesktopKind::Cinnamon;
        if (name == QLatin1String("mate")) return DesktopKind::Mate;
        if (name == QLatin1String("kde")) return DesktopKind::Kde;
        if (name == QLatin1String("xfce")) return DesktopKind::Xfce;
        // An explicit "x11" gives the same result as the fallback, but it ends the scan: in
        // "x11:KDE", KDE never gets a chance to win.
        if (name == QLatin1String("x11")) return DesktopKind::X11Root;
    }
    // Reached for an empty list, or for one in which no name is known.
    return DesktopKind::X11Root;
}

namespace {
// The kinds only MORVANE_DESKTOP names.
std::optional<DesktopKind> ChosenWaylandKind(const QString& names) {
    // The whole text is compared and is not split on colons, so "sway:KDE" is not sway here; the
    // caller then hands it to DesktopKindFromNames, which returns Kde.
    const QString name = names.trimmed().toLower();
    if (name == QLatin1String("sway")) return DesktopKind::Sway;
    if (name == QLatin1String("swaybg")) return DesktopKind::LayerShell;
    if (name == QLatin1String("command")) return DesktopKind::Command;
    if (name == QLatin1String("none")) return DesktopKind::Unsupported;
    return std::nullopt;
}
} // namespace

// Worked case: chosenNames is empty and wallpaperCommand is "  ", which trims to empty and is
// skipped. desktopNames "sway" yields X11Root, so detection goes on; wayland and sway are both
// true, so the result is Sway.
DesktopKind ChooseDesktopKind(const DesktopSession& session) {
    if (!session.chosenNames.isEmpty()) {
        if (const std::optional<DesktopKind> kind = ChosenWaylandKind(session.chosenNames))
            return *kind;
        // An explicit choice that is not a Wayland name never reaches session detection, so an
        // unknown one gives X11Root even under Wayland.
        return DesktopKindFromNames(session.chosenNames);
    }
    if (!session.wallpaperCommand.trimmed().isEmpty()) return DesktopKind::Command;
    const DesktopKind named = DesktopKindFromNames(session.desktopNames);
    // X11Root from the list stands for both "nothing known" and an explicit "x11". In both cases
    // the Wayland checks below still run, so "x11" in XDG_CURRENT_DESKTOP does not force the root
    // window in a Wayland session.
    if (named != DesktopKind::X11Root) return named;
    if (!session.wayland) return DesktopKind::X11Root;
    if (session.sway) return DesktopKind::Sway;
    // offersLayerShell may be an empty std::function, so it is tested before it is called. Because
    // it comes after every cheaper test, the query to the compositor runs only when it decides the
    // result.
    if (session.offersLayerShell && session.offersLayerShell()) return DesktopKind::LayerShell;
    return DesktopKind::Unsupported;
}

DesktopSession CurrentDesktopSession(const QString& wallpaperCommand) {
    DesktopSession session;
    session.chosenNames = qEnvironmentVariable("MORVANE_DESKTOP");
    session.desktopNames = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    session.wayland = IsWaylandSession();
    session.sway = !qEnvironmentVariableIsEmpty("SWAYSOCK");
    session.wallpaperCommand = wallpaperCommand;
    // The lambda postpones the query of the compositor's global interfaces until ChooseDesktopKind
    // actually asks.
    session.offersLayerShell = [] {
        return WaylandGlobalInterfaces().contains(QStringLiteral("zwlr_layer_shell_v1"));
    };
    return session;
}

DesktopKind CurrentDesktopKind(const QString& wallpaperCommand) {
    return ChooseDesktopKind(CurrentDesktopSession(wallpaperCommand));
}

std::unique_ptr<DesktopBackground> CreateDesktopBackground(DesktopKind kind,
                                                           std::shared_ptr<CommandRunner> runner,
                                                           const QString& wallpaperCommand) {
    // Command is handled before the switch because its default runner is built with
    // CommandDesktopBackground::kTimeoutMs. The other tool-driven backends get a runner with
    // default settings.
    if (kind == DesktopKind::Command)
        return std::make_unique<CommandDesktopBackground>(
            wallpaperCommand,
            runner ? runner
                   : std::make_shared<ProcessCommandRunner>(CommandDesktopBackground::kTimeoutMs));
    // One runner is made here and passed to every backend below that takes one; Kde, LayerShell
    // and Unsupported do not take it.
    if (!runner) runner = std::make_shared<ProcessCommandRunner>();
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Gnome(),
                                                            runner);
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Cinnamon(),
                                                            runner);
    case DesktopKind::Mate:
        return std::make_unique<GSettingsDesktopBackground>(GSettingsWallpaperKeys::Mate(), runner);
    case DesktopKind::Kde:
        return std::make_unique<KdeDesktopBackground>();
    case DesktopKind::Xfce:
        return std::make_unique<XfceDesktopBackground>(runner);
    case DesktopKind::Sway:
        return std::make_unique<SwayDesktopBackground>(runner, kDesktopColour);
    case DesktopKind::LayerShell:
        return std::make_unique<SwaybgDesktopBackground>(SwaybgStateFile(), kDesktopColour);
    case DesktopKind::Unsupported:
        return std::make_unique<UnsupportedDesktopBackground>();
    // Command never gets this far. X11Root, and any value not listed, breaks out to the
    // root-window backend below.
    case DesktopKind::Command: // made above
    case DesktopKind::X11Root:
        break;
    }
    return std::make_unique<X11RootDesktopBackground>(kDesktopColour);
}

std::unique_ptr<DesktopBackground> CreateDesktopBackground(const QString& wallpaperCommand) {
    return CreateDesktopBackground(CurrentDesktopKind(wallpaperCommand), nullptr, wallpaperCommand);
}

std::unique_ptr<DesktopBackground> CreateDesktopBackground() {
    return CreateDesktopBackground(QString());
}

bool IsActiveDesktopOn(const DesktopBackground& desktop) {
    return desktop.IsHtmlDesktopOn();
}

// The backend receives a null QImage, so it must read the file at path itself.
bool SetActiveDesktopWallpaper(DesktopBackground& desktop, const QString& path) {
    // Only an HTML layer can show a page; without one the desktop is left as it is.
    if (!desktop.IsHtmlDesktopOn()) return false;
    return desktop.SetCentredPicture(path, QImage());
}

bool SetClassicWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture) {
    return desktop.SetCentredPicture(bmpPath, picture);
}

bool SetDesktopWallpaper(DesktopBackground& desktop, const QString& bmpPath,
                         const QImage& picture) {
    // On the HTML-layer path, `picture` is dropped.
    if (IsActiveDesktopOn(desktop)) return SetActiveDesktopWallpaper(desktop, bmpPath);
    return SetClassicWallpaper(desktop, bmpPath, picture);
}

bool SetDesktopWallpaper(const QString& bmpPath, const QImage& picture) {
    // A new backend is built on every call from a fresh reading of the environment, with no
    // wallpaper command. The Command kind therefore comes only from MORVANE_DESKTOP="command", and
    // then it runs an empty command.
    const std::unique_ptr<DesktopBackground> desktop = CreateDesktopBackground();
    return SetDesktopWallpaper(*desktop, bmpPath, picture);
}

} // namespace platform
