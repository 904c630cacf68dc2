// The downloader: the picture grabber's windows, created once and kept for the program's life.
#include "grabber/PasswordVault.h"
#include "grabber_ui/MainForm.h"
#include "platform/registry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane - Pictures Downloader"));
    platform::FileRegistryStore store;
    grabber::KeychainVault vault;
    TMainForm mainForm(store, vault);
    mainForm.showMaximized();
    return app.exec();
}
