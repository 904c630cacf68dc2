/*
 * Tests how download settings move between a file-backed registry store and a password vault.
 * LoadSettings reads values under kSettingsKey and applies defaults and read rules, and
 * SaveSettings writes them back. The password goes only to the vault; any plain value left in the
 * store is moved or removed. MaxDownloads clamps the thread count, and WebMailLoginAddress builds
 * a login address from a stored host. Each test makes its own TestSandbox, so the store's default
 * file and the home folder are fresh for it.
 */
#include "grabber/DownloadSettings.h"

#include "grabber/PasswordVault.h"
#include "platform/RegistryStore.h"
#include "sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// A vault that refuses every write, as when no key ring runs.
class BrokenVault : public PasswordVault {
public:
    // Read yields nothing and Write fails, so any SaveSettings with this vault returns false.
    std::optional<QString> Read() override { return std::nullopt; }
    bool Write(const QString&) override { return false; }
    QString LastError() const override { return "no key ring"; }
};

// "<missing>" tells a value that is absent from the store apart from one stored as an empty
// string.
QString Stored(const platform::RegistryStore& store, const char* name) {
    return store.ReadString(kSettingsKey, name).value_or("<missing>");
}

} // namespace

TEST(DownloadSettings, FirstStartGivesDefaultsAndCloseStoresThem) {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    const DownloadSettings s = LoadSettings(store, vault);
    EXPECT_EQ(s.DownFolder, box.Home() + "/pictures");
    EXPECT_EQ(s.DownloadThread, "3");
    EXPECT_EQ(s.ProxyServer, "");
    EXPECT_EQ(s.AuthPass, "");

    EXPECT_TRUE(SaveSettings(store, vault, s));
    // AuthPass is absent from the stored names even on a first save, which keeps the password out
    // of the store.
    EXPECT_EQ(store.ValueNames(kSettingsKey),
              (QStringList{"DownFolder", "DownloadThread", "ProxyServer", "ProxyPort", "AuthName",
                           "PreviewVisible", "GridVisible", "PagesAtOnce", "PagesInBrowser"}));
    EXPECT_EQ(Stored(store, "DownFolder"), box.Home() + "/pictures");
    EXPECT_EQ(Stored(store, "PagesAtOnce"), "4");
    EXPECT_EQ(Stored(store, "PagesInBrowser"), "0");
    EXPECT_EQ(Stored(store, "DownloadThread"), "3");
    EXPECT_EQ(Stored(store, "GridVisible"), "");
}

TEST(DownloadSettings, ReadRulesForStoredValues) {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    // Read rules: a folder loses surrounding spaces and one trailing slash or backslash, so "//"
    // leaves one. A blank folder falls back to the home pictures folder, and the root "/" stays as
    // it is. The thread count is trimmed, a blank one falls back to "3", and a non-number like "x"
    // is kept as text.
    const struct {
        const char* folder;
        const char* threads;
        QString folderRead;
        const char* threadsRead;
    } cases[] = {
        {"/data/pics/", "5", "/data/pics", "5"},
        {"D:\\pics\\", " 7 ", "D:\\pics", "7"},
        {"/data/pics//", "x", "/data/pics/", "x"},
        {"   ", "  ", box.Home() + "/pictures", "3"},
        {"/", "1", "/", "1"},
    };
    for (const auto& c : cases) {
        store.WriteString(kSettingsKey, "DownFolder", c.folder);
        store.WriteString(kSettingsKey, "DownloadThread", c.threads);
        const DownloadSettings s = LoadSettings(store, vault);
        EXPECT_EQ(s.DownFolder, c.folderRead) << c.folder;
        EXPECT_EQ(s.DownloadThread, c.threadsRead) << c.threads;
    }
}

// Trace: "50" is capped at 10, "0" and "-4" are raised to 1, "x" and "" fall back to 3, and " 7 "
// is trimmed to 7.
TEST(DownloadSettings, MaxDownloadsIsClampedAndSurvivesJunk) {
    const std::pair<const char*, int> cases[] = {{"3", 3},  {"10", 10}, {"50", 10}, {"0", 1},
                                                 {"-4", 1}, {"x", 3},   {"", 3},    {" 7 ", 7}};
    for (const auto& [text, n] : cases) {
        DownloadSettings s;
        s.DownloadThread = text;
        EXPECT_EQ(s.MaxDownloads(), n) << text;
    }
}

