// The crawl driver against an in-memory browser and a fake clock: levels, waits and their
// limits, re-direct watch, logon pause, Stop and Resume, failures.
#include "crawl_fakes.h"

#include "grabber/CrawlDriver.h"
#include "grabber/CrawlProgress.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/DownloadSettings.h"
#include "grabber/FileNames.h"
#include "grabber/OnDemandBrowser.h"
#include "grabber/TaskStorage.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace grabber;
using crawltest::FakeBrowser;

namespace {

// Both numeric fields of each picture entry are -1, and the other two members of the snapshot stay
// empty.
DocumentSnapshot Doc(const QStringList& links, const QStringList& pictures = {}) {
    DocumentSnapshot doc{links, {}, {}};
    for (const QString& p : pictures)
        doc.images.append({p, -1, -1});
    return doc;
}

// The driver is built last, from the state, browser, view, pump, storage and scheduler declared
// above it. The pump's fake clock, pump.now, is what all waits and load times are measured on.
struct DriverFixture : ::testing::Test {
    QTemporaryDir dir;
    FakeBrowser browser;
    crawltest::FakePump pump;
    crawltest::RecordingView view;
    TaskStorage storage{dir.path() + "/task"};
    CrawlState state;
    DownloadScheduler scheduler{state, view, storage};
    CrawlDriver driver{state, browser, view, pump, storage, scheduler};
    GrabberTask task;
    CrawlSettings settings;

