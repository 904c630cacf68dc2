/*
 * Table tests for the address and file-name helpers, plus folder-based tests for picking unused
 * names. CheckTable feeds each input through one helper and compares its output as a std::string,
 * naming the input on a mismatch. The unique-name tests lay out files and folders in a
 * TestSandbox, and can pass a listing that stands in for the disk.
 */
#include "grabber/FileNames.h"

#include "sandbox.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

struct Case {
    const char* input;
    const char* expected;
};

// Takes a plain function pointer, so only helpers with the single-argument QString signature fit.
void CheckTable(QString (*fn)(const QString&), std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(fn(QString::fromUtf8(c.input)).toStdString(), c.expected) << c.input;
}

} // namespace

TEST(FileNames, DomainOf) {
    // The last two dot-separated labels are kept without any public-suffix knowledge. So a
    // two-part country suffix, or an IPv4 address, comes out as just its final two parts. A port
    // and trailing text after "@" stay attached, and backslashes separate parts like slashes.
    CheckTable(DomainOf,
               {
                   {"http://www.example.com/a/b.html", "example.com"},
                   {"http://a.b.c.example.co.uk/x", "co.uk"},
                   {"https://example.com/", "example.com"},
                   {"http://localhost/pics/", "localhost"},
                   {"http://192.168.10.20/index.html", "10.20"},
                   {"http://www.example.com:8080/a", "example.com:8080"},
                   {"mailto:someone@mail.example.com?subject=x", "mail.example.com?subject=x"},
                   {"http://user@host.example.com/", "host.example.com/"},
                   {"www.example.com\\dir\\file", "example.com"},
                   {"file:\\\\server.corp.example\\share", "corp.example"},
                   {"", ""},
               });
}

TEST(FileNames, QuickTaskName) {
    CheckTable(QuickTaskName, {
                                  {"http://www.example.com/a/b.html", "example.com"},
                                  {"http://localhost/pics/", "localhost"},
                                  {"http://www.example.com:8080/a", "example.com-8080"},
                                  {"http://127.0.0.1:18765/index.html", "127.0.0.1-18765"},
                                  {"http://192.168.10.20/index.html", "192.168.10.20"},
                                  {"http://[::1]:8080/", "--1-8080"},
                                  {"mailto:someone@mail.example.com", "mail.example.com"},
                                  {"not an address", "not an address"},
                              });
}

TEST(FileNames, DirectoryOf) {
    // The scheme and a final segment that contains a dot are removed, along with any query. A
    // dotless last part such as "pics" or "c" stays. One trailing slash is dropped, and letter
    // case is kept.
    CheckTable(DirectoryOf,
               {
                   {"http://www.example.com/pics/index.html", "www.example.com/pics"},
                   {"http://www.example.com/pics/", "www.example.com/pics"},
                   {"http://www.example.com/pics", "www.example.com/pics"},
                   {"http://www.example.com/pics/page.php?x=1", "www.example.com/pics"},
                   {"http://www.example.com/a.b/c", "www.example.com/a.b/c"},
                   {"http://Example.COM/Dir/", "Example.COM/Dir"},
                   {"http://www.example.com", "www.example.com"},
                   {"www.example.com/x.htm", "www.example.com"},
                   {"http://www.example.com//", "www.example.com/"},
               });
}

TEST(FileNames, LastSegment) {
    // The text after the last "/" is used, and only when there is no "/" the text after the last
    // backslash. A trailing slash gives an empty name, and no separator at all gives "Unknown".
    CheckTable(LastSegment, {
                                {"http://example.com/pics/cat.jpg", "cat.jpg"},
                                {"http://example.com/pics/", ""},
                                {"C:\\pictures\\dog.gif", "dog.gif"},
                                {"a\\b/c\\d", "c\\d"},
                                {"word", "Unknown"},
                                {"", "Unknown"},
                            });
}

TEST(FileNames, FileNameFromUrl) {
    // Each listed punctuation character becomes "-", only the last 40 characters are kept, and
    // ".jpg" is added.
    CheckTable(FileNameFromUrl, {
                                    {"http://a.b/c", "http---a-b-c.jpg"},
                                    {":/.?\\&%'*\"<>|", "-------------.jpg"},
                                    {"", ".jpg"},
                                    // 60 characters: the last 40 after replacement, 44 in all.
                                    {"http://www.example.com/gallery/2024/pictures/photo_00001.jpg",
                                     "om-gallery-2024-pictures-photo_00001-jpg.jpg"},
                                });
    // Trace: 60 characters keep 40 and add 4, giving 44. 40 characters also give 44, and 39 give
    // 43.
    const QString longName = FileNameFromUrl(QString(60, u'x'));
    EXPECT_EQ(longName.size(), 44);
    EXPECT_EQ(FileNameFromUrl(QString(40, u'y')).size(), 44);
    EXPECT_EQ(FileNameFromUrl(QString(39, u'y')).size(), 43);
}

