/*
 * Translates text before an application object exists, by making a temporary QCoreApplication to
 * hold the program's translators.
 */
#include "platform/EarlyTranslation.h"

#include <QCoreApplication>

namespace platform {

QString TranslateWithoutApplication(const QString& program, const char* context, const char* text,
                                    const QStringList& dirs) {
    // When an application is already running, `dirs` and `program` are ignored and its own
    // translators answer.
    if (QCoreApplication::instance()) return QCoreApplication::translate(context, text);
    int argc = 1;
    char name[] = "morvane";
    char* argv[] = {name, nullptr};
    // argc and argv are declared before `app`, so they outlive it as QCoreApplication requires.
    // The result is copied out before `app` is destroyed at return.
    const QCoreApplication app(argc, argv);
    InstallTranslations(program, dirs);
    return QCoreApplication::translate(context, text);
}

} // namespace platform
