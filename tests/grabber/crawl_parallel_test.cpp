// Pages loaded side by side without the browser, against a site on 127.0.0.1: the results are
// those of a one-page walk (storage files, saved pictures), Stop and Resume land on the same
// page, and the crawl is polite (a limit per host, Retry-After honoured once).
#include "crawl_fakes.h"
#include "crawl_site.h"

#include "grabber/CrawlDriver.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/HostGate.h"
#include "grabber/HtmlPage.h"
#include "grabber/HttpBrowser.h"
#include "grabber/ParseArena.h"
#include "grabber/TaskStorage.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace grabber;
using namespace crawltest;

namespace {

// The embedded browser is never wanted on these all-HTML sites.
class NoBrowser : public WebBrowser {
public:
    int asked = 0;
    void Navigate(const QString&) override { ++asked; }
    int ReadyState() override { return kReadyStateComplete; }
    std::optional<DocumentSnapshot> Document() override { return DocumentSnapshot(); }
    QString LocationURL() override { return {}; }
    void Stop() override {}
    void SetDownloadControl(DownloadControl) override {}
};

// A site whose level-2 pages answer at different speeds, so that pages loaded side by side
// finish out of order; with a redirect, an error page with links, duplicate links and pictures.
class Site {
public:
    TestHttpServer server;
    std::atomic<int> pagesNow{0};
    std::atomic<int> mostPagesAtOnce{0};
    std::mutex mutex;
    std::vector<std::string> pageOrder;

    Site() {
        Page("/index.html", 0,
             "<a href='a.html'>a</a><a href='b.html'>b</a><a href='c.html'>c</a>"
             "<a href='d.html'>d</a><a href='e.html'>e</a><img src='/p/root.jpg' width=10>"
             "<img src='/p/shared.jpg'>");
        Page("/a.html", 400,
             "<a href='a1.html'>1</a><a href='a2.html'>2</a><a href='b.html'>b</a>"
             "<img src='/p/a.jpg'><img src='/p/shared.jpg'>");
        Page("/b.html", 0, "<a href='b1.html'>1</a><a href='a1.html'>a1</a><img src='/p/b.jpg'>");
        Page("/c-moved.html", 50, "<a href='c1.html'>1</a><img src='/p/c.jpg'>");
        Page("/d.html", 0, "<a href='d1.html'>1</a><img src='/p/d.jpg'>", 404);
        Page("/e.html", 250, "<a href='e1.html'>1</a><img src='/p/e.jpg' height=20>");
        for (const char* leaf : {"a1", "a2", "b1", "c1", "d1", "e1"})
            Page(std::string("/") + leaf + ".html", leaf[0] == 'a' ? 300 : 0,
                 std::string("<img src='/p/") + leaf + ".jpg'><a href='index.html'>home</a>");
        TestHttpServer::Response moved;
        moved.status = 302;
        moved.headers = {{"Location", "/c-moved.html"}};
        Track("/c.html", moved, 0);
        for (const char* p :
             {"root", "shared", "a", "b", "c", "d", "e", "a1", "a2", "b1", "c1", "d1", "e1"})
            server.Route(std::string("/p/") + p + ".jpg", Picture(Jpeg(32, 24, int(p[0]))));
    }
    QString Url(const std::string& path) { return QString::fromStdString(server.Url(path)); }

private:
    void Page(const std::string& path, int delayMs, const std::string& body, int status = 200) {
        TestHttpServer::Response r = Html(body);
        r.status = status;
        Track(path, r, delayMs);
    }
    // Counts the page requests in flight; the delay runs inside the count.
    void Track(const std::string& path, TestHttpServer::Response r, int delayMs) {
        server.Route(path, [this, path, r, delayMs](const TestHttpServer::Request&) {
            const int now = ++pagesNow;
            int seen = mostPagesAtOnce;
            while (now > seen && !mostPagesAtOnce.compare_exchange_weak(seen, now)) {
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                pageOrder.push_back(path);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            --pagesNow;
            return r;
        });
    }
};

// Stops the crawl when it starts on a given page.
class StoppingView : public RecordingView {
public:
    std::function<void()> stop;
    QString stopAt;
    void PageStarted(int, int, const QString& address) override {
        if (address == stopAt && stop) stop();
    }
};

// One crawl of the site, in a folder of its own, without the browser.
struct Crawl {
    QTemporaryDir dir;
    StoppingView view;
    EventLoopPump pump;
    NoBrowser engine;
    HttpBrowser direct{[this]() -> WebBrowser& { return engine; }};
    TaskStorage storage{dir.path() + "/task"};
    CrawlState state;
    DownloadScheduler scheduler{state, view, storage};
    CrawlDriver driver{state, engine, view, pump, storage, scheduler};
    GrabberTask task;
    CrawlSettings settings;

