/*
 * Tests drive DownloaderWindow against a sandboxed home folder, a file-backed settings store and
 * an in-memory password vault, and check what the window reads at start and writes at close. Each
 * test builds a Fixture, may write GTask.lis task lines and per-task listview.dat grid files, and
 * then constructs the window, which reads them. ModalWatcher gathers the texts of messages shown
 * during the test, so reported errors can be asserted without a user. Several tests close the
 * window inside a block so that the writes made at close can be checked after it is gone.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "grabber_ui/DownloaderWindow.h"
#include "modal_watcher.h"
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"
#include "sandbox.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

GrabberTask Task(const QString& name, const QString& storage) {
    GrabberTask t;
    t.TaskName = name;
    t.StartAddress = "http://127.0.0.1/" + name;
    t.PicturesFolder = "/down/" + name;
    t.StorageFolder = storage;
    return t;
}

// CR LF joins the lines, as in the listview.dat literals written below.
QByteArray Lines(const QStringList& lines) {
    return platform::JoinLinesCrLf(lines);
}

// Members are constructed in declaration order, so the sandbox exists before the store, the vault
// and the watcher are made.
struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    ModalWatcher messages;

    // Each task's lines are written back to back, and the extra lines follow them. This lets a
    // test leave trailing lines that are not tasks, such as "surplus", and check that they
    // survive.
    void WriteTasks(const QList<GrabberTask>& tasks, const QStringList& extra = {}) {
        QStringList lines;
        for (const auto& t : tasks)
            lines += t.ToLines();
        box.WriteFile("home/GTask.lis", Lines(lines + extra));
    }
};

// Returns the column-0 texts of the root's direct children, which are the task names in tree
// order.
QStringList Captions(QTreeWidgetItem* root) {
    QStringList out;
    for (int i = 0; i < root->childCount(); ++i)
        out << root->child(i)->text(0);
    return out;
}

} // namespace

TEST(DownloaderWindow, FirstStartCreatesTheTaskListAndStoresDefaultsAtClose) {
    Fixture f;
    {
        DownloaderWindow window(f.store, f.vault);
        EXPECT_EQ(window.windowTitle(), "Morvane - Pictures Downloader");
        EXPECT_TRUE(QFileInfo(f.box.Home() + "/Task").isDir());
        EXPECT_EQ(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis"), "");
        ASSERT_EQ(window.taskTree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = window.taskTree->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Grabber Task");
        EXPECT_EQ(root->childCount(), 0);
        EXPECT_TRUE(root->isExpanded());
        EXPECT_FALSE(window.TaskRunning);
        // No settings are written while the window is open. The defaults appear in the store only
        // once the window has closed.
        EXPECT_FALSE(f.store.KeyExists(kSettingsKey));
        window.close();
    }
    // The window has been destroyed by this point, so these values are the ones written at close.
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), f.box.Home() + "/pictures");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "3");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "ProxyServer"), "");
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(DownloaderWindow, LayoutHasTheMenusPanesAndGrid) {
    Fixture f;
    DownloaderWindow window(f.store, f.vault);
    EXPECT_EQ(window.minimumSize(), QSize(450, 325));

    auto texts = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) out << a->text();
        return out;
    };
    EXPECT_EQ(window.fileMenuButton->text(), "&File");
    EXPECT_EQ(window.taskMenuButton->text(), "T&ask");
    EXPECT_EQ(window.viewMenuButton->text(), "&View");
    EXPECT_EQ(window.thumbnailsMenuButton->text(), "&Thumbnails");
    EXPECT_EQ(texts(window.fileMenu), (QStringList{"&Download Settings", "&Browse ...",
                                                   "&Minimize to System Tray", "E&xit"}));
    EXPECT_EQ(texts(window.taskMenu),
              (QStringList{"&New", "&Stop", "&Delete", "&Resume", "R&estart ", "Se&ttings",
                           "&Open destination folder"}));
    EXPECT_EQ(texts(window.viewMenu),
              (QStringList{"&Browser Pane", "&Preview Pane", "&Grid Pane"}));
    EXPECT_EQ(texts(window.thumbnailsMenu), QStringList{"&Create Thumbnails"});
    EXPECT_EQ(texts(window.gridMenu), (QStringList{"&Copy URL to clipboard", "&Export lists"}));

    QStringList tools;
    for (QAction* a : window.taskToolBar->actions())
        if (!a->isSeparator() && !a->iconText().isEmpty()) tools << a->iconText();
    EXPECT_EQ(tools, (QStringList{"Previous Task", "Next Task", "New Task", "Stop Task",
                                  "Browse ...", "Quick Start"}));
    // The address box starts with its one entry, the web-mail log-in page of the set host.
    ASSERT_EQ(window.addressBox->count(), 1);
    EXPECT_EQ(window.addressBox->currentText(), "http://mail.example.com/src/login.php");
    // The host is read when a window is constructed, so only a window built after this write shows
    // the new log-in address.
    f.store.WriteString(kSettingsKey, kWebMailHostValue, "webmail.dogs.example");
    DownloaderWindow another(f.store, f.vault);
    EXPECT_EQ(another.addressBox->itemText(0), "http://webmail.dogs.example/src/login.php");

    QTreeWidgetItem* header = window.pictureGrid->headerItem();
    const char* names[] = {"Name", "Link", "Width", "Height"};
    const int widths[] = {100, 290, 80, 80};
    // Each header caption is checked together with its column width, for example "Link" with 290.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(header->text(c), names[c]);
        EXPECT_EQ(window.pictureGrid->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(window.pictureCountLabel->width(), 200);
    EXPECT_TRUE(window.detailLabel->isHidden()); // the crawl counts, shown during a crawl
    EXPECT_TRUE(window.thumbnailProgressBar->isHidden());

    // Task/Folder swap the trees; the pane toggles show and hide their panes.
    window.show();
    window.folderTreeAction->trigger();
    EXPECT_EQ(window.browserPane->currentWidget(), window.folderTree);
    EXPECT_FALSE(window.taskTreeAction->isChecked());
    window.taskTreeAction->trigger();
    EXPECT_EQ(window.browserPane->currentWidget(), window.taskTree);
    // The window was shown first because isVisible is false for every widget of a hidden window,
    // and the pane checks would pass regardless.
    window.previewPaneAction->trigger();
    EXPECT_FALSE(window.previewPanel->isVisible());
    window.gridPaneAction->trigger();
    EXPECT_FALSE(window.gridPanel->isVisible());
    window.gridPaneAction->trigger();
    EXPECT_TRUE(window.gridPanel->isVisible());
    window.close();
}

// A non-numeric value such as "yes" is kept as it stands. Toggling the preview pane during the run
// does not rewrite either flag at close.
TEST(DownloaderWindow, PaneFlagsInTheStoreSurviveARunUnchanged) {
    Fixture f;
    f.store.WriteString(kSettingsKey, "PreviewVisible", "0");
    f.store.WriteString(kSettingsKey, "GridVisible", "yes");
    {
        DownloaderWindow window(f.store, f.vault);
        window.show();
        EXPECT_TRUE(window.previewPanel->isVisible()); // not applied to the panes
        window.previewPaneAction->trigger();
        window.close();
    }
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PreviewVisible"), "0");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "GridVisible"), "yes");
}

TEST(DownloaderWindow, TaskTreeNavigationLoadsTheTaskAndItsGrid) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats"), Task("Birds", "Birds")}, {"surplus"});
    // Grid rows take four lines each: name, link, width and height. The second row has empty
    // sizes, and the lone "x" at the end does not form a row.
    f.box.WriteFile(
        "home/Task/Cats/listview.dat",
        "a.jpg\r\nhttp://h/a.jpg\r\n1\r\n2\r\nb.jpg\r\nhttp://h/b.jpg\r\n\r\n\r\nx\r\n");
    DownloaderWindow window(f.store, f.vault);
    QTreeWidgetItem* root = window.taskTree->topLevelItem(0);
    EXPECT_EQ(Captions(root), (QStringList{"Dogs", "Cats", "Birds"}));

    window.selectNextTask(); // no selection: the first task
    EXPECT_EQ(window.selectedTaskIndex(), 0);
    EXPECT_EQ(window.CurrentTask, Task("Dogs", "Dogs"));
    EXPECT_EQ(window.pictureGrid->topLevelItemCount(), 0);

    window.selectNextTask();
    EXPECT_EQ(window.selectedTaskIndex(), 1);
    EXPECT_EQ(window.CurrentTask.TaskName, "Cats");
    ASSERT_EQ(window.pictureGrid->topLevelItemCount(), 2); // nine lines: two rows
    EXPECT_EQ(window.pictureGrid->topLevelItem(0)->text(1), "http://h/a.jpg");
    EXPECT_EQ(window.pictureGrid->topLevelItem(0)->text(3), "2");

    window.selectNextTask();
    window.selectNextTask(); // the last task has no next
    EXPECT_EQ(window.selectedTaskIndex(), 2);
    window.selectPreviousTask();
    window.selectPreviousTask();
    window.selectPreviousTask(); // the first task has no previous
    EXPECT_EQ(window.selectedTaskIndex(), 0);
    // With the root selected, "previous" stays on the root and "next" moves to the first task.
    window.selectTask(kRootSelected);
    window.selectPreviousTask();
    EXPECT_EQ(window.selectedTaskIndex(), kRootSelected);
    window.selectNextTask();
    EXPECT_EQ(window.selectedTaskIndex(), 0);

    // A new task goes after the last one, before the surplus line, and is selected.
    EXPECT_EQ(window.addTask(Task("Fish", "Fish")), 3);
    EXPECT_EQ(Captions(root).last(), "Fish");
    EXPECT_EQ(window.selectedTaskIndex(), 3);
    EXPECT_EQ(window.CurrentTask.TaskName, "Fish");
    window.close();
    // The file ends with the surplus line, which shows that Fish was written before it and that
    // the unparsed line was kept.
    EXPECT_TRUE(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis").endsWith("\r\nsurplus\r\n"));
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(DownloaderWindow, SelectionIsRefusedWhileATaskRuns) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats")});
    DownloaderWindow window(f.store, f.vault);
    window.show();
    window.selectTask(0);
    // The flag is set directly, with no task actually started.
    window.TaskRunning = true;

    window.selectNextTask();
    EXPECT_EQ(window.selectedTaskIndex(), 0);
    QTreeWidgetItem* cats = window.taskTree->topLevelItem(0)->child(1);
    const QRect rect = window.taskTree->visualItemRect(cats);
    // The mouse click and the Down key below are both refused, as the call above was.
    QTest::mouseClick(window.taskTree->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::keyClick(window.taskTree, Qt::Key_Down);
    EXPECT_EQ(window.selectedTaskIndex(), 0);
    EXPECT_EQ(window.CurrentTask.TaskName, "Dogs");
    // Each of the three refused attempts reports the same text. The check allows more messages
    // than that.
    EXPECT_GE(f.messages.Texts().size(), 3);
    for (const QString& text : f.messages.Texts())
        EXPECT_EQ(text, "Please wait for completing current task.");

    window.TaskRunning = false;
    QTest::mouseClick(window.taskTree->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window.selectedTaskIndex(), 1);
    EXPECT_EQ(window.CurrentTask.TaskName, "Cats");
    window.close();
}

TEST(DownloaderWindow, DamagedTaskListsAreReportedAndNotLost) {
    Fixture f;
    QStringList bad = Task("Bad", "Bad").ToLines();
    // Field 5 becomes a non-integer, which the window reports as "'one' is not a valid integer
    // value".
    bad[5] = "one";
    // The Escape task's storage path climbs out of the Task folder. outside/listview.dat is
    // written so that following the path would show a one-row grid, and the grid staying empty
    // shows it was not followed.
    QStringList lines = bad + Task("Escape", "../../outside").ToLines();
    // The length 7 is given explicitly because the literal begins with a NUL byte, which would
    // otherwise end it at once.
    f.box.WriteFile("home/GTask.lis", Lines(lines) + QByteArray("\x00\xff junk", 7));
    f.box.WriteFile("outside/listview.dat", "n\r\nl\r\n1\r\n1\r\n");
    {
        DownloaderWindow window(f.store, f.vault);
        EXPECT_EQ(Captions(window.taskTree->topLevelItem(0)), (QStringList{"Bad", "Escape"}));
        window.selectTask(0);
        window.selectTask(1);
        EXPECT_EQ(window.pictureGrid->topLevelItemCount(), 0);
        ASSERT_EQ(f.messages.Texts().size(), 2);
        EXPECT_EQ(f.messages.Texts()[0], "'one' is not a valid integer value");
        EXPECT_TRUE(f.messages.Texts()[1].contains("not a usable task storage folder name"));
        window.close();
    }
    // After close, the file still starts with the original lines, so the damaged entries were not
    // dropped.
    EXPECT_TRUE(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis").startsWith(Lines(lines)));

    // A task list that cannot be read is reported, shows no task and is left untouched.
    f.messages.Clear();
    // Growing the file past TaskList::kMaxFileBytes makes the list unreadable without changing its
    // start.
    QFile::resize(f.box.Home() + "/GTask.lis", TaskList::kMaxFileBytes + 10);
    {
        DownloaderWindow window(f.store, f.vault);
        EXPECT_EQ(window.taskTree->topLevelItem(0)->childCount(), 0);
        // Gives the event loop 50 ms so that a report posted after construction is shown before
        // the window closes.
        QTest::qWait(50);
        window.close();
    }
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("GTask.lis"));
    EXPECT_EQ(QFileInfo(f.box.Home() + "/GTask.lis").size(), TaskList::kMaxFileBytes + 10);
}

TEST(DownloaderWindow, GridCommandsAndDestinationFolder) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs")});
    f.box.WriteFile("home/Task/Dogs/listview.dat",
                    "a.jpg\r\nhttp://h/a.jpg\r\n\r\n\r\nb.jpg\r\nhttp://h/b.jpg\r\n\r\n\r\n");
    DownloaderWindow window(f.store, f.vault);
    QStringList opened;
    // Paths are recorded instead of opened.
    window.OpenPath = [&](const QString& path) { opened << path; };

    window.exportLists();    // empty grid: nothing
    window.openTaskFolder(); // no task selected: nothing
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.box.Home() + "/exportlists.txt"));

    window.selectTask(0);
    window.openTaskFolder();
    window.exportLists();
    // The folder command opens the task's pictures folder. Export writes one link per grid row to
    // exportlists.txt and then opens that file.
    EXPECT_EQ(opened, (QStringList{"/down/Dogs", f.box.Home() + "/exportlists.txt"}));
    EXPECT_EQ(TestSandbox::ReadFile(f.box.Home() + "/exportlists.txt"),
              "http://h/a.jpg\r\nhttp://h/b.jpg\r\n");

    // The clipboard is seeded so that a copy which does nothing leaves "before" in place.
    QGuiApplication::clipboard()->setText("before");
    window.copyLinkToClipboard(); // no row selected
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    window.pictureGrid->setCurrentItem(window.pictureGrid->topLevelItem(1));
    window.copyLinkToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://h/b.jpg");
    window.close();
}

TEST(DownloaderWindow, LaterCommandsAreHandedOnWithTheSelectedTask) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats")});
    DownloaderWindow window(f.store, f.vault);
    QList<int> settings;
    QStringList quick;
    QObject::connect(&window, &DownloaderWindow::taskSettingsRequested,
                     [&](int k) { settings << k; });
    QObject::connect(&window, &DownloaderWindow::quickStartRequested,
                     [&](const QString& a) { quick << a; });
    // With no task selected, the signal is not emitted, so settings stays empty until the next
    // trigger.
    window.taskSettingsAction->trigger(); // no task selected: nothing
    window.selectTask(1);
    window.taskSettingsAction->trigger();
    // The signal carries the selected task's index, here Cats at 1.
    EXPECT_EQ(settings, QList<int>{1});
    window.addressBox->setEditText("http://127.0.0.1/start");
    window.quickStartButton->trigger();
    EXPECT_EQ(quick, QStringList{"http://127.0.0.1/start"});
    window.close();
}

namespace {
// Pixels of a grid row that stand out from the row's own background: its text.
int TextPixels(const QImage& image, const QRect& row) {
    // The histogram counts colours inside the row, skipping two pixels at each edge. The most
    // frequent colour is taken as the background, and pixels whose gray differs from it by more
    // than 60 are counted as text. For example, with a background gray of 240, a gray-30 glyph
    // pixel counts (d = 210) while a gray-200 edge pixel does not (d = 40).
    QHash<QRgb, int> counts;
    for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
        for (int x = row.left() + 2; x < row.right() - 1; ++x)
            ++counts[image.pixel(x, y)];
    // The start value 0 counts as zero occurrences unless that colour is present, so the loop
    // settles on the most frequent colour.
    QRgb background = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    int text = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const int d = std::abs(qGray(it.key()) - qGray(background));
        if (d > 60) text += it.value();
    }
    return text;
}
} // namespace

// Selected rows of the picture grid keep their text readable, whether the window is active or
// not, as plain rows do.
TEST(DownloaderWindow, SelectedGridRowsStayReadable) {
    Fixture f;
    DownloaderWindow window(f.store, f.vault);
    window.resize(900, 600);
    window.show();
    for (int i = 0; i < 3; ++i)
        window.pictureGrid->addTopLevelItem(new QTreeWidgetItem(
            {QString("picture%1.jpg").arg(i), "http://127.0.0.1/p.jpg", "1920", "1200"}));
    window.pictureGrid->setCurrentItem(window.pictureGrid->topLevelItem(1));
    window.pictureGrid->setFocus();
    // For the inactive case a separate widget takes the activation, so the grid is painted in its
    // inactive colours.
    for (bool active : {true, false}) {
        QWidget other;
        if (active) {
            window.activateWindow();
            QApplication::setActiveWindow(&window);
        } else {
            other.show();
            QApplication::setActiveWindow(&other);
        }
        QApplication::processEvents();
        ASSERT_EQ(window.isActiveWindow(), active);
        const QImage shot = window.pictureGrid->viewport()->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            const QRect r =
                window.pictureGrid->visualItemRect(window.pictureGrid->topLevelItem(row));
            // Only the first 100 pixels are sampled, which is the width of the Name column holding
            // the row's text.
            EXPECT_GT(TextPixels(shot, QRect(r.left(), r.top(), 100, r.height())), 20)
                << "row " << row << (active ? " active" : " inactive");
        }
    }
}
