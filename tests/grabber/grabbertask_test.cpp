/*
 * Tests the task list file and the helpers around it. A GrabberTask turns into kFieldCount text
 * lines and back. TaskList holds whole 21-line records plus any surplus lines, and writes them
 * with CRLF line ends. AppendTask and StoreTask write the file at once; RemoveTask is followed by
 * an explicit Save. A field that fails to parse fails only its own task, and a file that cannot be
 * read blocks later writes. The last tests cover ParseInt32, how task folders are named, and
 * moving the selection to the previous or next task.
 */
#include "grabber/GrabberTask.h"
#include "platform/TextFile.h"

#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// Four fields carry the name, so two samples differ wherever the name is stored. HeightLarger is
// -1 so that a negative number must survive the round trip.
GrabberTask Sample(const QString& name) {
    GrabberTask t;
    t.TaskName = name;
    t.StartAddress = "http://www.example.com/" + name;
    t.PicturesFolder = "/pics/" + name;
    t.Levels = 2;
    t.PageLocation = kAnyWhere;
    t.IdleSeconds = 15;
    t.WidthLarger = 300;
    t.HeightLarger = -1;
    t.ManualLogin = 1;
    t.TaskType = kAdvancedTask;
    t.GrabFromLinks = "1";
    t.DownloadMustInclude = "jpg";
    t.SearchMustInclude = "gallery";
    t.LinkSubstringFrom = "img=";
    t.LinkSubstringTo = "&";
    t.StorageFolder = name;
    return t;
}

// Joins the lines with CRLF, the same way TaskList writes them, so the tests can compare the
// file's raw bytes.
QByteArray Lines(const QStringList& lines) {
    return platform::JoinLinesCrLf(lines);
}

} // namespace

TEST(TaskList, RecordRoundTripsThroughItsLines) {
    const GrabberTask t = Sample("Dogs");
    const QStringList lines = t.ToLines();
    // The count is checked first so that lines[19] below cannot index past the end.
    ASSERT_EQ(lines.size(), GrabberTask::kFieldCount);
    EXPECT_EQ(lines[4], "2");
    EXPECT_EQ(lines[10], "-1");
    EXPECT_EQ(lines[12], "1");
    EXPECT_EQ(lines[19], "Dogs");
    // An equal task must come back, so every field is written and parsed without loss, -1
    // included.
    EXPECT_EQ(GrabberTask::FromLines(lines), t);
}

TEST(TaskList, AppendStoreRemoveAndSaveWithCrLf) {
    TestSandbox box;
    TaskList list;
    // A TaskList made with no argument uses GTask.lis in the sandbox home.
    EXPECT_EQ(list.Path(), box.Home() + "/GTask.lis");
    // CreateIfMissing leaves an empty file, and loading it gives zero tasks.
    list.CreateIfMissing();
    list.Load();
    EXPECT_EQ(list.TaskCount(), 0);
    EXPECT_TRUE(TestSandbox::ReadFile(list.Path()).isEmpty());

    // AppendTask returns the index of the new task and writes the file at once, since the bytes
    // are checked without any Save.
    EXPECT_EQ(list.AppendTask(Sample("A")), 0);
    EXPECT_EQ(list.AppendTask(Sample("B")), 1);
    EXPECT_EQ(TestSandbox::ReadFile(list.Path()),
              Lines(Sample("A").ToLines() + Sample("B").ToLines()));

    GrabberTask changed = Sample("B2");
    // StoreTask also reaches the disk: a separate TaskList that loads afterwards sees B2.
    list.StoreTask(1, changed);
    TaskList reread;
    reread.Load();
    ASSERT_EQ(reread.TaskCount(), 2);
    EXPECT_EQ(reread.TaskName(1), "B2");
    EXPECT_EQ(reread.LoadTask(1), changed);

    // RemoveTask is followed by an explicit Save; the first list then reloads to see the single
    // task left.
    reread.RemoveTask(0);
    reread.Save();
    list.Load();
    ASSERT_EQ(list.TaskCount(), 1);
    EXPECT_EQ(list.LoadTask(0), changed);
    // An index past the count and a negative index both throw std::out_of_range.
    EXPECT_THROW(list.LoadTask(1), std::out_of_range);
    EXPECT_THROW(list.StoreTask(-1, changed), std::out_of_range);
}

