// "downloader --quick-start URL" and "--resume NAME" as a script runs them, against a site on
// 127.0.0.1, in the test's sandbox.
#include "crawl_site.h"

#include "grabber/GrabberTask.h"
#include "grabber/TaskStorage.h"
#include "platform/ProcessUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <gtest/gtest.h>

using namespace crawltest;

namespace {

struct ProcessRun {
    int code = -1;
    QString out;
    QString err;
};

ProcessRun Downloader(const QStringList& args,
                      const QString& program = qEnvironmentVariable("MORVANE_DOWNLOADER"),
                      const QString& language = QString()) {
    QProcess p;
    // No key ring: the run must not reach the user's session for the download password.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    if (!language.isEmpty()) env.insert("LANGUAGE", language);
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProcessRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(CommandLine, QuickStartThenResumeRunToCompletion) {
    TestHttpServer server;
    ServeSite(server);
    ASSERT_TRUE(server.Start());
    const QString url = QString::fromStdString(server.Url("/index.html"));

    const ProcessRun quick = Downloader({"--quick-start", url});
    ASSERT_EQ(quick.code, 0) << quick.err.toStdString();
    const QStringList lines = quick.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "page 1.1 " + url);
    EXPECT_EQ(lines.filter(QRegularExpression("^saved ")).size(), 4);
    // The last line sums the run up.
    EXPECT_TRUE(QRegularExpression("^Grabber task is completed! [1-9][0-9]* pages walked, "
                                   "4 pictures saved, 1 failed, .+ in [0-9]+ s\\.$")
                    .match(lines.last())
                    .hasMatch())
        << lines.last().toStdString();
    EXPECT_TRUE(quick.err.contains("failed ")); // the missing picture

    grabber::TaskList tasks;
    tasks.Load();
    ASSERT_EQ(tasks.TaskCount(), 1);
    const grabber::GrabberTask task = tasks.LoadTask(0);
    EXPECT_EQ(task.TaskType, "2");
    EXPECT_EQ(task.TaskName, QString("127.0.0.1-%1").arg(QUrl(url).port()));
    EXPECT_EQ(QDir(task.PicturesFolder).entryList(QDir::Files).size(), 4);

    // A finished task resumes one level deeper: nothing new, and it completes again.
    const ProcessRun resume = Downloader({"--resume", task.TaskName});
    EXPECT_EQ(resume.code, 0) << resume.err.toStdString();
    EXPECT_EQ(server.CountRequests("/p/one.jpg"), 1);

    // A second task of the same name is told apart by its storage folder.
    grabber::GrabberTask twin = task;
    grabber::AssignTaskFolders(twin, QDir::tempPath(), task.TaskName + "x");
    twin.StorageFolder = "(1)" + task.StorageFolder;
    tasks.AppendTask(twin);
    const ProcessRun byFolder = Downloader({"--resume", twin.StorageFolder});
    EXPECT_EQ(byFolder.code, 0) << byFolder.err.toStdString();
    EXPECT_TRUE(QDir(twin.PicturesFolder).exists());

    const ProcessRun missing = Downloader({"--resume", "no such task"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("No task is called no such task."))
        << missing.err.toStdString();
    EXPECT_EQ(Downloader({"--quick-start"}).code, 2);
}

// In a Chinese session the lines a script reads, the usage errors given before the program has
// an application object, and the reasons of failures are Chinese; the files are not.
TEST(CommandLine, SpeaksTheSessionsLanguage) {
    const QString downloader = qEnvironmentVariable("MORVANE_DOWNLOADER");
    TestHttpServer server;
    ServeSite(server);
    ASSERT_TRUE(server.Start());
    const QString url = QString::fromStdString(server.Url("/index.html"));

    const ProcessRun quick = Downloader({"--quick-start", url}, downloader, "zh_CN");
    ASSERT_EQ(quick.code, 0) << quick.err.toStdString();
    const QStringList lines = quick.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "页面 1.1 " + url);
    EXPECT_EQ(lines.filter(QRegularExpression("^已保存 ")).size(), 4);
    EXPECT_TRUE(QRegularExpression("^抓图任务已完成！ 已遍历 [1-9][0-9]* 个页面，已保存 4 张图片，"
                                   "1 张失败，共 .+，用时 [0-9]+ 秒。$")
                    .match(lines.last())
                    .hasMatch())
        << lines.last().toStdString();
    EXPECT_TRUE(quick.err.contains("失败 ")) << quick.err.toStdString();
    grabber::TaskList tasks;
    tasks.Load();
    ASSERT_GE(tasks.TaskCount(), 1);
    EXPECT_EQ(tasks.LoadTask(tasks.TaskCount() - 1).TaskName,
              QString("127.0.0.1-%1").arg(QUrl(url).port()));

    const struct {
        QStringList args;
        const char* language;
        int code;
        const char* err;
    } cases[] = {
        {{"--quick-start"}, "zh_CN", 2, "用法：downloader [--quick-start 网址 | --resume 名称]\n"},
        {{"--gallery", "only"}, "zh_TW", 2, "用法：downloader --gallery 圖片 輸出\n"},
        {{"--resume", "no such task"}, "zh_TW", 1, "downloader: 沒有名為 no such task 的任務。\n"},
        {{"--quick-start"}, "en_US", 2, "usage: downloader [--quick-start URL | --resume NAME]\n"},
        {{"--resume", "no such task"}, "fr_FR", 1, "downloader: No task is called no such task.\n"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = Downloader(c.args, downloader, c.language);
        EXPECT_EQ(run.code, c.code) << c.language;
        EXPECT_EQ(run.err.toStdString(), c.err) << c.language;
    }
    // A reason from the engine joins the sentence, which ends with the language's full stop.
    TestHttpServer::Response missing = Html("gone");
    missing.status = 404;
    server.Route("/missing.html", missing);
    const QString gone = QString::fromStdString(server.Url("/missing.html"));
    const ProcessRun failed = Downloader({"--quick-start", gone}, downloader, "zh_CN");
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.err,
              "downloader: 无法载入起始页面 " + gone + "：服务器返回了 HTTP 状态码 404。\n");
    EXPECT_TRUE(Downloader({"--help"}, downloader, "zh_TW")
                    .out.startsWith("用法：downloader [--quick-start 網址 | --resume 名稱"));
}

// SIGTERM mid-download ends the run like Stop: the transfer is abandoned without a leftover
// temporary file and the lists are kept. Resume then fetches the picture that never arrived.
TEST(CommandLine, TerminatedDownloadsComeBackOnResume) {
    TestHttpServer server;
    server.Route("/index.html",
                 Html("<a href='/a.html'>a</a><img src='/p/quick.jpg'><img src='/p/slow.jpg'>"));
    server.Route("/a.html", Html("leaf"));
    server.Route("/p/quick.jpg", Picture(Jpeg(20, 20, 1)));
    TestHttpServer::Response slow = Picture(Jpeg(30, 30, 2));
    slow.stall = true; // never answers while the run lasts
    server.Route("/p/slow.jpg", slow);
    ASSERT_TRUE(server.Start());
    const QString url = QString::fromStdString(server.Url("/index.html"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("MORVANE_DOWNLOADER"), {"--quick-start", url});
    QString out;
    for (int i = 0; i < 1200 && server.CountRequests("/p/slow.jpg") == 0; ++i)
        p.waitForReadyRead(100);
    ASSERT_EQ(server.CountRequests("/p/slow.jpg"), 1);
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Grabber task is cancelled!"));

    grabber::TaskList tasks;
    tasks.Load();
    ASSERT_GE(tasks.TaskCount(), 1);
    const grabber::GrabberTask task = tasks.LoadTask(tasks.TaskCount() - 1);
    ASSERT_EQ(task.TaskName, QString("127.0.0.1-%1").arg(QUrl(url).port()));
    const QDir pictures(task.PicturesFolder);
    EXPECT_EQ(pictures.entryList(QDir::Files | QDir::Hidden), QStringList({"quick.jpg"}));

    server.Route("/p/slow.jpg", Picture(Jpeg(30, 30, 2)));
    const ProcessRun resume = Downloader({"--resume", task.TaskName});
    EXPECT_EQ(resume.code, 0) << resume.err.toStdString();
    EXPECT_TRUE(resume.out.contains("saved " + pictures.filePath("slow.jpg")))
        << resume.out.toStdString();
    EXPECT_EQ(pictures.entryList(QDir::Files | QDir::Hidden),
              QStringList({"quick.jpg", "slow.jpg"}));
    EXPECT_EQ(server.CountRequests("/p/quick.jpg"), 1);
}

// A start page that cannot be loaded, or a text that is no address, is a failure: the reason on
// standard error, exit status 1, and no completion.
TEST(CommandLine, QuickStartFailsWhenTheStartPageCannotBeLoaded) {
    TestHttpServer server;
    TestHttpServer::Response missing = Html("<a href='/a.html'>a</a>");
    missing.status = 404;
    server.Route("/missing.html", missing);
    TestHttpServer::Response broken = Html("<p>Internal error</p>");
    broken.status = 500;
    server.Route("/broken.html", broken);
    TestHttpServer::Response toFile;
    toFile.status = 302;
    toFile.headers = {{"Location", "file:///etc/passwd"}};
    server.Route("/to-file", toFile);
    ASSERT_TRUE(server.Start());
    TestHttpServer closed;
    ASSERT_TRUE(closed.Start());
    const QString refused = QString::fromStdString(closed.Url("/index.html"));
    closed.Stop();

    const struct {
        QString address;
        QString reason;
    } cases[] = {
        {refused, "could not be loaded"},
        {"http://nothing.invalid/", "could not be loaded"},
        {QString::fromStdString(server.Url("/missing.html")), "HTTP status 404"},
        {QString::fromStdString(server.Url("/broken.html")), "HTTP status 500"},
        {"not an address", "\"not an address\" is not a web address."},
        {QString::fromStdString(server.Url("/to-file")),
         "could not be loaded: The page redirects to an address not loaded.\n"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = Downloader({"--quick-start", c.address});
        EXPECT_EQ(run.code, 1) << c.address.toStdString() << '\n' << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << c.address.toStdString() << '\n'
                                                << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("completed")) << run.out.toStdString();
        EXPECT_FALSE(run.err.contains("..")) << run.err.toStdString(); // one full stop
    }
    EXPECT_EQ(server.CountRequests("/a.html"), 0); // nothing on an error page is followed
}

// A start page that refreshes to an address that is not on the web shows as it is.
TEST(CommandLine, AStartPageRefreshingToALocalFileIsHarvestedAsItIs) {
    TestHttpServer server;
    server.Route("/start.html",
                 Html("<meta http-equiv='refresh' content='0; url=file:///etc/passwd'>"
                      "<img src='/p/here.jpg'>"));
    server.Route("/p/here.jpg", Picture(Jpeg(30, 20, 1)));
    ASSERT_TRUE(server.Start());
    const ProcessRun run =
        Downloader({"--quick-start", QString::fromStdString(server.Url("/start.html"))});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("saved .*here.jpg"))) << run.out.toStdString();
}