    void SetUp() override {
        // The browser reads the same clock, so a page's load time passes as the pump advances it.
        browser.now = &pump.now;
        // Downloads succeed at once and write nothing, so these tests watch the walk and its
        // lists.
        scheduler.SetFetch([](const QString&, const QString&, const QString&, const HttpOptions&) {
            return QString();
        });
        task.TaskName = "site.com";
        task.StartAddress = "http://www.site.com/index.html";
        task.PicturesFolder = dir.path() + "/pictures/site.com/";
        task.StorageFolder = "site.com";
        // Levels 2 walks the start page and two levels of its links. Under kWithinCurrentSite,
        // links to other sites are dropped.
        task.Levels = 2;
        task.PageLocation = kWithinCurrentSite;
        task.IdleSeconds = 10;
    }
    // The page record's fields after the document and load time are a redirect target with its
    // delay, both off here, and the failsToRead flag. A load time of -1 makes a page that never
    // finishes.
    void AddPage(const QString& url, const QStringList& links, const QStringList& pictures = {},
                 qint64 loadMs = 100) {
        browser.pages[url] = {Doc(links, pictures), loadMs, {}, 0, false};
    }
    QString Site(const QString& path) { return "http://www.site.com/" + path; }
    // Reads what the storage holds now, apart from the driver's in-memory lists.
    TaskStorageData Stored() {
        TaskStorageData data;
        storage.LoadTaskStorage(task.StorageFolder, data);
        return data;
    }
    // Runs the event loop until the run has completed (at most 20 s).
    void WaitForCompletion() {
        QElapsedTimer t;
        t.start();
        while (view.completed == 0 && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// The walk goes start page, then a and b, then c and d. e, found on the last level, is wanted but
// not walked. Links back to walked pages and repeated pictures count once, and the other site's
// link is dropped.
TEST_F(DriverFixture, WalksLevelByLevelAndSavesTheLists) {
    AddPage(Site("index.html"), {Site("a.html"), Site("b.html"), "http://other.org/x.html"},
            {Site("p/1.jpg")});
    AddPage(Site("a.html"), {Site("c.html"), Site("index.html"), Site("b.html")},
            {Site("p/2.jpg")});
    AddPage(Site("b.html"), {Site("c.html"), Site("d.html")});
    AddPage(Site("c.html"), {Site("e.html")}, {Site("p/1.jpg"), Site("p/3.jpg")});
    AddPage(Site("d.html"), {});

    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(browser.navigated, QStringList({Site("index.html"), Site("a.html"), Site("b.html"),
                                              Site("c.html"), Site("d.html")}));
    const CrawlState& s = driver.State();
    EXPECT_FALSE(s.TaskRunning);
    EXPECT_EQ(s.Lists.CurrentLevel, 3);                         // Levels + 1
    EXPECT_EQ(s.Lists.WantUrls, QStringList({Site("e.html")})); // beyond the limit, not walked
    EXPECT_EQ(s.Lists.PictureUrls,
              QStringList({Site("p/1.jpg"), Site("p/2.jpg"), Site("p/3.jpg")}));
    // One grid row per distinct picture.
    EXPECT_EQ(view.grid.size(), 3);
    EXPECT_TRUE(view.status.contains("Searching web page " + Site("c.html")));
    EXPECT_TRUE(QDir(dir.path() + "/pictures/site.com").exists());

    const TaskStorageData stored = Stored();
    EXPECT_EQ(stored.PictureUrls, s.Lists.PictureUrls);
    // VisitedUrls holds every page known, e.html included, though e.html was never loaded.
    EXPECT_EQ(stored.VisitedUrls, QStringList({Site("index.html"), Site("a.html"), Site("b.html"),
                                               Site("c.html"), Site("d.html"), Site("e.html")}));
    // The third picture's saved name is its address's last segment in the pictures folder. The
    // trailing slash of the task's folder is not doubled.
    EXPECT_EQ(stored.SavedNames.value(2), dir.path() + "/pictures/site.com/3.jpg");
}

// Picture addresses among the links are loaded like pages but marked as pictures. They add to the
// harvest but not to the page counts.
TEST_F(DriverFixture, FollowedPictureLinksAreNotCountedAsPages) {
    AddPage(Site("index.html"), {Site("a.html"), Site("p/1.jpg"), Site("p/2.jpg")});
    AddPage(Site("a.html"), {Site("p/3.jpg"), Site("b.html")});
    AddPage(Site("b.html"), {});
    for (const char* picture : {"p/1.jpg", "p/2.jpg", "p/3.jpg"}) {
        DocumentSnapshot answer = Doc({}, {Site(picture)});
        answer.picture = true;
        // Each picture answer is a document flagged as a picture whose only image is itself.
        browser.pages[Site(picture)] = {answer, 100, {}, 0, false};
    }
    // The counts while the walk goes: at each page, the pages walked before it.
    QList<int> walkedAtPage;
    view.onPageStarted = [&] { walkedAtPage << PageCounts(state).pagesWalked; };

    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(browser.navigated.size(), 6);
    // Traced: index has 0 pages before it and a has 1. Then p/1, p/2, p/3 and b each have index
    // and a behind them, so 2. The three pictures never raise the count.
    EXPECT_EQ(walkedAtPage, QList<int>({0, 1, 2, 2, 2, 2}));
    const CrawlProgress counts = PageCounts(state);
    EXPECT_EQ(counts.pagesWalked, 3);
    EXPECT_EQ(counts.pagesKnown, 3);
    EXPECT_TRUE(TotalsText(counts).startsWith("3 pages walked, "));
    EXPECT_EQ(state.Lists.PictureUrls.size(), 3); // the pictures themselves are harvested

    // A new run counts afresh.
    browser.pages.clear();
    AddPage(Site("index.html"), {});
    task.Levels = 0;
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(PageCounts(state).pagesWalked, 1);
}

// Without a manual logon and with the setting off, pages go to the direct browser. Either a logon
// or the setting sends them through the embedded browser instead.
TEST_F(DriverFixture, PagesGoWithoutTheBrowserUnlessALogonOrTheSettingAsksForIt) {
    task.Levels = 0;
    AddPage(Site("index.html"), {Site("a.html")});
    FakeBrowser direct;
    direct.now = &pump.now;
    // The direct browser serves the same pages, so the only difference is which one gets
    // navigated.
    direct.pages = browser.pages;
    driver.SetDirectBrowser(&direct);
    const struct {
        int manualLogin;
        bool pagesInBrowser;
        bool withoutBrowser;
    } cases[] = {{0, false, true}, {1, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        browser.navigated.clear();
        direct.navigated.clear();
        task.ManualLogin = c.manualLogin;
        settings.pagesInBrowser = c.pagesInBrowser;
        ASSERT_TRUE(driver.RunGrabberTask(task, settings));
        EXPECT_EQ(direct.navigated.size(), c.withoutBrowser ? 1 : 0) << c.manualLogin;
        EXPECT_EQ(browser.navigated.size(), c.withoutBrowser ? 0 : 1) << c.manualLogin;
    }
}

// a.html is only found, not loaded. It waits in the want list, and the stored level stands at 1.
TEST_F(DriverFixture, LevelsZeroWalksOnlyTheStartPageButPromotesItsLinks) {
    task.Levels = 0;
    AddPage(Site("index.html"), {Site("a.html")});
    AddPage(Site("a.html"), {});
    driver.RunGrabberTask(task, settings);
    EXPECT_EQ(browser.navigated, QStringList({Site("index.html")}));
    const TaskStorageData stored = Stored();
    EXPECT_EQ(stored.WantUrls, QStringList({Site("a.html")}));
    EXPECT_EQ(stored.VisitedUrls, QStringList({Site("index.html"), Site("a.html")}));
    EXPECT_EQ(stored.CurrentLevel, 1);
}

// Pages with load time -1 never finish. The start page is given 59 s and the deeper page
// IdleSeconds, 4 s, so the clock ends between 63000 and 64000 ms.
TEST_F(DriverFixture, PagesThatNeverFinishAreHarvestedAtTheirLimit) {
    task.IdleSeconds = 4;
    AddPage(Site("index.html"), {Site("slow.html")}, {}, -1);
    AddPage(Site("slow.html"), {}, {Site("s.jpg")}, -1);
    driver.RunGrabberTask(task, settings);
    // 59 s on level 1, IdleSeconds deeper; the stalled pages are still harvested.
    EXPECT_GE(pump.now, 63000);
    EXPECT_LT(pump.now, 64000);
    EXPECT_EQ(driver.State().Lists.PictureUrls, QStringList({Site("s.jpg")}));
}

// The start page has no links and turns into home.html 5 s after loading. The driver waits for
// that, then harvests home.
TEST_F(DriverFixture, StartPageWithoutLinksIsWatchedForARedirect) {
    browser.pages[Site("index.html")] = {Doc({}), 50, Site("home.html"), 5000, false};
    AddPage(Site("home.html"), {Site("a.html")}, {Site("h.jpg")}, 2000);
    AddPage(Site("a.html"), {});
    driver.RunGrabberTask(task, settings);
    EXPECT_TRUE(view.status.contains("Searching for re-direct URL"));
    EXPECT_EQ(driver.State().Lists.PictureUrls, QStringList({Site("h.jpg")}));
    // The redirect is not a navigation of its own: after the start page, the next navigated
    // address is a.html.
    EXPECT_EQ(browser.navigated.value(1), Site("a.html"));

    // No re-direct at all: 30 s for the address, then the page as it is.
    CrawlDriver other(state, browser, view, pump, storage, scheduler);
    AddPage(Site("index.html"), {});
    const qint64 before = pump.now;
    other.RunGrabberTask(task, settings);
    // The watch lasts 30 s of fake clock, measured from where the first run left the clock.
    EXPECT_GE(pump.now - before, 30000);
    EXPECT_LT(pump.now - before, 31000);
}

// Stop comes when b.html is navigated, so a's picture is stored and b's is not. The stored level
// and page mark b as the page to resume at.
TEST_F(DriverFixture, StopMidCrawlThenResumeContinuesAtThatPage) {
    AddPage(Site("index.html"), {Site("a.html"), Site("b.html"), Site("c.html")}, {Site("0.jpg")});
    AddPage(Site("a.html"), {}, {Site("a.jpg")});
    AddPage(Site("b.html"), {}, {Site("b.jpg")});
    AddPage(Site("c.html"), {}, {Site("c.jpg")});
    browser.onNavigate = [&](const QString& url) {
        if (url == Site("b.html")) driver.Stop();
    };
    driver.RunGrabberTask(task, settings);
    EXPECT_TRUE(view.messages.contains("Grabber task is cancelled!"));
    EXPECT_EQ(view.status.last(), "Grabber task is cancelled!");
    EXPECT_GE(browser.stops, 1);
    TaskStorageData stored = Stored();
    EXPECT_EQ(stored.CurrentLevel, 2);
    EXPECT_EQ(stored.CurrentPage, 2);
    EXPECT_EQ(stored.PictureUrls, QStringList({Site("0.jpg"), Site("a.jpg")}));

    browser.onNavigate = nullptr;
    browser.navigated.clear();
    // Resume starts from the stored lists: b and c are loaded again, while a is not.
    driver.State().ResumeMode = true;
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(browser.navigated, QStringList({Site("b.html"), Site("c.html")}));
    EXPECT_EQ(view.grid.size(), 4); // the stored rows, then the new ones
    EXPECT_EQ(Stored().PictureUrls,
              QStringList({Site("0.jpg"), Site("a.jpg"), Site("b.jpg"), Site("c.jpg")}));
}

// A run ended mid-download (a signal, a kill) leaves pictures handed out but never saved, and
// their temporary files. Resume fetches those again first and clears the leftovers.
TEST_F(DriverFixture, ResumeFetchesHandedOutPicturesThatNeverArrivedFirst) {
    const QString folder = dir.path() + "/pictures/site.com";
    ASSERT_TRUE(QDir().mkpath(folder));
    TaskStorageData stopped;
    stopped.CurrentLevel = task.Levels + 1; // the crawl itself had ended
    stopped.CurrentPage = 1;
    for (const char* name : {"0.jpg", "1.jpg", "2.jpg", "3.jpg"}) {
        stopped.PictureUrls.append(Site(name));
        stopped.SavedNames.append(folder + "/" + name);
        stopped.Rows.append({name, Site(name), "", ""});
    }
    stopped.DownloadPosition = 3; // 0, 1 and 2 handed out; 1 never arrived
    storage.SaveTaskStorage(task.StorageFolder, stopped);
    // Files from the interrupted run: two finished pictures and some temporary leftovers, one of
    // them for a picture no list names.
    for (const char* file : {"0.jpg", "2.jpg", ".1.jpg.part", ".1.jpg.part1", ".other.jpg.part"})
        QFile(folder + "/" + file).open(QIODevice::WriteOnly);

    QStringList fetched; // one download at a time, so in hand-out order
    // A single slot makes the fetch order the hand-out order.
    settings.maxDownloads = 1;
    scheduler.SetFetch([&](const QString& url, const QString&, const QString&, const HttpOptions&) {
        fetched.append(url);
        return QString();
    });
    state.ResumeMode = true;
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    WaitForCompletion();
    ASSERT_EQ(view.completed, 1);
    EXPECT_EQ(fetched, QStringList({Site("1.jpg"), Site("3.jpg")}));
    // Leftovers go whether or not the lists name their pictures.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"0.jpg", "2.jpg"}));
    // All four pictures now count as handed out.
    EXPECT_EQ(Stored().DownloadPosition, 4);
}

// A run killed between two saves of its lists has pictures on disk that its stored lists lack or
// have not handed out. The resumed walk meets them again and takes those files as they are: no
// numbered copies, no second fetch.
TEST_F(DriverFixture, AResumeTakesPicturesAlreadyOnDiskInsteadOfNumberedCopies) {
    const QString folder = dir.path() + "/pictures/site.com";
    ASSERT_TRUE(QDir().mkpath(folder));
    AddPage(Site("index.html"), {Site("a.html")}, {Site("p/a.jpg"), Site("q/a.jpg")});
    AddPage(Site("a.html"), {}, {Site("p/b.jpg"), Site("p/c.jpg"), Site("p/d.jpg")});
    TaskStorageData killed; // saved when the walk was at a.html, nothing handed out yet
    killed.VisitedUrls = {Site("index.html"), Site("a.html")};
    killed.WantUrls = {Site("a.html")};
    killed.CurrentLevel = 2;
    killed.PictureUrls = {Site("p/a.jpg"), Site("q/a.jpg")};
    killed.SavedNames = {folder + "/a.jpg", folder + "/(1)a.jpg"};
    killed.Rows = {{"a.jpg", Site("p/a.jpg"), "", ""}, {"(1)a.jpg", Site("q/a.jpg"), "", ""}};
    storage.SaveTaskStorage(task.StorageFolder, killed);
    // b.jpg and c.jpg are complete pictures the lists lack. d.jpg has only a temporary file, and
    // .e.jpg.part3 belongs to no picture.
    for (const char* file :
         {"a.jpg", "(1)a.jpg", "b.jpg", "c.jpg", ".d.jpg.part", ".e.jpg.part3"}) {
        QFile f(folder + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("old ") + file);
    }

    QStringList fetched;
    scheduler.SetFetch([&](const QString& url, const QString&, const QString&, const HttpOptions&) {
        fetched.append(url);
        return QString();
    });
    state.ResumeMode = true;
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    WaitForCompletion();
    ASSERT_EQ(view.completed, 1);
    EXPECT_EQ(Stored().SavedNames,
              QStringList({folder + "/a.jpg", folder + "/(1)a.jpg", folder + "/b.jpg",
                           folder + "/c.jpg", folder + "/d.jpg"}));
    // Only d.jpg is fetched. The four files already on disk are taken as they are, including a.jpg
    // and (1)a.jpg, which the lists already named.
    EXPECT_EQ(fetched, QStringList({Site("p/d.jpg")}));
    // The fetch here writes nothing, so d.jpg has no file, and both temporary leftovers are gone.
    // (1)a.jpg sorts first because ( comes before letters.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"(1)a.jpg", "a.jpg", "b.jpg", "c.jpg"}));
    QFile b(folder + "/b.jpg");
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // b.jpg keeps the bytes written before the resume.
    EXPECT_EQ(b.readAll(), "old b.jpg");
    EXPECT_EQ(Stored().DownloadPosition, 5);
}

// The lists and positions reach the storage while the walk goes, at most once a second, so that
// a run killed mid-walk resumes near where it was.
TEST_F(DriverFixture, TheListsReachTheStorageAsTheWalkGoes) {
    // Nine pages of 400 ms each: the start page, then eight pages on the next level, each with one
    // picture.
    QStringList pages;
    for (int i = 0; i < 8; ++i)
        pages << Site(QString("p%1.html").arg(i));
    AddPage(Site("index.html"), pages, {Site("0.jpg")}, 400);
    for (int i = 0; i < 8; ++i)
        AddPage(pages[i], {}, {Site(QString("p%1.jpg").arg(i))}, 400);
    QList<TaskStorageData> seen; // what the storage held as each page began
    // Each navigation takes a snapshot of the storage, giving nine snapshots in all.
    browser.onNavigate = [&](const QString&) { seen.append(Stored()); };
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));

    ASSERT_EQ(seen.size(), 9);
    // 3.2 s is the start page plus seven pages at 400 ms each.
    const TaskStorageData last = seen.last(); // as p7.html began, 3.2 s into the walk
    EXPECT_EQ(last.CurrentLevel, 2);
    EXPECT_GE(last.CurrentPage, 5);
    // Saves lag by up to a second, so the stored page is a few behind p7 but never past it.
    EXPECT_LT(last.CurrentPage, 8);
    EXPECT_EQ(last.WantUrls, pages);
    // Everything before that page, consistently: one picture for each page walked.
    EXPECT_EQ(last.PictureUrls.size(), last.CurrentPage);
    EXPECT_EQ(last.SavedNames.size(), last.CurrentPage);
    EXPECT_EQ(last.Rows.size(), last.CurrentPage);
    // Counts changes between consecutive snapshots, with the first snapshot counting as one.
    int saves = 1;
    for (int i = 1; i < seen.size(); ++i)
        saves += seen[i] != seen[i - 1];
    EXPECT_GE(saves, 3);
    EXPECT_LE(saves, 5); // about one a second, not one a page
    // After the run, the storage folder holds seven files.
    EXPECT_EQ(
        QDir(storage.FolderOf(task.StorageFolder)).entryList(QDir::Files | QDir::Hidden).size(), 7);
}

// A page only an embedded browser that cannot run here would show is left out with its reason,
// and the walk goes on; without its start page the task fails, saying why.
TEST_F(DriverFixture, PagesTheBrowserCannotShowAreSkippedWithTheirReason) {
    AddPage(Site("index.html"), {Site("a.html"), Site("b.html")}, {Site("0.jpg")});
    AddPage(Site("a.html"), {Site("c.html")}, {Site("a.jpg")});
    AddPage(Site("b.html"), {}, {Site("b.jpg")});
    AddPage(Site("c.html"), {}, {Site("c.jpg")});
    // a.html cannot be shown, so neither it nor its link c.html is walked, and c.jpg never
    // appears.
    browser.unavailable = {Site("a.html")};
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(view.skipped, QStringList({Site("a.html") + " The browser cannot run here."}));
    EXPECT_TRUE(view.failures.isEmpty());
    EXPECT_FALSE(state.TaskRunning);
    EXPECT_EQ(Stored().PictureUrls, QStringList({Site("0.jpg"), Site("b.jpg")}));

    browser.unavailable = {Site("index.html")};
    // The storage folder is removed, so the check below shows this failed run wrote its counters
    // again.
    QDir(storage.FolderOf(task.StorageFolder)).removeRecursively();
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    EXPECT_EQ(view.failures, QStringList({"The start page " + Site("index.html") +
                                          " could not be loaded: The browser cannot run here."}));
    EXPECT_TRUE(QFileInfo::exists(storage.FolderOf(task.StorageFolder) + "/counti.dat"));
}

// As root, the browser is refused unless the sandbox is turned off. --no-sandbox counts only as a
// whole flag, even between double spaces, and the disable value counts only as 1. That is why
// --no-sandboxes and 0 still give MissingAsRoot.
TEST(OnDemandBrowserTest, StartsTheEngineAsRootOnlyWithItsSandboxTurnedOffAndSaysSo) {
    const struct {
        bool root;
        const char* flags;
        const char* disable;
        BrowserSandbox expected;
    } cases[] = {
        {false, "", "", BrowserSandbox::On},
        {true, "", "", BrowserSandbox::MissingAsRoot},
        {true, "--disable-gpu", "0", BrowserSandbox::MissingAsRoot},
        {true, "--no-sandboxes", "", BrowserSandbox::MissingAsRoot},
        {true, "--disable-gpu  --no-sandbox", "", BrowserSandbox::TurnedOff},
        {true, "", "1", BrowserSandbox::TurnedOff},
        {false, "--no-sandbox", "", BrowserSandbox::TurnedOff},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserSandboxFor(c.root, c.flags, c.disable), c.expected)
            << c.root << " " << c.flags << " " << c.disable;

    int made = 0;
    auto make = [&]() -> std::unique_ptr<WebBrowser> {
        ++made;
        return std::make_unique<FakeBrowser>();
    };
    // A refused browser throws on every call and never runs the factory.
    OnDemandBrowser refused(make, [] { return BrowserSandbox::MissingAsRoot; });
    EXPECT_THROW(refused.Navigate("http://a/"), BrowserUnavailable);
    EXPECT_THROW(refused.ReadyState(), BrowserUnavailable);
    EXPECT_EQ(made, 0);

    QStringList notices;
    // The engine is made on the first Get and then reused. The notice that it runs without its
    // sandbox is sent once.
    OnDemandBrowser unsandboxed(make, [] { return BrowserSandbox::TurnedOff; });
    unsandboxed.OnNotice = [&](const QString& notice) { notices << notice; };
    unsandboxed.Get();
    unsandboxed.Get();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("without its sandbox"));

    // A browser that cannot be made is not tried again.
    int tries = 0;
    // A factory that throws: its message passes into BrowserUnavailable. The failure is
    // remembered, so the factory runs only once.
    OnDemandBrowser missing(
        [&]() -> std::unique_ptr<WebBrowser> {
            ++tries;
            throw std::runtime_error("module.so is not installed.");
        },
        [] { return BrowserSandbox::On; });
    for (int i = 0; i < 2; ++i) {
        try {
            missing.Get();
            ADD_FAILURE();
        } catch (const BrowserUnavailable& e) {
            EXPECT_STREQ(e.what(), "module.so is not installed.");
        }
    }
    EXPECT_EQ(tries, 1);
}

// A full stop is added only when the reason lacks one, so both sentences end with exactly one.
TEST(StartPageFailureText, EndsWithOneFullStop) {
    EXPECT_EQ(StartPageFailure("http://a/", "Only http and https addresses are loaded."),
              "The start page http://a/ could not be loaded: Only http and https addresses are "
              "loaded.");
    EXPECT_EQ(StartPageFailure("http://a/", "the server answered with HTTP status 404"),
              "The start page http://a/ could not be loaded: the server answered with HTTP "
              "status 404.");
}

// Pictures named from their addresses take the extension of the kind their bytes show once
// downloaded; pictures keeping their own names keep them whatever they hold.
TEST_F(DriverFixture, DownloadedPicturesNamedFromTheirAddressGetTheirKindsExtension) {
    task.Levels = 0;
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29);
    const QByteArray gif("GIF89a\1\0\1\0\0\0\0", 13);
    const QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
    // Each address maps to the PNG, GIF or JPEG bytes it serves. QMap orders the keys, and that is
    // the order the pictures appear on the page.
    const QMap<QString, QByteArray> served = {
        {Site("pic.php?id=1"), png}, {Site("anim.php"), gif}, {Site("jpeg.php"), jpeg},
        {Site("photo.jpg"), png},    {Site("icon.PNG"), png}, {Site("still.webp"), png},
    };
    AddPage(Site("index.html"), {}, served.keys());
    const QString folder = dir.path() + "/pictures/site.com";
    // A file of an earlier run already holds the PNG name of the first picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The address-derived name of pic.php?id=1, with its last four characters replaced by .png;
    // the file is created empty before the run.
    const QString earlier =
        folder + "/" + FileNameFromUrl(Site("pic.php?id=1")).chopped(4) + ".png";
    QFile(earlier).open(QIODevice::WriteOnly);
    // This fetch writes the served bytes to whatever path the scheduler passes it.
    scheduler.SetFetch(
        [&](const QString& url, const QString& path, const QString&, const HttpOptions&) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(served.value(url));
            return QString();
        });
    ASSERT_TRUE(driver.RunGrabberTask(task, settings));
    WaitForCompletion();
    ASSERT_EQ(view.completed, 1);

