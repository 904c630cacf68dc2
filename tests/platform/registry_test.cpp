/*
 * Checks the file-backed registry store: its default location under the sandbox's configuration
 * folder, and values whose text holds backslashes, percent signs, line breaks, equals signs and
 * brackets.
 */
#include "platform/RegistryStore.h"
#include "sandbox.h"

#include <gtest/gtest.h>

using platform::FileRegistryStore;

TEST(Registry, DefaultPathFollowsEnvironment) {
    TestSandbox box;
    EXPECT_EQ(FileRegistryStore::DefaultPath(), box.Path("config/registry.ini"));
}

TEST(Registry, StringsRoundTripWithSpecialCharacters) {
    TestSandbox box;
    FileRegistryStore store;
    const QString key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaly";
    const QString tricky = "C:\\Pictures\\ 100%0A\r\nline=two; [x]";
    store.WriteString(key, "DownloadFolder", tricky);
    store.WriteString(key, "Empty", "");
    // Backslashes around the key and the case of the value name do not matter, and an empty string
    // counts as a value that is present.
    EXPECT_EQ(store.ReadString("\\" + key + "\\", "downloadfolder").value(), tricky);
    EXPECT_EQ(store.ReadString(key, "Empty").value(), "");
    EXPECT_FALSE(store.ReadString(key, "Nope").has_value());
    EXPECT_TRUE(store.KeyExists(key));
    EXPECT_EQ(store.ValueNames(key), QStringList({"DownloadFolder", "Empty"}));
    store.DeleteValue(key, "Empty");
    EXPECT_FALSE(store.ReadString(key, "Empty").has_value());
    EXPECT_FALSE(FileRegistryStore(box.Path("other.ini")).KeyExists(key));
}
