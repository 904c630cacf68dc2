// The downloader's windows, created once and kept for the program's life, and its embedded
// browser: the module the program loads when a run needs them.
#include "grabber/PasswordVault.h"
#include "grabber/WebEngineBrowser.h"
#include "grabber_ui/CrawlController.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/GalleryExport.h"
#include "grabber_ui/TaskController.h"
#include "grabber_ui/WindowsModule.h"
#include "platform/RegistryStore.h"
#include "platform/Translations.h"
#include "shared/icons/DesktopIdentity.h"

#include <QApplication>
#include <QLibraryInfo>

extern "C" Q_DECL_EXPORT int MorvaneDownloaderWindows(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // for the embedded browser
    QApplication app(argc, argv);
    const QString language = platform::InstallTranslations(QStringLiteral("downloader"));
    // The embedded browser's context menu; a language Qt has no file for leaves it in English.
    platform::InstallTranslationsFor(QStringLiteral("qtwebengine"), language,
                                     {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    QApplication::setApplicationName(QStringLiteral("Morvane - Pictures Downloader"));
    shared::ApplyDesktopIdentity(shared::kDownloaderDesktopId);
    platform::FileRegistryStore store;
    grabber::KeychainVault vault;
    DownloaderWindow window(store, vault);
    CrawlController crawl(window, store);
    TaskController tasks(window, crawl);
    GalleryExport gallery(window);
    window.showMaximized();
    return app.exec();
}

extern "C" Q_DECL_EXPORT grabber::WebBrowser* MorvaneNewEmbeddedBrowser() {
    return new grabber::WebEngineBrowser;
}