TEST(FileNames, UniqueNamesSkipTakenNumbers) {
    TestSandbox box;
    const QString dir = box.Path("pics");
    box.WriteFile("pics/photo.jpg", "x");
    box.WriteFile("pics/(1)photo.jpg", "x");
    QDir().mkpath(dir + "/(2)photo.jpg"); // a folder blocks a file of that name too
    // Names get a "(n)" prefix, taking the lowest number that is free. photo.jpg and (1) are taken
    // by files and (2) by a folder, so (3) is picked.
    EXPECT_EQ(UniqueFileName(dir, "photo.jpg"), "(3)photo.jpg");
    // A listing of the folder stands for the disk: the crawl names pictures without asking it.
    const QSet<QString> listed = {dir + "/(1)photo.jpg"};
    // With a listing, the (2) folder on disk is not consulted, so (2) is free. Names passed in the
    // third argument count as taken on top of the listing.
    EXPECT_EQ(UniqueFileName(dir, "photo.jpg", {}, &listed), "(2)photo.jpg");
    EXPECT_EQ(UniqueFileName(dir, "photo.jpg", {dir + "/(2)photo.jpg"}, &listed), "(3)photo.jpg");

    QDir().mkpath(dir + "/Dogs");
    EXPECT_EQ(UniqueFolderName(dir, "Dogs"), "(1)Dogs");
    QDir().mkpath(dir + "/(1)Dogs");
    box.WriteFile("pics/(2)Dogs", "a file is no folder");
    // For folders, a plain file named (2)Dogs does not block the name, so (2)Dogs is returned.
    EXPECT_EQ(UniqueFolderName(dir, "Dogs"), "(2)Dogs");
}

TEST(FileNames, UniqueNameGoesOnPast999) {
    TestSandbox box;
    const QString dir = box.Path("many");
    QDir().mkpath(dir);
    for (int n = 1; n <= 999; ++n)
        box.WriteFile(QStringLiteral("many/(%1)a.jpg").arg(n), "");
    // The counter is not capped: with (1) to (999) taken, it goes on to 1000.
    EXPECT_EQ(UniqueFileName(dir, "a.jpg"), "(1000)a.jpg");
}

TEST(FileNames, SafeNameKeepsNamesInsideTheirFolder) {
    const QString fallback = "Task";
    // Slashes, backslashes and colons become "-", and surrounding spaces and dots are trimmed.
    // That is why "..\\..\\win" becomes "-..-win". Names that end up empty, ".", ".." or blank
    // take the fallback. Every result must also pass IsSafeName.
    const std::pair<const char*, const char*> cases[] = {
        {"Dogs", "Dogs"},
        {"example.com", "example.com"},
        {"(1)Dogs", "(1)Dogs"},
        {"..", "Task"},
        {".", "Task"},
        {"", "Task"},
        {"   ", "Task"},
        {"a/../../b", "a-..-..-b"},
        {"/etc/passwd", "-etc-passwd"},
        {"..\\..\\win", "-..-win"},
        {"C:\\x", "C--x"},
        {" .hidden. ", "hidden"},
        {"tab\there", "tab-here"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(SafeName(QString::fromUtf8(in), fallback).toStdString(), out) << in;
        EXPECT_TRUE(IsSafeName(SafeName(QString::fromUtf8(in), fallback))) << in;
    }
    // Names are cut at 200 UTF-16 units.
    EXPECT_EQ(SafeName(QString(500, u'n'), fallback).size(), 200);
    QString emoji;
    for (int i = 0; i < 150; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x90\xB6"); // a pair each
    EXPECT_EQ(SafeName(emoji, fallback).size(), 200);
    // Trace: "x" plus 150 pairs is 301 units. Cutting at 200 would split the last pair, so the
    // name stops at 199.
    EXPECT_EQ(SafeName(u'x' + emoji, fallback).size(), 199); // a pair is never split
    EXPECT_FALSE(IsSafeName(".."));
    EXPECT_FALSE(IsSafeName("a/b"));
    EXPECT_FALSE(IsSafeName(""));
}
