// "downloader --quick-start" killed (SIGKILL) at a random moment, then "--resume": the pictures
// folder must end up exactly as after a crawl that was never interrupted, with no numbered
// duplicates and no temporary files, for one, four and ten pages at once.
//
// A few rounds run in the suite; MORVANE_KILL_ROUNDS sets the rounds per page count and
// MORVANE_KILL_SEED the random seed (printed by every run) for longer runs by hand.
#include "crawl_site.h"
#include "sandbox.h"

#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"
#include "platform/RegistryStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

using namespace crawltest;

namespace {

// Levels of pages, each with pictures of its own and one "logo.jpg" of its own at a path of its
// own, so that the walk names most pictures "(n)logo.jpg" in the order it meets them.
void ServeKillSite(TestHttpServer& server) {
    constexpr int kBranch = 4;
    constexpr int kPictures = 3;
    auto page = [&](const std::string& path, const std::vector<std::string>& links) {
        std::string body;
        for (const std::string& l : links)
            body += "<a href=\"" + l + "\">" + l + "</a> ";
        const std::string stem = path.substr(1, path.size() - 6); // "/s1.html" -> "s1"
        for (int i = 0; i < kPictures; ++i) {
            const std::string picture = "/pic/" + stem + "-" + std::to_string(i) + ".jpg";
            body += "<img src=\"" + picture + "\">";
            TestHttpServer::Response r = Picture(Jpeg(64, 48, int(path.size()) * 7 + i));
            r.delayMs = 15;
            server.Route(picture, r);
        }
        const std::string logo = "/logo/" + stem + "/logo.jpg";
        body += "<img src=\"" + logo + "\">";
        TestHttpServer::Response l =
            Picture(Jpeg(40, 40, int(std::hash<std::string>()(stem) % 50)));
        l.delayMs = 15;
        server.Route(logo, l);
        TestHttpServer::Response r = Html(body);
        r.delayMs = 20;
        server.Route(path, r);
    };
    std::vector<std::string> second;
    for (int i = 0; i < kBranch; ++i)
        second.push_back("/s" + std::to_string(i) + ".html");
    page("/index.html", second);
    for (int i = 0; i < kBranch; ++i) {
        std::vector<std::string> third;
        for (int j = 0; j < kBranch; ++j)
            third.push_back("/t" + std::to_string(i) + std::to_string(j) + ".html");
        third.push_back("/index.html");
        page(second[i], third);
        for (int j = 0; j < kBranch; ++j)
            page(third[size_t(j)], {second[i], "/index.html"});
    }
}

QProcess* StartDownloader(const QStringList& args) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    p->setProcessEnvironment(env);
    p->start(qEnvironmentVariable("MORVANE_DOWNLOADER"), args);
    return p;
}

int RunToEnd(const QStringList& args, QString* err = nullptr) {
    std::unique_ptr<QProcess> p(StartDownloader(args));
    if (!p->waitForFinished(180000)) {
        p->kill();
        p->waitForFinished();
        return -1;
    }
    if (err) *err = QString::fromUtf8(p->readAllStandardError());
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
}

// Every entry of the folder, hidden ones included, with a digest of its content.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        files[name] = f.open(QIODevice::ReadOnly)
                          ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                          : QByteArray("?");
    }
    return files;
}

// What differs between two folders: names missing from got, names got has over, names whose
// content differs.
std::string Differences(const QMap<QString, QByteArray>& got,
                        const QMap<QString, QByteArray>& wanted) {
    QStringList missing, extra, changed;
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (!got.contains(it.key()))
            missing << it.key();
        else if (got[it.key()] != it.value())
            changed << it.key();
    }
    for (auto it = got.begin(); it != got.end(); ++it)
        if (!wanted.contains(it.key())) extra << it.key();
    if (missing.isEmpty() && extra.isEmpty() && changed.isEmpty()) return {};
    return QString("missing: %1; extra: %2; changed: %3")
        .arg(missing.join(' '), extra.join(' '), changed.join(' '))
        .toStdString();
}

// A sandbox of its own, with pagesAtOnce pages loaded at once.
std::unique_ptr<TestSandbox> SandboxFor(int pagesAtOnce) {
    auto box = std::make_unique<TestSandbox>();
    platform::FileRegistryStore store;
    store.WriteString(grabber::kSettingsKey, "PagesAtOnce", QString::number(pagesAtOnce));
    return box;
}

// The one task of the sandbox.
grabber::GrabberTask OnlyTask() {
    grabber::TaskList tasks;
    tasks.Load();
    return tasks.TaskCount() == 1 ? tasks.LoadTask(0) : grabber::GrabberTask();
}

TEST(KilledCrawl, ResumeEndsWithTheFilesOfAnUninterruptedCrawl) {
    TestHttpServer server;
    ServeKillSite(server);
    ASSERT_TRUE(server.Start());
    const QString url = QString::fromStdString(server.Url("/index.html"));
    const int rounds = qEnvironmentVariableIsSet("MORVANE_KILL_ROUNDS")
                           ? qEnvironmentVariableIntValue("MORVANE_KILL_ROUNDS")
                           : 2;
    const unsigned seed = qEnvironmentVariableIsSet("MORVANE_KILL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("MORVANE_KILL_SEED"))
                              : std::random_device()();
    std::mt19937 random(seed);
    std::printf("seed %u, %d rounds for each page count\n", seed, rounds);

    QMap<QString, QByteArray> reference;
    for (const int pagesAtOnce : {1, 4, 10}) {
        // The uninterrupted crawl, and how long it takes.
        qint64 crawlMs = 0;
        {
            const auto box = SandboxFor(pagesAtOnce);
            QElapsedTimer clock;
            clock.start();
            QString err;
            ASSERT_EQ(RunToEnd({"--quick-start", url}, &err), 0) << err.toStdString();
            crawlMs = clock.elapsed();
            const auto files = Contents(OnlyTask().PicturesFolder);
            if (reference.isEmpty()) reference = files;
            EXPECT_EQ(Differences(files, reference), "") << pagesAtOnce << " pages at once";
            ASSERT_GT(files.size(), 80);
        }
        for (int round = 0; round < rounds; ++round) {
            const auto box = SandboxFor(pagesAtOnce);
            std::unique_ptr<QProcess> run(StartDownloader({"--quick-start", url}));
            // The clock starts with the walk: the task is recorded by then.
            ASSERT_TRUE(run->waitForReadyRead(60000));
            const int killAfterMs = std::uniform_int_distribution<int>(0, int(crawlMs))(random);
            run->waitForFinished(killAfterMs);
            const bool killed = run->state() != QProcess::NotRunning;
            run->kill();
            run->waitForFinished();
            const grabber::GrabberTask task = OnlyTask();
            const QString pictures = task.PicturesFolder;
            ASSERT_FALSE(pictures.isEmpty());
            const auto before = Contents(pictures);

            QString err;
            const int resumed = RunToEnd({"--resume", task.TaskName}, &err);
            const auto after = Contents(pictures);
            const std::string where =
                "K=" + std::to_string(pagesAtOnce) + ", killed after " +
                std::to_string(killAfterMs) + " ms" + (killed ? "" : " (had ended)") + " with " +
                std::to_string(before.size()) + " files, seed " + std::to_string(seed);
            EXPECT_EQ(resumed, 0) << where << '\n' << err.toStdString();
            EXPECT_EQ(Differences(after, reference), "") << where;
            if (HasFailure()) return;
        }
    }
}

} // namespace