TEST(CommandLine, QuickStartTakesAnAddressWithoutASchemeAsHttp) {
    TestHttpServer server;
    ServeSite(server);
    ASSERT_TRUE(server.Start());
    const QString url = QString::fromStdString(server.Url("/index.html"));
    const QString typed = url.mid(QStringLiteral("http://").size());
    ASSERT_TRUE(typed.startsWith("127.0.0.1:"));

    const ProcessRun quick = Downloader({"--quick-start", typed});
    ASSERT_EQ(quick.code, 0) << quick.err.toStdString();
    EXPECT_EQ(quick.out.split('\n').value(0), "page 1.1 " + url);
    EXPECT_EQ(quick.out.split('\n').filter(QRegularExpression("^saved ")).size(), 4);
    grabber::TaskList tasks;
    tasks.Load();
    ASSERT_GE(tasks.TaskCount(), 1);
    EXPECT_EQ(tasks.LoadTask(tasks.TaskCount() - 1).StartAddress, url);
}

TEST(CommandLine, PagesReadWithoutTheBrowserNeverStartIt) {
    // Without its helper program the browser engine cannot start: a run that started it fails.
    qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess");
    TestHttpServer server;
    ServeSite(server);
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(Downloader({"--quick-start"}).code, 2);
    EXPECT_EQ(Downloader({"--resume", "nothing"}).code, 1);
    const ProcessRun quick =
        Downloader({"--quick-start", QString::fromStdString(server.Url("/index.html"))});
    qunsetenv("QTWEBENGINEPROCESS_PATH");
    EXPECT_EQ(quick.code, 0) << quick.err.toStdString();
    EXPECT_EQ(quick.out.split('\n').filter(QRegularExpression("^saved ")).size(), 4);
}

