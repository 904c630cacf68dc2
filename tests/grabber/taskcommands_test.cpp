/*
 * Tests the commands that clear and remove a task's folders on disk. OwnFolders turns a task's
 * pictures and storage fields into absolute paths. It refuses, with TaskFolderError saying
 * "Nothing was deleted", any path that would reach outside the download folder or the storage
 * root. RemoveTaskFolders deletes the folders chosen by its two flags. DeleteFolderContents
 * empties a folder but skips files that the WritingTest reports as being written. RecordFolders
 * recovers the name and folders from a record whose numeric fields do not parse.
 */
#include "grabber/TaskCommands.h"
#include "grabber/TaskStorage.h"

#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// Members are initialised in order of declaration, so box must come first for down and storage to
// call box.Path.
struct Folders {
    TestSandbox box;
    QString down = box.Path("down");
    TaskStorage storage{box.Path("home/Task")};

    Folders() {
        QDir().mkpath(down);
        QDir().mkpath(storage.Root());
    }
    // Returns the path that TestSandbox wrote, so tests can later name the same file to the
    // writing test.
    QString Write(const QString& relative, const QByteArray& bytes = "x") const {
        return box.WriteFile(relative, bytes);
    }
    // Only the name and the two folders are set, since these are the only fields the folder
    // commands in these tests get.
    static GrabberTask Task(const QString& pictures, const QString& storage) {
        GrabberTask t;
        t.TaskName = "Dogs";
        t.PicturesFolder = pictures;
        t.StorageFolder = storage;
        return t;
    }
};

// Lists every entry under a folder as a path relative to it, hidden and system files included. A
// work list replaces recursion, and the result is sorted so that comparisons do not depend on
// directory order.
QStringList Tree(const QString& folder) {
    QStringList out;
    const QDir base(folder);
    QFileInfoList stack =
        base.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (!stack.isEmpty()) {
        const QFileInfo info = stack.takeFirst();
        out << base.relativeFilePath(info.filePath());
        // Linked folders are listed but not entered; otherwise a link pointing outside would pull
        // the target's contents into the tree.
        if (info.isDir() && !info.isSymLink())
            stack += QDir(info.filePath())
                         .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }
    out.sort();
    return out;
}

} // namespace

TEST(TaskCommands, DeleteFolderContentsEmptiesNestedFoldersAndKeepsFilesInUse) {
    Folders f;
    const QString pics = f.down + "/Dogs";
    f.Write("down/Dogs/a.jpg");
    f.Write("down/Dogs/.hidden.jpg");
    f.Write("down/Dogs/sub/deeper/b.jpg");
    f.Write("down/Dogs/sub/.c.jpg");
    const QString busy = f.Write("down/Dogs/busy.jpg");
    const QString busyPart = f.Write("down/Dogs/keep/.d.jpg.part");
    const WritingTest writing = [&](const QString& p) { return p == busy || p == busyPart; };

    // The walk stops at the sub-folder that keeps a file in use and says so.
    EXPECT_FALSE(DeleteFolderContents(pics, writing));
    EXPECT_TRUE(QFileInfo::exists(busyPart));
    // With only the top-level file reported busy, the call returns true. Only busy.jpg is left;
    // the keep folder, whose file is no longer reported, is removed too.
    EXPECT_TRUE(DeleteFolderContents(pics, [&](const QString& p) { return p == busy; }));
    EXPECT_EQ(Tree(pics), QStringList({"busy.jpg"}));
    EXPECT_TRUE(QFileInfo(pics).isDir()); // the folder itself stays for the caller

    // FileInUse is true only for an existing file that the test reports. A missing path is false
    // even when the test says yes, and an empty test gives false.
    EXPECT_TRUE(FileInUse(busy, writing));
    EXPECT_FALSE(FileInUse(pics + "/gone.jpg", [](const QString&) { return true; }));
    EXPECT_FALSE(FileInUse(busy, {}));
}

TEST(TaskCommands, DeleteFolderContentsRemovesLinksWithoutFollowingThem) {
    Folders f;
    const QString outside = f.Write("elsewhere/precious.txt");
    const QString outsideDir = f.box.Path("elsewhere/dir");
    f.Write("elsewhere/dir/inner.txt");
    const QString pics = f.down + "/Dogs";
    QDir().mkpath(pics);
    // A file link, a folder link and a dangling link. All three must go while their targets
    // outside stay.
    ASSERT_TRUE(QFile::link(outside, pics + "/file-link.jpg"));
    ASSERT_TRUE(QFile::link(outsideDir, pics + "/dir-link"));
    ASSERT_TRUE(QFile::link(f.box.Path("nowhere"), pics + "/dangling"));

    EXPECT_TRUE(DeleteFolderContents(pics, {}));
    EXPECT_EQ(Tree(pics), QStringList());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(outsideDir + "/inner.txt"));
}