    auto named = [&](const QString& url) {
        return state.Lists.SavedNames.value(state.Lists.PictureUrls.indexOf(url));
    };
    auto fromAddress = [&](const QString& url, const QString& extension) {
        return folder + "/" + FileNameFromUrl(url).chopped(4) + extension;
    };
    // The PNG name is already taken by the earlier file, so the renamed picture gets the (1)
    // prefix instead of overwriting it.
    EXPECT_EQ(named(Site("pic.php?id=1")),
              folder + "/(1)" + FileNameFromUrl(Site("pic.php?id=1")).chopped(4) + ".png");
    EXPECT_EQ(named(Site("anim.php")), fromAddress(Site("anim.php"), ".gif"));
    EXPECT_EQ(named(Site("jpeg.php")), fromAddress(Site("jpeg.php"), ".jpg"));
    // Names taken from real file names stay as they are, even with PNG bytes inside or an
    // upper-case extension.
    EXPECT_EQ(named(Site("photo.jpg")), folder + "/photo.jpg");
    EXPECT_EQ(named(Site("icon.PNG")), folder + "/icon.PNG");
    EXPECT_EQ(named(Site("still.webp")), folder + "/still.webp");
    // The files, the pictures shown and the stored lists all say the same.
    QStringList downloaded = view.downloaded;
    QStringList names = state.Lists.SavedNames;
    // Both lists are sorted, so only their contents are compared, not the order in which downloads
    // were reported.
    downloaded.sort();
    names.sort();
    EXPECT_EQ(downloaded, names);
    for (const QString& path : names)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 7); // the six and the earlier file
    EXPECT_EQ(Stored().SavedNames, state.Lists.SavedNames);
}

