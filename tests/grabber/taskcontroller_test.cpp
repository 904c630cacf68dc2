// New Task, Task Settings, Restart and Delete from the downloader's main window, with crawls
// against a site on 127.0.0.1.
#include "crawl_site.h"

#include "grabber/PasswordVault.h"
#include "grabber_ui/CrawlController.h"
#include "grabber_ui/DeleteTaskDialog.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/NewTaskWizard.h"
#include "grabber_ui/PictureViewer.h"
#include "grabber_ui/TaskController.h"
#include "grabber_ui/TaskPages.h"
#include "grabber_ui/TaskSettingsDialog.h"
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"
#include "sandbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <gtest/gtest.h>

using namespace crawltest;
using namespace grabber;

namespace {

// The attribute is set during static initialisation, so it is in place before main creates the
// QApplication, which Qt requires.
const bool kShareContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// Plays the user at every modal window: message boxes are noted and answered with `answer`;
// other dialogs get the next scripted step, which fills them and presses a button.
struct TaskControllerTest : ::testing::Test {
    // Members are listed in dependency order: the sandbox and server come before the window, which
    // is built in Open.
    TestSandbox box;
    TestHttpServer server;
    platform::FileRegistryStore store;
    MemoryVault vault;
    std::unique_ptr<DownloaderWindow> window;
    std::unique_ptr<CrawlController> crawl;
    std::unique_ptr<TaskController> tasks;
    // The text of every message box the player has answered, in order.
    QStringList messages;
    // The button clicked on each message box; a box without that button is accepted instead.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Scripted actions, taken one per modal dialog in the order they were queued.
    std::deque<std::function<void(QWidget*)>> steps;
    QTimer player;
    QString down;

    void SetUp() override {
        ServeSite(server);
        ASSERT_TRUE(server.Start());
        down = box.Path("down");
        QObject::connect(&player, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                messages << message->text();
                QAbstractButton* b = message->button(answer);
                b ? b->click() : message->accept();
            } else if (modal && modal->isVisible() && !steps.empty()) {
                auto step = steps.front();
                steps.pop_front();
                QTimer::singleShot(0, modal, [step, modal] { step(modal); });
            }
        });
        player.start(20);
    }
    // The window is built first and given the sandbox download folder before either controller
    // exists. Tests that need stored tasks write GTask.lis before calling Open.
    void Open() {
        window = std::make_unique<DownloaderWindow>(store, vault);
        window->Settings.DownFolder = down;
        crawl = std::make_unique<CrawlController>(*window, store);
        tasks = std::make_unique<TaskController>(*window, *crawl);
    }
    // Objects are destroyed in reverse order of creation, because each controller holds references
    // to the objects made before it.
    void TearDown() override {
        tasks.reset();
        crawl.reset();
        window.reset();
    }
    QString Url(const std::string& path) { return QString::fromStdString(server.Url(path)); }
    // Reads from disk through a fresh TaskList, so the check sees what was saved rather than what
    // the window holds.
    GrabberTask Stored(int k) {
        TaskList list;
        list.Load();
        return list.LoadTask(k);
    }
    void WriteTasks(const QList<GrabberTask>& list) {
        QStringList lines;
        for (const auto& t : list)
            lines += t.ToLines();
        box.WriteFile("home/GTask.lis", platform::JoinLinesCrLf(lines));
    }
    GrabberTask Own(const QString& name) {
        GrabberTask t;
        t.TaskName = name;
        t.StartAddress = Url("/index.html");
        t.PicturesFolder = down + "/" + name;
        t.StorageFolder = name;
        t.Levels = 0;
        return t;
    }
    // Pumps events until the condition holds or the limit passes (two minutes by default). It
    // tests once more at the end so that a last event still counts.
    bool WaitFor(std::function<bool()> done, int limitMs = 120000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    // A crawl is judged finished when its completion message box has been seen.
    bool Completed() {
        return WaitFor([this] { return messages.contains("Grabber task is completed!"); });
    }
    QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The task captions are the children of the tree's first top-level item.
    QStringList Captions() {
        QStringList out;
        QTreeWidgetItem* root = window->taskTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->text(0);
        return out;
    }
};

