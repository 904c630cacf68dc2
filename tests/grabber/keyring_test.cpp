// The download password in the desktop key ring. Run twice by ctest: inside a private D-Bus
// session with an unlocked gnome-keyring (MORVANE_EXPECT_KEYRING=1), and with no session bus.
#include "grabber/DownloadSettings.h"
#include "grabber/PasswordVault.h"
#include "platform/RegistryStore.h"
#include "sandbox.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

bool KeyringExpected() {
    return qEnvironmentVariableIsSet("MORVANE_EXPECT_KEYRING");
}

} // namespace

TEST(Keyring, PasswordGoesToTheKeyringOrNowhere) {
    TestSandbox box;
    platform::FileRegistryStore store;
    KeychainVault vault(QStringLiteral("Morvane Downloader Test"));
    DownloadSettings s = LoadSettings(store, vault);
    EXPECT_EQ(s.AuthPass, "");
    s.AuthName = "me";
    s.AuthPass = "kr-s3cret";

    const bool kept = SaveSettings(store, vault, s);
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_FALSE(
        TestSandbox::ReadFile(platform::FileRegistryStore::DefaultPath()).contains("kr-s3cret"));
    if (!KeyringExpected()) {
        EXPECT_FALSE(kept);
        EXPECT_FALSE(vault.LastError().isEmpty());
        EXPECT_FALSE(vault.LastError().contains("kr-s3cret"));
        EXPECT_EQ(LoadSettings(store, vault).AuthPass, "");
        return;
    }
    ASSERT_TRUE(kept) << vault.LastError().toStdString();

    // A fresh vault (a later run of the program) reads it back, and so does the key ring's
    // own tool.
    KeychainVault later(QStringLiteral("Morvane Downloader Test"));
    EXPECT_EQ(LoadSettings(store, later), s);
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start("secret-tool", {"search", "--all", "--unlock", "server", "Morvane Downloader Test"});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_TRUE(tool.readAll().contains("kr-s3cret"));

    // Clearing the password removes it from the key ring.
    s.AuthPass.clear();
    EXPECT_TRUE(SaveSettings(store, later, s));
    EXPECT_EQ(later.Read(), std::nullopt);
    EXPECT_TRUE(later.LastError().isEmpty());
}

TEST(Keyring, PlainValueMovesIntoTheKeyring) {
    if (!KeyringExpected()) GTEST_SKIP() << "needs a key ring";
    TestSandbox box;
    platform::FileRegistryStore store;
    store.WriteString(kSettingsKey, "AuthPass", "legacy-plain");
    KeychainVault vault(QStringLiteral("Morvane Downloader Move Test"));
    const DownloadSettings s = LoadSettings(store, vault);
    EXPECT_EQ(s.AuthPass, "legacy-plain");
    ASSERT_TRUE(SaveSettings(store, vault, s));
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_EQ(vault.Read(), "legacy-plain");
}
