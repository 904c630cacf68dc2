/*
 * Checks the picture list from end to end: parsing its semicolon lines and writing them back with
 * CRLF endings, refusing lines whose fields are too long, reading the stored list from raw bytes,
 * and the file round trip. It also covers file-name extraction, the text compare and the column
 * sorter built on it, turning a picture file into an entry, listing a folder's files and the open
 * dialog's filters. Every test stands alone. The file tests use a TestSandbox for their files.
 */
#include "PictureList.h"
#include "encoders.h"
#include "sandbox.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(PictureList, ParsesBySemicolonRulesAndWritesCrLf) {
    const PictureEntries e =
        ParsePictureList("a;b;c;d\rno-separator\none;two\r\n\r\nsun.jpg;1024*768;/p/sun.jpg");
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e[0], (PictureEntry{"a", "b", "c;d"}));
    EXPECT_EQ(e[1], (PictureEntry{"", "", "no-separator"}));
    EXPECT_EQ(e[2], (PictureEntry{"one", "", "two"}));
    // The empty line between the two \r\n pairs still counts, as an entry with all three fields
    // empty.
    EXPECT_EQ(e[3], (PictureEntry{"", "", ""}));
    EXPECT_EQ(e[4], (PictureEntry{"sun.jpg", "1024*768", "/p/sun.jpg"}));
    // Every entry is written as name;size;location followed by \r\n, the last one too. The
    // location "c;d" writes back as it was read.
    EXPECT_EQ(FormatPictureList({e[0], e[4]}), "a;b;c;d\r\nsun.jpg;1024*768;/p/sun.jpg\r\n");
}

// A field longer than any valid one makes the line no entry, and says which line and why.
TEST(PictureList, OverlongFieldsAreNotEntries) {
    // 1 + 4094 characters gives a path of exactly 4095 bytes, the longest that is still accepted.
    const QString path4095 = "/" + QString(4094, 'p');
    const QString name255(255, 'n');
    // Names are measured in bytes, not characters: 128 characters of two bytes each make 256
    // bytes, one over the 255 limit.
    const QString wideName = QString(128, QChar(0xe9)); // 256 bytes in UTF-8
    const struct {
        QString line;
        const char* refusal; // nullptr: a valid entry
    } cases[] = {
        {"a;1*1;" + path4095, nullptr},
        {"a;1*1;" + path4095 + "x", "the path is longer than 4095 bytes"},
        {path4095 + "x", "the path is longer than 4095 bytes"},
        {"a;1*1;/p/" + QString(10 << 20, 'x'), "the path is longer than 4095 bytes"},
        {name255 + ";1*1;/p/a.jpg", nullptr},
        {name255 + "n;1*1;/p/a.jpg", "the name is longer than 255 bytes"},
        {wideName + ";1*1;/p/a.jpg", "the name is longer than 255 bytes"},
        {"a;" + QString(64, '1') + ";/p/a.jpg", nullptr},
        {"a;" + QString(65, '1') + ";/p/a.jpg", "the size text is longer than 64 characters"},
    };
    for (const auto& c : cases) {
        QStringList refused;
        const PictureEntries e = ParsePictureList("ok;1*1;/p/ok.jpg\r\n" + c.line, &refused);
        SCOPED_TRACE(c.line.left(40).toStdString());
        EXPECT_EQ(e.size(), c.refusal ? 1 : 2);
        if (c.refusal) {
            ASSERT_EQ(refused.size(), 1);
            // startsWith and not equality, because a refusal can carry more text after the reason
            // (the stored-list test shows ", the longest file name").
            EXPECT_TRUE(refused[0].startsWith(QString("line 2: ") + c.refusal))
                << refused[0].toStdString();
        } else {
            EXPECT_TRUE(refused.isEmpty());
        }
    }
}

