#include "platform/TextFile.h"
#include "sandbox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, SplitsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(SplitLines("\n\n"), QStringList({"", ""}));
    EXPECT_EQ(SplitLines(""), QStringList());
    EXPECT_EQ(JoinLinesCrLf({"a", ""}), QByteArray("a\r\n\r\n"));
}

TEST(TextFile, AtomicWriteReplacesWholeAndReportsFailure) {
    TestSandbox box;
    const QString path = box.WriteFile("f.txt", "old");
    QString error;
    EXPECT_TRUE(WriteFileAtomically(path, "new", &error));
    EXPECT_EQ(TestSandbox::ReadFile(path), "new");
    EXPECT_FALSE(WriteFileAtomically(box.Path("no/such/dir/f.txt"), "x", &error));
    EXPECT_TRUE(error.contains("no/such/dir/f.txt"));
    QString text;
    EXPECT_FALSE(ReadTextFile(path, &text, &error, 2));
}