    Crawl(const QString& start, int pagesAtOnce) {
        driver.SetDirectBrowser(&direct);
        view.stop = [this] { driver.Stop(); };
        task = QuickStartTask(start, dir.path() + "/pictures");
        task.Levels = 2;
        settings.pagesAtOnce = pagesAtOnce;
        // A picture already there takes the "(1)" name, in both walks alike.
        QDir().mkpath(task.PicturesFolder);
        QFile old(task.PicturesFolder + "/root.jpg");
        old.open(QIODevice::WriteOnly);
    }
    bool RunToCompletion() {
        driver.RunGrabberTask(task, settings);
        return WaitForDownloads();
    }
    bool WaitForDownloads() {
        QElapsedTimer t;
        t.start();
        while (view.completed == 0 && t.elapsed() < 30000)
            pump.Pump(20);
        return view.completed == 1;
    }
    // The seven storage files, this crawl's folder written as "<dir>"; counti.dat without its
    // download position when withPosition is false (that one depends on timing until the end).
    std::map<QString, QByteArray> StorageFiles(bool withPosition = true) {
        std::map<QString, QByteArray> files;
        const QString folder = storage.FolderOf(task.StorageFolder);
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + "/" + name);
            f.open(QIODevice::ReadOnly);
            QByteArray text = f.readAll().replace(dir.path().toUtf8(), "<dir>");
            if (name == "counti.dat" && !withPosition) text = text.split('\n').mid(0, 2).join('\n');
            files[name] = text;
        }
        return files;
    }
    QStringList SavedFiles() {
        QStringList files;
        QDirIterator it(task.PicturesFolder, QDir::Files | QDir::Hidden);
        while (it.hasNext())
            files << QFileInfo(it.next()).fileName();
        files.sort();
        return files;
    }
};

TEST(SideBySide, FourPagesAtOnceGiveExactlyTheFilesOfAOnePageWalk) {
    Site one;
    ASSERT_TRUE(one.server.Start());
    Crawl k1(one.Url("/index.html"), 1);
    ASSERT_TRUE(k1.RunToCompletion());
    EXPECT_EQ(one.mostPagesAtOnce, 1);
    // One page at a time is the walk's own order: each level in turn, its pages in list order.
    const std::vector<std::string> walk = {
        "/index.html", "/a.html",  "/b.html",  "/c.html",  "/c-moved.html", "/d.html", "/e.html",
        "/a1.html",    "/a2.html", "/b1.html", "/c1.html", "/d1.html",      "/e1.html"};
    EXPECT_EQ(one.pageOrder, walk);

    Site four;
    ASSERT_TRUE(four.server.Start());
    Crawl k4(four.Url("/index.html"), 4);
    ASSERT_TRUE(k4.RunToCompletion());
    EXPECT_GE(four.mostPagesAtOnce, 3);
    EXPECT_LE(four.mostPagesAtOnce, 4);
    EXPECT_EQ(k1.engine.asked + k4.engine.asked, 0);

    // The sites differ only in their port; the files name it, so it is written alike.
    auto files = [](Crawl& crawl, Site& site) {
        std::map<QString, QByteArray> out = crawl.StorageFiles();
        for (auto& [name, text] : out)
            text.replace(QByteArray::number(site.server.Port()), "<port>");
        return out;
    };
    const auto expected = files(k1, one);
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(files(k4, four), expected);
    EXPECT_EQ(k4.SavedFiles(), k1.SavedFiles());
    EXPECT_TRUE(k1.SavedFiles().contains("(1)root.jpg"));
    EXPECT_EQ(k1.state.Lists.PictureUrls.size(), 13);
}

