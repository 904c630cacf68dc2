/*
 * Finds and loads the windows module once per process and hands out the functions it exports.
 * Module() builds a single QLibrary on its first call, naming the first of the two places beside
 * the executable where the file exists. Each later call loads it again until loaded, throwing a
 * translated std::runtime_error that says the module is missing or gives the loader's reason.
 * Resolve looks a symbol up through Module() and throws when the module lacks it; the two public
 * functions call what it returns at once.
 */
#include "grabber_ui/WindowsModule.h"

#include "platform/EarlyTranslation.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QLibrary>
#include <stdexcept>

namespace {

const char kModuleName[] = "morvane-downloader-windows.so";

// The module is loaded before the windows' application object exists.
QString Translated(const char* text) {
    return platform::TranslateWithoutApplication(QStringLiteral("downloader"), "WindowsModule",
                                                 text);
}

QLibrary& Module() {
    // The lambda runs once per process; when neither place exists, the file name stays empty.
    static QLibrary* module = [] {
        auto* library = new QLibrary; // stays loaded to the process's end
        const QString beside = platform::ExecutableDir();
        const QStringList places = {
            platform::JoinPath(beside, kModuleName),
            platform::JoinPath(beside, QStringLiteral(MORVANE_MODULES_FROM_BIN "/") + kModuleName)};
        for (const QString& place : places) {
            if (!QFileInfo::exists(place)) continue;
            library->setFileName(place);
            break;
        }
        // Every symbol the module needs is bound at load time, so a missing dependency makes
        // load() fail here rather than mid-run.
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        return library;
    }();
    // A failed load is tried again on the next call and throws again; an empty file name gives
    // "not installed" instead of the loader's error.
    if (!module->isLoaded() && (module->fileName().isEmpty() || !module->load()))
        throw std::runtime_error(
            Translated(
                QT_TRANSLATE_NOOP("WindowsModule",
                                  "The downloader's windows and browser could not be loaded%1"))
                .arg(module->fileName().isEmpty()
                         ? Translated(QT_TRANSLATE_NOOP("WindowsModule", ": %1 is not installed."))
                               .arg(kModuleName)
                         : Translated(QT_TRANSLATE_NOOP("WindowsModule", ": %1."))
                               .arg(module->errorString()))
                .toStdString());
    return *module;
}

template <typename Function> Function Resolve(const char* name) {
    // The cast trusts the caller's Function to match the exported signature exactly.
    auto* function = reinterpret_cast<Function>(Module().resolve(name));
    if (!function)
        throw std::runtime_error(Translated(QT_TRANSLATE_NOOP("WindowsModule", "%1 lacks %2."))
                                     .arg(kModuleName, QLatin1String(name))
                                     .toStdString());
    return function;
}

} // namespace

int RunDownloaderWindows(int argc, char** argv) {
    return Resolve<int (*)(int, char**)>("MorvaneDownloaderWindows")(argc, argv);
}

std::unique_ptr<grabber::WebBrowser> NewEmbeddedBrowser() {
    // The caller owns the raw pointer the module returns; the unique_ptr adopts it.
    return std::unique_ptr<grabber::WebBrowser>(
        Resolve<grabber::WebBrowser* (*)()>("MorvaneNewEmbeddedBrowser")());
}
