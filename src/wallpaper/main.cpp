#include "Main.h"
#include "ChangeCycle.h"
#include "OptionUnit.h"
#include "Services.h"
#include "aboutForm.h"
#include "platform/programinfo.h"
#include "platform/screensize.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "shared/icons/DesktopIdentity.h"
#include "wallpaperform.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>

namespace {
const char kUsage[] =
    "Usage: morvane [-Q]\n"
    "The wallpaper manager: it lives in the tray and makes a picture of its list the desktop\n"
    "background at every start, every N minutes or on demand, with a month calendar on it.\n"
    "\n"
    "  -Q             change the wallpaper once and exit (/Q, Q and quick work too; hold Ctrl\n"
    "                 or Shift while it starts to keep it running); when the change fails it\n"
    "                 says why on standard error and exits with status 1\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "Ctrl+Alt+F or the tray icon opens the window. settings.ini and piclist.dat live in the\n"
    "program folder: $MORVANE_HOME, else the program's own folder in a build tree or a\n"
    "portable copy, else $XDG_DATA_HOME/morvane (~/.local/share/morvane).\n";
} // namespace

int main(int argc, char** argv) {
    if (AnswerInfoArguments(argc, argv, "morvane", kUsage)) return 0;
    const bool quickMode = argc > 1 && IsQuickModeArgument(QString::fromLocal8Bit(argv[1]));
    // The picture this start moves to is decoded while the windows are built.
    auto overlays = std::make_shared<OverlaySources>();
    auto composer = std::make_unique<WallpaperComposer>(DesktopComposerServices(overlays));
    const QString startPicture = StartPictureLocation();
    if (!startPicture.isEmpty())
        composer->Decoder().Prefetch(startPicture, StartCopySizes(platform::PrimaryScreenSize));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane 4"));
    shared::ApplyDesktopIdentity(shared::kMorvaneDesktopId);
    QApplication::setQuitOnLastWindowClosed(false);

    // One copy per user and display: a later start brings this one forward and ends.
    platform::SingleInstance instance(QStringLiteral("TfrmMain/Morvane 4"));
    if (!instance.TryBecomePrimary()) std::_Exit(0); // without waiting for the picture decoding
    StartOverlayWarmUp(*overlays);

    Settings settings;
    TfrmMain frmMain(settings, quickMode);
    TWallpaperForm1 wallpaperForm1(settings, &frmMain);
    TOptionForm1 optionForm1(settings, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.SetForms(&wallpaperForm1, &optionForm1, &frmAbout);
    overlays->notices = &wallpaperForm1.Notices();
    overlays->mainWindow = &frmMain;
    frmMain.SetComposer(std::move(composer));
    wallpaperForm1.SetShowCurrentPicture([&frmMain] { frmMain.ShowCurrentPicture(); });
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &frmMain,
                     &TfrmMain::BringForward);
    // Log-out, a terminal's Ctrl+C or hang-up, and the session's end run the close sequence.
    platform::TerminationRequests requests;
    QObject::connect(&requests, &platform::TerminationRequests::requested, &frmMain,
                     &TfrmMain::CloseOnRequest);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmMain, &TfrmMain::CommitData);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &frmMain,
                     &TfrmMain::ApplicationQuitting);
    const int status = app.exec();
    const int result = status != 0 ? status : frmMain.ExitCode();
    if (requests.FirstRequest()) {
        fflush(nullptr);
        platform::TerminationRequests::EndAsRequested(requests.FirstRequest());
    }
    if (quickMode) {
        // Everything is saved by now: a quick start leaves without tearing down its windows.
        fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