TEST(SideBySide, StopWithFourPagesLoadingResumesWhereAOnePageWalkWould) {
    Site site;
    ASSERT_TRUE(site.server.Start());
    Crawl whole(site.Url("/index.html"), 1);
    ASSERT_TRUE(whole.RunToCompletion());

    Crawl k1(site.Url("/index.html"), 1);
    Crawl k4(site.Url("/index.html"), 4);
    for (Crawl* crawl : {&k1, &k4}) {
        crawl->view.stopAt = site.Url("/b1.html"); // level 3, page 3; c1 to e1 are loading
        crawl->driver.RunGrabberTask(crawl->task, crawl->settings);
        EXPECT_EQ(crawl->view.messages.value(0), "Grabber task is cancelled!");
    }
    TaskStorageData stopped;
    k4.storage.LoadTaskStorage(k4.task.StorageFolder, stopped);
    EXPECT_EQ(stopped.CurrentLevel, 3);
    EXPECT_EQ(stopped.CurrentPage, 3);
    auto withoutDir = [](Crawl& c) { return c.StorageFiles(false); };
    EXPECT_EQ(withoutDir(k4), withoutDir(k1));

    k4.view.stopAt.clear();
    k4.state.ResumeMode = true;
    ASSERT_TRUE(k4.RunToCompletion());
    // The crawls ran in folders of their own against the same site: the files name the folder.
    EXPECT_EQ(k4.StorageFiles(), whole.StorageFiles());
    EXPECT_EQ(k4.SavedFiles(), whole.SavedFiles());
}

TEST(Polite, RetryAfterPausesTheHostThenAsksOnceMore) {
    TestHttpServer server;
    std::atomic<int> busyCalls{0};
    std::vector<std::chrono::steady_clock::time_point> busyTimes(2);
    server.Route("/busy.jpg", [&](const TestHttpServer::Request&) {
        const int n = busyCalls++;
        if (n < 2) busyTimes[size_t(n)] = std::chrono::steady_clock::now();
        if (n > 0) return Picture(Jpeg(8, 8, 1));
        TestHttpServer::Response r = Picture("");
        r.status = 429;
        r.headers = {{"Retry-After", "1"}};
        return r;
    });
    TestHttpServer::Response unavailable = Picture("");
    unavailable.status = 503;
    unavailable.headers = {{"Retry-After", "1"}};
    server.Route("/down.jpg", unavailable);
    TestHttpServer::Response tooMany = Picture("");
    tooMany.status = 429; // no Retry-After: not retried
    server.Route("/no-header.jpg", tooMany);
    TestHttpServer::Response error = Picture("");
    error.status = 500;
    server.Route("/error.jpg", error);
    ASSERT_TRUE(server.Start());
    EnsureHttpReady();
    QTemporaryDir dir;
    auto get = [&](const char* path) {
        return DownloadToFile(QString::fromStdString(server.Url(path)),
                              dir.path() + "/" + QString(path).mid(1), dir.path(), HttpOptions());
    };
    int seen = HostGate::Shared().LastPause().serial;
    EXPECT_EQ(get("/busy.jpg"), "");
    EXPECT_EQ(busyCalls, 2);
    EXPECT_GE(busyTimes[1] - busyTimes[0], std::chrono::milliseconds(950));
    const auto text = NewPauseText(seen);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(
        *text,
        QString("Server 127.0.0.1:%1 asked to wait: paused for 1 seconds").arg(server.Port()));

    EXPECT_EQ(get("/down.jpg"), "The server answered HTTP 503.");
    EXPECT_EQ(server.CountRequests("/down.jpg"), 2);
    EXPECT_EQ(get("/no-header.jpg"), "The server answered HTTP 429.");
    EXPECT_EQ(get("/error.jpg"), "The server answered HTTP 500.");
    EXPECT_EQ(server.CountRequests("/no-header.jpg"), 1);
    EXPECT_EQ(server.CountRequests("/error.jpg"), 1);

    // Longer pauses are cut to five minutes; dates count from now.
    EXPECT_EQ(RetryAfterSeconds("7"), 7);
    EXPECT_EQ(RetryAfterSeconds("Wed, 21 Oct 2015 07:28:00 GMT"), 0);
    EXPECT_EQ(RetryAfterSeconds("soon"), std::nullopt);
    EXPECT_EQ(HostGate::Shared().Pause("http://paused.invalid/", 3600), 300);
    EXPECT_TRUE(HostGate::Shared().IsPaused("http://paused.invalid/x.jpg"));
}

