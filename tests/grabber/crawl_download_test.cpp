// Picture downloads over HTTP against a server on 127.0.0.1: the request's form, the safety
// rules (schemes, redirects, credentials, size cap, folder), and the download scheduler.
#include "crawl_fakes.h"
#include "httpserver.h"
#include "sandbox.h"

#include "grabber/CrawlPump.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/HttpClient.h"
#include "grabber/TaskCommands.h"
#include "grabber/TaskStorage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace grabber;

namespace {

using Response = TestHttpServer::Response;

// The start of a JPEG, which every downloaded picture must have, then the given bytes.
const std::string kJpegStart = "\xFF\xD8\xFF";

// Callers pass the body without the JPEG start, which is added here. So Picture("P") serves four
// bytes that pass the byte check every saved picture must meet. The status is left as Response
// sets it.
Response Picture(const std::string& body) {
    Response r;
    r.contentType = "image/jpeg";
    r.body = kJpegStart + body;
    return r;
}

// A 302 whose Location is used exactly as given, so tests can point it at another scheme or
// another host name. The body stays empty.
Response Redirect(const std::string& to) {
    Response r;
    r.status = 302;
    r.headers = {{"Location", to}};
    return r;
}

// Each test gets its own server, an empty temporary folder that serves as both target and pictures
// folder, and default HttpOptions that the test narrows before calling.
struct HttpFixture : ::testing::Test {
    TestHttpServer server;
    QTemporaryDir dir;
    HttpOptions http;

