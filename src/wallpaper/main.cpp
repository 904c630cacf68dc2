/*
 * Starts the tray wallpaper program, or, for a command option, talks to a running copy and exits.
 * Info options are answered first, and a remote command runs with only a QCoreApplication. For a
 * normal or quick start, the composer is built and the start picture's decode is prefetched before
 * the QApplication exists. The single-instance check, the main window and the dialogs follow; a
 * quick start may defer the dialogs. After the event loop the status comes from it or from the
 * main window, a pending termination request ends the process its own way, and a quick start
 * leaves with std::_Exit.
 */
#include "AboutDialog.h"
#include "ChangeCycle.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "RemoteClient.h"
#include "Services.h"
#include "ShowShortcut.h"
#include "WallpaperSettingsDialog.h"
#include "platform/BusAutolaunch.h"
#include "platform/ProgramInfo.h"
#include "platform/ScreenSize.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationRequests.h"
#include "platform/Translations.h"
#include "shared/icons/DesktopIdentity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Marked for translation under the context Usage and handed to AnswerInfoArguments as the help
// text.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "Usage",
    "Usage: morvane [-Q | --no-change | COMMAND]\n"
    "The wallpaper manager: it lives in the tray and makes a picture of its list the desktop\n"
    "background at every start, every N minutes or on demand, with a month calendar on it.\n"
    "\n"
    "  -Q             change the wallpaper once and exit (/Q, Q and quick work too; hold Ctrl\n"
    "                 or Shift while it starts to keep it running); when the change fails it\n"
    "                 says why on standard error and exits with status 1\n"
    "                 (on Wayland the held keys cannot be seen: there it always exits)\n"
    "  --no-change    start without changing the wallpaper\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "Commands to the running program (exit status 0 when done, 1 with the reason on\n"
    "standard error):\n"
    "  --next, --previous, --first, --last\n"
    "                 show the next, previous, first or last picture of the list, as the\n"
    "                 window's arrows do (no wrap at either end); when morvane is not\n"
    "                 running, it is started for the command\n"
    "  --pause        hold the timed change until --resume or the program's end\n"
    "  --resume       timed changes again, the period counted from now\n"
    "  --show         open the window, as Ctrl+Alt+F does\n"
    "  --status       print picture, index (from 1), count, rotation and minutes-to-next,\n"
    "                 one \"key: value\" a line\n"
    "The same commands are the methods Next, Previous, First, Last, Pause, Resume, Show and\n"
    "Status of org.morvane.Wallpaper on the session bus (object /org/morvane/Wallpaper).\n"
    "\n"
    "Ctrl+Alt+F or the tray icon opens the window. settings.ini and piclist.dat live in the\n"
    "program folder: $MORVANE_HOME, else the program's own folder in a build tree or a\n"
    "portable copy, else $XDG_DATA_HOME/morvane (~/.local/share/morvane).\n"
    "\n"
    "On sway the wallpaper is set with swaymsg, on other layer-shell compositors by a swaybg\n"
    "of morvane's own. WallpaperCommand=COMMAND in the [General Options] section of\n"
    "settings.ini sets it with a command of your own instead, %f standing for the picture\n"
    "file (for example: WallpaperCommand=swww img %f).\n");
} // namespace

