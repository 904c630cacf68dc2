/*
 * Tests TaskStorage, which keeps a crawl task's state as seven CRLF text files in a folder named
 * after the task under a root folder. The files hold the grid (four lines a row), several URL
 * lists, saved names and a counters file of level, page and download position. Loads fall back
 * when files are missing or damaged, and task names that would leave the root are refused. A save
 * is staged first and is finished by the next load once a marker shows the stage is complete, so
 * an interrupted save loads as either the old or the new state.
 */
#include "grabber/TaskStorage.h"

#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// The second row has empty width and height, and TempUrls is empty, so the save must write empty
// lines and an empty file.
TaskStorageData Sample() {
    TaskStorageData d;
    d.Rows = {{"a.jpg", "http://h/a.jpg", "640", "480"}, {"b.jpg", "http://h/b.jpg", "", ""}};
    d.VisitedUrls = {"http://h/", "http://h/2"};
    d.WantUrls = {"http://h/2"};
    d.TempUrls = {};
    d.PictureUrls = {"http://h/a.jpg", "http://h/b.jpg"};
    d.SavedNames = {"/down/T/a.jpg", "/down/T/b.jpg"};
    d.CurrentLevel = 2;
    d.CurrentPage = 5;
    d.DownloadPosition = 1;
    return d;
}

} // namespace

TEST(TaskStorage, SavesSevenCrLfFilesAndLoadsThemBack) {
    TestSandbox box;
    TaskStorage storage;
    // Without a lowercase "task" folder in the home folder, the default root is home/Task.
    EXPECT_EQ(storage.Root(), box.Home() + "/Task");
    storage.SaveTaskStorage("Dogs", Sample());

    const QString folder = box.Home() + "/Task/Dogs";
    // Each row takes four lines. Empty cells still give a bare CRLF each, so the file stays in
    // whole groups of four.
    EXPECT_EQ(TestSandbox::ReadFile(folder + "/listview.dat"),
              "a.jpg\r\nhttp://h/a.jpg\r\n640\r\n480\r\nb.jpg\r\nhttp://h/b.jpg\r\n\r\n\r\n");
    // The counters are in the order level, page, download position: 2, 5, 1.
    EXPECT_EQ(TestSandbox::ReadFile(folder + "/counti.dat"), "2\r\n5\r\n1\r\n");
    EXPECT_EQ(TestSandbox::ReadFile(folder + "/tempurls.dat"), "");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 7);

    TaskStorageData loaded;
    storage.LoadTaskStorage("Dogs", loaded);
    EXPECT_EQ(loaded, Sample());
    EXPECT_EQ(storage.LoadGrid("Dogs"), Sample().Rows);

    TaskStorageData counters = Sample();
    counters.DownloadPosition = 2;
    // SaveCounters rewrites only counti.dat. The listing includes hidden files so that a leftover
    // temporary file would change the count.
    storage.SaveCounters("Dogs", counters);
    EXPECT_EQ(TestSandbox::ReadFile(folder + "/counti.dat"), "2\r\n5\r\n2\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 7); // no file left over
}

TEST(TaskStorage, GridRowsAreWholeGroupsOfFour) {
    const QStringList nine = {"n1", "l1", "1", "2", "n2", "l2", "3", "4", "stray"};
    const struct {
        int lines;
        int rows;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 2}, {9, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TaskStorage::GridRows(nine.mid(0, c.lines)).size(), c.rows) << c.lines;
    EXPECT_EQ(TaskStorage::GridRows(nine)[1], (GridRow{"n2", "l2", "3", "4"}));
}

TEST(TaskStorage, MissingAndDamagedFilesFallBack) {
    TestSandbox box;
    TaskStorage storage;
    // A path relative to the sandbox. It names the same folder as box.Home() + "/Task/T" used
    // elsewhere.
    const QString dir = "home/Task/T/";

    // Missing lists keep what the caller prepared; a missing grid is empty.
    box.WriteFile(dir + "wanturls.dat", "http://w/\r\n");
    TaskStorageData data;
    data.Rows = {{"old", "", "", ""}};
    data.VisitedUrls = {"prepared"};
    data.CurrentLevel = 3;
    storage.LoadTaskStorage("T", data);
    // A missing grid file empties Rows, while the other missing lists keep what the caller put in
    // them.
    EXPECT_TRUE(data.Rows.isEmpty());
    EXPECT_EQ(data.VisitedUrls, QStringList{"prepared"});
    EXPECT_EQ(data.WantUrls, QStringList{"http://w/"});
    EXPECT_EQ(data.CurrentLevel, 3); // no "counti.dat": counters as prepared

    // A non-number, too few lines, an empty file, a negative value and binary bytes. Unlike a
    // missing counti.dat, each of these resets all three counters to 1, 1 and 0, not the 9s
    // prepared.
    const char* damaged[] = {"2\r\nx\r\n7\r\n", "2\r\n5\r\n", "", "2\r\n-5\r\n1\r\n",
                             "\x00\xff\r\n\x01\r\n"};
    for (const char* counti : damaged) {
        box.WriteFile(dir + "counti.dat", counti);
        TaskStorageData d;
        d.CurrentLevel = 9;
        d.CurrentPage = 9;
        d.DownloadPosition = 9;
        storage.LoadTaskStorage("T", d);
        EXPECT_EQ(d.CurrentLevel, 1) << counti;
        EXPECT_EQ(d.CurrentPage, 1) << counti;
        EXPECT_EQ(d.DownloadPosition, 0) << counti;
    }
}

