/*
 * Checks the text file helpers: splitting text at CR LF, CR or LF and joining with CR LF,
 * replacing a file whole and naming the failing path, and reading and copying files whose names
 * are not valid UTF-8 through their name bytes. Each test works in its own TestSandbox folder.
 */
#include "platform/FileNameBytes.h"
#include "platform/TextFile.h"
#include "sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, SplitsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), QStringList({"a"}));
    // A final line end adds no empty line, so two LFs give two empty lines, not three.
    EXPECT_EQ(SplitLines("\n\n"), QStringList({"", ""}));
    EXPECT_EQ(SplitLines(""), QStringList());
    // Every line ends with CR LF, the last one included, so an empty last line still adds its own
    // CR LF.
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
    // With 2 as its last argument, reading the three-byte file fails.
    EXPECT_FALSE(ReadTextFile(path, &text, &error, 2));
}

// A name that is not valid UTF-8 reaches the programs with a replacement character; the file is
// still opened and copied by its bytes, unless two names read alike.
TEST(TextFile, FilesWhoseNamesAreNotUtf8AreReachedByTheirBytes) {
    TestSandbox box;
    const QByteArray folder = QFile::encodeName(box.Path("bad"));
    QDir().mkpath(box.Path("bad"));
    auto write = [&](const QByteArray& name, const QByteArray& content) {
        std::FILE* file = std::fopen((folder + '/' + name).constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.constData(), 1, size_t(content.size()), file);
        std::fclose(file);
    };
    write("caf\xe9.txt", "latin");
    const QString shown = box.Path("bad") + "/caf" + QChar::ReplacementCharacter + ".txt";
    // The decoded name, with its replacement character, does not exist on disk; only the raw bytes
    // do.
    EXPECT_FALSE(QFileInfo::exists(shown));
    EXPECT_EQ(EntryNameBytes(box.Path("bad"), QFileInfo(shown).fileName()),
              QList<QByteArray>{"caf\xe9.txt"});
    QString text;
    ASSERT_TRUE(ReadTextFile(shown, &text));
    EXPECT_EQ(text, "latin");

    EXPECT_TRUE(CopyToNewFile(FileNameBytesOf(shown), folder + "/copy\xff.txt", 100));
    // A second copy to the same target fails and leaves the first copy in place.
    EXPECT_FALSE(CopyToNewFile(FileNameBytesOf(shown), folder + "/copy\xff.txt", 100)); // kept
    // With 3 as the limit, the five-byte file is not copied, and the count of two entries below
    // shows that no big.txt was left.
    EXPECT_FALSE(CopyToNewFile(FileNameBytesOf(shown), folder + "/big.txt", 3));
    EXPECT_TRUE(
        ReadTextFile(box.Path("bad") + "/copy" + QChar::ReplacementCharacter + ".txt", &text));
    EXPECT_EQ(text, "latin");
    EXPECT_EQ(EntryNames(box.Path("bad")).size(), 2); // no temporary file left

    write("caf\xe8.txt", "other"); // now two names read alike: neither is guessed
    // Two byte names now decode to the same text, so the lookup gives no bytes, and reading by
    // that text fails as if the file were absent.
    EXPECT_TRUE(FileNameBytesOf(shown).isEmpty());
    QString error;
    EXPECT_FALSE(ReadTextFile(shown, &text, &error));
    EXPECT_TRUE(error.contains("the file does not exist")) << error.toStdString();
    EXPECT_EQ(EntryNames(box.Path("bad")).size(), 3);
    // The sandbox's clean-up cannot name these files.
    for (const char* name : {"caf\xe9.txt", "caf\xe8.txt", "copy\xff.txt"})
        std::remove((folder + '/' + name).constData());
}