// The stored list measures a field as it reads once decoded: a byte that is not UTF-8 reads as
// U+FFFD, three bytes long, so 85 of them make a valid name and 86 do not.
TEST(PictureList, StoredListMeasuresFieldsAsDecoded) {
    const QByteArray bad85(85, '\xff'), bad86(86, '\xff');
    QStringList refused;
    const StoredPictureList list(bad85 + ";1*1;/p/a.jpg\n" + bad86 + ";1*1;/p/b.jpg\r" + "c.jpg;" +
                                     QByteArray(22, '\xff') + ";/p/c.jpg",
                                 &refused);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0), (PictureEntry{QString(85, QChar(0xfffd)), "1*1", "/p/a.jpg"}));
    // The entry after the refused line moves up to index 1, so indexes count kept entries, not
    // lines.
    EXPECT_EQ(list.at(1).location, "/p/c.jpg");
    EXPECT_EQ(refused, QStringList({"line 2: the name is longer than 255 bytes, the longest "
                                    "file name"}));
    EXPECT_EQ(list.Entries(), (PictureEntries{list.at(0), list.at(1)}));
}

TEST(PictureList, FileRoundTripAndMissingFile) {
    TestSandbox box;
    PictureEntries e{{"x.jpg", "1*1", "/a/x.jpg"}};
    QString error;
    // Writes to the list file's usual path and then reads it back unchanged.
    ASSERT_TRUE(WritePictureListFile(PictureListFilePath(), e, &error));
    PictureEntries back;
    ASSERT_TRUE(ReadPictureListFile(PictureListFilePath(), &back, &error));
    EXPECT_EQ(back, e);
    // A missing file is a successful read of an empty list. back held an entry before this call,
    // so the read replaces the list rather than adding to it.
    ASSERT_TRUE(ReadPictureListFile(box.Path("none.dat"), &back, &error));
    EXPECT_TRUE(back.isEmpty());
}

TEST(PictureList, FileNamesAndTextCompare) {
    // Both backslash and slash separate folders, and a drive prefix such as "C:" with no separator
    // is stripped too.
    EXPECT_EQ(ExtractFileName("C:\\dir\\a.jpg"), "a.jpg");
    EXPECT_EQ(ExtractFileName("/home/u/b.gif"), "b.gif");
    EXPECT_EQ(ExtractFileName("C:x.bmp"), "x.bmp");
    // The compare works on text, not numbers: '1' sorts before '8', so "1024*768" comes before
    // "800*600".
    EXPECT_LT(ComparePictureText("1024*768", "800*600"), 0);
    EXPECT_EQ(ComparePictureText("ABC", "abc"), 0);
    EXPECT_GT(ComparePictureText("_", "a"), 0); // letters compare as capitals
    // A string that is a prefix of another sorts first.
    EXPECT_LT(ComparePictureText("ab", "abc"), 0);
}

TEST(PictureList, ColumnSortFlipsEachColumnOwnFlag) {
    // The sizes, compared as text, order as 1024*768, 800*600, 90*90.
    PictureEntries e{{"b", "800*600", "/2"}, {"A", "1024*768", "/1"}, {"c", "90*90", "/3"}};
    PictureListSorter sorter;
    // The first sort on a column is ascending.
    sorter.SortBy(e, PictureListSorter::Size);
    EXPECT_EQ(e[0].size, "1024*768");
    EXPECT_EQ(e[2].size, "90*90");
    // Sorting the same column again flips it to descending.
    sorter.SortBy(e, PictureListSorter::Size);
    EXPECT_EQ(e[0].size, "90*90");
    // Name has its own flag, still unflipped, so it sorts ascending, and "A" falls before "b"
    // because case is ignored.
    sorter.SortBy(e, PictureListSorter::Name);
    EXPECT_EQ(e[0].name, "A");
    EXPECT_EQ(e[2].name, "c");
}