// Surrounding spaces are trimmed and one "/" is appended unless the text is empty or already ends
// in one, so "/" stays "/".
TEST(TaskCommands, WithTrailingBackslashEndsAFolderWithOneSeparator) {
    const std::pair<QString, QString> cases[] = {
        {"", ""}, {"   ", ""}, {"/a/b", "/a/b/"}, {" /a/b/ ", "/a/b/"}, {"/", "/"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithTrailingBackslash(in), out) << in.toStdString();
}

TEST(TaskCommands, OwnFoldersAcceptsTheTasksFoldersAndRefusesEveryOtherPlace) {
    Folders f;
    // A trailing slash is dropped, and the storage name is joined to the storage root. Empty
    // fields give empty paths, which leaves nothing to delete.
    const TaskFolders own = OwnFolders(Folders::Task(f.down + "/Dogs/", "Dogs"), f.down, f.storage);
    EXPECT_EQ(own.pictures, f.down + "/Dogs");
    EXPECT_EQ(own.storage, f.storage.Root() + "/Dogs");
    const TaskFolders none = OwnFolders(Folders::Task("", ""), f.down, f.storage);
    EXPECT_TRUE(none.pictures.isEmpty());
    EXPECT_TRUE(none.storage.isEmpty());

    QDir().mkpath(f.box.Path("home/secret"));
    // Links placed inside both allowed folders point back into home. The check must therefore
    // resolve links, not just compare text.
    ASSERT_TRUE(QFile::link(f.box.Path("home"), f.down + "/link-to-home"));
    ASSERT_TRUE(QFile::link(f.box.Path("home/secret"), f.storage.Root() + "/link-storage"));
    // These cover home, the filesystem root, the download folder itself, its parent, paths that
    // climb out, a relative path, links pointing out, and storage names ".", "..", climbing,
    // absolute or linked.
    const std::pair<QString, QString> hostile[] = {
        {QDir::homePath(), "Dogs"},
        {"/", "Dogs"},
        {f.down, "Dogs"},
        {f.down + "/..", "Dogs"},
        {f.down + "/Dogs/../../home", "Dogs"},
        {"down/Dogs", "Dogs"},
        {f.down + "/link-to-home", "Dogs"},
        {f.down + "/link-to-home/secret", "Dogs"},
        {f.down + "/Dogs", ".."},
        {f.down + "/Dogs", "."},
        {f.down + "/Dogs", "../home"},
        {f.down + "/Dogs", "/etc"},
        {f.down + "/Dogs", "link-storage"},
    };
    for (const auto& [pictures, storage] : hostile) {
        try {
            OwnFolders(Folders::Task(pictures, storage), f.down, f.storage);
            // ADD_FAILURE rather than FAIL, so that one accepted pair does not end the loop before
            // the others are tried.
            ADD_FAILURE() << "accepted " << pictures.toStdString() << " " << storage.toStdString();
        } catch (const TaskFolderError& e) {
            EXPECT_TRUE(QString(e.what()).contains("Nothing was deleted")) << e.what();
        }
    }
}

TEST(TaskCommands, RemoveTaskFoldersClearsOnlyTheChosenFoldersOfThatTask) {
    Folders f;
    f.Write("down/Dogs/a.jpg");
    f.Write("down/(1)Dogs/b.jpg");
    f.Write("home/Task/Dogs/counti.dat");
    f.Write("home/Task/(1)Dogs/counti.dat");
    // (1)Dogs sits beside Dogs, which checks that clearing one task leaves the similarly named
    // folders of the other alone.
    const TaskFolders second =
        OwnFolders(Folders::Task(f.down + "/(1)Dogs", "(1)Dogs"), f.down, f.storage);

    // The first flag selects the pictures folder and the second the storage folder; here only
    // storage is removed.
    RemoveTaskFolders(second, false, true, {});
    EXPECT_FALSE(QFileInfo::exists(f.storage.Root() + "/(1)Dogs"));
    EXPECT_TRUE(QFileInfo::exists(f.down + "/(1)Dogs/b.jpg"));
    RemoveTaskFolders(second, true, false, {});
    EXPECT_FALSE(QFileInfo::exists(f.down + "/(1)Dogs"));
    EXPECT_EQ(Tree(f.down), QStringList({"Dogs", "Dogs/a.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(f.storage.Root() + "/Dogs/counti.dat"));

    // A file still being written keeps itself and its folder.
    const QString busy = f.Write("down/Dogs/busy.jpg");
    const TaskFolders first =
        OwnFolders(Folders::Task(f.down + "/Dogs", "Dogs"), f.down, f.storage);
    // The busy file keeps itself and its pictures folder, while the storage folder, with no busy
    // file, is removed whole.
    RemoveTaskFolders(first, true, true, [&](const QString& p) { return p == busy; });
    EXPECT_EQ(Tree(f.down), QStringList({"Dogs", "Dogs/busy.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(f.storage.Root() + "/Dogs"));
}

TEST(TaskCommands, RecordFoldersReadsADamagedRecordWithoutItsNumbers) {
    TestSandbox box;
    GrabberTask t = Folders::Task("/down/Dogs", "Dogs");
    QStringList lines = t.ToLines();
    lines[4] = "nine";
    // A single CRLF record with a trailing line end, so the file holds exactly one task.
    box.WriteFile("home/GTask.lis", lines.join("\r\n").toUtf8() + "\r\n");
    TaskList tasks;
    tasks.Load();
    EXPECT_THROW(tasks.LoadTask(0), ConvertError);
    // RecordFolders still yields the name and both folders where LoadTask throws. An index past
    // the count throws std::out_of_range.
    const GrabberTask read = RecordFolders(tasks, 0);
    EXPECT_EQ(read.TaskName, "Dogs");
    EXPECT_EQ(read.PicturesFolder, "/down/Dogs");
    EXPECT_EQ(read.StorageFolder, "Dogs");
    EXPECT_THROW(RecordFolders(tasks, 1), std::out_of_range);
}