TEST(Polite, APageAskedToWaitIsLoadedAfterThePauseAndShownInTheStatusBar) {
    Site site;
    std::atomic<int> calls{0};
    site.server.Route("/b.html", [&](const TestHttpServer::Request&) {
        if (calls++ > 0) return Html("<a href='b1.html'>1</a><img src='/p/b.jpg'>");
        TestHttpServer::Response r = Html("busy");
        r.status = 429;
        r.headers = {{"Retry-After", "2"}};
        return r;
    });
    ASSERT_TRUE(site.server.Start());
    Crawl crawl(site.Url("/index.html"), 4);
    crawl.task.IdleSeconds = 1; // the pause is longer than the page's own limit
    ASSERT_TRUE(crawl.RunToCompletion());
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(crawl.state.Lists.PictureUrls.contains(site.Url("/p/b.jpg")));
    EXPECT_TRUE(crawl.view.status.contains(
        QString("Server 127.0.0.1:%1 asked to wait: paused for 2 seconds")
            .arg(site.server.Port())));
}

TEST(Polite, NoMoreRequestsToOneHostAtOnceThanTheLimit) {
    // Requests are counted inside the handler, which runs while the client holds its place at
    // the host: a request is counted only between its arrival and its answer. Each waits for a
    // second one to arrive (or for the last to come), so the limit is reached however slowly
    // the requests start, and lingers a little so that a third one let through would be seen.
    constexpr int kRequests = 6;
    TestHttpServer server;
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0, arrived = 0, most = 0;
    server.Route("/slow.jpg", [&](const TestHttpServer::Request&) {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        most = std::max(most, ++inside);
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10),
                         [&] { return inside >= 2 || arrived == kRequests; });
        changed.wait_for(lock, std::chrono::milliseconds(50), [] { return false; });
        --inside;
        return Picture(Jpeg(8, 8, 1));
    });
    ASSERT_TRUE(server.Start());
    EnsureHttpReady();
    QTemporaryDir dir;
    HostGate::Shared().SetLimit(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRequests; ++i)
        threads.emplace_back([&, i] {
            DownloadToFile(QString::fromStdString(server.Url("/slow.jpg")),
                           dir.path() + QString("/%1.jpg").arg(i), dir.path(), HttpOptions());
        });
    for (auto& t : threads)
        t.join();
    HostGate::Shared().SetLimit(0);
    EXPECT_EQ(server.CountRequests("/slow.jpg"), kRequests);
    EXPECT_EQ(most, 2);
}

TEST(HtmlPages, DeepNestingIsLeftToTheBrowserWithoutBuildingATree) {
    // Nesting this deep would take the parser minutes and gigabytes; the scan sees it first.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<div>";
    const HtmlPage page = ParseHtmlPage(deep, "http://site.example/", "text/html");
    EXPECT_FALSE(page.parsed);
    EXPECT_LE(NestingEstimate("<p>a<p>b<li>c<br><img src=x><div></div>"), 1);
    EXPECT_EQ(NestingEstimate("<script>" + std::string(2000, '<') + "x</script><b><i>"), 2);
}

