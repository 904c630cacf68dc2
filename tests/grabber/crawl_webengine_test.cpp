// The real chain: Qt WebEngine pages and libcurl downloads against a site on 127.0.0.1.
#include "crawl_fakes.h"
#include "crawl_site.h"

#include "grabber/CrawlDriver.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/TaskStorage.h"
#include "grabber/WebEngineBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace grabber;
using namespace crawltest;

namespace {

// Qt WebEngine wants contexts shared before the application object exists.
const bool kShareContexts = [] {
    // Runs during this file's static initialization, before main builds the application object;
    // the flag exists only to give the lambda a place to run.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// Members are built in declaration order, and several take references to the members above them,
// so reordering them would hand a constructor an object that does not exist yet.
struct ChainFixture : ::testing::Test {
    TestHttpServer server;
    QTemporaryDir dir;
    RecordingView view;
    EventLoopPump pump;
    WebEngineBrowser browser;
    // dir has to come before storage, because the storage folder is made from dir.path().
    TaskStorage storage{dir.path() + "/task"};
    CrawlState state;
    // scheduler and driver keep references to state, view, storage, browser and pump, all of which
    // are declared earlier.
    DownloadScheduler scheduler{state, view, storage};
    CrawlDriver driver{state, browser, view, pump, storage, scheduler};
    GrabberTask task;
    CrawlSettings settings;

    void SetUp() override {
        ServeSite(server);
        ASSERT_TRUE(server.Start());
        task = QuickStartTask(Url("/"), dir.path() + "/pictures");
        // With Levels at 2, the tests below expect c.html, two links away from index.html, to be
        // loaded.
        task.Levels = 2;
    }
    QString Url(const std::string& path) { return QString::fromStdString(server.Url(path)); }
    QStringList Pictures() {
        return QDir(task.PicturesFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Pumps the event loop in 20 ms slices until the view reports a completion or the limit
    // passes. It returns true only for exactly one completion, so a second completion also fails.
    bool WaitForCompletion(int limitMs = 20000) {
        QElapsedTimer t;
        t.start();
        while (view.completed == 0 && t.elapsed() < limitMs)
            pump.Pump(20);
        return view.completed == 1;
    }
};

TEST_F(ChainFixture, QuickStartCrawlsTheSiteAndDownloadsEveryPicture) {
    // RunGrabberTask returns when the crawl ends, but downloads may still be running, so the
    // completion is awaited through the view.
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(view.messages, QStringList({"Grabber task is completed!"}));
    EXPECT_EQ(Pictures(), QStringList({"four.jpg", "one.jpg", "three.jpg", "two.jpg"}));
    EXPECT_EQ(view.failedDownloads, QStringList({task.PicturesFolder + "/missing.jpg"}));
    // The scheduler is checked never to have run more than three downloads at once.
    EXPECT_LE(scheduler.MostRunningAtOnce(), 3);

    // The meta refresh was followed; mail, fragment, text and foreign links never were.
    EXPECT_EQ(server.CountRequests("/index.html"), 2); // start page, and again from b.html
    EXPECT_EQ(server.CountRequests("/a.html"), 1);
    EXPECT_EQ(server.CountRequests("/notes.txt"), 0);
    EXPECT_EQ(server.CountRequests("/c.html"), 1);
    // The browser fetched no picture; only the downloads did, once each.
    EXPECT_EQ(server.CountRequests("/p/one.jpg"), 1);

    // Five rows are expected for the five distinct picture addresses. one.jpg is shown on both
    // index.html and a.html but gets one row. missing.jpg keeps its row, with 50 by 40 taken from
    // its style, even though its download fails.
    ASSERT_GE(view.grid.size(), 2);
    EXPECT_EQ(view.grid[0], (GridRow{"one.jpg", Url("/p/one.jpg"), "120", "90"}));
    EXPECT_EQ(view.grid[1], (GridRow{"missing.jpg", Url("/p/missing.jpg"), "50", "40"}));
    EXPECT_EQ(view.grid.size(), 5);
    EXPECT_EQ(state.Lists.Rows, view.grid);
}

// Trace with a minimum width of 200: one.jpg is declared 120 wide and is dropped. missing.jpg is
// 50 and is dropped. three.jpg is declared 300 and is kept. two.jpg declares no size, so its
// header's 800 keeps it. four.jpg's header says 20, so it is dropped. The first surviving row is
// therefore a.html's two.jpg.
TEST_F(ChainFixture, SizeLimitUsesDeclaredSizesOrThePictureHeader) {
    task.WidthLarger = 200;
    driver.RunGrabberTask(task, settings);
    ASSERT_TRUE(WaitForCompletion());
    // two.jpg declares nothing: its header says 800 wide; four.jpg's says 20.
    EXPECT_EQ(Pictures(), QStringList({"three.jpg", "two.jpg"}));
    EXPECT_EQ(state.Lists.Rows.value(0), (GridRow{"two.jpg", Url("/p/two.jpg"), "800", "600"}));
}

// The picture is only linked, never shown. Its header's 1920 passes the 1000 limit.
TEST_F(ChainFixture, ALinkedPictureCountsAtItsOwnSizeNotTheSizeItIsShownAt) {
    server.Route("/gallery.html", Html("<a href='/big.jpg'>big</a>"));
    server.Route("/big.jpg", Picture(Jpeg(1920, 1200, 7)));
    task = QuickStartTask(Url("/gallery.html"), dir.path() + "/pictures");
    task.Levels = 1;
    task.WidthLarger = 1000;
    driver.RunGrabberTask(task, settings);
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(state.Lists.Rows, (QList<GridRow>{{"big.jpg", Url("/big.jpg"), "1920", "1200"}}));
    EXPECT_EQ(Pictures(), QStringList({"big.jpg"}));
}

// a.html never answers. The crawl must still return within 15 s, with TaskRunning false, and
// b.html's picture must already be gathered. So the stalled page held up nothing else.
TEST_F(ChainFixture, AStalledPageIsHarvestedAtItsTimeLimit) {
    TestHttpServer::Response stall;
    stall.stall = true;
    server.Route("/a.html", stall);
    task.IdleSeconds = 1;
    QElapsedTimer t;
    t.start();
    driver.RunGrabberTask(task, settings);
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_FALSE(state.TaskRunning);
    EXPECT_TRUE(state.Lists.PictureUrls.contains(Url("/p/three.jpg")));
    ASSERT_TRUE(WaitForCompletion());
}

// The stop happens inside the PageStarted callback for b.html. The callback pumps events until at
// least one download has been handed out, then calls Stop, so the saved state has both a page and
// a download position.
TEST_F(ChainFixture, StopMidCrawlThenResumeContinuesWhereItStopped) {
    struct StoppingView : RecordingView {
        CrawlDriver* driver = nullptr;
        CrawlState* state = nullptr;
        CrawlPump* pump = nullptr;
        QString stopAt;
        QStringList walked;
        void PageStarted(int, int, const QString& address) override {
            walked.append(address);
            if (address != stopAt) return;
            // Stop once downloads are under way, so the resume has a position to keep.
            QElapsedTimer t;
            t.start();
            while (state->Lists.DownloadPosition < 1 && t.elapsed() < 5000)
                pump->Pump(20);
            driver->Stop();
        }
    };
    StoppingView stopping;
    stopping.stopAt = Url("/b.html");
    // A second scheduler and driver are built on the stopping view, because the fixture's pair
    // report to the plain view.
    DownloadScheduler sched(state, stopping, storage);
    CrawlDriver stoppable(state, browser, stopping, pump, storage, sched);
    stopping.driver = &stoppable;
    stopping.state = &state;
    stopping.pump = &pump;
    stoppable.RunGrabberTask(task, settings);
    EXPECT_EQ(stopping.messages, QStringList({"Grabber task is cancelled!"}));
    TaskStorageData stored;
    storage.LoadTaskStorage(task.StorageFolder, stored);
    // b.html is the second page of level 2, and that is where the stop happened.
    EXPECT_EQ(stored.CurrentLevel, 2);
    EXPECT_EQ(stored.CurrentPage, 2);
    const int position = stored.DownloadPosition;

    stopping.stopAt.clear();
    stopping.walked.clear();
    stopping.messages.clear();
    // ResumeMode makes the next run start from the stored level, page and download position
    // instead of from the start address.
    state.ResumeMode = true;
    stoppable.RunGrabberTask(task, settings);
    EXPECT_EQ(stopping.walked.value(0), Url("/b.html"));
    QElapsedTimer t;
    t.start();
    while (stopping.completed == 0 && t.elapsed() < 20000)
        pump.Pump(20);
    ASSERT_EQ(stopping.completed, 1);
    // Pictures handed out before the stop are not fetched again.
    EXPECT_GE(position, 1);
    // Each picture is requested exactly once across both runs, so the resume fetched none of them
    // again.
    for (const char* picture : {"/p/one.jpg", "/p/two.jpg", "/p/three.jpg", "/p/four.jpg"})
        EXPECT_EQ(server.CountRequests(picture), 1) << picture;
    EXPECT_EQ(Pictures(), QStringList({"four.jpg", "one.jpg", "three.jpg", "two.jpg"}));
}

TEST_F(ChainFixture, ImageSearchStyleLinksPageGivesPicturesFromItsLinks) {
    // Result links carry a full picture address after "imgurl=", up to the next "&".
    // LinkSubstringFrom and LinkSubstringTo cut that address out. DownloadMustInclude keeps
    // about.html out.
    const std::string base = server.Url("/imgres?imgurl=");
    server.Route("/results.html",
                 Html("<a href='" + base + server.Url("/p/two.jpg") + "&w=800&h=600'>1</a>" +
                      "<a href='" + base + server.Url("/p/three.jpg") + "&w=300&h=200'>2</a>" +
                      "<a href='/about.html'>about</a>"));
    task.StartAddress = Url("/results.html");
    task.TaskType = kAdvancedTask;
    task.GrabFromLinks = "1";
    task.Levels = 0;
    task.DownloadMustInclude = "imgurl=";
    task.LinkSubstringFrom = "imgurl=";
    task.LinkSubstringTo = "&";
    // The local server is named as the search engine host, so its results page is treated as one.
    settings.searchEngineHost = "127.0.0.1";
    driver.RunGrabberTask(task, settings);
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(Pictures(), QStringList({"three.jpg", "two.jpg"}));
    EXPECT_EQ(view.grid.value(0), (GridRow{"two.jpg", Url("/p/two.jpg"), "800", "600"}));
}

TEST_F(ChainFixture, NormalSetRunsNoPageScriptsAndLogonSetDoes) {
    server.Route("/scripted.html",
                 Html("<a href='/static.html'>s</a><script>var a = document.createElement('a');"
                      "a.href = '/added.html'; document.body.appendChild(a);</script>"));
    // Each load passes through about:blank, so the scripted page is navigated to anew under the
    // control set just chosen. The loop then waits up to 10 s for the ready state to reach
    // complete.
    auto load = [&](DownloadControl set) {
        browser.SetDownloadControl(set);
        browser.Navigate("about:blank");
        browser.Navigate(Url("/scripted.html"));
        QElapsedTimer t;
        t.start();
        while (browser.ReadyState() != WebBrowser::kReadyStateComplete && t.elapsed() < 10000)
            pump.Pump(20);
        return browser.Document().value_or(DocumentSnapshot()).links;
    };
    EXPECT_EQ(load(DownloadControl::Normal), QStringList({Url("/static.html")}));
    // Only the Logon set lets the page script run, so only it sees the link that the script
    // appended. The location stays on the scripted page either way.
    EXPECT_EQ(load(DownloadControl::Logon), QStringList({Url("/static.html"), Url("/added.html")}));
    EXPECT_EQ(browser.LocationURL(), Url("/scripted.html"));
}

} // namespace