TEST(TaskList, SurplusLinesAreKeptAfterTheTasks) {
    TestSandbox box;
    // 44 lines: two tasks and two surplus lines, with mixed line ends.
    QStringList lines = Sample("A").ToLines() + Sample("B").ToLines();
    // Task A ends its lines with CRLF and task B with LF. The surplus lines are split by a lone CR
    // and have no final line end, so Load must accept all three line ends.
    QByteArray text = Lines(lines.mid(0, 21));
    for (const QString& l : lines.mid(21))
        text += l.toUtf8() + "\n";
    text += "surplus one\rsurplus two";
    box.WriteFile("home/GTask.lis", text);

    TaskList list;
    list.Load();
    // 44 lines hold two whole 21-line tasks, which is 42 lines; the 2 lines left over are surplus,
    // not a third task.
    EXPECT_EQ(list.TaskCount(), 2);
    // Save writes every line back with CRLF and keeps the surplus lines in their place.
    list.Save();
    EXPECT_EQ(TestSandbox::ReadFile(list.Path()),
              Lines(lines + QStringList{"surplus one", "surplus two"}));

    // A new task takes the next 21-line slot; the surplus lines stay last.
    list.AppendTask(Sample("C"));
    TaskList reread;
    reread.Load();
    ASSERT_EQ(reread.TaskCount(), 3);
    EXPECT_EQ(reread.LoadTask(2), Sample("C"));
    // Three tasks take 3 × 21 = 63 lines, so the surplus starts at index 63.
    EXPECT_EQ(reread.Lines().mid(63), (QStringList{"surplus one", "surplus two"}));
}

TEST(TaskList, DamagedFieldsFailOnlyTheirTask) {
    TestSandbox box;
    QStringList bad = Sample("Bad").ToLines();
    // The field at index 6 is made non-numeric; the name is still readable below because TaskName
    // does not parse numbers.
    bad[6] = "ten";
    QStringList huge = Sample("Huge").ToLines();
    // Index 14 is the field that LoadTask returns as DownloadMustInclude, as the last check shows.
    huge[14] = QString(10 * 1024 * 1024, u'x'); // a 10 MB line is text like any other
    QByteArray text = Lines(Sample("Good").ToLines() + bad + huge);
    // The length 11 is given explicitly so the embedded zero bytes are kept. These bytes come
    // after 63 lines and so become surplus.
    text += QByteArray("\x00\x01\xff\xfe junk \x00", 11); // binary junk as surplus
    box.WriteFile("home/GTask.lis", text);

    TaskList list;
    list.Load();
    // The junk adds no task and the damaged record still counts, so the count is 3.
    ASSERT_EQ(list.TaskCount(), 3);
    EXPECT_EQ(list.LoadTask(0), Sample("Good"));
    EXPECT_EQ(list.TaskName(1), "Bad");
    // Only the task with the bad field throws, and its message quotes the offending text.
    try {
        list.LoadTask(1);
        FAIL() << "a non-numeric field must not load";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'ten' is not a valid integer value");
    }
    EXPECT_EQ(list.LoadTask(2).DownloadMustInclude.size(), 10 * 1024 * 1024);
}

TEST(TaskList, ParseInt32AcceptsOnlyDecimal32BitNumbers) {
    // Surrounding spaces are trimmed. Empty text, fractions, hex, 2147483648 (one past the 32-bit
    // maximum), larger values and inner spaces are all rejected.
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32(" -7 "), -7);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    for (const char* bad : {"", "x", "1.5", "0x10", "2147483648", "9999999999999999999999", "1 2"})
        EXPECT_THROW(ParseInt32(bad), ConvertError) << bad;
}