TEST_F(TaskControllerTest, NewTaskRunsTheWizardsTaskAndQuickChoiceRunsQuickStart) {
    Open();
    // The Quick Task address box starts with the main window's one entry.
    QComboBox* quick = tasks->taskWizard->pages->quickAddressBox;
    ASSERT_EQ(quick->count(), 1);
    EXPECT_EQ(quick->currentText(), "http://mail.example.com/src/login.php");
    // Chooses the advanced type, fills name, address and filter, sets one level, then starts.
    steps.push_back([this](QWidget* w) {
        auto* wizard = qobject_cast<NewTaskWizard*>(w);
        ASSERT_TRUE(wizard);
        TaskPages& p = *wizard->pages;
        p.advancedTaskRadio->setChecked(true);
        wizard->typeNextButton->click();
        p.taskNameBox->setText("Site");
        p.startAddressBox->setText(Url("/index.html"));
        p.downloadMustIncludeBox->setText("/p/");
        wizard->generalNextButton->click();
        p.levelsSpin->setValue(1);
        wizard->linksNextButton->click();
        wizard->startButton->click();
    });
    // Triggering the action opens the wizard as a modal dialog, and the player drives it through
    // the queued step.
    window->newTaskButton->trigger();
    ASSERT_TRUE(Completed()) << messages.join(" | ").toStdString();
    EXPECT_EQ(Captions(), QStringList({"Site"}));
    EXPECT_EQ(window->selectedTaskIndex(), 0);
    const GrabberTask stored = Stored(0);
    // The stored type is "1" for the advanced choice here and "2" for the quick choice below.
    EXPECT_EQ(stored.TaskType, "1");
    EXPECT_EQ(stored.Levels, 1);
    EXPECT_EQ(stored.DownloadMustInclude, "/p/");
    EXPECT_EQ(stored.PicturesFolder, down + "/Site");
    // Levels 1 walks index.html, a.html and b.html: one, two and three are found there.
    EXPECT_EQ(Files(down + "/Site"), QStringList({"one.jpg", "three.jpg", "two.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(box.Home() + "/Task/Site/counti.dat"));

    // Cancel adds nothing.
    steps.push_back([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    window->newTaskButton->trigger();
    // A cancelled wizard leaves the count at one.
    EXPECT_EQ(window->tasks().TaskCount(), 1);

    messages.clear();
    steps.push_back([this](QWidget* w) {
        auto* wizard = qobject_cast<NewTaskWizard*>(w);
        EXPECT_EQ(wizard->pages->taskNameBox->text(), "Site"); // kept from the last use
        wizard->pages->quickTaskRadio->setChecked(true);
        wizard->pages->quickAddressBox->setEditText(Url("/index.html"));
        wizard->typeNextButton->click();
    });
    window->newTaskButton->trigger();
    ASSERT_TRUE(Completed());
    // Quick start puts its address into the main window's address box and stores a task of its
    // own.
    EXPECT_EQ(window->addressBox->currentText(), Url("/index.html"));
    ASSERT_EQ(window->tasks().TaskCount(), 2);
    EXPECT_EQ(Stored(1).TaskType, "2");
    EXPECT_EQ(Files(Stored(1).PicturesFolder),
              QStringList({"four.jpg", "one.jpg", "three.jpg", "two.jpg"}));
}

TEST_F(TaskControllerTest, SettingsStoreTheEditedTaskInPlaceAndKeepItsFolders) {
    WriteTasks({Own("Dogs"), Own("Cats")});
    QDir().mkpath(down + "/Cats");
    Open();
    // Cats is selected so the dialog edits the second record.
    window->selectTask(1);
    steps.push_back([](QWidget* w) {
        auto* settings = qobject_cast<TaskSettingsDialog*>(w);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->pages->taskNameBox->text(), "Cats");
        settings->pages->levelsSpin->setValue(5);
        settings->pages->minWidthCheck->setChecked(true);
        settings->pages->minWidthSpin->setValue(300);
        settings->okButton->click();
    });
    window->taskSettingsAction->trigger();
    GrabberTask expected = Own("Cats");
    expected.Levels = 5;
    expected.WidthLarger = 300;
    // The edited record is rewritten in its place, and the Dogs record is untouched.
    EXPECT_EQ(Stored(1), expected);
    EXPECT_EQ(Stored(0), Own("Dogs"));

    // A rename gets the new name's folders; the tree shows the old caption until the next start.
    steps.push_back([](QWidget* w) {
        auto* settings = qobject_cast<TaskSettingsDialog*>(w);
        settings->pages->taskNameBox->setText("Lions");
        settings->okButton->click();
    });
    window->taskSettingsAction->trigger();
    EXPECT_EQ(Stored(1).TaskName, "Lions");
    EXPECT_EQ(Stored(1).PicturesFolder, down + "/Lions");
    EXPECT_EQ(Captions(), QStringList({"Dogs", "Cats"}));
    // An empty queue shows that each expected dialog opened and used its step.
    EXPECT_TRUE(steps.empty());
}

TEST_F(TaskControllerTest, RestartAsksThenClearsTheTaskAndCrawlsAfresh) {
    WriteTasks({Own("Dogs")});
    // Stale files in both folders must disappear on a confirmed restart.
    box.WriteFile("down/Dogs/stale.jpg", "old");
    box.WriteFile("home/Task/Dogs/pictureurl.dat", "http://old/x.jpg\r\n");
    box.WriteFile("home/Task/Dogs/counti.dat", "1\r\n1\r\n1\r\n");
    Open();
    window->selectTask(0);
    // The thumbnails are allowed to finish before the restart is triggered.
    ASSERT_TRUE(WaitFor([this] { return !window->ThumbnailsBusy; }));
    // Answering No keeps stale.jpg, so the question comes before any deletion.
    answer = QMessageBox::No;
    window->restartTaskAction->trigger();
    EXPECT_EQ(messages,
              QStringList({"This will delete the pictures downloaded. Are you sure to continue?"}));
    EXPECT_EQ(Files(down + "/Dogs"), QStringList({"stale.jpg"}));

    answer = QMessageBox::Yes;
    window->restartTaskAction->trigger();
    ASSERT_TRUE(Completed());
    // The view was emptied with its cells and list, so the three stay aligned.
    ASSERT_TRUE(WaitFor([this] { return !window->ThumbnailsBusy; }));
    EXPECT_EQ(window->BrowseList.Count(), window->thumbnailList->count());
    EXPECT_EQ(window->ThumbnailCells.size(), window->thumbnailList->count());
    // Level 0 walks index.html alone; its one picture is fetched, the missing one fails.
    EXPECT_EQ(Files(down + "/Dogs"), QStringList({"one.jpg"}));
    const QString urls =
        QString::fromUtf8(TestSandbox::ReadFile(box.Home() + "/Task/Dogs/pictureurl.dat"));
    // pictureurl.dat is rewritten by the new crawl, not appended to.
    EXPECT_FALSE(urls.contains("http://old/"));
    EXPECT_TRUE(urls.contains("/p/one.jpg"));
}

TEST_F(TaskControllerTest, DeleteRemovesWhatIsChosenAndRefusesForeignFolders) {
    // One task names home as its pictures folder and another uses ".." as its storage name; both
    // fall outside what OwnFolders accepts.
    GrabberTask hostile = Own("Evil");
    hostile.PicturesFolder = box.Path("home");
    GrabberTask dotdot = Own("Up");
    dotdot.StorageFolder = "..";
    WriteTasks({Own("Dogs"), hostile, dotdot, Own("Cats")});
    for (const char* file : {"down/Dogs/a.jpg", "down/Cats/b.jpg", "home/Task/Dogs/counti.dat",
                             "home/Task/Cats/counti.dat", "down/Up/c.jpg"})
        box.WriteFile(file, "x");
    Open();
    auto confirm = [this](bool pictures, bool settings) {
        steps.push_back([pictures, settings](QWidget* w) {
            auto* confirmation = qobject_cast<DeleteTaskDialog*>(w);
            ASSERT_TRUE(confirmation);
            confirmation->deletePicturesCheck->setChecked(pictures);
            confirmation->deleteSettingsAndResultsCheck->setChecked(settings);
            confirmation->okButton->click();
        });
    };

    // Each refused delete shows one message and removes no task. down/Up/c.jpg lies in an accepted
    // pictures folder and still survives, so a refusal deletes neither folder.
    for (int k : {1, 2}) {
        window->selectTask(k);
        messages.clear();
        confirm(true, true);
        window->deleteTaskAction->trigger();
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains("Nothing was deleted")) << messages[0].toStdString();
    }
    EXPECT_EQ(window->tasks().TaskCount(), 4);
    EXPECT_TRUE(QFileInfo::exists(box.Home() + "/GTask.lis"));
    EXPECT_TRUE(QFileInfo::exists(down + "/Up/c.jpg"));

    window->selectTask(0);
    // With only pictures chosen, the Dogs pictures folder goes but its storage and its tree entry
    // stay.
    confirm(true, false);
    window->deleteTaskAction->trigger();
    EXPECT_FALSE(QFileInfo::exists(down + "/Dogs"));
    EXPECT_TRUE(QFileInfo::exists(box.Home() + "/Task/Dogs/counti.dat"));
    EXPECT_EQ(Captions(), QStringList({"Dogs", "Evil", "Up", "Cats"}));

    // The dialog opens with the last choice.
    steps.push_back([](QWidget* w) {
        auto* confirmation = qobject_cast<DeleteTaskDialog*>(w);
        EXPECT_TRUE(confirmation->deletePicturesCheck->isChecked());
        EXPECT_FALSE(confirmation->deleteSettingsAndResultsCheck->isChecked());
        confirmation->deleteSettingsAndResultsCheck->setChecked(true);
        confirmation->okButton->click();
    });
    window->selectTask(0);
    // Choosing settings and results as well removes the task's storage and its record. The
    // selection moves to the tree's last node.
    window->deleteTaskAction->trigger();
    EXPECT_FALSE(QFileInfo::exists(box.Home() + "/Task/Dogs"));
    EXPECT_EQ(Captions(), QStringList({"Evil", "Up", "Cats"}));
    EXPECT_EQ(window->selectedTaskIndex(), 2); // the tree's last node
    TaskList saved;
    saved.Load();
    EXPECT_EQ(saved.TaskCount(), 3);
    EXPECT_EQ(saved.TaskName(2), "Cats");
    // The Cats pictures are untouched by the Dogs delete.
    EXPECT_TRUE(QFileInfo::exists(down + "/Cats/b.jpg"));

    // Cancel deletes nothing.
    steps.push_back([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Cancel leaves the count at three.
    window->deleteTaskAction->trigger();
    EXPECT_EQ(window->tasks().TaskCount(), 3);
    EXPECT_TRUE(steps.empty());
}

TEST_F(TaskControllerTest, DeleteLeavesTheViewShowingTheTreeAsItNowIs) {
    WriteTasks({Own("Dogs"), Own("Cats")});
    // Real images are written so the thumbnail view has something to show.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QDir().mkpath(down + "/Dogs");
    QDir().mkpath(down + "/Cats");
    for (const char* name : {"Dogs/a.jpg", "Dogs/b.png", "Cats/c.jpg"})
        ASSERT_TRUE(picture.save(down + "/" + name));
    Open();
    auto deleteSelected = [this] {
        steps.push_back([](QWidget* w) {
            auto* confirmation = qobject_cast<DeleteTaskDialog*>(w);
            ASSERT_TRUE(confirmation);
            confirmation->deletePicturesCheck->setChecked(true);
            confirmation->deleteSettingsAndResultsCheck->setChecked(true);
            confirmation->okButton->click();
        });
        window->deleteTaskAction->trigger();
        ASSERT_TRUE(WaitFor([this] { return !window->ThumbnailsBusy; }));
    };
    auto shown = [this] {
        QStringList names;
        for (int i = 0; i < window->thumbnailList->count(); ++i)
            names << window->thumbnailList->item(i)->text();
        names.sort();
        return names;
    };
    // Cats is shown first so that its deletion must replace the thumbnails.
    window->selectTask(1);
    ASSERT_TRUE(WaitFor([this] { return !window->ThumbnailsBusy; }));
    EXPECT_EQ(shown(), QStringList{"c.jpg"});

    // The deleted task's thumbnails give way to those of the task now selected.
    deleteSelected();
    EXPECT_EQ(window->selectedTaskIndex(), 0);
    EXPECT_EQ(shown(), QStringList({"a.jpg", "b.png"}));
    EXPECT_EQ(window->BrowseList.Count(), 2);
    EXPECT_EQ(window->ThumbnailCells.size(), 2);
    EXPECT_EQ(window->pictureCountLabel->text(), "2 pictures are listed.");

    // With the last task gone the root is selected and nothing of the task is left on screen.
    window->thumbnailList->setCurrentRow(1);
    deleteSelected();
    EXPECT_EQ(window->selectedTaskIndex(), kRootSelected);
    EXPECT_EQ(window->thumbnailList->count(), 0);
    EXPECT_EQ(window->BrowseList.Count(), 0);
    EXPECT_TRUE(window->ThumbnailCells.isEmpty());
    EXPECT_EQ(window->pictureGrid->topLevelItemCount(), 0);
    EXPECT_EQ(window->pictureCountLabel->text(), "");
    EXPECT_TRUE(window->previewLabel->pixmap().isNull());
    messages.clear();
    // Browsing after the clear finds no picture and does not open the viewer.
    window->browseAction->trigger();
    EXPECT_EQ(messages, QStringList{"No picture is selected!"});
    EXPECT_FALSE(window->viewer()->isVisible());
}

TEST_F(TaskControllerTest, DeleteIsRefusedWhileTheTaskIsCrawled) {
    WriteTasks({Own("Dogs")});
    Open();
    window->selectTask(0);
    // Each response is delayed 400 ms, so the crawl is still running when the delete fires at 200
    // ms.
    server.SetDelayForAll(400);
    QTimer::singleShot(200, [this] { window->deleteTaskAction->trigger(); });
    window->resumeTaskAction->trigger();
    ASSERT_TRUE(Completed());
    EXPECT_TRUE(messages.contains("Please stop current task before deleting it."));
    // The refused delete keeps the task, and the crawl still finishes and fetches one.jpg.
    EXPECT_EQ(window->tasks().TaskCount(), 1);
    EXPECT_EQ(Files(down + "/Dogs"), QStringList({"one.jpg"}));
}

} // namespace