    // EnsureHttpReady runs before the server starts. An ASSERT failing here ends the test before
    // its body runs, so no test talks to a server that failed to start.
    void SetUp() override {
        EnsureHttpReady();
        ASSERT_TRUE(server.Start());
    }
    QString Url(const std::string& path) { return QString::fromStdString(server.Url(path)); }
    QString Path(const QString& name) { return dir.path() + "/" + name; }
    // Hidden files are listed too, so a temporary download file left behind would show up and
    // break every equality check on the folder.
    QStringList Files() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// DownloadToFile returns an empty string on success and the reason otherwise. The checks below
// need the saved bytes to equal the served ones exactly, and the folder to hold nothing but the
// picture.
TEST_F(HttpFixture, SavesThePictureWithTheRequestHeaders) {
    server.Route("/a.jpg", Picture("JPEGDATA"));
    EXPECT_EQ(DownloadToFile(Url("/a.jpg"), Path("a.jpg"), dir.path(), http), "");
    EXPECT_EQ(TestSandbox::ReadFile(Path("a.jpg")),
              QByteArray::fromStdString(kJpegStart + "JPEGDATA"));
    EXPECT_EQ(Files(), QStringList({"a.jpg"}));
    // at(0) throws if no request arrived, which fails the test instead of reading past the list.
    // With no user name set, this request must carry no authorization header.
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.Header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Header("accept"), "text/html, */*");
    EXPECT_EQ(request.Header("authorization"), "");
}

// Every case downloads onto the same existing file. So each failure, whether from the server, the
// size cap, the scheme or a malformed address, must leave that file's old bytes in place and add
// no other file.
TEST_F(HttpFixture, FailuresLeaveNoFileBehindAndKeepAnOlderOne) {
    server.Route("/big.jpg", Picture(std::string(5000, 'x')));
    struct Case {
        const char* name;
        QString url;
        QString error;
    } cases[] = {
        {"404", Url("/missing.jpg"), "The server answered HTTP 404."},
        {"size cap", Url("/big.jpg"), "The picture is larger than the size limit."},
        {"ftp", "ftp://127.0.0.1/x.jpg", "Only http and https addresses are fetched."},
        {"bare", "http://", ""},
    };
    // The picture served at /big.jpg is 5003 bytes with its JPEG start, well past this cap of
    // 1000.
    http.maxBytes = 1000;
    // The file written here plays the part of a picture from an earlier run, sitting at the
    // download's target path.
    QFile old(Path("keep.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD");
    old.close();
    for (const Case& c : cases) {
        const QString error = DownloadToFile(c.url, Path("keep.jpg"), dir.path(), http);
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // An empty expected text means the case only needs some error. The bare address is such a
        // case: its wording is not fixed.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error) << c.name;
        }
        EXPECT_EQ(Files(), QStringList({"keep.jpg"})) << c.name;
        EXPECT_EQ(TestSandbox::ReadFile(Path("keep.jpg")), "OLD") << c.name;
    }
}

// A page in place of a picture (an error or log-in page sent with status 200), or nothing at all,
// is a failed download that leaves no file.
TEST_F(HttpFixture, AnswersThatAreNoPictureFailAndLeaveNoFile) {
    Response page;
    page.body = "<html><body>Please log in</body></html>";
    server.Route("/login.jpg", page);
    // A default Response carries an empty body: the nothing-at-all case.
    server.Route("/empty.jpg", Response());
    Response gif;
    gif.contentType = "text/plain"; // the bytes decide, not the declared type
    gif.body = "GIF89a....";
    server.Route("/mislabelled.jpg", gif);
    // Errors are matched by fragment, so the wording around the reason may change without breaking
    // the test.
    const QString login = DownloadToFile(Url("/login.jpg"), Path("a.jpg"), dir.path(), http);
    EXPECT_TRUE(login.contains("not in a picture format")) << login.toStdString();
    const QString empty = DownloadToFile(Url("/empty.jpg"), Path("b.jpg"), dir.path(), http);
    EXPECT_TRUE(empty.contains("no picture")) << empty.toStdString();
    EXPECT_EQ(Files(), QStringList());
    // The text/plain GIF is saved under the .jpg name it was asked for. It is the only file, so
    // the two refused answers left nothing.
    EXPECT_EQ(DownloadToFile(Url("/mislabelled.jpg"), Path("c.jpg"), dir.path(), http), "");
    EXPECT_EQ(Files(), QStringList({"c.jpg"}));
}

// A server that sends a few bytes a second never stalls outright, so the average speed and the
// whole time of a picture are bounded, each failure naming its limit.
TEST_F(HttpFixture, TricklingServersAreCutOffByTheSpeedFloorAndTheTimeLimit) {
    // At one byte per 50 ms, the 1003-byte body would take about 50 s to arrive. Both limits below
    // must cut in long before it ends.
    Response trickle = Picture(std::string(1000, 't'));
    trickle.trickleMs = 50; // 20 bytes a second
    server.Route("/trickle.jpg", trickle);
    // A floor of 200 bytes a second, judged once the download is a second old. The 20 bytes a
    // second served here fail it.
    http.minAverageBytesPerSecond = 200;
    http.averageAfterSeconds = 1;
    QElapsedTimer t;
    t.start();
    const QString slow = DownloadToFile(Url("/trickle.jpg"), Path("a.jpg"), dir.path(), http);
    EXPECT_TRUE(slow.contains("too slowly")) << slow.toStdString();
    // Fifteen seconds leaves room for a slow machine while still proving the transfer was not read
    // to its end.
    EXPECT_LT(t.elapsed(), 15000);

    // With the floor off, only the two-second whole-time limit can stop the download, and its
    // message names that number.
    http.minAverageBytesPerSecond = 0;
    http.maxSeconds = 2;
    t.restart();
    const QString along = DownloadToFile(Url("/trickle.jpg"), Path("a.jpg"), dir.path(), http);
    EXPECT_EQ(along, "The picture took longer than 2 seconds.");
    EXPECT_LT(t.elapsed(), 15000);
    // Neither cut-off download left a file, temporary or final.
    EXPECT_EQ(Files(), QStringList());
}

// The credentials set below travel to the host they were given for. A redirect to another host
// name is followed without them, even when that name reaches the same server.
TEST_F(HttpFixture, RedirectsOnlyToWebAddressesAndCredentialsOnlyToTheirHost) {
    server.Route("/pic.jpg", Picture("P"));
    server.Route("/same", Redirect(server.Url("/pic.jpg")));
    server.Route("/ftp", Redirect("ftp://127.0.0.1/pic.jpg"));
    server.Route("/file", Redirect("file:///etc/hostname"));
    server.Route("/away",
                 Redirect("http://localhost:" + std::to_string(server.Port()) + "/pic.jpg"));
    http.userName = "ann";
    http.password = "secret";

    EXPECT_EQ(DownloadToFile(Url("/same"), Path("1.jpg"), dir.path(), http), "");
    // The ftp and file targets fail without any further request: the server sees only the
    // redirecting requests themselves.
    EXPECT_FALSE(DownloadToFile(Url("/ftp"), Path("2.jpg"), dir.path(), http).isEmpty());
    EXPECT_FALSE(DownloadToFile(Url("/file"), Path("3.jpg"), dir.path(), http).isEmpty());
    EXPECT_EQ(Files(), QStringList({"1.jpg"}));

    // localhost names the same server under a different host, so this tests the host name, not the
    // machine.
    EXPECT_EQ(DownloadToFile(Url("/away"), Path("4.jpg"), dir.path(), http), "");
    const auto requests = server.Requests();
    // Six requests, in order: /same and its /pic.jpg, then /ftp, then /file, then /away and its
    // /pic.jpg through localhost. The refused redirects add none.
    ASSERT_EQ(requests.size(), 6u);
    // The expected Basic header for the user name and password set above. The later checks compare
    // against it.
    const std::string basic = "Basic YW5uOnNlY3JldA==";
    EXPECT_EQ(requests[0].Header("authorization"), basic);
    EXPECT_EQ(requests[1].Header("authorization"), basic); // same host
    EXPECT_EQ(requests[4].Header("authorization"), basic); // the host it was given for
    // rfind with position 0 matches only at the start. So these checks ask that the host header
    // begins with each name, whatever port follows.
    EXPECT_EQ(requests[4].Header("host").rfind("127.0.0.1", 0), 0u);
    EXPECT_EQ(requests[5].Header("host").rfind("localhost", 0), 0u);
    EXPECT_EQ(requests[5].Header("authorization"), ""); // never to another host
}

// Cookies set by a page go back with later pages. Picture downloads send none, and a picture
// fetched between two pages does not lose the page cookies.
TEST_F(HttpFixture, PagesKeepTheirCookiesAndPicturesCarryNone) {
    TestHttpServer::Response setter;
    setter.body = "<p>hello</p>";
    setter.headers = {{"Set-Cookie", "visit=1; Path=/"}};
    server.Route("/first.html", setter);
    server.Route("/second.html", TestHttpServer::Response{});
    server.Route("/a.jpg", Picture("JPEGDATA"));
    // Discards page content as it arrives; only the error of each fetch is checked.
    auto ignore = [](const QByteArray&, const char*, size_t) {};
    // Handles are kept between requests: a picture after a page, and a page after a picture.
    for (int round = 0; round < 2; ++round) {
        // 1 << 20 is a page limit of 1 MiB, far above these bodies.
        EXPECT_TRUE(FetchPage(Url("/first.html"), http, 1 << 20, ignore).error.isEmpty());
        EXPECT_EQ(DownloadToFile(Url("/a.jpg"), Path("a.jpg"), dir.path(), http), "");
        EXPECT_TRUE(FetchPage(Url("/second.html"), http, 1 << 20, ignore).error.isEmpty());
    }
    // Every request for the second page must carry the cookie. That includes the first round,
    // where a picture download came in between.
    for (const auto& request : server.Requests()) {
        const std::string cookie = request.Header("cookie");
        if (request.target == "/second.html") {
            EXPECT_EQ(cookie, "visit=1");
        }
        if (request.target == "/a.jpg") {
            EXPECT_EQ(cookie, "") << "a picture carries no cookie";
        }
    }
    // Two requests show that both rounds ran, so the cookie checks above covered each of them.
    EXPECT_EQ(server.CountRequests("/second.html"), 2);
}

// With both host and port set, the request goes to the proxy in absolute form. The reserved
// .invalid domain does not resolve, so a success can only have come through the proxy.
TEST_F(HttpFixture, GoesThroughTheProxyWhenHostAndPortAreSet) {
    server.Route("/via-proxy.jpg", Picture("PROXIED"));
    http.proxyHost = "127.0.0.1";
    http.proxyPort = QString::number(server.Port());
    // The proxy (our server) receives the absolute address; nothing leaves this machine.
    EXPECT_EQ(
        DownloadToFile("http://pictures.invalid/via-proxy.jpg", Path("p.jpg"), dir.path(), http),
        "");
    EXPECT_EQ(server.Requests().at(0).target, "http://pictures.invalid/via-proxy.jpg");
}

// The pictures folder is pics inside the temporary folder. So these paths are all outside it: the
// parent folder, a climb out through .., pics/.. itself, and an absolute path elsewhere.
TEST_F(HttpFixture, RefusesPathsOutsideThePicturesFolder) {
    server.Route("/a.jpg", Picture("A"));
    QDir(dir.path()).mkpath("pics");
    for (const QString& path :
         {Path("a.jpg"), Path("pics/../../a.jpg"), Path("pics/.."), QString("/tmp/a.jpg")})
        EXPECT_FALSE(DownloadToFile(Url("/a.jpg"), path, dir.path() + "/pics", http).isEmpty())
            << path.toStdString();
    // No request at all: the folder check comes before any network traffic.
    EXPECT_EQ(server.Requests().size(), 0u);
}

// /ranged.jpg and /whole.jpg both serve 100003 bytes. Only the first answers the Range header.
TEST_F(HttpFixture, LeadingBytesUseARangeAndCutOffServersThatIgnoreIt) {
    Response ranged = Picture(std::string(100000, 'r'));
    Response whole = ranged;
    whole.honourRange = false;
    server.Route("/ranged.jpg", ranged);
    server.Route("/whole.jpg", whole);
    EXPECT_EQ(FetchLeadingBytes(Url("/ranged.jpg"), 1024, http).size(), 1024);
    // The range end is inclusive, so 1024 bytes are asked for as bytes 0 to 1023.
    EXPECT_EQ(server.Requests().at(0).Header("range"), "bytes=0-1023");
    // A server that sends everything is cut off after the bytes asked for, rather than read whole.
    EXPECT_EQ(FetchLeadingBytes(Url("/whole.jpg"), 1024, http).size(), 1024);
    QString error;
    // With no route there is no picture: the result is empty and the reason goes to the optional
    // error pointer.
    EXPECT_TRUE(FetchLeadingBytes(Url("/none.jpg"), 1024, http, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// The keep callback sees the head of the answer and decides whether the rest is read into
// pictureBody. pictureHead keeps that head either way.
TEST_F(HttpFixture, APageAnswerThatIsAPictureIsReadWholeOnlyWhenKept) {
    const std::string big = kJpegStart + std::string(200000, 'b'); // past the 64 KB head
    const std::string small = kJpegStart + std::string(500, 's');
    // substr(3) drops the JPEG start that Picture adds back, so the served bytes equal big and
    // small exactly.
    server.Route("/big.jpg", Picture(big.substr(3)));
    server.Route("/small.jpg", Picture(small.substr(3)));
    Response missing = Picture("gone");
    // A 404 whose body still starts like a JPEG: seven bytes in all, "gone" after the start.
    missing.status = 404;
    server.Route("/missing.jpg", missing);
    const auto ignore = [](const QByteArray&, const char*, size_t) {};
    QStringList asked;
    // Records the last path segment of each address it is asked about, and keeps any head that
    // begins like a JPEG.
    const KeepPicture keepAll = [&](const QString& url, const QByteArray& head) {
        asked.append(url.section('/', -1));
        return head.startsWith("\xFF\xD8\xFF");
    };
    const KeepPicture keepNone = [](const QString&, const QByteArray&) { return false; };
    // Worked sizes: big is 200003 bytes, so its head stops at 65536. small is 503 bytes, so its
    // head is the whole answer. 100000 is below 200003, so that case keeps no body even though the
    // callback was asked and said yes.
    struct Case {
        const char* path;
        const KeepPicture* keep;
        qint64 maxBytes;
        std::string body; // what pictureBody must hold
        qsizetype head;
    } cases[] = {
        {"/big.jpg", &keepAll, 1 << 20, big, 64 * 1024},
        {"/small.jpg", &keepAll, 1 << 20, small, qsizetype(small.size())},
        {"/big.jpg", &keepNone, 1 << 20, "", 64 * 1024}, // filtered out: only the head is read
        {"/big.jpg", nullptr, 1 << 20, "", 64 * 1024},   // nobody keeps pictures
        {"/big.jpg", &keepAll, 100000, "", 64 * 1024},   // over the page limit: fetched again
        {"/missing.jpg", &keepAll, 1 << 20, "", 7},      // an error status is no picture to keep
    };
    for (const Case& c : cases) {
        // The three /big.jpg cases with keepAll or no callback print alike; only the keepNone one
        // is marked.
        SCOPED_TRACE(std::string(c.path) + (c.keep == &keepNone ? " none" : ""));
        const PageResponse r =
            FetchPage(Url(c.path), http, c.maxBytes, ignore, {}, c.keep ? *c.keep : KeepPicture());
        // Every answer here, the 404 included, is marked as a picture. What differs is whether its
        // body was kept.
        EXPECT_TRUE(r.picture);
        EXPECT_EQ(r.pictureBody.toStdString(), c.body);
        EXPECT_EQ(r.pictureHead.size(), c.head);
    }
    // Asked once per answer, with the address and the head.
    EXPECT_EQ(asked, QStringList({"big.jpg", "small.jpg", "big.jpg", "missing.jpg"}));
}

// SavePictureBytes takes bytes already in memory and applies the same byte check and folder check
// as a download. It returns an empty string on success.
TEST_F(HttpFixture, SavingAPictureAlreadyReadFollowsTheDownloadRules) {
    const QByteArray jpeg = QByteArray::fromStdString(kJpegStart + "JPEGDATA");
    EXPECT_EQ(SavePictureBytes(jpeg, Path("a.jpg"), dir.path()), QString());
    QFile saved(Path("a.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), jpeg);
    // Refused for its bytes, with no file written.
    EXPECT_FALSE(SavePictureBytes("<html>login</html>", Path("b.jpg"), dir.path()).isEmpty());
    // Refused because the path climbs out of the folder.
    EXPECT_FALSE(SavePictureBytes(jpeg, dir.path() + "/../c.jpg", dir.path()).isEmpty());
    EXPECT_EQ(Files(), QStringList({"a.jpg"})); // no temporary file and no refused picture left
}

// The scheduler with a real event loop and a fetch that takes a while.
struct SchedulerFixture : ::testing::Test {
    QTemporaryDir dir;
    crawltest::RecordingView view;
    // The storage lives in its own subfolder, kept apart from the queued picture files.
    TaskStorage storage{dir.path() + "/task"};
    CrawlState state;
    // Members are built in declaration order, so the state, view and storage the scheduler takes
    // must be declared above it.
    DownloadScheduler scheduler{state, view, storage};
    // The fetch runs on worker threads, so the count is atomic and the address list is guarded by
    // the mutex.
    std::atomic<int> fetched{0};
    QStringList fetchedUrls;
    std::mutex urlsMutex;

    void SetUp() override {
        // Each fetch sleeps 30 ms, so downloads overlap and the concurrency limit can be seen. Any
        // address containing fail returns the 404 text; the others succeed. No file is written.
        scheduler.SetFetch(
            [this](const QString& url, const QString&, const QString&, const HttpOptions&) {
                QThread::msleep(30);
                {
                    std::lock_guard<std::mutex> lock(urlsMutex);
                    fetchedUrls.append(url);
                }
                ++fetched;
                return url.contains("fail") ? QString("The server answered HTTP 404.") : QString();
            });
        state.CurrentPicturesFolder = dir.path();
        // Three downloads at once, unless a test sets another limit.
        state.MaxDownloads = 3;
    }
    // Names restart at 0 on each call, so address prefix + i is saved as dir/i.
    void Queue(int count, const QString& prefix = "http://x/") {
        for (int i = 0; i < count; ++i) {
            state.Lists.PictureUrls.append(prefix + QString::number(i));
            state.Lists.SavedNames.append(dir.path() + "/" + QString::number(i));
        }
    }
    // Polls done while running the event loop in 20 ms slices. Returns its final value, which is
    // false if the limit passed first.
    template <typename Done> bool RunUntil(Done done, int limitMs = 10000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < limitMs) {
            // The scheduler's timer and its finished-download notices run on this thread's loop,
            // so nothing advances without this call.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return done();
    }
};

// Ten pictures are queued with a limit of three. The first dispatch starts three, and each finish
// hands out the next. Completion is reported once the crawl has also ended.
TEST_F(SchedulerFixture, NeverRunsMoreThanTheLimitAndReportsCompletionOnce) {
    Queue(10);
    state.TaskRunning = true;
    scheduler.Start("t", HttpOptions());
    scheduler.DispatchDownloads(); // the first tick: three start
    EXPECT_EQ(scheduler.RunningDownloads(), 3);
    ASSERT_TRUE(RunUntil([&] { return fetched == 10; }));
    // The run counts as over only once the crawl has ended as well. Completion is then expected
    // exactly once.
    state.TaskRunning = false; // the crawl ends
    ASSERT_TRUE(RunUntil([&] { return view.completed == 1; }));
    // The tick timer stops after completion; up to 2 s are allowed for that.
    RunUntil([&] { return !scheduler.TimerActive(); }, 2000);
    EXPECT_EQ(scheduler.MostRunningAtOnce(), 3);
    // Worker threads are reused: three threads carried all ten fetches.
    EXPECT_EQ(scheduler.WorkerThreads(), 3); // ten pictures, three threads: none per picture
    EXPECT_EQ(view.downloaded.size(), 10);
    EXPECT_EQ(view.messages, QStringList({"Grabber task is completed!"}));
    EXPECT_FALSE(scheduler.TimerActive());
    // DownloadPosition counts pictures handed out: all ten.
    EXPECT_EQ(state.Lists.DownloadPosition, 10);
}

// The tick is stopped right after the first dispatch, so only finished downloads can hand out the
// remaining twenty. Even so, ten still run at the peak.
TEST_F(SchedulerFixture, FreedSlotsAreRefilledWithoutWaitingForTheTick) {
    Queue(30);
    state.MaxDownloads = 10;
    state.TaskRunning = true;
    scheduler.Start("t", HttpOptions());
    scheduler.DispatchDownloads();
    scheduler.ThreadTimer.stop(); // no further tick: only finished downloads hand out more
    ASSERT_TRUE(RunUntil([&] { return fetched == 30; }));
    EXPECT_EQ(scheduler.MostRunningAtOnce(), 10);
    EXPECT_LE(scheduler.WorkerThreads(), 10);
    // NextToDispatch reaching 30 shows that every queued picture was handed out.
    EXPECT_EQ(state.NextToDispatch, 30);
}

// Completion here can only come from the last download, since the tick timer is stopped before the
// crawl is marked ended.
TEST_F(SchedulerFixture, AnEndedCrawlCompletesWithItsLastDownloadNotAtATick) {
    Queue(6);
    state.TaskRunning = true;
    scheduler.Start("t", HttpOptions());
    scheduler.DispatchDownloads();
    scheduler.ThreadTimer.stop(); // no tick: the downloads themselves hand out and complete
    state.TaskRunning = false;    // the walk ends with pictures still in flight
    ASSERT_TRUE(RunUntil([&] { return view.completed == 1; }));
    EXPECT_EQ(view.downloaded.size(), 6);
}

// Pump must return on Wake, whether the Wake comes before Pump or from another thread during it.
// Each call allows 60 s, so finishing under 30 s shows neither call waited out its limit.
TEST(CrawlPumpTest, AWakeEndsThePumpFromAnyThreadEvenBeforeItStarts) {
    EventLoopPump pump;
    QElapsedTimer clock;
    clock.start();
    pump.Wake(); // before the pump: it returns after one round of messages
    pump.Pump(60000);
    std::thread waker([&] {
        QThread::msleep(20);
        pump.Wake();
    });
    pump.Pump(60000);
    waker.join();
    EXPECT_LT(clock.elapsed(), 30000);
}

// With position 3 of 5, only the last two addresses are fetched. After the finished crawl, the
// stored position reaches 5.
TEST_F(SchedulerFixture, ResumeStartsAtTheStoredPositionAndSavesCountersAfterTheCrawl) {
    Queue(5);
    state.Lists.DownloadPosition = 3;
    // The crawl is already over, so completion follows from the downloads alone.
    state.TaskRunning = false;
    scheduler.Start("t", HttpOptions());
    ASSERT_TRUE(RunUntil([&] { return view.completed == 1; }));
    EXPECT_EQ(fetchedUrls.size(), 2);
    EXPECT_TRUE(fetchedUrls.contains("http://x/3"));
    TaskStorageData counters;
    storage.LoadTaskStorage("t", counters);
    EXPECT_EQ(counters.DownloadPosition, 5);
}

// Hold accepts only picture bytes and keeps them in a hidden file in the pictures folder. When
// that address's turn comes, the file is renamed to its saved name and no fetch happens.
TEST_F(SchedulerFixture, APictureTheWalkReadWholeIsSavedWithoutAFetch) {
    Queue(3);
    state.TaskRunning = false;
    scheduler.Start("t", HttpOptions());
    const QByteArray jpeg("\xFF\xD8\xFF held");
    // Hold reports whether the bytes were taken. The HTML is refused, which is why only one held
    // file appears below.
    EXPECT_TRUE(scheduler.Spool().Hold("http://x/1", jpeg, dir.path()));
    EXPECT_FALSE(scheduler.Spool().Hold("http://x/2", "<html>not a picture", dir.path()));
    // Held on disk, hidden and partial, until its download renames it into place.
    EXPECT_EQ(QDir(dir.path()).entryList({".spool-*.part"}, QDir::Files | QDir::Hidden).size(), 1);
    ASSERT_TRUE(RunUntil([&] { return view.completed == 1; }));
    EXPECT_EQ(fetchedUrls.size(), 2);
    EXPECT_FALSE(fetchedUrls.contains("http://x/1"));
    QFile saved(dir.path() + "/1");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), jpeg);
    // The spool's byte count drops to zero once its only held picture has been placed.
    EXPECT_EQ(scheduler.Spool().Bytes(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".part").isEmpty());
    // What a stopped walk still held is removed with it.
    EXPECT_TRUE(scheduler.Spool().Hold("http://x/9", jpeg, dir.path()));
    scheduler.Spool().Clear();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".part").isEmpty());
}

// The three failing addresses come first, so the first dispatch starts exactly those. Stop must
// let them end, hand out nothing more, and report no completion.
TEST_F(SchedulerFixture, StopLetsRunningDownloadsFinishWithoutCompletion) {
    Queue(3, "http://x/fail");
    Queue(7);
    state.TaskRunning = true;
    scheduler.Start("t", HttpOptions());
    scheduler.DispatchDownloads();
    state.CancelRequested = true; // Stop
    state.TaskRunning = false;
    ASSERT_TRUE(RunUntil([&] { return fetched == 3 && scheduler.RunningDownloads() == 0; }));
    // Waits 700 ms, so a pending tick would have run; the fetch count must still be three.
    RunUntil([] { return false; }, 700); // a tick passes
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(view.failedDownloads.size(), 3); // shown, though they failed
    EXPECT_EQ(view.completed, 0);
    EXPECT_FALSE(scheduler.TimerActive());
}

// With nothing queued and the crawl ended, nothing but a tick is left to report completion.
TEST_F(SchedulerFixture, ACrawlWithoutPicturesCompletesWithinATick) {
    state.TaskRunning = false;
    scheduler.Start("t", HttpOptions());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(RunUntil([&] { return view.completed == 1; }));
    EXPECT_LT(t.elapsed(), 1500); // one tick, with room for a loaded machine
}

// Uses the real DownloadToFile with an answer delayed by 1500 ms, so the download is still in
// flight while the folder is cleared.
TEST_F(SchedulerFixture, APictureBeingDownloadedAndItsTemporaryFileAreInUse) {
    TestHttpServer server;
    Response slow = Picture("JPEG");
    slow.delayMs = 1500;
    server.Route("/slow.jpg", slow);
    ASSERT_TRUE(server.Start());
    scheduler.SetFetch(DownloadToFile);
    const QString folder = dir.path();
    state.Lists.PictureUrls = {QString::fromStdString(server.Url("/slow.jpg"))};
    state.Lists.SavedNames = {folder + "/slow.jpg"};
    state.TaskRunning = true;
    scheduler.Start("t", HttpOptions());
    scheduler.DispatchDownloads();

    // Clearing the folder meanwhile, as Restart and Delete do, leaves the download alone.
    const QString part = folder + "/.slow.jpg.part";
    // Once the .part file exists, the download has begun writing.
    ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(part); }));
    const QString old = folder + "/old.jpg";
    QFile(old).open(QIODevice::WriteOnly);
    // Adapts the scheduler's check to the WritingTest that FileInUse and DeleteFolderContents
    // take.
    const WritingTest writing = [&](const QString& p) { return scheduler.Writing(p); };
    EXPECT_TRUE(FileInUse(part, writing));
    // The final name counts as being written too, though no file has that name yet.
    EXPECT_TRUE(scheduler.Writing(folder + "/slow.jpg"));
    EXPECT_FALSE(FileInUse(old, writing));
    // A name that merely starts like the temporary one is not matched.
    EXPECT_FALSE(scheduler.Writing(folder + "/.slow.jpg.partial"));
    // DeleteFolderContents returns true even though it left the in-use file behind.
    EXPECT_TRUE(DeleteFolderContents(folder, writing));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(part));

    ASSERT_TRUE(RunUntil([&] { return view.downloaded.size() == 1; }));
    EXPECT_TRUE(QFileInfo::exists(folder + "/slow.jpg"));
    // On finishing, the temporary file became slow.jpg. The target is then no longer reported as
    // being written.
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_TRUE(RunUntil([&] { return !scheduler.Writing(folder + "/slow.jpg"); }));
}

} // namespace
