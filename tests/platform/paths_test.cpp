/*
 * Checks the program, system and shipped-file folders against the environment a sandbox sets, and
 * where an installed prefix puts the user's files.
 */
#include "platform/Paths.h"
#include "sandbox.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Paths, EnvironmentOverridesAndFallbacks) {
    TestSandbox box;
    EXPECT_EQ(platform::ProgramDir(), box.Home());
    EXPECT_EQ(platform::SystemDir(), box.SystemDir());
    // With the variable unset, the system folder falls back under the sandbox's data folder and is
    // created there.
    qunsetenv("MORVANE_SYSTEM_DIR");
    EXPECT_EQ(platform::SystemDir(), box.Path("data/morvane/system"));
    EXPECT_TRUE(QFileInfo(box.Path("data/morvane/system")).isDir());
    // JoinPath leaves one slash between the parts whether or not the first part ends in one.
    EXPECT_EQ(platform::JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("/a", "b"), "/a/b");
}

TEST(Paths, ShippedFilePrefersProgramDir) {
    TestSandbox box;
    const QString own = box.WriteFile("home/templet.htm", "x");
    EXPECT_EQ(platform::ShippedFile("templet.htm"), own);
    // A file missing from the program folder still gets a path there, not an empty string.
    EXPECT_EQ(platform::ShippedFile("nothing.bmp"), box.Home() + "/nothing.bmp");
}

// A prefix's bin folder is never the program folder, even where the user may write to it; a
// build tree or a portable copy is.
TEST(Paths, InstalledPrefixKeepsUserFilesInDataHome) {
    TestSandbox box;
    const QString bin = box.Path("prefix/bin");
    box.WriteFile("prefix/bin/morvane", "");
    EXPECT_EQ(platform::ProgramDirBeside(bin), bin);
    EXPECT_EQ(platform::InstalledShareDir(bin), box.Path("prefix/share/morvane"));

    // Once the share folder holds a shipped file, bin counts as an installed prefix, and the
    // program folder moves to the data folder.
    box.WriteFile("prefix/share/morvane/blank.bmp", "BM");
    EXPECT_EQ(platform::ProgramDirBeside(bin), box.Path("data/morvane"));
    EXPECT_TRUE(QFileInfo(box.Path("data/morvane")).isDir());
    EXPECT_EQ(platform::InstalledShareDir(bin + "/"), box.Path("prefix/share/morvane"));
}
