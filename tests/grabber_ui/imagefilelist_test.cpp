/*
 * Tests ImageFileList, a list of picture paths with a current index. ScanFolder fills it from one
 * folder level by extension, in the order the file system gives, and resets the index. Next and
 * Previous step with wraparound. SetIndex is stored without any check, so a bad index only fails
 * when a read such as Current is made, with std::out_of_range.
 */
#include "grabber_ui/ImageFileList.h"
#include "picture_files.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

// Extensions match case-insensitively, hidden names count, and a folder named like a picture is
// listed too. ".txt", no extension and "jpg.txt" are skipped. The index set before the scan is
// reset to -1.
TEST(ImageFileList, ScanListsTheFolderPictureNamesInTheFileSystemOrder) {
    QTemporaryDir dir;
    const QString f = dir.path();
    for (const char* name : {"a.JPG", "b.jpeg", "c.Gif", "d.bmp", "e.png", "k.WebP", "f.txt",
                             "i.jpg.txt", ".h.jpg", "noext", "old.jpg/inner.jpg", "g/deep.jpg"})
        WriteBytes(f + "/" + name, "x");
    ImageFileList list;
    list.SetIndex(3);
    list.ScanFolder(f);
    EXPECT_EQ(list.Index(), -1);

    // Exactly the picture names, sub-folder "old.jpg" included, in the order the folder gives.
    QStringList expected;
    // The expectation is built from a QDirIterator over the same folder, because the scan keeps
    // the file-system order rather than sorting.
    QDirIterator it(f, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (QStringList{"a.JPG", "b.jpeg", "c.Gif", "d.bmp", "e.png", "k.WebP", ".h.jpg", "old.jpg"}
                .contains(it.fileName()))
            expected << f + "/" + it.fileName();
    }
    EXPECT_EQ(expected.size(), 8);
    EXPECT_EQ(list.Items(), expected);

    // Sub-folders are not descended into, but can be scanned themselves.
    list.ScanFolder(f + "/g");
    EXPECT_EQ(list.Items(), QStringList{f + "/g/deep.jpg"});
    QTemporaryDir empty;
    list.ScanFolder(empty.path());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Index(), -1);
    // A missing folder yields an empty list, not an error.
    list.ScanFolder(f + "/missing");
    EXPECT_EQ(list.Count(), 0);
}

// From the last item Next gives the first, and from the first Previous gives the last. A single
// item steps to itself, and from -1 Next gives item 0.
TEST(ImageFileList, SteppingWrapsAtBothEnds) {
    struct Case {
        QStringList items;
        int index;
        QString next, previous;
    };
    const Case cases[] = {
        {{"/p/one.jpg"}, 0, "/p/one.jpg", "/p/one.jpg"},
        {{"/p/a.jpg", "/p/b.gif", "/p/c.bmp"}, 2, "/p/a.jpg", "/p/b.gif"},
        {{"/p/a.jpg", "/p/b.gif", "/p/c.bmp"}, 0, "/p/b.gif", "/p/c.bmp"},
        {{"/p/a.jpg", "/p/b.gif", "/p/c.bmp"}, -1, "/p/a.jpg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join(',').toStdString() + " at " + std::to_string(c.index));
        ImageFileList list;
        list.AssignFrom(c.items);
        list.SetIndex(c.index);
        EXPECT_EQ(list.Next(), c.next);
        list.SetIndex(c.index);
        if (c.previous.isEmpty())
            EXPECT_THROW(list.Previous(), std::out_of_range); // -1 steps back to -2
        else
            EXPECT_EQ(list.Previous(), c.previous);
    }
}

// Reading an empty list throws std::out_of_range. Add leaves the index at -1. SetIndex accepts 7
// on a 3-item list, and only Current then fails, with the index in the message. AssignFrom keeps
// the index; Clear resets it.
TEST(ImageFileList, IndexIsUncheckedAndReadingOutsideTheListFails) {
    ImageFileList list;
    EXPECT_THROW(list.Current(), std::out_of_range);
    EXPECT_THROW(list.Next(), std::out_of_range);
    EXPECT_THROW(list.Previous(), std::out_of_range);

    list.Add("/pictures/one.jpg");
    list.Add("/p/photo 12:30.jpg");
    list.Add("/p/back\\slash.gif");
    EXPECT_EQ(list.Index(), -1);
    // Only "/" separates: ":" and "\\" are plain characters of a Linux file name.
    list.SetIndex(0);
    EXPECT_EQ(list.CurrentName(), "one.jpg");
    list.SetIndex(1);
    EXPECT_EQ(list.CurrentName(), "photo 12:30.jpg");
    list.SetIndex(2);
    EXPECT_EQ(list.CurrentName(), "back\\slash.gif");
    EXPECT_EQ(FileNamePart("bare.png"), "bare.png");
    list.SetIndex(7);
    EXPECT_EQ(list.Index(), 7);
    try {
        list.Current();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (7)");
    }
    list.AssignFrom({"/a.jpg"});
    EXPECT_EQ(list.Index(), 7);
    list.Clear();
    EXPECT_EQ(list.Index(), -1);
    EXPECT_EQ(list.Count(), 0);
}
