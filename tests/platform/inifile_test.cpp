/*
 * Checks the INI file reader and writer against real files in a sandbox directory. Integer parsing
 * is tested on its own, through a table of texts and expected values. The other tests open an
 * IniFile on a path, change the file behind its back or through it, and compare what it reads or
 * what ends up on disk. Together they pin down lookup rules, the bytes a write produces, when a
 * cached parse is reused, how refused writes report, and that two writers in separate threads keep
 * each other's keys.
 */
#include "platform/IniFile.h"
#include "sandbox.h"

#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using platform::IniFile;
using platform::IniWriteError;

// Every failure gives the default 7. "0xFFFFFFFF" fills 32 bits and reads back as -1, while
// "0x1FFFFFFFF" and "99999999999" need more than 32 bits and are refused. "0x" alone, trailing
// text and a fraction are refused too.
TEST(IniInteger, ParsesDecimalHexAndFallsBackToDefault) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12", 12},   {"-4", -4},         {" 7 ", 7},         {"0x1", 1},
                 {"0X1f", 31}, {"0x", 7},          {"abc", 7},         {"", 7},
                 {"1.5", 7},   {"99999999999", 7}, {"0xFFFFFFFF", -1}, {"0x1FFFFFFFF", 7},
                 {"12abc", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::ParseIniInteger(QString::fromLatin1(c.text), 7), c.expected) << c.text;
}

TEST(IniFile, ReadsCaseInsensitiveFirstMatchAnyLineEnd) {
    TestSandbox box;
    // A lone CR ends a line just as LF and CRLF do. The second [general] section is never
    // consulted, because the first match of section and key wins whatever its case.
    const QString path = box.WriteFile(
        "a.ini", "[General]\rKey=first\rkey=second\r\n[general]\nKey=third\n[Other]\nQ=\"quoted\"");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("GENERAL", "KEY", "d"), "first");
    EXPECT_EQ(ini.ReadString("other", "q", "d"), "quoted");
    EXPECT_EQ(ini.ReadString("Missing", "Key", "d"), "d");
    // "first" is not a number, so the integer read falls back to its default.
    EXPECT_EQ(ini.ReadInteger("General", "Key", 3), 3);
    EXPECT_FALSE(IniFile(box.Path("none.ini")).SectionExists("General"));
}

TEST(IniFile, WriteKeepsUnknownLinesAndUsesCrLf) {
    TestSandbox box;
    // The comment, the junk line and the blank line must all come through a rewrite unchanged,
    // with every line ending turned into CRLF.
    const QString path = box.WriteFile("a.ini", "; comment\n[S]\nA=1\njunk line\n\n[T]\nB=2\n");
    IniFile ini(path);
    ini.WriteInteger("s", "a", 5);
    ini.WriteString("S", "New", "x");
    ini.WriteString("U", "C", "y");
    // An existing key is rewritten under the spelling the caller gave ("a", not "A"). A new key
    // goes after the last line of its section, ahead of the trailing blank line. A new section
    // goes at the end of the file.
    EXPECT_EQ(TestSandbox::ReadFile(path),
              "; comment\r\n[S]\r\na=5\r\njunk line\r\nNew=x\r\n\r\n[T]\r\nB=2\r\n[U]\r\nC=y\r\n");
}

TEST(IniFile, LongValuesAreCutAtReadAndHugeLinesSurviveWrites) {
    TestSandbox box;
    // 10 MiB on one line, far past what a read returns.
    const QByteArray big(10 * 1024 * 1024, 'z');
    const QString path = box.WriteFile("a.ini", "[S]\nBig=" + big + "\nA=1\n");
    IniFile ini(path);
    // A read returns at most 2047 characters of a value.
    EXPECT_EQ(ini.ReadString("S", "Big", "").size(), 2047);
    ini.WriteInteger("S", "A", 2);
    // Writing another key must copy the huge line through whole, not cut to the read limit.
    EXPECT_TRUE(TestSandbox::ReadFile(path).contains("Big=" + big + "\r\n"));
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 2);
}