// The defaults are a floor of 1024 bytes a second after 30 s and a whole-time limit of 600 s. A
// stored 0 turns the floor off, and text that is not a number falls back to the default.
TEST(CrawlSettingsFromStore, PictureTimeLimitsHaveDefaultsAndCanBeTurnedOff) {
    QTemporaryDir dir;
    // A file-backed store in a fresh folder, so every setting starts unset.
    platform::FileRegistryStore store(dir.path() + "/registry.ini");
    CrawlSettings crawl = MakeCrawlSettings(DownloadSettings(), store);
    EXPECT_EQ(crawl.http.minAverageBytesPerSecond, 1024);
    EXPECT_EQ(crawl.http.averageAfterSeconds, 30);
    EXPECT_EQ(crawl.http.maxSeconds, 600);
    store.WriteString(kSettingsKey, kMinDownloadSpeedValue, "0");
    store.WriteString(kSettingsKey, kDownloadTimeLimitValue, "ten minutes");
    crawl = MakeCrawlSettings(DownloadSettings(), store);
    EXPECT_EQ(crawl.http.minAverageBytesPerSecond, 0); // off
    EXPECT_EQ(crawl.http.maxSeconds, 600);             // not a number: the default
}

// A manual logon shows a message, sets the browser to Logon while it waits a minute of fake clock,
// and shows the logon view, then restores it.
TEST_F(DriverFixture, ManualLogonPausesAndStopDuringItRestoresTheView) {
    task.ManualLogin = 1;
    task.Levels = 0;
    AddPage(Site("index.html"), {Site("a.html")});
    DownloadControl during = DownloadControl::Normal;
    // Captures the browser's mode at the moment the message is shown.
    view.onMessage = [&](const QString&) { during = browser.control; };
    driver.RunGrabberTask(task, settings);
    EXPECT_EQ(view.messages.value(0),
              "Please complete your logon. Grabber task will continue after one minute.");
    EXPECT_EQ(during, DownloadControl::Logon);
    EXPECT_TRUE(view.status.contains("Please wait one minute for completing logon...."));
    EXPECT_GE(pump.now, 63000);
    EXPECT_EQ(view.logonView, QList<bool>({true, false}));
    EXPECT_EQ(browser.control, DownloadControl::Normal);

    view.messages.clear();
    view.logonView.clear();
    // The fake clock carries on from the first run, already past 63000 ms, so Stop at 80000 falls
    // inside the second logon wait.
    pump.onPump = [&] {
        if (pump.now > 80000) driver.Stop();
    };
    driver.RunGrabberTask(task, settings);
    EXPECT_EQ(view.messages.last(), "Grabber task is cancelled!");
    EXPECT_EQ(view.logonView, QList<bool>({true, false}));
    EXPECT_EQ(browser.control, DownloadControl::Normal);
    // Even a logon ended by Stop leaves the counters on disk.
    EXPECT_TRUE(QFile::exists(storage.FolderOf("site.com") + "/counti.dat"));
}

