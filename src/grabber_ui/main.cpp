// The downloader: the picture grabber's windows, created once and kept for the program's life.
#include "grabber/CommandLineRun.h"
#include "grabber/PasswordVault.h"
#include "grabber_ui/MainForm.h"
#include "grabber_ui/MainFormCrawl.h"
#include "grabber_ui/MainFormTasks.h"
#include "platform/registry.h"
#include "shared/icons/DesktopIdentity.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto code = grabber::RunFromCommandLine(argc, argv)) return *code;
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // for the embedded browser
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane - Pictures Downloader"));
    shared::ApplyDesktopIdentity(shared::kDownloaderDesktopId);
    platform::FileRegistryStore store;
    grabber::KeychainVault vault;
    TMainForm mainForm(store, vault);
    TMainFormCrawl crawl(mainForm, store);
    TMainFormTasks tasks(mainForm, crawl);
    mainForm.showMaximized();
    return app.exec();
}
