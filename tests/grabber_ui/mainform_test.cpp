/*
 * Drives TMainForm against a sandboxed home folder, a file-backed settings store and an in-memory
 * vault, checking what it creates, shows, loads and saves. Each test builds a Fixture, may write
 * GTask.lis and per-task listview.dat files into the sandbox, and only then constructs the form,
 * which reads them. Any message box the form opens is answered by the fixture's ModalWatcher, and
 * its text is compared afterwards. Values the form saves are checked after close or after the
 * form's scope ends.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "grabber_ui/MainForm.h"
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

// The storage folder is passed apart from the name, so a test can make it differ, as the escape
// case does with a relative path; the address and pictures folder are derived from the name.
GrabberTask Task(const QString& name, const QString& storage) {
    GrabberTask t;
    t.TaskName = name;
    t.StartAddress = "http://127.0.0.1/" + name;
    t.PicturesFolder = "/down/" + name;
    t.StorageFolder = storage;
    return t;
}

// CR LF joining matches the line ending that the grid and export files in these tests are compared
// with.
QByteArray Lines(const QStringList& lines) {
    return platform::JoinLinesCrLf(lines);
}

// Members are constructed in declaration order, so the sandbox exists before the store and vault
// and is destroyed after them. The watcher lives for the whole test, so a box opened by any form
// the test creates gets answered.
struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    ModalWatcher messages;

    // Task lines come first and the extra lines after them, which lets a test check that trailing
    // non-task lines survive the form's save.
    void WriteTasks(const QList<GrabberTask>& tasks, const QStringList& extra = {}) {
        QStringList lines;
        for (const auto& t : tasks)
            lines += t.ToLines();
        box.WriteFile("home/GTask.lis", Lines(lines + extra));
    }
};

// Only the direct children of the given item, in tree order, are read; for the task root these are
// the task names.
QStringList Captions(QTreeWidgetItem* root) {
    QStringList out;
    for (int i = 0; i < root->childCount(); ++i)
        out << root->child(i)->text(0);
    return out;
}

} // namespace

TEST(MainForm, FirstStartCreatesTheTaskListAndStoresDefaultsAtClose) {
    Fixture f;
    {
        TMainForm form(f.store, f.vault);
        EXPECT_EQ(form.windowTitle(), "Morvane - Pictures Downloader");
        EXPECT_TRUE(QFileInfo(f.box.Home() + "/Task").isDir());
        // The task list is created empty, not left missing.
        EXPECT_EQ(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis"), "");
        ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
        QTreeWidgetItem* root = form.TreeView1->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Grabber Task");
        EXPECT_EQ(root->childCount(), 0);
        EXPECT_TRUE(root->isExpanded());
        EXPECT_FALSE(form.TaskRunning);
        // No settings are written while the form is open; the checks after the block run after the
        // form's destructor.
        EXPECT_FALSE(f.store.KeyExists(kSettingsKey));
        form.close();
    }
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), f.box.Home() + "/pictures");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "3");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "ProxyServer"), "");
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(MainForm, LayoutHasTheMenusPanesAndGrid) {
    Fixture f;
    TMainForm form(f.store, f.vault);
    EXPECT_EQ(form.minimumSize(), QSize(450, 325));

    auto texts = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) out << a->text();
        return out;
    };
    EXPECT_EQ(form.FileButton->text(), "&File");
    EXPECT_EQ(form.TaskButton->text(), "T&ask");
    EXPECT_EQ(form.ViewButton->text(), "&View");
    EXPECT_EQ(form.ThumbnailsButton->text(), "&Thumbnails");
    EXPECT_EQ(texts(form.FileMenu), (QStringList{"&Download Settings", "&Browse ...",
                                                 "&Minimize to System Tray", "E&xit"}));
    EXPECT_EQ(texts(form.TaskMenu), (QStringList{"&New", "&Stop", "&Delete", "&Resume", "R&estart ",
                                                 "Se&ttings", "&Open destination folder"}));
    EXPECT_EQ(texts(form.ViewMenu), (QStringList{"&Browser Pane", "&Preview Pane", "&Grid Pane"}));
    EXPECT_EQ(texts(form.ThumbnailsMenu), QStringList{"&Create Thumbnails"});
    EXPECT_EQ(texts(form.GridMenu), (QStringList{"&Copy URL to clipboard", "&Export lists"}));

    // Actions with no icon text are skipped along with separators, so only labelled tool buttons
    // are compared.
    QStringList tools;
    for (QAction* a : form.ToolBar2->actions())
        if (!a->isSeparator() && !a->iconText().isEmpty()) tools << a->iconText();
    EXPECT_EQ(tools, (QStringList{"Previous Task", "Next Task", "New Task", "Stop Task",
                                  "Browse ...", "Quick Start"}));

    QTreeWidgetItem* header = form.ListView2->headerItem();
    // Column widths are compared exactly: 100, 290, 80 and 80 pixels.
    const char* names[] = {"Name", "Link", "Width", "Height"};
    const int widths[] = {100, 290, 80, 80};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(header->text(c), names[c]);
        EXPECT_EQ(form.ListView2->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(form.StatusPanel0->width(), 200);
    EXPECT_TRUE(form.StatusPanel1->isHidden()); // the crawl counts, shown during a crawl
    EXPECT_TRUE(form.ProgressBar1->isHidden());

    // Task/Folder swap the trees; the pane toggles show and hide their panes.
    form.show();
    // The window is shown first because isVisible reports false for every child of a window that
    // was never shown.
    form.BrowserFolder1->trigger();
    EXPECT_EQ(form.BrowserPane->currentWidget(), form.ShellTreeView1);
    EXPECT_FALSE(form.BrowserTask1->isChecked());
    form.BrowserTask1->trigger();
    EXPECT_EQ(form.BrowserPane->currentWidget(), form.TreeView1);
    form.PreviewPane1->trigger();
    EXPECT_FALSE(form.Left_Bottom_Panel->isVisible());
    form.GridPane1->trigger();
    EXPECT_FALSE(form.Right_Button_Panel->isVisible());
    form.GridPane1->trigger();
    EXPECT_TRUE(form.Right_Button_Panel->isVisible());
    form.close();
}

TEST(MainForm, PaneFlagsInTheStoreSurviveARunUnchanged) {
    Fixture f;
    // Both flags hold values that the form should leave alone: "0" must not be overwritten by the
    // pane toggle, and "yes" is not a normalised value.
    f.store.WriteString(kSettingsKey, "PreviewVisible", "0");
    f.store.WriteString(kSettingsKey, "GridVisible", "yes");
    {
        TMainForm form(f.store, f.vault);
        form.show();
        // PreviewVisible "0" did not hide the preview pane.
        EXPECT_TRUE(form.Left_Bottom_Panel->isVisible()); // not applied to the panes
        form.PreviewPane1->trigger();
        form.close();
    }
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PreviewVisible"), "0");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "GridVisible"), "yes");
}

TEST(MainForm, TaskTreeNavigationLoadsTheTaskAndItsGrid) {
    Fixture f;
    // The surplus line after the three tasks is not a task and must be kept at its place at the
    // end of the file.
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats"), Task("Birds", "Birds")}, {"surplus"});
    // Grid rows are read as groups of four lines: name, link, width and height. These nine lines
    // make two full rows, with blank width and height in the second, and the lone "x" is dropped.
    f.box.WriteFile(
        "home/Task/Cats/listview.dat",
        "a.jpg\r\nhttp://h/a.jpg\r\n1\r\n2\r\nb.jpg\r\nhttp://h/b.jpg\r\n\r\n\r\nx\r\n");
    TMainForm form(f.store, f.vault);
    QTreeWidgetItem* root = form.TreeView1->topLevelItem(0);
    EXPECT_EQ(Captions(root), (QStringList{"Dogs", "Cats", "Birds"}));

    form.ToolButton8Click(); // no selection: the first task
    EXPECT_EQ(form.SelectedTaskIndex(), 0);
    // Selecting a task copies its whole record into CurrentTask. Dogs has no listview.dat, so its
    // grid is empty.
    EXPECT_EQ(form.CurrentTask, Task("Dogs", "Dogs"));
    EXPECT_EQ(form.ListView2->topLevelItemCount(), 0);

    form.ToolButton8Click();
    EXPECT_EQ(form.SelectedTaskIndex(), 1);
    EXPECT_EQ(form.CurrentTask.TaskName, "Cats");
    ASSERT_EQ(form.ListView2->topLevelItemCount(), 2); // nine lines: two rows
    EXPECT_EQ(form.ListView2->topLevelItem(0)->text(1), "http://h/a.jpg");
    EXPECT_EQ(form.ListView2->topLevelItem(0)->text(3), "2");

    form.ToolButton8Click();
    form.ToolButton8Click(); // the last task has no next
    EXPECT_EQ(form.SelectedTaskIndex(), 2);
    form.ToolButton7Click();
    form.ToolButton7Click();
    form.ToolButton7Click(); // the first task has no previous
    EXPECT_EQ(form.SelectedTaskIndex(), 0);
    // With the root selected, Previous stays on the root and Next goes to the first task.
    form.SelectTask(kRootSelected);
    form.ToolButton7Click();
    EXPECT_EQ(form.SelectedTaskIndex(), kRootSelected);
    form.ToolButton8Click();
    EXPECT_EQ(form.SelectedTaskIndex(), 0);

    // A new task goes after the last one, before the surplus line, and is selected.
    EXPECT_EQ(form.AddTask(Task("Fish", "Fish")), 3);
    EXPECT_EQ(Captions(root).last(), "Fish");
    EXPECT_EQ(form.SelectedTaskIndex(), 3);
    EXPECT_EQ(form.CurrentTask.TaskName, "Fish");
    form.close();
    // The file saved at close still ends with the surplus line after the new task.
    EXPECT_TRUE(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis").endsWith("\r\nsurplus\r\n"));
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(MainForm, SelectionIsRefusedWhileATaskRuns) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats")});
    TMainForm form(f.store, f.vault);
    form.show();
    form.SelectTask(0);
    // TaskRunning is set directly. From then on the toolbar, a mouse click and a key press each
    // fail to change the selection.
    form.TaskRunning = true;

    form.ToolButton8Click();
    EXPECT_EQ(form.SelectedTaskIndex(), 0);
    QTreeWidgetItem* cats = form.TreeView1->topLevelItem(0)->child(1);
    const QRect rect = form.TreeView1->visualItemRect(cats);
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::keyClick(form.TreeView1, Qt::Key_Down);
    EXPECT_EQ(form.SelectedTaskIndex(), 0);
    EXPECT_EQ(form.CurrentTask.TaskName, "Dogs");
    // Only a lower bound on the count is checked. Every recorded text has to be the wait message.
    EXPECT_GE(f.messages.Texts().size(), 3);
    for (const QString& text : f.messages.Texts())
        EXPECT_EQ(text, "Please wait for completing current task.");

    form.TaskRunning = false;
    // The same click succeeds once the flag is cleared.
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(form.SelectedTaskIndex(), 1);
    EXPECT_EQ(form.CurrentTask.TaskName, "Cats");
    form.close();
}

TEST(MainForm, DamagedTaskListsAreReportedAndNotLost) {
    Fixture f;
    QStringList bad = Task("Bad", "Bad").ToLines();
    // Field index 5 of the task's lines is made non-numeric. The task is still listed, and its
    // complaint is counted after both tasks are selected.
    bad[5] = "one";
    // The second task's storage folder climbs out of the task area. The grid file written there
    // must not be loaded, hence zero rows after selecting it.
    QStringList lines = bad + Task("Escape", "../../outside").ToLines();
    // Seven binary bytes follow the last task to check that trailing junk neither stops loading
    // nor is dropped on save.
    f.box.WriteFile("home/GTask.lis", Lines(lines) + QByteArray("\x00\xff junk", 7));
    f.box.WriteFile("outside/listview.dat", "n\r\nl\r\n1\r\n1\r\n");
    {
        TMainForm form(f.store, f.vault);
        EXPECT_EQ(Captions(form.TreeView1->topLevelItem(0)), (QStringList{"Bad", "Escape"}));
        form.SelectTask(0);
        form.SelectTask(1);
        EXPECT_EQ(form.ListView2->topLevelItemCount(), 0);
        ASSERT_EQ(f.messages.Texts().size(), 2);
        EXPECT_EQ(f.messages.Texts()[0], "'one' is not a valid integer value");
        EXPECT_TRUE(f.messages.Texts()[1].contains("not a usable task storage folder name"));
        form.close();
    }
    // Only the prefix is compared, so the saved file still begins with the original task lines.
    EXPECT_TRUE(TestSandbox::ReadFile(f.box.Home() + "/GTask.lis").startsWith(Lines(lines)));

    // A task list that cannot be read is reported, shows no task and is left untouched.
    f.messages.Clear();
    // Growing the file past kMaxFileBytes makes it unreadable to the form.
    QFile::resize(f.box.Home() + "/GTask.lis", TaskList::kMaxFileBytes + 10);
    {
        TMainForm form(f.store, f.vault);
        EXPECT_EQ(form.TreeView1->topLevelItem(0)->childCount(), 0);
        // Gives the event loop 50 ms, so the watcher's 5 ms timer can answer the report while the
        // form is open.
        QTest::qWait(50);
        form.close();
    }
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("GTask.lis"));
    // The unchanged size shows the unreadable list was not rewritten at close.
    EXPECT_EQ(QFileInfo(f.box.Home() + "/GTask.lis").size(), TaskList::kMaxFileBytes + 10);
}

TEST(MainForm, GridCommandsAndDestinationFolder) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs")});
    f.box.WriteFile("home/Task/Dogs/listview.dat",
                    "a.jpg\r\nhttp://h/a.jpg\r\n\r\n\r\nb.jpg\r\nhttp://h/b.jpg\r\n\r\n\r\n");
    TMainForm form(f.store, f.vault);
    QStringList opened;
    // Paths are recorded instead of opened, which makes both commands observable.
    form.OpenPath = [&](const QString& path) { opened << path; };

    form.ExpertLists1Click(); // empty grid: nothing
    form.oTaskFolder1Click(); // no task selected: nothing
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.box.Home() + "/exportlists.txt"));

    form.SelectTask(0);
    form.oTaskFolder1Click();
    form.ExpertLists1Click();
    // The destination is the task's PicturesFolder. Export writes home/exportlists.txt and then
    // opens that file.
    EXPECT_EQ(opened, (QStringList{"/down/Dogs", f.box.Home() + "/exportlists.txt"}));
    EXPECT_EQ(TestSandbox::ReadFile(f.box.Home() + "/exportlists.txt"),
              "http://h/a.jpg\r\nhttp://h/b.jpg\r\n");

    // The clipboard is seeded so a copy with no current row can be seen to leave it unchanged.
    QGuiApplication::clipboard()->setText("before");
    form.CopyURLtoClipboard1Click(); // no row selected
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    form.ListView2->setCurrentItem(form.ListView2->topLevelItem(1));
    form.CopyURLtoClipboard1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://h/b.jpg");
    form.close();
}

TEST(MainForm, LaterCommandsAreHandedOnWithTheSelectedTask) {
    Fixture f;
    f.WriteTasks({Task("Dogs", "Dogs"), Task("Cats", "Cats")});
    TMainForm form(f.store, f.vault);
    QList<int> settings;
    QStringList quick;
    // The settings request carries the selected task index, here 1 for Cats.
    QObject::connect(&form, &TMainForm::TaskSettingsRequested, [&](int k) { settings << k; });
    QObject::connect(&form, &TMainForm::QuickStartRequested, [&](const QString& a) { quick << a; });
    form.Settings1->trigger(); // no task selected: nothing
    form.SelectTask(1);
    form.Settings1->trigger();
    EXPECT_EQ(settings, QList<int>{1});
    form.IEAddress1->setEditText("http://127.0.0.1/start");
    // Quick start hands on the address box's edit text as it is.
    form.ToolButton14->trigger();
    EXPECT_EQ(quick, QStringList{"http://127.0.0.1/start"});
    form.close();
}

namespace {
// Pixels of a grid row that stand out from the row's own background: its text.
int TextPixels(const QImage& image, const QRect& row) {
    // The rectangle is inset by 2 pixels on each side to keep the row's edges and focus frame out
    // of the counts.
    QHash<QRgb, int> counts;
    for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
        for (int x = row.left() + 2; x < row.right() - 1; ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the background. For a 96 by 16 inner area with 1400
    // white pixels, white wins.
    QRgb background = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    int text = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        // Colours are compared by grey level. Black text on a white background differs by 255 and
        // counts, while a light anti-aliased edge at grey 220 differs by 35 and does not.
        const int d = std::abs(qGray(it.key()) - qGray(background));
        if (d > 60) text += it.value();
    }
    return text;
}
} // namespace

// Selected rows of the picture grid keep their text readable, whether the window is active or
// not, as plain rows do.
TEST(MainForm, SelectedGridRowsStayReadable) {
    Fixture f;
    TMainForm form(f.store, f.vault);
    form.resize(900, 600);
    form.show();
    for (int i = 0; i < 3; ++i)
        form.ListView2->addTopLevelItem(new QTreeWidgetItem(
            {QString("picture%1.jpg").arg(i), "http://127.0.0.1/p.jpg", "1920", "1200"}));
    form.ListView2->setCurrentItem(form.ListView2->topLevelItem(1));
    form.ListView2->setFocus();
    // The whole check runs once with the form active and once with another window active.
    for (bool active : {true, false}) {
        // A new helper window is made on each pass and destroyed at the end of it, and it is shown
        // only on the inactive pass.
        QWidget other;
        if (active) {
            form.activateWindow();
            QApplication::setActiveWindow(&form);
        } else {
            other.show();
            QApplication::setActiveWindow(&other);
        }
        QApplication::processEvents();
        // ASSERT stops the test if activation did not take, because the pixel checks would then
        // test the wrong state.
        ASSERT_EQ(form.isActiveWindow(), active);
        const QImage shot = form.ListView2->viewport()->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            const QRect r = form.ListView2->visualItemRect(form.ListView2->topLevelItem(row));
            // The strip is 100 pixels wide, the width of the name column, so only the file name
            // text is measured, with more than 20 text pixels required.
            EXPECT_GT(TextPixels(shot, QRect(r.left(), r.top(), 100, r.height())), 20)
                << "row " << row << (active ? " active" : " inactive");
        }
    }
}