TEST_F(DriverFixture, AStartPageThatCannotBeLoadedEndsTheRunWithItsReasonInOneSentence) {
    AddPage(Site("index.html"), {Site("a.html")});
    // One reason ends with a full stop and one does not. Each must become a single sentence with
    // one full stop.
    for (const char* reason : {"Only http and https addresses are loaded.",
                               "the server answered with HTTP status 404"}) {
        browser.failures[Site("index.html")] = reason;
        view.failures.clear();
        ASSERT_TRUE(driver.RunGrabberTask(task, settings));
        ASSERT_EQ(view.failures.size(), 1);
        EXPECT_EQ(view.failures[0], "The start page " + Site("index.html") +
                                        " could not be loaded: " + QString(reason).remove('.') +
                                        ".");
        // Cleared by hand, so the next pass is not refused as a second crawl.
        state.TaskRunning = false;
    }
}

// A document that fails to read ends the walk with one failure but keeps the task marked running
// until Stop. A run started meanwhile is refused before any navigation.
TEST_F(DriverFixture, ASecondCrawlIsRefusedAndAFailingDocumentEndsTheRun) {
    AddPage(Site("index.html"), {Site("a.html")});
    browser.pages[Site("index.html")].failsToRead = true;
    driver.RunGrabberTask(task, settings);
    ASSERT_EQ(view.failures.size(), 1);
    EXPECT_TRUE(driver.State().TaskRunning); // until Stop
    // The want list reached the storage before the failure.
    EXPECT_TRUE(QFile::exists(storage.FolderOf("site.com") + "/wanturls.dat"));

    browser.navigated.clear();
    EXPECT_FALSE(driver.RunGrabberTask(task, settings));
    EXPECT_TRUE(browser.navigated.isEmpty());
    driver.Stop();
    EXPECT_FALSE(driver.State().TaskRunning);
}

