/*
 * Handles the information switches before any window or file work. --help installs translations
 * into an application object, which is created briefly if none exists, then prints the translated
 * usage text. --version prints the name and version.
 */
#include "ProgramInfo.h"
#include "Translations.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>

bool AnswerInfoArguments(int argc, char** argv, const char* program, const char* usage,
                         const char* translation) {
    if (argc < 2) return false;
    const char* a = argv[1];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
        // Translators are installed in an application object: a short-lived one when there is
        // none yet.
        int appArgc = 1;
        // appArgc is declared before app, so it outlives the application, which keeps a reference
        // to its argc. The temporary application is destroyed on return.
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(appArgc, argv);
        platform::InstallTranslations(QString::fromUtf8(translation ? translation : program));
        std::fputs(QCoreApplication::translate(kUsageContext, usage).toLocal8Bit().constData(),
                   stdout);
        return true;
    }
    if (!std::strcmp(a, "--version") || !std::strcmp(a, "-V")) {
        std::printf("%s %s\n", program, kMorvaneVersion);
        return true;
    }
    return false;
}
