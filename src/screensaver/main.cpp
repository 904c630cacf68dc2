// Morvane.SCR: the screen saver. The command line decides whether it shows its settings, the
// slideshow full screen or in another program's window, or a still picture in a preview box.
#include "SaverArgs.h"
#include "SaverMessages.h"
#include "SaverSettings.h"
#include "SaverSettingsDialog.h"
#include "SlideshowWindow.h"
#include "WindowModes.h"
#include "platform/ProgramInfo.h"
#include "platform/Translations.h"
#include "platform/WaylandSession.h"
#include "shared/icons/DesktopIdentity.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdio>

namespace {

// The macro marks the text for translation under the "Usage" context; the array itself holds the
// untranslated text.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "Usage",
    "Usage: Morvane.SCR [/S | /C | /P WINDOW | -window-id WINDOW | -root]\n"
    "The screen saver: shows the wallpaper manager's pictures full screen with transitions.\n"
    "\n"
    "  /S                    the slideshow\n"
    "  /C, no argument       the settings dialog\n"
    "  /P WINDOW             a still picture in the X11 window WINDOW (a preview box)\n"
    "  -window-id WINDOW     the slideshow inside WINDOW (decimal, or hexadecimal after 0x)\n"
    "  -root                 the slideshow on the desktop's (virtual) root window\n"
    "  XSCREENSAVER_WINDOW   in the environment: the slideshow inside that window\n"
    "  -h, --help            print this help and exit\n"
    "  -V, --version         print the version and exit\n"
    "\n"
    "/P, -window-id, -root and XSCREENSAVER_WINDOW need an X11 desktop: in a Wayland session\n"
    "(Xwayland included) they end with status 1. There, start /S when the session is idle,\n"
    "for example: swayidle -w timeout 300 'Morvane.SCR /S'\n");

// In a Wayland session no X11 window, not even Xwayland's root, is the desktop the user sees:
// says so for `what` (the option given) and tells whether that is the case.
bool RefusedOutsideX11(const char* what) {
    // Outside a Wayland session this prints nothing and lets the option proceed.
    if (!platform::IsWaylandSession()) return false;
    std::fprintf(stderr, "Morvane.SCR: %s\n",
                 QCoreApplication::translate(
                     "Saver", "%1 needs an X11 window that can be seen, and this is a Wayland "
                              "session, where X11 windows (Xwayland's included) are not the "
                              "desktop you see; use /S, which runs full screen")
                     .arg(QString::fromLatin1(what))
                     .toLocal8Bit()
                     .constData());
    return true;
}

// A QCoreApplication is enough because all drawing goes through ForeignWindow. Translations are
// installed first so the refusal and error messages are translated. An empty windowText stands for
// -root and asks for the screen saver root window; otherwise the text is parsed as a window id.
int ShowInWindow(int argc, char** argv, const QString& windowText, const char* option) {
    QCoreApplication app(argc, argv);
    platform::InstallTranslations(QStringLiteral("screensaver"));
    if (RefusedOutsideX11(option)) return 1;
    const std::optional<quint64> id =
        windowText.isEmpty() ? platform::ScreenSaverRootWindow() : ParseWindowId(windowText);
    std::unique_ptr<platform::ForeignWindow> window =
        id ? platform::OpenForeignWindow(*id) : nullptr;
    // The message depends on whether a window was named. Both the "no root window" and the "no
    // such window" cases end with status 1.
    if (!window) {
        if (windowText.isEmpty())
            std::fprintf(stderr, "Morvane.SCR: %s\n",
                         QCoreApplication::translate("Saver",
                                                     "no root window to draw in (is there an X "
                                                     "server? DISPLAY names none that answers)")
                             .toLocal8Bit()
                             .constData());
        else
            std::fprintf(stderr, "Morvane.SCR: %s\n",
                         QCoreApplication::translate("Saver", "no window %1 to draw in")
                             .arg(windowText)
                             .toLocal8Bit()
                             .constData());
        return 1;
    }
    platform::FileRegistryStore registry;
    const std::optional<QString> dir = FindMainProgramDir(registry);
    // A missing folder is only reported on stderr, and the slideshow still runs.
    if (!dir)
        std::fprintf(stderr, "Morvane.SCR: %s\n",
                     NoMainProgramDirMessage().toLocal8Bit().constData());
    WindowSlideShow show(std::move(window), dir);
    // The event loop ends when the window goes, and exec's result becomes the exit status.
    QObject::connect(&show, &WindowSlideShow::windowGone, &app, &QCoreApplication::quit);
    show.Start();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // Help and version are answered before any application object exists.
    if (AnswerInfoArguments(argc, argv, "Morvane.SCR", kUsage, "screensaver")) return 0;
    QStringList args;
    // argv[0], the program itself, is skipped.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const SaverStart start = DecideSaverMode(args, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    switch (start.mode) {
    case SaverMode::Preview: {
        QCoreApplication app(argc, argv);
        platform::InstallTranslations(QStringLiteral("screensaver"));
        if (RefusedOutsideX11("/P")) return 1;
        RunPreview(start.window);
        // RunPreview waits for the window itself, up to a minute, and returns after one draw.
        return 0; // at once, without a message loop
    }
    case SaverMode::ShowInWindow: {
        // This only picks the wording of a refusal. If no argument contains "window-id" in any
        // case, the window came from the environment; for example, "-WINDOW-ID" counts as given.
        const bool fromEnvironment =
            args.filter(QStringLiteral("window-id"), Qt::CaseInsensitive).isEmpty();
        const char* option = start.window.isEmpty() ? "-root"
                             : fromEnvironment      ? "XSCREENSAVER_WINDOW"
                                                    : "-window-id";
        return ShowInWindow(argc, argv, start.window, option);
    }
    case SaverMode::Configure: {
        // The settings dialog needs widgets, so this mode uses a QApplication.
        QApplication app(argc, argv);
        platform::InstallTranslations(QStringLiteral("screensaver"));
        shared::ApplyDesktopIdentity(shared::kScreenSaverDesktopId);
        SaverSettingsDialog dialog;
        dialog.show();
        return app.exec();
    }
    case SaverMode::Show: {
        QApplication app(argc, argv);
        platform::InstallTranslations(QStringLiteral("screensaver"));
        shared::ApplyDesktopIdentity(shared::kScreenSaverDesktopId);
        platform::FileRegistryStore registry;
        const std::optional<QString> dir = FindMainProgramDir(registry);
        // After the message, the window still opens.
        if (!dir) ShowSaverMessage(NoMainProgramDirMessage());
        SlideshowWindow window(dir);
        window.start();
        return app.exec();
    }
    }
    // Reached only if start.mode holds a value outside the cases above.
    return 0;
}
