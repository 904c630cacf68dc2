// "downloader --quick-start URL" and "--resume NAME" as a script runs them, against a site on
// 127.0.0.1, in the test's sandbox.
#include "crawl_site.h"

#include "grabber/GrabberTask.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace crawltest;

namespace {

struct ProcessRun {
    int code = -1;
    QString out;
    QString err;
};

ProcessRun Downloader(const QStringList& args,
                      const QString& program = qEnvironmentVariable("MORVANE_DOWNLOADER")) {
    QProcess p;
    // No key ring: the run must not reach the user's session for the download password.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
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
    };
    for (const auto& c : cases) {
        const ProcessRun run = Downloader({"--quick-start", c.address});
        EXPECT_EQ(run.code, 1) << c.address.toStdString() << '\n' << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << c.address.toStdString() << '\n'
                                                << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("completed")) << run.out.toStdString();
    }
    EXPECT_EQ(server.CountRequests("/a.html"), 0); // nothing on an error page is followed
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
}

} // namespace
