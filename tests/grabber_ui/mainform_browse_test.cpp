/*
 * Drives TMainForm's browsing with real widgets. The fixture writes a task file into the sandbox
 * home before each form is built. Tasks or folders are listed, thumbnails are built in the
 * background while ThumbnailsBusy is set, and the tests wait for that flag before checking
 * anything. ExpectAligned recomputes each cell through the same decoder and cell drawer, so the
 * list, view items and cells must match position by position. Later tests cover the folder tree,
 * the preview pane, the viewer round trip and the tray icon.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/MainForm.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/UnitFormView.h"
#include "grabber_ui/thumbnaildecode.h"
#include "modal_watcher.h"
#include "picture_files.h"
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"
#include "sandbox.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    ModalWatcher messages;

    QString Folder(const QString& name) const { return box.Root() + "/pictures/" + name; }

    // One task a folder name, its pictures folder under the sandbox.
    void WriteTasks(const QStringList& names) {
        QStringList lines;
        for (const QString& name : names) {
            GrabberTask t;
            t.TaskName = name;
            t.StartAddress = "http://127.0.0.1/" + name;
            t.PicturesFolder = Folder(name) + "/";
            t.StorageFolder = name;
            lines += t.ToLines();
        }
        box.WriteFile("home/GTask.lis", platform::JoinLinesCrLf(lines));
    }
};

// Pictures of different sizes and kinds; every `broken`th one (from 1) cannot be read.
QStringList WritePictures(const QString& folder, int count, int broken = 0) {
    // Names run p00, p01, and so on, with every third (i%3 == 2) a BMP. Sizes are 40+7i by 90-i.
    // With broken = 6 and 12 pictures, i%6 == 1 picks p01 and p07.
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("%1/p%2.%3")
                                 .arg(folder)
                                 .arg(i, 2, 10, QChar('0'))
                                 .arg(i % 3 == 2 ? "bmp" : "jpg");
        if (broken && i % broken == 1)
            paths << WriteTruncatedJpeg(name, 80, 60);
        else
            paths << WritePicture(name, PatternImage(40 + 7 * i, 90 - i));
    }
    return paths;
}

// QTRY processes events while polling, so the build's queued results can reach the window.
void WaitForThumbnails(TMainForm& form) {
    QTRY_VERIFY_WITH_TIMEOUT(!form.ThumbnailsBusy, 60000);
}

// The cell, view item and list entry at each position belong to the same picture.
void ExpectAligned(const TMainForm& form) {
    ASSERT_EQ(form.ListView1->count(), form.BrowseList.Count());
    ASSERT_EQ(form.ImageList1.size(), form.BrowseList.Count());
    ThumbnailDecoder decoder;
    for (int i = 0; i < form.BrowseList.Count(); ++i) {
        const QString path = form.BrowseList.Items()[i];
        EXPECT_EQ(form.ListView1->item(i)->text(), QFileInfo(path).fileName());
        QImage cell;
        const QSize size = decoder.Decode(path, kThumbnailLongSide);
        DrawThumbnailCell(decoder.Pixels().View(), size,
                          form.ListView1->palette().color(QPalette::Button), cell);
        EXPECT_EQ(form.ImageList1[i], cell) << path.toStdString();
    }
}

} // namespace

TEST(MainFormBrowse, SelectingATaskListsItsReadablePicturesAsThumbnails) {
    Fixture f;
    f.WriteTasks({"Dogs", "Empty"});
    const QStringList all = WritePictures(f.Folder("Dogs"), 12, 6); // p01 and p07 are broken
    WriteBytes(f.Folder("Dogs") + "/notes.txt", "x");
    QDir().mkpath(f.Folder("Empty"));
    TMainForm form(f.store, f.vault);
    form.show();

    form.SelectTask(0);
    // The status counts all 12 files before decoding; notes.txt is not a picture.
    EXPECT_EQ(form.StatusPanel0->text(), "12 pictures are listed.");
    WaitForThumbnails(form);
    EXPECT_TRUE(form.ProgressBar1->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QStringList readable = all;
    // Index 7 is removed before 1, so the first removal does not shift the second.
    readable.removeAt(7);
    readable.removeAt(1);
    QStringList listed = form.BrowseList.Items();
    // Compared as sets, since the listing follows the file-system order.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(readable.begin(), readable.end()));
    ExpectAligned(form);
    EXPECT_EQ(form.CurrentTask.TaskName, "Dogs");

    // The root changes nothing; an empty folder lists nothing.
    form.SelectTask(kRootSelected);
    EXPECT_EQ(form.ListView1->count(), 10);
    form.SelectTask(1);
    WaitForThumbnails(form);
    EXPECT_EQ(form.StatusPanel0->text(), "0 pictures are listed.");
    EXPECT_EQ(form.ListView1->count(), 0);
    EXPECT_EQ(form.BrowseList.Count(), 0);
    // Broken pictures are dropped without a message box.
    EXPECT_TRUE(f.messages.Texts().isEmpty());
    form.close();
}

TEST(MainFormBrowse, TheWindowTakesNoInputWhileABuildRunsAndStaysAligned) {
    Fixture f;
    f.WriteTasks({"Many", "Few"});
    // More pictures than the workers draw ahead: the build cannot end before the window thread
    // takes their cells.
    WritePictures(f.Folder("Many"), ThumbnailBuilder::kAhead + 8, 9);
    WritePictures(f.Folder("Few"), 3);
    const QString other = f.Folder("Other");
    WritePictures(other, 2);
    const QString arrived = WritePicture(f.box.Root() + "/down/new.jpg", PatternImage(70, 30));
    TMainForm form(f.store, f.vault);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    form.SelectTask(0);
    // The build is still running right after SelectTask.
    ASSERT_TRUE(form.ThumbnailsBusy);
    EXPECT_TRUE(form.ProgressBar1->isVisible());
    // The progress maximum counts every listed file, broken ones included.
    EXPECT_EQ(form.ProgressBar1->maximum(), ThumbnailBuilder::kAhead + 8);
    // A click on the other task, a folder selection and finished downloads change nothing yet.
    QTreeWidgetItem* few = form.TreeView1->topLevelItem(0)->child(1);
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {},
                      form.TreeView1->visualItemRect(few).center());
    EXPECT_EQ(form.SelectedTaskIndex(), 0);
    form.ListFolderPictures(other);
    // The status still shows the first task's count, 40 = kAhead + 8. Broken every 9th from 1 then
    // means p01, p10, p19, p28 and p37, the five subtracted below.
    EXPECT_EQ(form.StatusPanel0->text(), "40 pictures are listed.");
    // Downloads during a build are held back. The file that does not exist is dropped; the arrived
    // one is appended once the build ends.
    form.ShowDownloadedPicture(arrived);
    form.ShowDownloadedPicture(f.box.Root() + "/down/failed.jpg"); // a failed download
    WaitForThumbnails(form);
    EXPECT_EQ(form.ListView1->count(), ThumbnailBuilder::kAhead + 8 - 5 + 1);
    EXPECT_EQ(form.BrowseList.Items().last(), arrived);
    ExpectAligned(form);

    // Selecting another task while a build runs lists that task instead.
    form.SelectTask(1);
    WaitForThumbnails(form);
    form.SelectTask(0);
    ASSERT_TRUE(form.ThumbnailsBusy);
    form.SelectTask(1);
    WaitForThumbnails(form);
    EXPECT_EQ(form.ListView1->count(), 3);
    ExpectAligned(form);

    // Outside a build a download's thumbnail is appended at once, whatever is listed.
    form.ShowDownloadedPicture(arrived);
    EXPECT_EQ(form.ListView1->count(), 4);
    ExpectAligned(form);
    form.close();
}

// ToolButton17Click brings up the folder tree. Choosing a folder through its QFileSystemModel
// lists it with the "Total N pictures." status and leaves ListView2's item as it was.
TEST(MainFormBrowse, FolderTreeListsAFolderAndLeavesTheGrid) {
    Fixture f;
    const QString folder = f.Folder("Chosen");
    WritePictures(folder, 4);
    TMainForm form(f.store, f.vault);
    form.show();
    form.ListView2->addTopLevelItem(new QTreeWidgetItem({"a", "http://h/a"}));

    form.ToolButton17Click();
    auto* model = qobject_cast<QFileSystemModel*>(form.ShellTreeView1->model());
    ASSERT_NE(model, nullptr);
    form.ShellTreeView1->setCurrentIndex(model->index(folder));
    EXPECT_EQ(form.StatusPanel0->text(), "Total 4 pictures.");
    WaitForThumbnails(form);
    EXPECT_EQ(form.ListView1->count(), 4);
    EXPECT_EQ(form.ListView2->topLevelItemCount(), 1);

    form.ListFolderPictures(folder + "/"); // one trailing separator is dropped
    WaitForThumbnails(form);
    // The dropped separator means paths join with a single slash.
    EXPECT_EQ(form.BrowseList.Items().first().left(folder.size() + 2), folder + "/p");
    form.ListFolderPictures(f.Folder("Missing")); // ignored: the view keeps what it shows
    form.ListFolderPictures("");
    EXPECT_EQ(form.ListView1->count(), 4);
    EXPECT_EQ(form.StatusPanel0->text(), "Total 4 pictures.");
    form.close();
}

// The panel is fixed at 226x210 without a frame. The 100x50 picture is centred at ((226-100)/2,
// (210-50)/2) = (63, 80). The 1000x500 one is scaled to the panel width, 210x105, at (8, 52), with
// (210-105)/2 = 52.5 cut to 52.
TEST(MainFormBrowse, SelectingAThumbnailShowsItsPreviewAndStatus) {
    Fixture f;
    const QString folder = f.Folder("Preview");
    const QString small = WritePicture(folder + "/small.jpg", PatternImage(100, 50));
    const QString large = WritePicture(folder + "/large.bmp", PatternImage(1000, 500));
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2023, 11, 5), QTime(7, 8, 9)),
                         QFileDevice::FileModificationTime);
    }
    TMainForm form(f.store, f.vault);
    form.Left_Bottom_Panel->setFrameShape(QFrame::NoFrame);
    form.Left_Bottom_Panel->setFixedSize(226, 210);
    form.show();
    form.ListFolderPictures(folder);
    WaitForThumbnails(form);
    const int s = form.BrowseList.Items().indexOf(small),
              l = form.BrowseList.Items().indexOf(large);

    form.ListView1->setCurrentRow(s);
    EXPECT_EQ(form.BrowseList.Index(), s);
    EXPECT_EQ(form.StatusPanel0->text(), "Total 2 Pictures.");
    // The second status shows the modification time as yyyy-MM-dd hh:mm:ss.
    EXPECT_EQ(form.StatusPanel1->text(), "2023-11-05 07:08:09");
    EXPECT_TRUE(form.Image1->isVisible());
    EXPECT_EQ(form.Image1->geometry(), QRect(63, 80, 100, 50));
    form.ListView1->setCurrentRow(l);
    EXPECT_EQ(form.Image1->geometry(), QRect(8, 52, 210, 105));
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(210, 105));

    QFile::remove(small); // a preview that cannot be read leaves the pane empty
    form.ListView1->setCurrentRow(s);
    EXPECT_EQ(form.BrowseList.Index(), s);
    EXPECT_FALSE(form.Image1->isVisible());
    EXPECT_TRUE(f.messages.Texts().isEmpty());
    form.close();
}

TEST(MainFormBrowse, OpeningTheViewerAndComingBack) {
    Fixture f;
    const QString folder = f.Folder("View");
    WritePictures(folder, 3);
    TMainForm form(f.store, f.vault);
    form.show();

    // An empty list gives a message box and no viewer.
    form.ViewMode1Click(); // nothing listed
    EXPECT_EQ(f.messages.Texts(), QStringList{"No picture is selected!"});
    EXPECT_FALSE(form.FormView()->isVisible());

    form.ListFolderPictures(folder);
    WaitForThumbnails(form);
    form.ToolButton20Click(); // no thumbnail selected: the first one
    EXPECT_EQ(form.ListView1->currentRow(), 0);
    EXPECT_EQ(form.BrowseList.Index(), 0);
    EXPECT_TRUE(form.FormView()->isVisible());
    EXPECT_FALSE(form.isVisible());
    auto shownIsCurrent = [&] {
        EXPECT_EQ(form.FormView()->Image1->Picture().size(),
                  QImage(form.BrowseList.Current()).size());
    };
    shownIsCurrent();
    // The viewer opens at zoom level 9.
    EXPECT_EQ(form.FormView()->ZoomLevel(), 9);

    // After Space and Return the browser is back with row 1 selected, so the viewer's step moved
    // the browser's selection.
    QTest::keyClick(form.FormView(), Qt::Key_Space);
    QTest::keyClick(form.FormView(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.FormView()->isVisible());
    EXPECT_EQ(form.ListView1->currentRow(), 1);

    // Enter and a double click in the thumbnail view open the viewer on the selected picture.
    QTest::keyClick(form.ListView1, Qt::Key_Enter);
    EXPECT_TRUE(form.FormView()->isVisible());
    shownIsCurrent();
    form.FormView()->ReturnToBrowser();
    QTest::qWait(20); // the view lays its items out again once shown
    const QRect item = form.ListView1->visualItemRect(form.ListView1->item(2));
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(form.FormView()->isVisible());
    EXPECT_EQ(form.BrowseList.Index(), 2);
    form.FormView()->ReturnToBrowser();

    // A listed picture that has gone gives "Error to browse pictures." and the browser stays
    // shown.
    QFile::remove(form.BrowseList.Items()[2]);
    f.messages.Clear();
    form.OpenViewer();
    EXPECT_EQ(f.messages.Texts(), QStringList{"Error to browse pictures."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.FormView()->isVisible());
    form.close();
}

TEST(MainFormBrowse, MinimisingToTheTrayAndRestoring) {
    Fixture f;
    TMainForm form(f.store, f.vault);
    form.show();
    // The icon is created on first minimise, with "Tessaly" as its tooltip and a Restore,
    // separator, Exit menu.
    form.MinimizetoSystemTray1Click();
    ASSERT_NE(form.TrayIcon1, nullptr);
    EXPECT_TRUE(form.TrayIcon1->isVisible());
    EXPECT_EQ(form.TrayIcon1->toolTip(), "Tessaly");
    EXPECT_TRUE(form.isMinimized());
    QStringList items;
    for (QAction* a : form.TrayIcon1->contextMenu()->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"&Restore", "-", "&Exit"}));
    emit form.TrayIcon1->activated(QSystemTrayIcon::Trigger); // a single click does nothing
    EXPECT_TRUE(form.isMinimized());
    // A double click restores the window and hides the icon again.
    emit form.TrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_FALSE(form.TrayIcon1->isVisible());
    form.close();
}