int main(int argc, char** argv) {
    // A true result means an info option was answered, so the program ends with status 0 before
    // any Qt object exists.
    if (AnswerInfoArguments(argc, argv, "morvane", kUsage)) return 0;
    platform::AvoidSessionBusAutolaunch();
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A command option needs no windows: a QCoreApplication with translations is enough, and the
    // command's status becomes the process status.
    if (const std::optional<RemoteCommand> command = RemoteCommandFromOption(first)) {
        QCoreApplication app(argc, argv);
        platform::InstallTranslations(QStringLiteral("morvane"));
        return RunRemoteCommandLine(
            *command, ProgramRemoteClientHooks(QCoreApplication::applicationFilePath()), stdout,
            stderr);
    }
    const bool quickMode = argc > 1 && IsQuickModeArgument(first);
    const bool keepWallpaper = first == QLatin1String("--no-change");
    // The picture this start moves to is decoded while the windows are built.
    auto overlays = std::make_shared<OverlaySources>();
    // overlays is shared between the composer's services and the pointers that makeWindows sets
    // into it later.
    auto composer = std::make_unique<WallpaperComposer>(DesktopComposerServices(overlays));
    // A quick start reads the picture list itself: it builds the settings window only when it
    // stays.
    QString listProblem;
    // listProblem is filled here but printed only in the quick-start branch below, after the
    // QApplication exists.
    PictureEntries quickEntries = quickMode ? ReadStartPictureList(&listProblem) : PictureEntries();
    // --no-change leaves startPicture empty, so nothing is prefetched.
    const QString startPicture = keepWallpaper ? QString()
                                 : quickMode   ? StartPictureLocation(quickEntries)
                                               : StartPictureLocation();
    if (!startPicture.isEmpty())
        composer->Decoder().Prefetch(startPicture, StartCopySizes(platform::PrimaryScreenSize));
    QApplication app(argc, argv);
    platform::InstallTranslations(QStringLiteral("morvane"));
    QApplication::setApplicationName(QStringLiteral("Morvane 4"));
    shared::ApplyDesktopIdentity(shared::kMorvaneDesktopId);
    QApplication::setQuitOnLastWindowClosed(false);

    // One copy per user and display: a later start brings this one forward and ends.
    platform::SingleInstance instance(kInstanceName);
    if (!instance.TryBecomePrimary(!keepWallpaper))
        std::_Exit(0); // without waiting for the picture decoding
    // Warm-up starts only once this process knows it is the copy that stays.
    StartOverlayWarmUp(*overlays);

    // Outlives the windows that use it.
    ShowShortcut showShortcut(platform::CurrentShortcutRoute(),
                              QCoreApplication::applicationFilePath());
    // Declared before the main window and dialogs, so it is destroyed after them, because they
    // hold it by reference.
    Settings settings;
    MainWindow mainWindow(settings, quickMode);
    mainWindow.setShowShortcut(&showShortcut);
    if (keepWallpaper) mainWindow.keepWallpaperAtStart();
    // Commands reaching the single instance are forwarded, with their reply callback, to the main
    // window.
    instance.SetCommandHandler(
        [&mainWindow](const QString& name,
                      std::function<void(const platform::ControlReply&)> done) {
            mainWindow.handleRemoteCommand(name, std::move(done));
        });
    std::unique_ptr<WallpaperSettingsDialog> wallpaperDialog;
    std::unique_ptr<OptionsDialog> optionsDialog;
    std::unique_ptr<AboutDialog> aboutDialog;
    // Captures main's locals by reference. In a quick start, MainWindow keeps it and calls it from
    // the event loop, while those locals still exist.
    const auto makeWindows = [&] {
        wallpaperDialog = std::make_unique<WallpaperSettingsDialog>(settings, &mainWindow);
        optionsDialog = std::make_unique<OptionsDialog>(settings, &mainWindow, &showShortcut);
        aboutDialog = std::make_unique<AboutDialog>(&mainWindow);
        mainWindow.setDialogs(wallpaperDialog.get(), optionsDialog.get(), aboutDialog.get());
        // The overlay sources reach the wallpaper dialog's notices and the main window through
        // these pointers, which are set only once the dialog exists.
        overlays->notices = &wallpaperDialog->notices();
        overlays->mainWindow = &mainWindow;
        wallpaperDialog->setShowCurrentPicture([&mainWindow] { mainWindow.showCurrentPicture(); });
    };
    if (quickMode) {
        // Said on standard error: a quick start opens no box that nobody may be there to close.
        if (!listProblem.isEmpty())
            std::fprintf(stderr, "morvane: %s\n", listProblem.toLocal8Bit().constData());
        mainWindow.setQuickStart(std::move(quickEntries), makeWindows);
    } else {
        makeWindows();
    }
    // The composer, with its running prefetch, moves into the main window, and the local pointer
    // is null afterwards.
    mainWindow.setComposer(std::move(composer));
    // A later start's activation request, raised through the single instance, brings this window
    // forward.
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &mainWindow,
                     &MainWindow::bringForward);
    // Log-out, a terminal's Ctrl+C or hang-up, and the session's end run the close sequence.
    platform::TerminationRequests requests;
    QObject::connect(&requests, &platform::TerminationRequests::requested, &mainWindow,
                     &MainWindow::closeOnRequest);
    // Session save requests and the loop's end are routed to the main window's handlers.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWindow,
                     &MainWindow::commitData);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &mainWindow,
                     &MainWindow::onApplicationAboutToQuit);
    const int status = app.exec();
    // A nonzero loop status wins. Otherwise the main window's exit code is used, such as 1 after a
    // failed quick change, as the usage text describes.
    const int result = status != 0 ? status : mainWindow.exitCode();
    if (requests.FirstRequest()) {
        // Every output stream is flushed before the process is ended the way the first termination
        // request asks.
        fflush(nullptr);
        platform::TerminationRequests::EndAsRequested(requests.FirstRequest());
    }
    if (quickMode) {
        // Everything is saved by now: a quick start leaves without tearing down its windows.
        fflush(nullptr);
        // std::_Exit skips destructors and stdio flushing, hence the fflush just before it.
        std::_Exit(result);
    }
    return result;
}