// A start page only the embedded browser reads (XHTML), showing one picture.
void ServeXhtmlStart(TestHttpServer& server) {
    TestHttpServer::Response page;
    page.contentType = "application/xhtml+xml";
    page.body = "<?xml version='1.0'?><html xmlns='http://www.w3.org/1999/xhtml'><body>"
                "<a href='/index.html'>home</a><img src='/x.jpg'/></body></html>";
    server.Route("/start.xhtml", page);
    server.Route("/x.jpg", Picture(Jpeg(30, 20, 1)));
}

TEST(CommandLine, TheBrowserModuleIsLoadedOnlyForPagesThatNeedIt) {
    TestHttpServer server;
    ServeSite(server);
    ServeXhtmlStart(server);
    ASSERT_TRUE(server.Start());
    const QString xhtml = QString::fromStdString(server.Url("/start.xhtml"));
    // The program alone, without the module that holds the windows and the browser engine.
    QTemporaryDir alone;
    const QString copy = alone.path() + "/downloader";
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("MORVANE_DOWNLOADER"), copy));
    const ProcessRun direct =
        Downloader({"--quick-start", QString::fromStdString(server.Url("/index.html"))}, copy);
    EXPECT_EQ(direct.code, 0) << direct.err.toStdString();
    EXPECT_EQ(direct.out.split('\n').filter(QRegularExpression("^saved ")).size(), 4);
    const ProcessRun refused = Downloader({"--quick-start", xhtml}, copy);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("morvane-downloader-windows.so is not installed"))
        << refused.err.toStdString();
    // Beside its module, the program reads that page in the embedded browser.
    const ProcessRun browser = Downloader({"--quick-start", xhtml});
    EXPECT_EQ(browser.code, 0) << browser.err.toStdString();
    EXPECT_EQ(browser.out.split('\n').filter(QRegularExpression("^saved .*x.jpg")).size(), 1)
        << browser.out.toStdString();
    // The tests run the engine without its sandbox; that is never done silently.
    EXPECT_TRUE(browser.err.contains("The embedded browser runs without its sandbox"))
        << browser.err.toStdString();
}