TEST(DownloadSettings, UnknownValuesRoundTripAndThePasswordStaysOutOfTheStore) {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    DownloadSettings s = LoadSettings(store, vault);
    s.ProxyServer = "proxy.local";
    s.ProxyPort = "3128";
    s.AuthName = "me";
    s.AuthPass = "s3cret-pass";
    s.PreviewVisible = "1";
    s.GridVisible = "0";
    ASSERT_TRUE(SaveSettings(store, vault, s));
    // The password is checked both through the store's API and in the raw file it writes.
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_FALSE(
        TestSandbox::ReadFile(platform::FileRegistryStore::DefaultPath()).contains("s3cret-pass"));
    EXPECT_EQ(LoadSettings(store, vault), s);
}

// A plain AuthPass is still read, and the next successful save moves it into the vault and deletes
// it from the store.
TEST(DownloadSettings, PlainPasswordFromAnEarlierInstallMovesToTheVault) {
    TestSandbox box;
    platform::FileRegistryStore store;
    store.WriteString(kSettingsKey, "AuthPass", "old-plain");
    MemoryVault vault;
    DownloadSettings s = LoadSettings(store, vault);
    EXPECT_EQ(s.AuthPass, "old-plain");
    ASSERT_TRUE(SaveSettings(store, vault, s));
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_EQ(vault.Read(), "old-plain");
}

TEST(DownloadSettings, WithoutAVaultThePasswordIsNeverWrittenInClear) {
    TestSandbox box;
    platform::FileRegistryStore store;
    BrokenVault vault;
    DownloadSettings s = LoadSettings(store, vault);
    s.AuthPass = "typed-now";
    // A failed vault write makes SaveSettings return false, but it does not stop the other values
    // from being written.
    EXPECT_FALSE(SaveSettings(store, vault, s));
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_EQ(Stored(store, "GridVisible"), ""); // the other values are saved all the same

    // An old plain value stays while it is still the password in use, and goes once changed.
    store.WriteString(kSettingsKey, "AuthPass", "old-plain");
    s = LoadSettings(store, vault);
    // While the loaded plain password is unchanged and the vault still fails, the plain copy is
    // left in place. Once the password changes, the stale copy is removed rather than rewritten.
    EXPECT_FALSE(SaveSettings(store, vault, s));
    EXPECT_EQ(Stored(store, "AuthPass"), "old-plain");
    s.AuthPass = "new-one";
    EXPECT_FALSE(SaveSettings(store, vault, s));
    EXPECT_FALSE(store.ReadString(kSettingsKey, "AuthPass").has_value());
}

TEST(DownloadSettings, RefusedWritesThrow) {
    TestSandbox box;
    // A plain file sits where the store's folder must go, so the write cannot succeed. That
    // refusal surfaces as RegistryError, not as a false return.
    box.WriteFile("blocker", "x");
    platform::FileRegistryStore store(box.Path("blocker/registry.ini"));
    MemoryVault vault;
    EXPECT_THROW(SaveSettings(store, vault, DownloadSettings{}), platform::RegistryError);
}

TEST(DownloadSettings, WebMailLoginAddressTakesItsHostFromTheStore) {
    TestSandbox box;
    platform::FileRegistryStore store;
    // With no host stored, the default host is used.
    EXPECT_EQ(WebMailLoginAddress(store), "http://mail.example.com/src/login.php");
    const struct {
        const char* host;
        const char* address;
    } cases[] = {
        {" webmail.dogs.example ", "http://webmail.dogs.example/src/login.php"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/src/login.php"},
        {"", "http://mail.example.com/src/login.php"},
        // A value that would change the address beyond its host is not taken.
        {"evil.example/steal?x=", "http://mail.example.com/src/login.php"},
        {"user@evil.example", "http://mail.example.com/src/login.php"},
    };
    for (const auto& c : cases) {
        store.WriteString(kSettingsKey, kWebMailHostValue, c.host);
        EXPECT_EQ(WebMailLoginAddress(store), c.address) << c.host;
    }
}