// Reads are answered from the last parse only while the file is unchanged: a rewrite in place
// of the same size within one tick of the file clock, a replacement and a growth are all seen.
TEST(IniFile, ReadsSeeEveryChangeOfTheFile) {
    TestSandbox box;
    const QString path = box.WriteFile("a.ini", "[S]\nA=1\n");
    IniFile ini(path);
    // Opening with Truncate keeps the same file, so its identity is unchanged and only its
    // contents and size differ.
    const auto rewriteInPlace = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        f.write(text);
    };
    for (int i = 0; i < 3; ++i) { // the same bytes, read again and again
        EXPECT_EQ(ini.ReadInteger("S", "A", 0), 1);
        EXPECT_FALSE(ini.ValueExists("S", "B"));
    }
    rewriteInPlace("[S]\nA=2\n");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 2);
    rewriteInPlace("[S]\nA=3\n");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 3);
    box.WriteFile("b.ini", "[S]\nA=4\n");
    // A replacement by rename gives the path a different file, which must be noticed even though
    // the size is the same.
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(box.Path("b.ini"), path));
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 4);
    rewriteInPlace("[S]\nA=5\nB=x\n");
    EXPECT_EQ(ini.ReadString("S", "B", ""), "x");
    // An old file, unchanged, is read from memory; written, it is read afresh.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 5);
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 5);
    ini.WriteInteger("S", "A", 6);
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 6);
    ASSERT_TRUE(QFile::remove(path));
    // With the file gone, reads give the default rather than the last parsed value.
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 0);
}

TEST(IniFile, RefusedWriteRaisesWithFullPathAndLeavesFile) {
    TestSandbox box;
    const QString path = box.WriteFile("ro/a.ini", "[S]\nA=1\n");
    // The file is made read-only while its directory stays writable.
    chmod(QFile::encodeName(path).constData(), 0444);
    IniFile ini(path);
    try {
        ini.WriteInteger("S", "A", 2);
        FAIL() << "write to a read-only file succeeded";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 1);
    EXPECT_THROW(ini.WriteInteger("S", "A", 1), IniWriteError); // the value it holds already

    // With the file writable again, writing the value it already holds must leave the bytes
    // untouched.
    chmod(QFile::encodeName(path).constData(), 0644);
    const QByteArray before = TestSandbox::ReadFile(path);
    ini.WriteInteger("S", "A", 1); // unchanged: the file is left as it is
    EXPECT_EQ(TestSandbox::ReadFile(path), before);
    // The file itself is writable here, so this refusal comes from the directory being read-only.
    chmod(QFile::encodeName(box.Path("ro")).constData(), 0555);
    EXPECT_THROW(ini.WriteInteger("S", "A", 2), IniWriteError);
    chmod(QFile::encodeName(box.Path("ro")).constData(), 0755);
    // A path under directories that do not exist cannot be written either.
    EXPECT_THROW(IniFile(box.Path("missing/dir/a.ini")).WriteInteger("S", "A", 1), IniWriteError);
}

TEST(IniFile, ConcurrentWritersLoseNoKey) {
    TestSandbox box;
    const QString path = box.Path("shared.ini");
    // Each thread has its own IniFile on the same path and writes 40 keys of its own. All 80 keys
    // must be in the file at the end, so neither writer may overwrite the file from a stale copy
    // of it.
    auto writer = [&](const QString& prefix) {
        IniFile ini(path);
        for (int i = 0; i < 40; ++i)
            ini.WriteInteger("S", prefix + QString::number(i), i);
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    IniFile ini(path);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(ini.ReadInteger("S", "a" + QString::number(i), -1), i);
        EXPECT_EQ(ini.ReadInteger("S", "b" + QString::number(i), -1), i);
    }
}
