#pragma once
#include "platform/Translations.h"

#include <QString>

namespace platform {

// text of context in the session's language, as QCoreApplication::translate gives it with the
// program's translation installed, for texts a program prints before it has an application
// object (usage errors, a part of it that cannot be loaded): a short-lived application object
// holds the translators meanwhile. With an application object running, its translators answer.
// Mark text with QT_TRANSLATE_NOOP(context, ...) so that lupdate finds it.
QString TranslateWithoutApplication(const QString& program, const char* context, const char* text,
                                    const QStringList& dirs = TranslationDirs());

} // namespace platform
