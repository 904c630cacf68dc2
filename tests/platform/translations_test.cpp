/*
 * Checks that the translation language is taken from the session's ordered language list, and that
 * installing with no language, or with no file for the language, adds no QTranslator to the
 * application.
 */
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

TEST(TranslationLanguage, FollowsTheFirstLanguageOfTheSessionThatIsTranslatedOrEnglish) {
    const struct {
        QStringList languages;
        const char* expected;
    } cases[] = {
        {{"zh-Hans-CN", "zh-CN", "zh"}, "zh_CN"},
        {{"zh_CN"}, "zh_CN"},
        {{"zh-SG"}, "zh_CN"},
        {{"zh"}, "zh_CN"},
        {{"zh-Hant-TW", "zh-TW", "zh"}, "zh_TW"},
        {{"zh-HK"}, "zh_TW"},
        {{"zh-Hant-MO"}, "zh_TW"},
        {{"zh-Hans-HK"}, "zh_CN"},     // the script before the region
        {{"fr-FR", "zh-TW"}, "zh_TW"}, // no French: the next language the user reads
        {{"en-US", "zh-CN"}, ""},      // English first: the source texts
        {{"en-GB"}, ""},
        {{"C"}, ""},
        {{"de-DE", "fr"}, ""},
        {{}, ""},
    };
    // On failure each row prints its languages joined by commas, so the message shows which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(platform::TranslationLanguage(c.languages), QString::fromUtf8(c.expected))
            << c.languages.join(',').toStdString();
}

TEST(InstallTranslations, InstallsNothingWithoutALanguageOrAFile) {
    QTemporaryDir empty;
    EXPECT_TRUE(platform::InstallTranslationsFor("morvane", QString(), {empty.path()}).isEmpty());
    // zh_CN is a language the lookup accepts, but the empty folder holds no file for it, so
    // nothing is installed.
    EXPECT_TRUE(platform::InstallTranslationsFor("morvane", "zh_CN", {empty.path()}).isEmpty());
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
}

} // namespace