TEST(PictureList, ValidityTestAndFolderFiles) {
    TestSandbox box;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString jpg = box.Path("pics/a.jpg");
    box.WriteFile("pics/b.txt", "text");
    box.WriteFile("pics/c.swf", "FWS");
    box.WriteFile("pics/bad.jpg", "not a picture");
    // A file in a subfolder, used to show that folder listing does not go into subfolders.
    box.WriteFile("pics/sub/d.jpg", "");
    ASSERT_TRUE(img.save(jpg, "JPEG"));

    QString error;
    auto a = MakePictureEntry(jpg, &error);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, (PictureEntry{"a.jpg", "40*30", jpg}));
    // A file that is not a picture type gives no entry and leaves the error empty, so it is
    // skipped without a message.
    EXPECT_FALSE(MakePictureEntry(box.Path("pics/b.txt"), &error).has_value());
    EXPECT_TRUE(error.isEmpty());
    // A .swf file gets the size "N/A" and is not decoded, so its three-byte body is enough.
    EXPECT_EQ(MakePictureEntry(box.Path("pics/c.swf"), &error)->size, "N/A");
    EXPECT_FALSE(MakePictureEntry(box.Path("pics/bad.jpg"), &error).has_value());
    // A file of a picture type that does not decode gives this message, with "\n\r" between the
    // path and the text.
    EXPECT_EQ(error, "File: " + box.Path("pics/bad.jpg") + "\n\ris not a valid picture file.");
    EXPECT_FALSE(MakePictureEntry(box.Path("pics/missing.gif"), &error).has_value());

    // The folder listing keeps files of every type (b.txt is there) but not sub/d.jpg. Its order
    // is not fixed, so it is sorted before the compare.
    QStringList files = PictureFolderFiles(box.Path("pics"));
    files.sort();
    EXPECT_EQ(files, QStringList({box.Path("pics/a.jpg"), box.Path("pics/b.txt"),
                                  box.Path("pics/bad.jpg"), box.Path("pics/c.swf")}));
}

// Every picture kind that EveryKindOfPicture writes, each 40 by 24, must give an entry whose size
// reads "40*24".
TEST(PictureList, EveryKindIsListedWithItsUprightSize) {
    TestSandbox box;
    for (const NamedPicture& p : EveryKindOfPicture(40, 24))
        box.WriteFile("pics/" + p.name, p.bytes);
    box.WriteFile("pics/broken.webp", "RIFF....WEBPVP8 broken");
    // The type is taken from the last extension, so "notes.heic.txt" counts as text, not as a
    // picture.
    box.WriteFile("pics/notes.heic.txt", "text");
    for (const QString& path : PictureFolderFiles(box.Path("pics"))) {
        QString error;
        const auto entry = MakePictureEntry(path, &error);
        if (path.endsWith(".txt")) {
            EXPECT_FALSE(entry.has_value());
            EXPECT_TRUE(error.isEmpty());
        } else if (path.endsWith("broken.webp")) {
            EXPECT_FALSE(entry.has_value());
            EXPECT_EQ(error, InvalidPictureMessage(path));
        } else {
            ASSERT_TRUE(entry.has_value()) << error.toStdString();
            EXPECT_EQ(entry->size, "40*24") << path.toStdString();
        }
    }
}

TEST(PictureList, DialogFilterConversion) {
    // The open filter turns into 11 name filters, with "All" first and "Any File (*)" last. A type
    // with two extensions, HEIC, keeps both in one filter.
    const QStringList f = DialogNameFilters(kPictureOpenFilter);
    ASSERT_EQ(f.size(), 11);
    EXPECT_EQ(f[0], "All (*.gif *.jpg *.jpeg *.bmp *.png *.webp *.avif *.heic *.heif *.swf)");
    EXPECT_EQ(f[2], "JPEG Image File (*.jpg)");
    EXPECT_EQ(f[5], "PNG Image (*.png)");
    EXPECT_EQ(f[8], "HEIC Image (*.heic *.heif)");
    EXPECT_EQ(f[10], "Any File (*)");
}