TEST(TaskStorage, FolderNamesNeverLeaveTheTaskFolder) {
    TestSandbox box;
    TaskStorage storage;
    // Empty and dot names, parent steps, absolute paths, backslashes and a trailing slash are
    // refused by both save and load with TaskStorageError.
    for (const char* name : {"", "..", ".", "a/../../b", "/etc", "..\\x", "x/"}) {
        EXPECT_THROW(storage.SaveTaskStorage(name, Sample()), TaskStorageError) << name;
        TaskStorageData d;
        EXPECT_THROW(storage.LoadTaskStorage(name, d), TaskStorageError) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(box.Home() + "/b"));
    EXPECT_FALSE(QFileInfo::exists(box.Root() + "/b"));
}

TEST(TaskStorage, InterruptedSaveLeavesEveryFileWhole) {
    TestSandbox box;
    TaskStorage storage;
    storage.SaveTaskStorage("T", Sample());

    // A later save that stops part-way (here: a file it cannot replace) leaves each file old or
    // new, never cut short, and the folder still loads.
    const QString folder = box.Home() + "/Task/T";
    // Replacing the file with a non-empty directory makes the next save unable to write
    // pictureurl.dat.
    QFile::remove(folder + "/pictureurl.dat");
    QDir().mkpath(folder + "/pictureurl.dat/blocked");
    TaskStorageData next = Sample();
    next.VisitedUrls << "http://h/3";
    next.PictureUrls << "http://h/c.jpg";
    EXPECT_THROW(storage.SaveTaskStorage("T", next), TaskStorageError);

    TaskStorageData loaded;
    loaded.PictureUrls = {"prepared"};
    storage.LoadTaskStorage("T", loaded);
    // The results show the order of writing: the visited list was already new, pictureurl.dat is
    // now missing so the prepared value stays, and savedname.dat and the counters were never
    // reached.
    EXPECT_EQ(loaded.VisitedUrls, next.VisitedUrls); // written before the failure
    EXPECT_EQ(loaded.PictureUrls, QStringList{"prepared"});
    EXPECT_EQ(loaded.SavedNames, Sample().SavedNames); // not reached: old and whole
    EXPECT_EQ(loaded.CurrentPage, Sample().CurrentPage);
}

TEST(TaskStorage, UsesAnExistingLowerCaseTaskFolder) {
    TestSandbox box;
    // An existing lowercase "task" folder is used as the root instead of creating "Task".
    QDir().mkpath(box.Home() + "/task");
    EXPECT_EQ(TaskStorage::DefaultRoot(), box.Home() + "/task");
}

// A save is one change even when the process dies in it: killed while the new files are staged,
// the old storage loads; killed once the stage is complete, the load finishes the save.
TEST(TaskStorage, ASaveKilledPartWayLoadsAsTheOldOrTheNewSave) {
    TestSandbox box;
    TaskStorage storage;
    const QString folder = box.Home() + "/Task/T";
    TaskStorageData next = Sample();
    next.WantUrls = {"http://h/3", "http://h/4"};
    next.TempUrls = {};
    next.PictureUrls << "http://h/c.jpg";
    next.SavedNames << "/down/T/c.jpg";
    next.Rows.append({"c.jpg", "http://h/c.jpg", "", ""});
    next.CurrentLevel = 3;
    next.CurrentPage = 1;

    // Run once with an incomplete stage and no marker, and once with a complete stage and the
    // marker.
    for (const bool stageComplete : {false, true}) {
        QDir(folder).removeRecursively();
        storage.SaveTaskStorage("T", Sample());
        // What the process left: the next save staged (counters not yet staged when it died
        // before the marker), with the marker only once the stage was complete.
        const QStringList staged = {"listview.dat", "wanturls.dat", "pictureurl.dat",
                                    "savedname.dat", "counti.dat"};
        const QString saving = box.Home() + "/Task/T.saving";
        // Saving next into a sibling task folder produces its files, which are then copied in as
        // hidden ".name.new" files. The staged list is exactly the files next changes: the visited
        // and temp lists are the same as in Sample.
        storage.SaveTaskStorage("T.saving", next);
        for (const QString& name : staged) {
            if (!stageComplete && name == "counti.dat") continue;
            QFile::copy(saving + "/" + name, folder + "/." + name + ".new");
        }
        if (stageComplete) box.WriteFile("home/Task/T/.saving", staged.join("\r\n").toUtf8());

        TaskStorageData loaded;
        storage.LoadTaskStorage("T", loaded);
        // Without the marker the staged files are discarded and Sample loads; with it they are
        // applied and next loads. Seven files afterwards means the ".new" files and the marker are
        // gone either way.
        EXPECT_EQ(loaded, stageComplete ? next : Sample()) << stageComplete;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 7) << stageComplete;
    }
}

TEST(TaskStorage, WalkProgressWritesWhatChangedAsOneSave) {
    TestSandbox box;
    TaskStorage storage;
    const QString folder = box.Home() + "/Task/T";
    // With no earlier state given, every file is written.
    storage.SaveWalkProgress("T", Sample(), nullptr);
    TaskStorageData loaded;
    storage.LoadTaskStorage("T", loaded);
    EXPECT_EQ(loaded, Sample());

    // A file the walk did not change is not written again.
    QFile::remove(folder + "/wanturls.dat");
    TaskStorageData next = Sample();
    next.PictureUrls << "http://h/c.jpg";
    next.CurrentPage = 6;
    // With the loaded state as the earlier one, only changed files are written. The deleted
    // wanturls.dat stays absent, which leaves six files.
    storage.SaveWalkProgress("T", next, &loaded);
    EXPECT_FALSE(QFileInfo::exists(folder + "/wanturls.dat"));
    EXPECT_EQ(TestSandbox::ReadFile(folder + "/counti.dat"), "2\r\n6\r\n1\r\n");
    EXPECT_TRUE(TestSandbox::ReadFile(folder + "/pictureurl.dat").endsWith("http://h/c.jpg\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 6); // nothing left over
}
