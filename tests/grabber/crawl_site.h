#pragma once
// A small site served on 127.0.0.1 for the real crawl chain: pages over three levels, a
// meta-refresh start page, pictures (one missing), and an image-search style results page.
#include "httpserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <string>

namespace crawltest {

inline std::string Jpeg(int width, int height, int fill) {
    // The headers up to the first scan (a baseline colour frame) are all the crawl and the size
    // probe read; the rest is padding.
    std::string b = "\xFF\xD8\xFF\xC0";
    b += std::string("\x00\x11\x08", 3);
    b += char(height >> 8), b += char(height & 0xFF), b += char(width >> 8);
    b += char(width & 0xFF);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    b += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    b += std::string(64 + fill, char('a' + fill % 26));
    return b;
}

inline TestHttpServer::Response Html(const std::string& body) {
    TestHttpServer::Response r;
    r.body = "<!DOCTYPE html><html><head><title>t</title></head><body>" + body + "</body></html>";
    return r;
}

inline TestHttpServer::Response Picture(const std::string& body) {
    TestHttpServer::Response r;
    r.contentType = "image/jpeg";
    r.body = body;
    return r;
}

// / refreshes to /index.html, which links a.html and b.html (and things never followed);
// a.html links c.html; b.html links back to index.html and to a.html; c.html is a leaf.
inline void ServeSite(TestHttpServer& server) {
    TestHttpServer::Response refresh;
    refresh.body = "<html><head><meta http-equiv=\"refresh\" content=\"0; url=/index.html\">"
                   "</head><body>moving</body></html>";
    server.Route("/", refresh);
    server.Route("/index.html",
                 Html("<a href='a.html'>a</a> <a href='/b.html'>b</a> <a href='a.html'>again</a>"
                      "<a href='mailto:x@y.z'>m</a> <a href='c.html#top'>frag</a>"
                      "<a href='notes.txt'>txt</a> <a href='http://other.invalid/'>away</a>"
                      "<img src='/p/one.jpg' width='120' height='90'>"
                      "<img src='/p/missing.jpg' style='width: 50px; height: 40px'>"));
    server.Route("/a.html", Html("<a href='c.html'>c</a><img src='/p/two.jpg'>"
                                 "<img src='/p/one.jpg'>"));
    server.Route("/b.html", Html("<a href='index.html'>home</a><a href='a.html'>a</a>"
                                 "<img src='p/three.jpg' width=300 height=200>"));
    server.Route("/c.html", Html("<img src='/p/four.jpg'>"));
    server.Route("/p/one.jpg", Picture(Jpeg(120, 90, 1)));
    server.Route("/p/two.jpg", Picture(Jpeg(800, 600, 2)));
    server.Route("/p/three.jpg", Picture(Jpeg(300, 200, 3)));
    server.Route("/p/four.jpg", Picture(Jpeg(20, 20, 4)));
}

// The benchmark's generated site under prefix: the start page links branch pages, each of those
// links branch * 2 pages of the third level and back to the start; every page shows pics
// pictures of its own. Returns the pages' paths in the order a walk meets them level by level.
inline std::vector<std::string>
ServeGeneratedSite(TestHttpServer& server, const std::string& prefix, int branch, int pics) {
    std::vector<std::string> paths;
    auto page = [&](const std::string& path, const std::vector<std::string>& links,
                    const std::string& name) {
        std::string body = "<!DOCTYPE html><html><body>";
        for (const std::string& l : links)
            body += "<a href=\"" + l + "\">" + l + "</a> ";
        for (int i = 0; i < pics; ++i) {
            const std::string picture = prefix + "/pic/" + name + "-" + std::to_string(i) + ".jpg";
            body += "<img src=\"" + picture + "\">";
            server.Route(picture, Picture(Jpeg(64, 48, i)));
        }
        TestHttpServer::Response r;
        r.body = body + "</body></html>";
        server.Route(path, r);
        paths.push_back(path);
    };
    std::vector<std::string> second;
    for (int i = 0; i < branch; ++i)
        second.push_back(prefix + "/s" + std::to_string(i) + ".html");
    page(prefix + "/index.html", second, "root");
    for (int i = 0; i < branch; ++i) {
        std::vector<std::string> third;
        for (int j = 0; j < branch * 2; ++j)
            third.push_back(prefix + "/t" + std::to_string(i) + "-" + std::to_string(j) + ".html");
        std::vector<std::string> links = third;
        links.push_back(prefix + "/index.html");
        page(second[i], links, "s" + std::to_string(i));
    }
    for (int i = 0; i < branch; ++i)
        for (int j = 0; j < branch * 2; ++j)
            page(prefix + "/t" + std::to_string(i) + "-" + std::to_string(j) + ".html", {second[i]},
                 "t" + std::to_string(i) + "-" + std::to_string(j));
    return paths;
}

// Every file below folder, served under prefix ("/manual/x.html"), as text/html unless its name
// says otherwise. Returns the served paths, sorted.
inline std::vector<std::string> ServeFolder(TestHttpServer& server, const QString& folder,
                                            const std::string& prefix) {
    std::vector<std::string> paths;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        TestHttpServer::Response r;
        r.body = f.readAll().toStdString();
        if (file.endsWith(".txt") || file.endsWith("README")) r.contentType = "text/plain";
        if (file.endsWith(".jpg")) r.contentType = "image/jpeg";
        const std::string path = prefix + "/" + QDir(folder).relativeFilePath(file).toStdString();
        server.Route(path, r);
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace crawltest
