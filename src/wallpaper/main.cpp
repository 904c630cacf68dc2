#include "Main.h"
#include "ChangeCycle.h"
#include "OptionUnit.h"
#include "Services.h"
#include "aboutForm.h"
#include "platform/singleinstance.h"
#include "wallpaperform.h"

#include <QApplication>

int main(int argc, char** argv) {
    const bool quickMode = argc > 1 && IsQuickModeArgument(QString::fromLocal8Bit(argv[1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane 4"));
    QApplication::setQuitOnLastWindowClosed(false);

    // One copy per user and display: a later start brings this one forward and ends.
    platform::SingleInstance instance(QStringLiteral("TfrmMain/Morvane 4"));
    if (!instance.TryBecomePrimary()) return 0;

    Settings settings;
    TfrmMain frmMain(settings, quickMode);
    TWallpaperForm1 wallpaperForm1(settings, &frmMain);
    TOptionForm1 optionForm1(settings, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.SetForms(&wallpaperForm1, &optionForm1, &frmAbout);
    frmMain.SetComposerServices(DesktopComposerServices());
    wallpaperForm1.SetShowCurrentPicture([&frmMain] { frmMain.ShowCurrentPicture(); });
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &frmMain,
                     &TfrmMain::BringForward);
    return app.exec();
}
