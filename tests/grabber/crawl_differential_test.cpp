// Pages read without the browser give what the embedded browser gives: for every page of the
// generated benchmark site, of a real manual and of a hostile set, both paths' links and images
// collections (addresses, order, declared sizes) and the address they end on are identical.
#include "crawl_site.h"

#include "grabber/CrawlPump.h"
#include "grabber/HttpBrowser.h"
#include "grabber/WebEngineBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace grabber;
using namespace crawltest;

namespace {

// Qt needs this attribute before the application object is constructed, so it is set during static
// initialisation, ahead of anything the embedded browser starts.
const bool kShareContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

// What one path shows of a page. hasDocument stays false when the browser returns no document,
// leaving links and images empty, so two paths without documents still compare equal.
struct PageView {
    QStringList links;
    QList<ImageElement> images;
    QString location;
    bool hasDocument = false;
};

// Writes one line per link and per image with its declared size, so a failure prints both paths'
// views for side-by-side reading.
std::string Describe(const PageView& v) {
    std::string out = "location " + v.location.toStdString() + "\n";
    for (const QString& l : v.links)
        out += "  link " + l.toStdString() + "\n";
    for (const ImageElement& i : v.images)
        out += "  image " + i.href.toStdString() + " " + std::to_string(i.width) + "x" +
               std::to_string(i.height) + "\n";
    return out;
}

// Each test gets its own server and both browsers. engine is declared before direct, so the
// browser that direct's getter returns is already constructed when direct is built.
struct DifferentialFixture : ::testing::Test {
    TestHttpServer server;
    EventLoopPump pump;
    WebEngineBrowser engine;
    HttpBrowser direct{[this]() -> WebBrowser& { return engine; }};
    std::vector<std::string> pages;

    // Pages come from the manual, the hostile folder and a generated site, in that order, followed
    // by the special routes.
    void SetUp() override {
        const QString data = qEnvironmentVariable("MORVANE_TEST_DATA") + "/crawl";
        pages = ServeFolder(server, data + "/manual", "/manual");
        for (const std::string& p : ServeFolder(server, data + "/hostile", "/hostile"))
            pages.push_back(p);
        for (const std::string& p : ServeGeneratedSite(server, "/gen", 2, 3))
            pages.push_back(p);
        ServeSpecialRoutes();
        ASSERT_TRUE(server.Start());
        direct.BeginCrawl(1, HttpOptions());
    }

    // Serves a response and also queues its path for comparison.
    void Route(const std::string& path, TestHttpServer::Response r) {
        server.Route(path, r);
        pages.push_back(path);
    }

    void ServeSpecialRoutes() {
        const QString data = qEnvironmentVariable("MORVANE_TEST_DATA") + "/crawl/hostile/";
        // A file that cannot be opened reads as an empty body.
        auto file = [&](const char* name) {
            QFile f(data + name);
            f.open(QIODevice::ReadOnly);
            return f.readAll().toStdString();
        };
        auto html = [](std::string body, std::string type = "text/html") {
            TestHttpServer::Response r;
            r.body = std::move(body);
            r.contentType = std::move(type);
            return r;
        };
        // These three go through server.Route directly, so they add no entry to pages; only the
        // routes added through Route below are queued.
        server.Route("/hostile/latin1-header.html",
                     html(file("latin1-header.html"), "text/html; charset=iso-8859-1"));
        server.Route("/hostile/sjis-header.html",
                     html(file("sjis-header.html"), "text/html;charset=\"Shift_JIS\""));
        server.Route("/hostile/header-wins.html",
                     html(file("header-wins.html"), "text/html; charset=utf-8"));
        // Every redirect still carries a body with a link, so a path that stopped on the redirect
        // instead of following it would show the "moved" link and differ.
        auto redirect = [&](int status, const std::string& to) {
            TestHttpServer::Response r = html("<a href='redirect-body.html'>moved</a>");
            r.status = status;
            r.headers = {{"Location", to}};
            return r;
        };
        Route("/hostile/redirect-302", redirect(302, "refresh-target.html"));
        Route("/hostile/redirect-chain", redirect(301, "/hostile/redirect-302"));
        // The target carries a dot segment and a fragment, and both paths must resolve them alike.
        Route("/hostile/redirect-fragment", redirect(307, "sub/../refresh-target.html#part"));
        TestHttpServer::Response header = html("<a href='refresh-header-page.html'>x</a>");
        header.headers = {{"Refresh", "0; url=refresh-target.html"}};
        Route("/hostile/refresh-header", header);
        TestHttpServer::Response notFound = html(file("error-body.html"));
        notFound.status = 404;
        Route("/hostile/error-404", notFound);
        Route("/hostile/picture.jpg", Picture(Jpeg(40, 30, 1)));
        // An empty body, once under status 500 and once under 200.
        TestHttpServer::Response empty = html("");
        empty.status = 500;
        Route("/hostile/error-empty", empty);
        Route("/hostile/empty-ok", html(""));
        // Plain text, even when it reads as markup, is a text document: no links, no pictures.
        TestHttpServer::Response text =
            html("<a href='x.html'><img src='y.png'></a>", "text/plain");
        text.status = 404;
        Route("/hostile/text-404", text);
        Route("/hostile/text-ok", html("<a href=x.html>x</a>", "text/plain; charset=utf-8"));
        // The 1100 bytes of comment push the charset declaration far into the document. Its link
        // holds non-ASCII bytes, so both paths must apply the late declaration the same way.
        const std::string padding = "<!--" + std::string(1100, 'x') + "-->";
        Route(
            "/hostile/late-meta.html",
            html(padding + "<meta charset=\"koi8-r\"><a href=\"\xD0\xD5.html?q=\xD0\xD5\">k</a>"));
    }

