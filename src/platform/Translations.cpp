/*
 * Picks a translation language from the session's UI languages and installs the program's and Qt's
 * translators for it. TranslationLanguage walks the tags in order of preference: the first English
 * tag means no translation, the first Chinese tag picks simplified or traditional, and any other
 * tag is skipped. InstallTranslationsFor loads the program's file from the first folder of
 * TranslationDirs that holds it, then Qt's own file. Each translator is kept as a named child of
 * the application, so a repeated call adds none.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QStringList TranslatedLanguages() {
    return {QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
}

namespace {

// The translated language a BCP 47 tag ("zh-Hant-HK", "zh_TW", "en-US") stands for; "en" for
// English; empty for every other language.
QString LanguageOfTag(QString tag) {
    // "zh-Hant-HK" gives zh_TW. "zh-Hans-HK" stops at Hans before reaching HK, so it gives zh_CN.
    // A bare "zh" gives zh_CN, and "C" counts as English.
    tag.replace('_', '-');
    const QStringList parts = tag.split('-', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    const QString language = parts.first().toLower();
    if (language == QLatin1String("en") || language == QLatin1String("c"))
        return QStringLiteral("en");
    if (language != QLatin1String("zh")) return {};
    bool traditional = false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].toLower();
        if (part == QLatin1String("hant") || part == QLatin1String("tw") ||
            part == QLatin1String("hk") || part == QLatin1String("mo"))
            traditional = true;
        if (part == QLatin1String("hans")) break; // the script decides before the region
    }
    return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}

QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // With no application object, uses the folder of the resolved /proc/self/exe.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

// The translators installed, per application object and file, so that a second call installs
// nothing twice.
bool AlreadyInstalled(const QString& objectName) {
    QCoreApplication* app = QCoreApplication::instance();
    // Needs an application object; InstallTranslationsFor checks for one before anything gets
    // here.
    return app->findChild<QTranslator*>(objectName, Qt::FindDirectChildrenOnly) != nullptr;
}

bool InstallFile(const QString& name, const QStringList& dirs) {
    if (AlreadyInstalled(name)) return true;
    for (const QString& dir : dirs) {
        // Parented to the application so it lives as long as the application does. It is deleted
        // when it cannot load or install, and the next folder is tried.
        auto* translator = new QTranslator(QCoreApplication::instance());
        translator->setObjectName(name);
        if (translator->load(name, dir, QStringLiteral(""), QStringLiteral(".qm")) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace

QString TranslationLanguage(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        const QString language = LanguageOfTag(tag);
        // English ranked above any Chinese tag means no translation is installed.
        if (language == QLatin1String("en")) return {};
        if (!language.isEmpty()) return language;
    }
    return {};
}

QString SessionTranslationLanguage() {
    return TranslationLanguage(QLocale::system().uiLanguages());
}

QStringList TranslationDirs() {
    const QString exe = ExecutableFolder();
    const QString share =
        QDir::cleanPath(exe + QLatin1Char('/') + QStringLiteral(MORVANE_SHARE_FROM_BIN));
    // Folders are tried in this order: next to the executable, the share folder relative to it,
    // then the fixed share folder. The first one that loads wins.
    return {exe + QStringLiteral("/translations"), share + QStringLiteral("/translations"),
            QStringLiteral(MORVANE_SHARE_DIR "/translations")};
}

QString InstallTranslationsFor(const QString& program, const QString& language,
                               const QStringList& dirs) {
    if (language.isEmpty() || !QCoreApplication::instance()) return {};
    // Qt's file is installed only when the program's own file was. A non-empty result therefore
    // means the program is translated.
    if (!InstallFile(program + QLatin1Char('_') + language, dirs)) return {};
    // Qt's own dialogs and context menus; a missing file leaves them in English.
    InstallFile(QStringLiteral("qtbase_") + language,
                {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    return language;
}

QString InstallTranslations(const QString& program, const QStringList& dirs) {
    return InstallTranslationsFor(program, SessionTranslationLanguage(), dirs);
}

} // namespace platform
