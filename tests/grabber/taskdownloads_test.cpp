// Clearing a task's folder while its downloads run: what the scheduler is writing survives.
#include "crawl_fakes.h"

#include "grabber/DownloadScheduler.h"
#include "grabber/TaskCommands.h"
#include "httpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

template <typename Done> bool RunUntil(Done done, int limitMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

} // namespace

TEST(TaskDownloads, APictureBeingDownloadedAndItsTemporaryFileAreInUse) {
    TestHttpServer server;
    TestHttpServer::Response slow;
    slow.contentType = "image/jpeg";
    slow.body = "JPEG";
    slow.delayMs = 1500;
    server.Route("/slow.jpg", slow);
    ASSERT_TRUE(server.Start());

    QTemporaryDir dir;
    const QString folder = dir.path() + "/Dogs";
    QDir().mkpath(folder);
    crawltest::RecordingView view;
    TaskStorage storage{dir.path() + "/task"};
    CrawlState state;
    DownloadScheduler scheduler{state, view, storage};
    state.CurrentPicturesFolder = folder;
    state.Lists.PictureUrls = {QString::fromStdString(server.Url("/slow.jpg"))};
    state.Lists.SavedNames = {folder + "/slow.jpg"};
    state.TaskRunning = true;
    scheduler.Start("Dogs", HttpOptions());
    scheduler.DispatchDownloads();

    const QString part = folder + "/.slow.jpg.part";
    ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(part); }));
    const QString old = folder + "/old.jpg";
    QFile(old).open(QIODevice::WriteOnly);
    const WritingTest writing = [&](const QString& p) { return scheduler.Writing(p); };
    EXPECT_TRUE(FileInUse(part, writing));
    EXPECT_TRUE(scheduler.Writing(folder + "/slow.jpg"));
    EXPECT_FALSE(FileInUse(old, writing));
    EXPECT_FALSE(scheduler.Writing(folder + "/.slow.jpg.partial"));

    EXPECT_TRUE(DeleteFolderContents(folder, writing));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(part));

    ASSERT_TRUE(RunUntil([&] { return view.downloaded.size() == 1; }));
    EXPECT_TRUE(QFileInfo::exists(folder + "/slow.jpg"));
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_TRUE(RunUntil([&] { return !scheduler.Writing(folder + "/slow.jpg"); }));
}