TEST(QuickStart, TypedTextWithoutASchemeIsTakenAsAnHttpAddress) {
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"127.0.0.1:8080/a.html", "http://127.0.0.1:8080/a.html"},
        {"  www.site.com/x.html ", "http://www.site.com/x.html"},
        {"localhost:8080", "http://localhost:8080"},
        {"localhost:8080/a?b=1", "http://localhost:8080/a?b=1"},
        {"site.com", "http://site.com"},
        {"[::1]:81/x", "http://[::1]:81/x"},
        {"http://site.com/a", "http://site.com/a"},
        {"HTTPS://site.com/a", "HTTPS://site.com/a"},
        {"mailto:me@site.com", "mailto:me@site.com"},
        {"ftp://site.com/a", "ftp://site.com/a"},
        {"/tmp/page.html", "/tmp/page.html"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartAddressFromInput(c.typed), c.address) << c.typed;

    QTemporaryDir dir;
    const GrabberTask task = QuickStartTask("127.0.0.1:8080/a.html", dir.path());
    EXPECT_EQ(task.StartAddress, "http://127.0.0.1:8080/a.html");
    // The name comes from host and port, with the colon turned into a hyphen.
    EXPECT_EQ(task.TaskName, "127.0.0.1-8080");
    EXPECT_TRUE(IsStartAddress("localhost:8080/a.html"));
    EXPECT_FALSE(IsStartAddress("ftp://site.com/a"));
    EXPECT_FALSE(IsStartAddress("mailto:me@site.com"));
    // Text that is no address makes QuickStartTask throw.
    EXPECT_THROW(QuickStartTask("not an address", dir.path()), std::invalid_argument);
}

TEST(QuickStart, BuildsTheQuickTaskRecord) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("site.com");
    const GrabberTask task = QuickStartTask("http://www.site.com/start.html", dir.path());
    EXPECT_EQ(task.TaskType, "2");
    EXPECT_EQ(task.TaskName, "site.com");
    EXPECT_EQ(task.StartAddress, "http://www.site.com/start.html");
    EXPECT_EQ(task.PicturesFolder, dir.path() + "/(1)site.com");
    EXPECT_EQ(task.StorageFolder, "(1)site.com");
    EXPECT_EQ(task.Levels, 9);
    EXPECT_EQ(task.PageLocation, 1);
    EXPECT_EQ(task.IdleSeconds, 10);
    EXPECT_EQ(task.GrabFromLinks, "0");
}

} // namespace