    // Pumps events in 10 ms steps until done holds or ms have passed. A timeout returns silently,
    // so a page that never completes is compared in whatever state it reached.
    template <typename Done> void WaitUntil(Done done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            pump.Pump(10);
    }

    // Navigating to about:blank first means the ready state and location left from the previous
    // page cannot satisfy the wait at once.
    PageView Load(WebBrowser& browser, const QString& url, bool mayMove) {
        browser.Navigate("about:blank");
        browser.Navigate(url);
        auto ready = [&] { return browser.ReadyState() == WebBrowser::kReadyStateComplete; };
        WaitUntil(ready, 20000);
        if (mayMove) {
            // A refresh without delay moves on just after the load: wait until the page holds
            // (a page that refreshes itself never does; it shows the same document each time).
            QString location = browser.LocationURL();
            QElapsedTimer settle;
            settle.start();
            // The page counts as held after 15 unchanged rounds of 20 ms, about 300 ms. Any change
            // of location or readiness resets the count and waits for completion again, and after
            // 3 s the loop gives up.
            for (int still = 0; still < 15 && settle.elapsed() < 3000;) {
                pump.Pump(20);
                const QString now = browser.LocationURL();
                if (!ready() || now != location) {
                    still = 0;
                    location = now;
                    WaitUntil(ready, 20000);
                } else {
                    ++still;
                }
            }
        }
        PageView view;
        view.location = browser.LocationURL();
        if (const auto document = browser.Document()) {
            view.hasDocument = true;
            view.links = document->links;
            view.images = document->images;
        }
        return view;
    }
};

// Each page is loaded by the embedded browser first and then without it. Paths naming refresh or
// redirect wait for the page to settle.
TEST_F(DifferentialFixture, BothPathsGiveTheSameCollectionsForEveryPage) {
    int compared = 0;
    for (const std::string& path : pages) {
        // README files are served with the folders but are not pages.
        if (path.ends_with("README")) continue;
        const QString url = QString::fromStdString(server.Url(path));
        const bool mayMove =
            path.find("refresh") != std::string::npos || path.find("redirect") != std::string::npos;
        const PageView expected = Load(engine, url, mayMove);
        const PageView got = Load(direct, url, mayMove);
        if (path.find("/text-") != std::string::npos) {
            EXPECT_FALSE(direct.InEmbeddedBrowser()) << path << ": plain text needs no browser";
        }
        EXPECT_EQ(got.location, expected.location) << path;
        EXPECT_EQ(got.hasDocument, expected.hasDocument) << path;
        // Links and images are checked in one expectation, so a mismatch in either prints both
        // full views.
        EXPECT_TRUE(got.links == expected.links && got.images == expected.images)
            << path << "\nbrowser:\n"
            << Describe(expected) << "without the browser:\n"
            << Describe(got);
        ++compared;
    }
    // Guards against a served set that shrank, which would let the comparison pass over too few
    // pages.
    EXPECT_GE(compared, 60);
}

TEST_F(DifferentialFixture, APageThatDoesNotLoadGivesNothingTheHarvestTakes) {
    // The browser shows its own error page, whose illustrations are data: pictures that the
    // harvest never takes (it takes only addresses with "http"); without the browser the page
    // is empty. Links, and so the walk, are the same.
    const QString refused = "http://127.0.0.1:1/nothing.html";
    const PageView expected = Load(engine, refused, false);
    const PageView got = Load(direct, refused, false);
    EXPECT_EQ(got.location, expected.location);
    EXPECT_EQ(got.links, expected.links);
    EXPECT_TRUE(got.images.isEmpty());
    for (const ImageElement& image : expected.images)
        EXPECT_FALSE(image.href.toLower().contains("http")) << image.href.left(40).toStdString();
}

} // namespace
