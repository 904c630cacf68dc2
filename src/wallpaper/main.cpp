#include "Main.h"
#include "ChangeCycle.h"
#include "OptionUnit.h"
#include "Services.h"
#include "aboutForm.h"
#include "platform/screensize.h"
#include "platform/singleinstance.h"
#include "shared/icons/DesktopIdentity.h"
#include "wallpaperform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const bool quickMode = argc > 1 && IsQuickModeArgument(QString::fromLocal8Bit(argv[1]));
    // The picture this start moves to is decoded while the windows are built.
    auto composer = std::make_unique<WallpaperComposer>(DesktopComposerServices());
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

    Settings settings;
    TfrmMain frmMain(settings, quickMode);
    TWallpaperForm1 wallpaperForm1(settings, &frmMain);
    TOptionForm1 optionForm1(settings, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.SetForms(&wallpaperForm1, &optionForm1, &frmAbout);
    frmMain.SetComposer(std::move(composer));
    wallpaperForm1.SetShowCurrentPicture([&frmMain] { frmMain.ShowCurrentPicture(); });
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &frmMain,
                     &TfrmMain::BringForward);
    const int result = app.exec();
    if (quickMode) {
        // Everything is saved by now: a quick start leaves without tearing down its windows.
        fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