TEST(HtmlPages, AreReadAlikeWhetherTheirTreeIsHeldInAnArenaOrOnTheHeap) {
    // Pages up to 2 MB are parsed into an arena, larger ones on the heap: both give the same links
    // and pictures, in order.
    const std::string links = "<a href='/a.html'>a</a><img src='b.jpg'><a href=c.html>c</a>";
    for (const size_t filler : {size_t(0), (size_t(2) << 20) + 65536}) {
        const std::string body = "<p>" + std::string(filler, 'x') + "</p>" + links;
        const HtmlPage page = ParseHtmlPage(body, "http://site.example/d/", "text/html");
        ASSERT_TRUE(page.parsed) << filler;
        ASSERT_EQ(page.document.links.size(), 2) << filler;
        EXPECT_EQ(page.document.links[0], "http://site.example/a.html");
        EXPECT_EQ(page.document.links[1], "http://site.example/d/c.html");
        ASSERT_EQ(page.document.images.size(), 1) << filler;
        EXPECT_EQ(page.document.images[0].href, "http://site.example/d/b.jpg");
    }
}

TEST(ParseArenas, HandOutAlignedMemoryThatDoesNotOverlap) {
    ParseArena arena;
    std::vector<std::pair<unsigned char*, size_t>> given;
    for (const size_t size : {size_t(0), size_t(1), size_t(17), size_t(70000), size_t(3),
                              size_t(300000), size_t(65536), size_t(5)}) {
        auto* memory = static_cast<unsigned char*>(ParseArena::AllocateFor(&arena, size));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u);
        std::memset(memory, int(given.size()), size);
        given.emplace_back(memory, size);
    }
    ParseArena::FreeFor(&arena, given[1].first); // a no-op: the memory stays until the end
    for (size_t i = 0; i < given.size(); ++i)
        for (size_t at = 0; at < given[i].second; at += 4096)
            ASSERT_EQ(given[i].first[at], i) << i;
    EXPECT_GE(arena.BytesReserved(), size_t(300000 + 70000));
}

TEST(HtmlPages, OnlyARefreshToAWebAddressIsFollowed) {
    const struct {
        const char* target;
        const char* followed; // empty: the page shows as it is
    } cases[] = {
        {"next.html", "http://site.example/dir/next.html"},
        {"https://other.example/", "https://other.example/"},
        {"file:///etc/passwd", ""},
        {"FILE:/tmp/x.html", ""},
        {"javascript:alert(1)", ""},
        {"data:text/html,<p>x", ""},
        {"about:blank", ""},
        {"ftp://site.example/x", ""},
    };
    for (const auto& c : cases) {
        const std::string body = std::string("<meta http-equiv='refresh' content='0; url=") +
                                 c.target + "'><img src='/a.jpg'>";
        const HtmlPage page = ParseHtmlPage(body, "http://site.example/dir/page.html", "text/html");
        EXPECT_EQ(page.refresh ? page.refresh->url : QString(), QString(c.followed)) << c.target;
        EXPECT_EQ(page.document.images.size(), 1) << c.target;
    }
}

} // namespace

namespace {

// A gallery whose links lead to pictures, one of them without an extension and behind a redirect.
void ServeGallery(TestHttpServer& server) {
    server.Route("/gallery.html", Html("<a href='/big.jpg'>big</a><a href='/moved'>moved</a>"
                                       "<a href='/page.html'>page</a>"));
    server.Route("/page.html", Html("<img src='/small.jpg' width=40 height=30>"));
    server.Route("/big.jpg", Picture(Jpeg(1920, 1200, 7)));
    TestHttpServer::Response moved;
    moved.status = 302;
    moved.headers = {{"Location", "/photo"}};
    server.Route("/moved", moved);
    server.Route("/photo", Picture(Jpeg(1024, 768, 9)));
    server.Route("/small.jpg", Picture(Jpeg(40, 30, 5)));
}

} // namespace

