/*
 * Runs the main window's browsing side end to end. Choosing a task or a folder lists its pictures,
 * and thumbnails are built in the background while the window takes no input. The preview and
 * status texts follow the selected thumbnail, the viewer opens and hands control back, and the
 * window can minimise to a tray icon. Fixture gives each test a sandbox, a file-backed registry
 * store, an in-memory vault and a watcher that collects the texts of modal messages.
 * WaitForThumbnails and ExpectAligned are the checks the tests share.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/PictureViewer.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"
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

// The sandbox is declared first, so it is constructed before the store, vault and watcher and
// destroyed after them.
struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    ModalWatcher messages;

    QString Folder(const QString& name) const { return box.Root() + "/pictures/" + name; }

    // One task a folder name, its pictures folder under the sandbox.
    void WriteTasks(const QStringList& names) {
        // The task list is written as CRLF-joined record lines. Each pictures folder ends in "/",
        // so listing must cope with a trailing separator.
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
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("%1/p%2.%3")
                                 .arg(folder)
                                 .arg(i, 2, 10, QChar('0'))
                                 .arg(i % 3 == 2 ? "bmp" : "jpg");
        // With broken = 6 and 12 pictures, i = 1 and i = 7 are broken. Every third name (i % 3 ==
        // 2) is a .bmp, and sizes run 40+7i by 90-i.
        if (broken && i % broken == 1)
            paths << WriteTruncatedJpeg(name, 80, 60);
        else
            paths << WritePicture(name, PatternImage(40 + 7 * i, 90 - i));
    }
    return paths;
}

void WaitForThumbnails(DownloaderWindow& window) {
    // Waits up to 60 s for the background build to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!window.ThumbnailsBusy, 60000);
}

// The cell, view item and list entry at each position belong to the same picture.
void ExpectAligned(const DownloaderWindow& window) {
    ASSERT_EQ(window.thumbnailList->count(), window.BrowseList.Count());
    ASSERT_EQ(window.ThumbnailCells.size(), window.BrowseList.Count());
    // Each cell is redrawn here from a fresh decode with the list's button colour and compared
    // pixel for pixel, so a cell shifted to the wrong position fails.
    ThumbnailDecoder decoder;
    for (int i = 0; i < window.BrowseList.Count(); ++i) {
        const QString path = window.BrowseList.Items()[i];
        EXPECT_EQ(window.thumbnailList->item(i)->text(), QFileInfo(path).fileName());
        QImage cell;
        const QSize size = decoder.Decode(path, kThumbnailLongSide);
        DrawThumbnailCell(decoder.Pixels().View(), size,
                          window.thumbnailList->palette().color(QPalette::Button), cell);
        EXPECT_EQ(window.ThumbnailCells[i], cell) << path.toStdString();
    }
}

} // namespace

TEST(DownloaderWindowBrowsing, SelectingATaskListsItsReadablePicturesAsThumbnails) {
    Fixture f;
    f.WriteTasks({"Dogs", "Empty"});
    const QStringList all = WritePictures(f.Folder("Dogs"), 12, 6); // p01 and p07 are broken
    // A file that is not a picture is not counted, even before decoding.
    WriteBytes(f.Folder("Dogs") + "/notes.txt", "x");
    QDir().mkpath(f.Folder("Empty"));
    DownloaderWindow window(f.store, f.vault);
    window.show();

    window.selectTask(0);
    // Before the build the count includes the two broken pictures; afterwards it drops to the 10
    // the view shows.
    EXPECT_EQ(window.pictureCountLabel->text(), "12 pictures are listed.");
    WaitForThumbnails(window);
    // Once the thumbnails are drawn the count is of what the view shows.
    EXPECT_EQ(window.pictureCountLabel->text(), "10 pictures are listed.");
    EXPECT_TRUE(window.thumbnailProgressBar->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QStringList readable = all;
    // Remove index 7 before index 1 so that index 7 still refers to p07.
    readable.removeAt(7);
    readable.removeAt(1);
    QStringList listed = window.BrowseList.Items();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(readable.begin(), readable.end()));
    ExpectAligned(window);
    EXPECT_EQ(window.CurrentTask.TaskName, "Dogs");

    // The root changes nothing; an empty folder lists nothing.
    window.selectTask(kRootSelected);
    EXPECT_EQ(window.thumbnailList->count(), 10);
    window.selectTask(1);
    WaitForThumbnails(window);
    EXPECT_EQ(window.pictureCountLabel->text(), "0 pictures are listed.");
    EXPECT_EQ(window.thumbnailList->count(), 0);
    EXPECT_EQ(window.BrowseList.Count(), 0);
    // Broken pictures are left out without any message.
    EXPECT_TRUE(f.messages.Texts().isEmpty());
    window.close();
}

TEST(DownloaderWindowBrowsing, TheWindowTakesNoInputWhileABuildRunsAndStaysAligned) {
    Fixture f;
    f.WriteTasks({"Many", "Few"});
    // More pictures than the workers draw ahead: the build cannot end before the window thread
    // takes their cells.
    WritePictures(f.Folder("Many"), ThumbnailBuilder::kAhead + 8, 9);
    WritePictures(f.Folder("Few"), 3);
    const QString other = f.Folder("Other");
    WritePictures(other, 2);
    const QString arrived = WritePicture(f.box.Root() + "/down/new.jpg", PatternImage(70, 30));
    DownloaderWindow window(f.store, f.vault);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.selectTask(0);
    ASSERT_TRUE(window.ThumbnailsBusy);
    EXPECT_TRUE(window.thumbnailProgressBar->isVisible());
    EXPECT_EQ(window.thumbnailProgressBar->maximum(), ThumbnailBuilder::kAhead + 8);
    // A click on the other task, a folder selection and finished downloads change nothing yet.
    QTreeWidgetItem* few = window.taskTree->topLevelItem(0)->child(1);
    QTest::mouseClick(window.taskTree->viewport(), Qt::LeftButton, {},
                      window.taskTree->visualItemRect(few).center());
    // The click on the second task is ignored while the build runs.
    EXPECT_EQ(window.selectedTaskIndex(), 0);
    window.listFolderPictures(other);
    // The label still shows the first task's listing count: the folder listing had no effect.
    EXPECT_EQ(window.pictureCountLabel->text(), "40 pictures are listed.");
    // A real arrival is held until the build ends and then appended; the missing failed.jpg is
    // never added.
    window.showDownloadedPicture(arrived);
    window.showDownloadedPicture(f.box.Root() + "/down/failed.jpg"); // a failed download
    WaitForThumbnails(window);
    EXPECT_EQ(window.thumbnailList->count(), ThumbnailBuilder::kAhead + 8 - 5 + 1);
    EXPECT_EQ(window.BrowseList.Items().last(), arrived);
    ExpectAligned(window);

    // Selecting another task while a build runs lists that task instead.
    window.selectTask(1);
    WaitForThumbnails(window);
    window.selectTask(0);
    ASSERT_TRUE(window.ThumbnailsBusy);
    // Selecting a task while its own build runs replaces that build; the final list is the second
    // task's 3 pictures.
    window.selectTask(1);
    WaitForThumbnails(window);
    EXPECT_EQ(window.thumbnailList->count(), 3);
    ExpectAligned(window);

    // Outside a build a download's thumbnail is appended at once, whatever is listed, and the
    // count follows in the form last shown: the listing's, then the selection's.
    EXPECT_EQ(window.pictureCountLabel->text(), "3 pictures are listed.");
    window.showDownloadedPicture(arrived);
    EXPECT_EQ(window.thumbnailList->count(), 4);
    EXPECT_EQ(window.pictureCountLabel->text(), "4 pictures are listed.");
    ExpectAligned(window);
    // Selecting a row switches the label to the selection form. The same path arriving again is
    // appended again, 4 to 5, and the failed one is still not added.
    window.thumbnailList->setCurrentRow(0);
    EXPECT_EQ(window.pictureCountLabel->text(), "Total 4 Pictures.");
    window.showDownloadedPicture(arrived);
    window.showDownloadedPicture(f.box.Root() + "/down/failed.jpg");
    EXPECT_EQ(window.pictureCountLabel->text(), "Total 5 Pictures.");
    window.close();
}

TEST(DownloaderWindowBrowsing, FolderTreeListsAFolderAndLeavesTheGrid) {
    Fixture f;
    const QString folder = f.Folder("Chosen");
    WritePictures(folder, 4);
    DownloaderWindow window(f.store, f.vault);
    window.show();
    // A grid row added here must survive listing a folder from the tree.
    window.pictureGrid->addTopLevelItem(new QTreeWidgetItem({"a", "http://h/a"}));

    window.showFolderTree();
    auto* model = qobject_cast<QFileSystemModel*>(window.folderTree->model());
    ASSERT_NE(model, nullptr);
    window.folderTree->setCurrentIndex(model->index(folder));
    // The folder-tree listing uses a lowercase "pictures", unlike the selection text.
    EXPECT_EQ(window.pictureCountLabel->text(), "Total 4 pictures.");
    WaitForThumbnails(window);
    EXPECT_EQ(window.thumbnailList->count(), 4);
    EXPECT_EQ(window.pictureGrid->topLevelItemCount(), 1);

    window.listFolderPictures(folder + "/"); // one trailing separator is dropped
    WaitForThumbnails(window);
    // The first entry begins with the folder and a single "/", so the trailing separator did not
    // double.
    EXPECT_EQ(window.BrowseList.Items().first().left(folder.size() + 2), folder + "/p");
    window.listFolderPictures(f.Folder("Missing")); // ignored: the view keeps what it shows
    window.listFolderPictures("");
    EXPECT_EQ(window.thumbnailList->count(), 4);
    EXPECT_EQ(window.pictureCountLabel->text(), "Total 4 pictures.");
    window.close();
}

TEST(DownloaderWindowBrowsing, SelectingAThumbnailShowsItsPreviewAndStatus) {
    Fixture f;
    const QString folder = f.Folder("Preview");
    const QString small = WritePicture(folder + "/small.jpg", PatternImage(100, 50));
    const QString large = WritePicture(folder + "/large.bmp", PatternImage(1000, 500));
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set in its own scope, so the file is closed before the window
        // lists it.
        file.setFileTime(QDateTime(QDate(2023, 11, 5), QTime(7, 8, 9)),
                         QFileDevice::FileModificationTime);
    }
    DownloaderWindow window(f.store, f.vault);
    window.previewPanel->setFrameShape(QFrame::NoFrame);
    // A frameless pane of 226x210, so the preview geometry matches the PanePreviewRect cases in
    // the layout test.
    window.previewPanel->setFixedSize(226, 210);
    window.show();
    window.listFolderPictures(folder);
    WaitForThumbnails(window);
    const int s = window.BrowseList.Items().indexOf(small),
              l = window.BrowseList.Items().indexOf(large);

    window.thumbnailList->setCurrentRow(s);
    EXPECT_EQ(window.BrowseList.Index(), s);
    EXPECT_EQ(window.pictureCountLabel->text(), "Total 2 Pictures.");
    EXPECT_EQ(window.detailLabel->text(), "2023-11-05 07:08:09");
    EXPECT_TRUE(window.previewLabel->isVisible());
    EXPECT_EQ(window.previewLabel->geometry(), QRect(63, 80, 100, 50));
    window.thumbnailList->setCurrentRow(l);
    EXPECT_EQ(window.previewLabel->geometry(), QRect(8, 52, 210, 105));
    EXPECT_EQ(window.previewLabel->pixmap().size(), QSize(210, 105));

    QFile::remove(small); // a preview that cannot be read leaves the pane empty
    window.thumbnailList->setCurrentRow(s);
    EXPECT_EQ(window.BrowseList.Index(), s);
    EXPECT_FALSE(window.previewLabel->isVisible());
    EXPECT_TRUE(f.messages.Texts().isEmpty());
    window.close();
}

TEST(DownloaderWindowBrowsing, OpeningTheViewerAndComingBack) {
    Fixture f;
    const QString folder = f.Folder("View");
    WritePictures(folder, 3);
    DownloaderWindow window(f.store, f.vault);
    window.show();

    window.browsePictures(); // nothing listed
    EXPECT_EQ(f.messages.Texts(), QStringList{"No picture is selected!"});
    EXPECT_FALSE(window.viewer()->isVisible());

    window.listFolderPictures(folder);
    WaitForThumbnails(window);
    window.onBrowseButtonTriggered(); // no thumbnail selected: the first one
    EXPECT_EQ(window.thumbnailList->currentRow(), 0);
    EXPECT_EQ(window.BrowseList.Index(), 0);
    EXPECT_TRUE(window.viewer()->isVisible());
    EXPECT_FALSE(window.isVisible());
    auto shownIsCurrent = [&] {
        EXPECT_EQ(window.viewer()->pictureCanvas->picture().size(),
                  QImage(window.BrowseList.Current()).size());
    };
    shownIsCurrent();
    // The viewer opens at level 9, the 100% step.
    EXPECT_EQ(window.viewer()->zoomLevel(), 9);

    // Space moves to the next picture and Return goes back, leaving row 1 selected in the
    // thumbnail view.
    QTest::keyClick(window.viewer(), Qt::Key_Space);
    QTest::keyClick(window.viewer(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.viewer()->isVisible());
    EXPECT_EQ(window.thumbnailList->currentRow(), 1);

    // Enter and a double click in the thumbnail view open the viewer on the selected picture.
    QTest::keyClick(window.thumbnailList, Qt::Key_Enter);
    EXPECT_TRUE(window.viewer()->isVisible());
    shownIsCurrent();
    window.viewer()->returnToBrowser();
    QTest::qWait(20); // the view lays its items out again once shown
    const QRect item = window.thumbnailList->visualItemRect(window.thumbnailList->item(2));
    QTest::mouseClick(window.thumbnailList->viewport(), Qt::LeftButton, {}, item.center());
    // The single click selects the third item and the double click opens it.
    QTest::mouseDClick(window.thumbnailList->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(window.viewer()->isVisible());
    EXPECT_EQ(window.BrowseList.Index(), 2);
    window.viewer()->returnToBrowser();

    // The selected picture is deleted, so opening the viewer fails with a message and the browser
    // stays shown.
    QFile::remove(window.BrowseList.Items()[2]);
    f.messages.Clear();
    window.openViewer();
    EXPECT_EQ(f.messages.Texts(), QStringList{"Error to browse pictures."});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.viewer()->isVisible());
    window.close();
}

TEST(DownloaderWindowBrowsing, MinimisingToTheTrayAndRestoring) {
    Fixture f;
    DownloaderWindow window(f.store, f.vault);
    window.show();
    // Minimising shows the tray icon with a two-item menu; only a double click restores the window
    // and hides the icon again.
    window.minimizeToTray();
    ASSERT_NE(window.trayIcon, nullptr);
    EXPECT_TRUE(window.trayIcon->isVisible());
    EXPECT_EQ(window.trayIcon->toolTip(), "Tessaly");
    EXPECT_TRUE(window.isMinimized());
    QStringList items;
    for (QAction* a : window.trayIcon->contextMenu()->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"&Restore", "-", "&Exit"}));
    emit window.trayIcon->activated(QSystemTrayIcon::Trigger); // a single click does nothing
    EXPECT_TRUE(window.isMinimized());
    emit window.trayIcon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(window.trayIcon->isVisible());
    window.close();
}
