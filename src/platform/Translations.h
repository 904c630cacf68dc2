#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// The languages the suite is translated into, as the .qm files name them.
QStringList TranslatedLanguages();

// The translation to load for a session whose languages, in order of preference, are
// uiLanguages (as QLocale::uiLanguages gives them: "zh-Hans-CN", "zh-TW", "en-US", ...):
// "zh_CN" for Simplified Chinese (China, Singapore, "zh-Hans"), "zh_TW" for Traditional (Taiwan,
// Hong Kong, Macau, "zh-Hant"); empty when English, the source language, comes first, or when
// no language of the list is translated.
QString TranslationLanguage(const QStringList& uiLanguages);

// TranslationLanguage of the session's languages (QLocale::system()): "zh_CN", "zh_TW" or "".
QString SessionTranslationLanguage();

// The folders searched for "<program>_<language>.qm": "translations" beside the executable (a
// build tree), then the share folder of the prefix the program runs from, then that of the
// configured install prefix.
QStringList TranslationDirs();

// Loads the program's translation ("<program>_<language>.qm" from dirs) and Qt's own
// ("qtbase_<language>.qm" from Qt's translations folder) for the session's language (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, as Qt reads them) and installs them in the running application;
// they live as long as it. Returns the language installed, empty when none: an English session,
// or one whose language has no translation, gets no translator at all. Needs an application
// object; calling it again for the same program and application does nothing more.
QString InstallTranslations(const QString& program, const QStringList& dirs = TranslationDirs());

// The same for an explicit language ("zh_CN"); empty does nothing.
QString InstallTranslationsFor(const QString& program, const QString& language,
                               const QStringList& dirs = TranslationDirs());

} // namespace platform
