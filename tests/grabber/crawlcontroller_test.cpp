// Quick Start, Stop and Resume from the downloader's main window against a site on 127.0.0.1.
#include "crawl_site.h"

#include "grabber/PasswordVault.h"
#include "grabber_ui/CrawlController.h"
#include "grabber_ui/DownloaderWindow.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace crawltest;

namespace {

std::string RealJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.toStdString();
}

const bool kShareContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

struct CrawlControllerTest : ::testing::Test {
    TestHttpServer server;
    QTemporaryDir dir;
    platform::FileRegistryStore store;
    grabber::MemoryVault vault;
    std::unique_ptr<DownloaderWindow> window;
    std::unique_ptr<CrawlController> crawl;
    QStringList messages;
    QStringList details; // each box's text under its message
    QTimer closer;
    std::function<void()> duringMessage;

    void SetUp() override {
        ServeSite(server);
        ASSERT_TRUE(server.Start());
        window = std::make_unique<DownloaderWindow>(store, vault);
        window->Settings.DownFolder = dir.path();
        crawl = std::make_unique<CrawlController>(*window, store);
        // Answers every message box as a user would, noting its text.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                details << box->informativeText();
                box->accept();
            }
        });
        closer.start(20);
    }
    void TearDown() override {
        crawl.reset();
        window.reset();
    }
    void quickStart(const std::string& path) {
        window->addressBox->setEditText(QString::fromStdString(server.Url(path)));
        window->quickStartButton->trigger();
    }
    bool WaitForMessage(const QString& text, int limitMs = 20000) {
        QElapsedTimer t;
        t.start();
        while (!messages.contains(text) && t.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return messages.contains(text);
    }
    QString Folder() { return window->CurrentTask.PicturesFolder; }
    // Does act once, at the first look after the crawl started at which when() holds.
    QTimer watcher;
    void WhileRunning(std::function<bool()> when, std::function<void()> act) {
        QObject::connect(&watcher, &QTimer::timeout, [this, when, act] {
            if (!window->TaskRunning || !when()) return;
            watcher.stop();
            act();
        });
        watcher.start(5);
    }
};

TEST_F(CrawlControllerTest, QuickStartFillsTheGridDownloadsAndRefusesASecondCrawl) {
    server.SetDelayForAll(150);
    server.Route("/p/one.jpg", Picture(RealJpeg(120, 90)));
    // The second start is tried at the first look while the crawl runs (the start page alone
    // takes the delay), however slowly the machine goes.
    WhileRunning([this] { return true; }, [this] { quickStart("/index.html"); });
    quickStart("/");
    ASSERT_TRUE(WaitForMessage("Grabber task is completed!"));
    EXPECT_EQ(messages.count("Please stop current task before start a new task."), 1);
    EXPECT_EQ(window->tasks().TaskCount(), 1);
    EXPECT_EQ(window->taskTree->topLevelItem(0)->child(0)->text(0),
              "127.0.0.1-" + QString::number(server.Port()));
    EXPECT_EQ(window->CurrentTask.TaskType, "2");
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files, QDir::Name),
              QStringList({"four.jpg", "one.jpg", "three.jpg", "two.jpg"}));
    // Each download that is a picture gets its thumbnail (the others are headers only).
    ASSERT_EQ(window->thumbnailList->count(), 1);
    EXPECT_EQ(window->thumbnailList->item(0)->text(), "one.jpg");
    EXPECT_EQ(window->BrowseList.Items(), QStringList{Folder() + "/one.jpg"});
    ASSERT_EQ(window->pictureGrid->topLevelItemCount(), 5);
    EXPECT_EQ(window->pictureGrid->topLevelItem(0)->text(0), "one.jpg");
    EXPECT_EQ(window->pictureGrid->topLevelItem(0)->text(2), "120");
    EXPECT_EQ(window->messageLabel->text(), "Grabber task is completed!");
    // The counts stay in the status bar and the completion gives the totals.
    EXPECT_FALSE(window->detailLabel->isHidden());
    EXPECT_TRUE(window->detailLabel->text().startsWith("Pages "));
    EXPECT_TRUE(window->detailLabel->text().contains(
        "Pictures: 0 queued, 0 downloading, 4 saved, 1 failed | "))
        << window->detailLabel->text().toStdString();
    const QString totals = details.value(messages.indexOf("Grabber task is completed!"));
    EXPECT_TRUE(totals.contains("pages walked, 4 pictures saved, 1 failed, "))
        << totals.toStdString();
    EXPECT_FALSE(window->TaskRunning);
    EXPECT_LE(crawl->scheduler().MostRunningAtOnce(), 3);
}

TEST_F(CrawlControllerTest, AStartPageThatCannotBeLoadedIsShownAsAnError) {
    TestHttpServer::Response missing = Html("<a href='/a.html'>a</a>");
    missing.status = 404;
    server.Route("/missing.html", missing);
    quickStart("/missing.html");
    const QString reason = "The start page " + QString::fromStdString(server.Url("/missing.html")) +
                           " could not be loaded: the server answered with HTTP status 404.";
    EXPECT_EQ(messages, QStringList{reason});
    EXPECT_EQ(window->messageLabel->text(), reason);
    EXPECT_FALSE(window->TaskRunning);
    // No completion follows, and a new task may start at once.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(messages, QStringList{reason});
    window->addressBox->setEditText("not an address");
    window->quickStartButton->trigger();
    EXPECT_EQ(messages.value(1), "\"not an address\" is not a web address.");
}

TEST_F(CrawlControllerTest, StopThenResumeFinishesTheTask) {
    server.SetDelayForAll(250);
    // Stop comes once the start page's rows are in the grid, while the level-2 pages load.
    WhileRunning([this] { return window->pictureGrid->topLevelItemCount() > 0; },
                 [this] { window->stopTaskButton->trigger(); });
    quickStart("/");
    EXPECT_TRUE(messages.contains("Grabber task is cancelled!"));
    EXPECT_EQ(window->messageLabel->text(), "Grabber task is cancelled!");
    EXPECT_FALSE(window->TaskRunning);
    server.SetDelayForAll(0);

    window->selectTask(window->tasks().TaskCount() - 1); // the task Quick Start added
    window->resumeTaskAction->trigger();
    ASSERT_TRUE(WaitForMessage("Grabber task is completed!"));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files, QDir::Name),
              QStringList({"four.jpg", "one.jpg", "three.jpg", "two.jpg"}));
    for (const char* picture : {"/p/one.jpg", "/p/two.jpg", "/p/three.jpg", "/p/four.jpg"})
        EXPECT_LE(server.CountRequests(picture), 1) << picture;
}

} // namespace