TEST(PictureLinks, AreHarvestedFromTheAnswerAtTheirOwnSizeAndDownloadedOnce) {
    TestHttpServer server;
    ServeGallery(server);
    ASSERT_TRUE(server.Start());
    Crawl crawl(QString::fromStdString(server.Url("/gallery.html")), 1);
    QFile::remove(crawl.task.PicturesFolder + "/root.jpg");
    ASSERT_TRUE(crawl.RunToCompletion());
    const auto url = [&](const char* path) { return QString::fromStdString(server.Url(path)); };
    // The rows the browser's picture documents give, in walk order, at the pictures' own sizes.
    EXPECT_EQ(crawl.view.grid, (QList<GridRow>{{"big.jpg", url("/big.jpg"), "1920", "1200"},
                                               {"photo", url("/photo"), "1024", "768"},
                                               {"small.jpg", url("/small.jpg"), "40", "30"}}));
    EXPECT_EQ(crawl.engine.asked, 0);
    const QStringList saved = crawl.SavedFiles(); // "photo" takes a name made of its address
    EXPECT_EQ(saved.size(), 3);
    EXPECT_TRUE(saved.contains("big.jpg") && saved.contains("small.jpg"));
    EXPECT_EQ(QFileInfo(crawl.task.PicturesFolder + "/big.jpg").size(),
              qint64(Jpeg(1920, 1200, 7).size()));
    // One request per picture: a followed link's answer is its download.
    EXPECT_EQ(server.CountRequests("/big.jpg"), 1);
    EXPECT_EQ(server.CountRequests("/moved"), 1);
    EXPECT_EQ(server.CountRequests("/photo"), 1);
    EXPECT_EQ(server.CountRequests("/small.jpg"), 1);
}

TEST(PictureLinks, ThoseBelowTheSizeLimitAreCutOffAfterTheirHeaderAndNotSaved) {
    TestHttpServer server;
    ServeGallery(server);
    const std::string large = Jpeg(1920, 1200, 7) + std::string(300000, 'z'); // past the head
    server.Route("/big.jpg", Picture(large));
    ASSERT_TRUE(server.Start());
    Crawl crawl(QString::fromStdString(server.Url("/gallery.html")), 1);
    QFile::remove(crawl.task.PicturesFolder + "/root.jpg");
    crawl.task.WidthLarger = 1500;
    ASSERT_TRUE(crawl.RunToCompletion());
    EXPECT_EQ(crawl.SavedFiles(), QStringList({"big.jpg"}));
    EXPECT_EQ(QFileInfo(crawl.task.PicturesFolder + "/big.jpg").size(), qint64(large.size()));
    EXPECT_EQ(server.CountRequests("/big.jpg"), 1);
    EXPECT_EQ(server.CountRequests("/photo"), 1);
}

TEST(PictureLinks, LoadBesideThePagesAsManyAtOnceAsTheDownloadThreads) {
    TestHttpServer server;
    std::string links;
    QList<GridRow> rows;
    for (int i = 0; i < 16; ++i) {
        const std::string path = "/p" + std::to_string(i) + ".jpg";
        links += "<a href='" + path + "'>p</a>";
        TestHttpServer::Response picture = Picture(Jpeg(64, 48, i));
        picture.delayMs = 150;
        server.Route(path, picture);
    }
    server.Route("/gallery.html", Html(links));
    ASSERT_TRUE(server.Start());
    Crawl crawl(QString::fromStdString(server.Url("/gallery.html")), 1);
    QFile::remove(crawl.task.PicturesFolder + "/root.jpg");
    crawl.settings.maxDownloads = 4;
    ASSERT_TRUE(crawl.RunToCompletion());
    for (int i = 0; i < 16; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i);
        rows.append(
            {name, QString::fromStdString(server.Url("/" + name.toStdString())), "64", "48"});
        EXPECT_EQ(server.CountRequests("/" + name.toStdString()), 1);
    }
    EXPECT_EQ(crawl.view.grid, rows); // still in walk order
    EXPECT_EQ(crawl.SavedFiles().size(), 16);
    // One page lane and four picture lanes, within the host's limit of 1 + 4.
    EXPECT_GE(server.MaxConcurrent(), 3);
    EXPECT_LE(server.MaxConcurrent(), 5);
}
