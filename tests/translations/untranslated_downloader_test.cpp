// With zh_CN, every window and dialog of the downloader shows no English text.
#include "grabber/DownloadSettings.h"
#include "grabber/PasswordVault.h"
#include "grabber_ui/DeleteTaskDialog.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/NewTaskWizard.h"
#include "grabber_ui/PictureViewer.h"
#include "grabber_ui/TaskSettingsDialog.h"
#include "platform/RegistryStore.h"
#include "platform/Translations.h"
#include "sandbox.h"
#include "visibletexts.h"

#include <gtest/gtest.h>

namespace {

// The Chinese catalogue is installed before any window is built, so texts set at construction come
// out translated; the returned locale must equal zh_CN. The sandbox keeps the registry store and
// settings inside temporary folders.
TEST(ChineseSession, DownloaderWindowsAndDialogsAreTranslated) {
    ASSERT_EQ(platform::InstallTranslationsFor("downloader", "zh_CN", {MORVANE_QM_DIR}), "zh_CN");
    TestSandbox box;
    platform::FileRegistryStore store;
    grabber::MemoryVault vault;
    DownloaderWindow window(store, vault);
    grabber::GrabberTask task;
    grabber::DownloadSettings settings;
    NewTaskWizard wizard(task, settings, &window);
    TaskSettingsDialog taskSettings(task, settings, &window);
    DeleteTaskDialog deleteTask(&window);
    DownloadSettingsDialog downloadSettings(settings, store, vault, &window);
    ImageFileList pictures;
    PictureViewer viewer(pictures, &window);
    const QStringList texts = VisibleTexts(&window) + VisibleTexts(&wizard) +
                              VisibleTexts(&taskSettings) + VisibleTexts(&deleteTask) +
                              VisibleTexts(&downloadSettings) + VisibleTexts(&viewer);
    // An empty list would let the untranslated check pass without testing anything, so some
    // visible text must be found first.
    EXPECT_FALSE(texts.isEmpty());
    const QStringList untranslated = Untranslated(texts);
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
}

} // namespace