TEST(TaskList, UnreadableFilesFailClearlyAndKeepTheList) {
    TestSandbox box;
    // The folder does not exist, so Load throws TaskListError instead of returning an empty list.
    TaskList list(box.Path("missing/GTask.lis"));
    EXPECT_THROW(list.Load(), TaskListError);

    box.WriteFile("home/GTask.lis", Lines(Sample("A").ToLines()));
    TaskList good;
    good.Load();
    // The file grows to one byte past the limit. Load then throws, but the one task already in
    // memory stays.
    QFile::resize(good.Path(), TaskList::kMaxFileBytes + 1);
    EXPECT_THROW(good.Load(), TaskListError);
    EXPECT_EQ(good.TaskCount(), 1);
    // The file that could not be read is not replaced by what the program holds.
    EXPECT_TRUE(good.LoadFailed());
    // After a failed load, AppendTask refuses to write. The file keeps its oversized length, and
    // the rejected task is not kept in memory either.
    EXPECT_THROW(good.AppendTask(Sample("B")), TaskListError);
    EXPECT_EQ(QFileInfo(good.Path()).size(), TaskList::kMaxFileBytes + 1);
    EXPECT_EQ(good.TaskCount(), 1);

    // A save that cannot reach its folder leaves the list in memory as it was.
    TaskList nowhere(box.Path("GTask.lis/inside/GTask.lis"));
    // A plain file takes the place of the folder the list needs, so the save cannot create its
    // path; AppendTask throws and Lines() stays empty.
    box.WriteFile("GTask.lis", "a file where a folder should be");
    EXPECT_THROW(nowhere.AppendTask(Sample("A")), TaskListError);
    EXPECT_EQ(nowhere.Lines().size(), 0);
}

TEST(TaskList, AssignTaskFoldersNumbersTakenNames) {
    TestSandbox box;
    const QString down = box.Path("down");
    QDir().mkpath(down);
    GrabberTask t;
    // No Dogs folder exists yet, so the plain name is used. PicturesFolder is the full path;
    // StorageFolder is the bare name.
    AssignTaskFolders(t, down, "Dogs");
    EXPECT_EQ(t.PicturesFolder, down + "/Dogs");
    EXPECT_EQ(t.StorageFolder, "Dogs");

    QDir().mkpath(down + "/Dogs");
    // Once Dogs exists the name gets a (1) prefix, and (2) when (1) is taken too.
    AssignTaskFolders(t, down, "Dogs");
    EXPECT_EQ(t.PicturesFolder, down + "/(1)Dogs");
    EXPECT_EQ(t.StorageFolder, "(1)Dogs");
    QDir().mkpath(down + "/(1)Dogs");
    AssignTaskFolders(t, down, "Dogs");
    EXPECT_EQ(t.StorageFolder, "(2)Dogs");

    // Names from user text or addresses stay one folder inside the download folder.
    for (const char* name : {"..", "a/../../b", "/etc", "../..", ""}) {
        // Each hostile name must leave the pictures folder directly inside the download folder,
        // with no slash in the storage name and no storage name of "..".
        AssignTaskFolders(t, down, name);
        EXPECT_EQ(QFileInfo(t.PicturesFolder).absolutePath(), down) << name;
        EXPECT_FALSE(t.StorageFolder.contains(u'/')) << name;
        EXPECT_NE(t.StorageFolder, "..") << name;
    }
}

TEST(TaskList, PreviousAndNextTask) {
    struct Case {
        int selected, count, previous, next;
    };
    // Previous stops at 0 and next stops at the last index. From the root or from no selection,
    // next goes to task 0 and previous stays put. With no tasks, both values stay unchanged.
    const Case cases[] = {
        {0, 3, 0, 1},
        {1, 3, 0, 2},
        {2, 3, 1, 2}, // the last task has no next
        {kRootSelected, 3, kRootSelected, 0},
        {kNoSelection, 3, kNoSelection, 0},
        {kRootSelected, 0, kRootSelected, kRootSelected},
        {kNoSelection, 0, kNoSelection, kNoSelection},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviousTask(c.selected, c.count), c.previous) << c.selected << "/" << c.count;
        EXPECT_EQ(NextTask(c.selected, c.count), c.next) << c.selected << "/" << c.count;
    }
}
