// With zh_CN, every window and dialog of morvane and Morvane.SCR shows no English text.
#include "AboutDialog.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "WallpaperSettingsDialog.h"
#include "platform/Translations.h"
#include "sandbox.h"
#include "screensaver/SaverSettingsDialog.h"
#include "screensaver/SlideshowWindow.h"
#include "visibletexts.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// A fixture whose suite-wide setup loads the Chinese translations once, before any of its tests
// builds a window; each test also gets its own sandbox through box.
class ChineseSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both programs' catalogues are installed, and any language other than zh_CN coming back
        // fails the setup with the program's name attached.
        for (const char* program : {"morvane", "screensaver"})
            ASSERT_EQ(platform::InstallTranslationsFor(program, "zh_CN", {MORVANE_QM_DIR}), "zh_CN")
                << program;
    }
    TestSandbox box;
};

// MORVANE_SCREENSHOT_DIR, when set, receives a picture of the window (of each tab when tabs
// is given) as the user sees it.
void SaveScreenshots(QWidget& window, const QString& name, QTabWidget* tabs = nullptr) {
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    window.show();
    // Takes one picture per tab, or a single picture when no tab widget is given; only the tab
    // case adds a 1-based "-n" suffix, so names look like zh_CN-options.png and
    // zh_CN-wallpaper-settings-1.png.
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
        if (tabs) tabs->setCurrentIndex(i);
        // Lets the shown window or the newly selected tab lay out and paint before it is grabbed.
        QCoreApplication::processEvents();
        window.grab().save(QStringLiteral("%1/%2%3.png")
                               .arg(folder, name, tabs ? QStringLiteral("-%1").arg(i + 1) : ""));
    }
    window.hide();
}

void ExpectAllTranslated(const QStringList& texts) {
    // An empty list would let the next check pass without looking at anything.
    EXPECT_FALSE(texts.isEmpty());
    const QStringList untranslated = Untranslated(texts);
    // The failure message lists each offending entry, with where it was found, one per line.
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
}

// The cases pin down the exempt kinds: Chinese, listed names, digits and marks, URLs, mail
// addresses and paths, empty text and single letters; any run of two English letters outside these
// fails.
TEST(TranslatedOrExempt, AcceptsChineseNamesNumbersAndAddressesOnly) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"确定", true},
        {"Morvane 设置", true},
        {"Morvane 4", true},
        {"350", true},
        {"(0/0)", true},
        {"https://morvane.example.org/", true},
        {"a@b.example", true},
        {"/home/user/pic.jpg", true},
        {"", true},
        {"X", true},
        {"OK", false},
        {"Settings", false},
        {"Hide Morvane", false},
        {"No picture (0/0)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslatedOrExempt(QString::fromUtf8(c.text)), c.ok) << c.text;
}

TEST_F(ChineseSession, MainProgramWindowsMenusAndDialogsAreTranslated) {
    Settings settings;
    MainWindow main(settings, false);
    WallpaperSettingsDialog wallpaper(settings, &main);
    OptionsDialog options(settings, &main);
    AboutDialog about(&main);
    QStringList texts = VisibleTexts(&main) + VisibleTexts(&wallpaper) + VisibleTexts(&options) +
                        VisibleTexts(&about);
    // The two menus are read through MenuTexts, which adds their titles, actions, tips and
    // submenus.
    texts += MenuTexts(main.trayMenu, "tray");
    texts += MenuTexts(wallpaper.pictureListMenu, "picture list");
    ExpectAllTranslated(texts);
    SaveScreenshots(main, "zh_CN-main");
    SaveScreenshots(wallpaper, "zh_CN-wallpaper-settings", wallpaper.pageTabs);
    SaveScreenshots(options, "zh_CN-options");
    SaveScreenshots(about, "zh_CN-about");
    // The tray menu is pictured on its own: it is popped up at the corner rather than shown, then
    // grabbed and hidden.
    if (const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !folder.isEmpty()) {
        main.trayMenu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        main.trayMenu->grab().save(folder + "/zh_CN-tray-menu.png");
        main.trayMenu->hide();
    }
}

TEST_F(ChineseSession, ScreenSaverWindowsAreTranslated) {
    SaverSettingsDialog settings;
    SlideshowWindow slideshow(std::nullopt);
    // The settings dialog and the slideshow window are checked as one list, so the non-empty check
    // only needs one of them to have text.
    ExpectAllTranslated(VisibleTexts(&settings) + VisibleTexts(&slideshow));
    SaveScreenshots(settings, "zh_CN-screensaver-settings", settings.pageTabs);
}

} // namespace