// As root the browser engine's sandbox cannot run, and the engine would end the process at its
// start. Unless the sandbox was turned off on purpose, a page only the engine shows is skipped
// with the reason and the walk goes on; a start page of that kind fails the task with the reason.
// Either way the lists are saved.
TEST(CommandLine, AsRootPagesOnlyTheBrowserShowsAreSkippedWithTheReason) {
    if (!platform::RunsAsRoot()) GTEST_SKIP() << "needs root";
    TestHttpServer server;
    server.Route("/index.html", Html("<a href='/raw.html'>raw</a> <a href='/deep.html'>deep</a> "
                                     "<a href='/ok.html'>ok</a><img src='/p/start.jpg'>"));
    TestHttpServer::Response raw;
    raw.contentType = "application/octet-stream";
    raw.body = "<html><body><img src='/p/raw.jpg'></body></html>";
    server.Route("/raw.html", raw);
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    server.Route("/deep.html", Html(deep + "<img src='/p/deep.jpg'>"));
    server.Route("/ok.html", Html("<img src='/p/ok.jpg'>"));
    for (const char* picture : {"/p/start.jpg", "/p/raw.jpg", "/p/deep.jpg", "/p/ok.jpg"})
        server.Route(picture, Picture(Jpeg(30, 20, int(strlen(picture)))));
    server.Route("/raw-start.html", raw);
    ASSERT_TRUE(server.Start());

    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const ProcessRun run =
        Downloader({"--quick-start", QString::fromStdString(server.Url("/index.html"))});
    const ProcessRun start =
        Downloader({"--quick-start", QString::fromStdString(server.Url("/raw-start.html"))});
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    const QString reason = "Only the embedded browser shows this page, and its sandbox cannot run "
                           "as root.";
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    for (const char* page : {"/raw.html", "/deep.html"})
        EXPECT_TRUE(
            run.err.contains("skipped " + QString::fromStdString(server.Url(page)) + ": " + reason))
            << run.err.toStdString();
    EXPECT_EQ(run.out.split('\n').filter(QRegularExpression("^saved .*/(start|ok).jpg$")).size(), 2)
        << run.out.toStdString();
    EXPECT_FALSE(run.err.contains("The embedded browser runs without its sandbox"));

    EXPECT_EQ(start.code, 1);
    EXPECT_TRUE(start.err.contains("could not be loaded: " + reason)) << start.err.toStdString();

    grabber::TaskList tasks;
    tasks.Load();
    grabber::TaskStorage storage;
    for (int k = tasks.TaskCount() - 2; k < tasks.TaskCount(); ++k) {
        const grabber::GrabberTask task = tasks.LoadTask(k);
        grabber::TaskStorageData lists;
        storage.LoadTaskStorage(task.StorageFolder, lists);
        EXPECT_TRUE(lists.VisitedUrls.contains(task.StartAddress))
            << task.StartAddress.toStdString();
        EXPECT_TRUE(QFileInfo::exists(storage.FolderOf(task.StorageFolder) + "/counti.dat"));
    }
}

} // namespace
