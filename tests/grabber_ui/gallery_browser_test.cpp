// "downloader --gallery" on 40 pictures with awkward names, the result opened in a real browser
// (headless Chromium): every thumbnail and full picture resolves, the navigation leads to the
// second page and back, and no name changes the page.
#include "picture_files.h"
#include "sandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Loads the gallery in a frame, checks a page, follows a navigation link, and reports as base64
// JSON in #r (a file page may read its frame's file pages when the browser allows it).
const char* const kHarness = R"(<!DOCTYPE html>
<html><body><iframe id="f" width="1200" height="900"></iframe><pre id="r">pending</pre>
<script>
const frame = document.getElementById('f');
const loaded = () => new Promise(r => frame.addEventListener('load', () => r(), {once: true}));
const width = src => new Promise(r => {
  const i = new Image();
  i.onload = () => r(i.naturalWidth);
  i.onerror = () => r(0);
  i.src = src;
});
async function check() {
  const d = frame.contentDocument;
  const images = [...d.images];
  const links = [...d.querySelectorAll('a[href^="large/"]')];
  return {
    page: d.location.pathname.split('/').pop(),
    alts: images.map(i => i.alt),
    widths: await Promise.all(images.map(i => width(i.src))),
    large: await Promise.all(links.map(a => width(a.href))),
    elements: d.querySelectorAll('*').length,
    scripts: d.scripts.length,
    nav: [...d.querySelectorAll('nav a')].map(a => a.textContent),
  };
}
async function follow(text) {
  const link = [...frame.contentDocument.querySelectorAll('nav a')].find(a => a.textContent === text);
  const next = loaded();
  link.click();
  await next;
}
(async () => {
  const out = [];
  try {
    const first = loaded();
    frame.src = 'out/page0.html';
    await first;
    out.push(await check());
    await follow('1');
    out.push(await check());
    await follow('[Previous]');
    out.push(await check());
  } catch (e) {
    out.push({error: String(e)});
  }
  document.getElementById('r').textContent =
      btoa(unescape(encodeURIComponent(JSON.stringify(out))));
})();
</script></body></html>
)";

// Builds 40 distinct names as "NN part.kind". The index is zero-padded to two digits, the part
// cycles every 10 and the extension every 5, so i = 13 gives "13 it's.JPG" and i = 39 gives "39
// <img src=x onerror=alert(1)>.jpeg". The numeric prefix keeps every name unique even though parts
// and kinds repeat.
QStringList AwkwardNames() {
    const QStringList parts = {
        "<b>bold<b>", "a&amp;b", "say \"hi\"", "it's",      "#hash",
        "100%",       "q?x=1",   "é 中文",     "tab\tname", "<img src=x onerror=alert(1)>"};
    const QStringList kinds = {"jpg", "bmp", "Bmp", "JPG", "jpeg"};
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QString("%1 %2.%3").arg(i, 2, 10, QChar('0')).arg(parts[i % 10], kinds[i % 5]);
    return names;
}

// Returns the array of page reports the harness wrote into #r, or an empty array when there is
// nothing to parse. An empty result makes the caller's size assertion fail and print the log.
QJsonArray RunBrowser(const TestSandbox& box, QString* log) {
    // findExecutable searches PATH and gives an empty string when chromium is absent, so the log
    // explains the failure instead of a bare size mismatch.
    const QString browser = QStandardPaths::findExecutable("chromium");
    if (browser.isEmpty()) {
        *log = "chromium is not installed (scripts/deps installs it)";
        return {};
    }
    // The harness loads 'out/page0.html' relative to its own location, so it is written into the
    // same sandbox as the box.Path("out") export.
    const QString harness = box.WriteFile("harness.html", kHarness);
    QProcess chromium;
    // The profile lives in the sandbox. --allow-file-access-from-files lets the harness read the
    // frame's document and load file images. --virtual-time-budget lets the async checks finish
    // before --dump-dom prints the final DOM to stdout.
    chromium.start(browser, {"--headless", "--no-sandbox", "--disable-gpu",
                             "--disable-background-networking", "--disable-component-update",
                             "--no-first-run", "--user-data-dir=" + box.Path("chromium"),
                             "--allow-file-access-from-files", "--virtual-time-budget=60000",
                             "--dump-dom", "file://" + harness});
    // On a timeout the process is killed, but whatever it already printed is still searched for a
    // result.
    if (!chromium.waitForFinished(180000)) chromium.kill();
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    *log = dom.left(2000) + QString::fromUtf8(chromium.readAllStandardError()).right(2000);
    // The pattern accepts only the base64 alphabet. The harness ran the JSON through
    // encodeURIComponent and unescape before btoa, so the decoded bytes are UTF-8 JSON and no
    // picture name can close the pre element.
    const auto match = QRegularExpression("<pre id=\"r\">([A-Za-z0-9+/=]+)</pre>").match(dom);
    if (!match.hasMatch()) return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(match.captured(1).toLatin1())).array();
}

// Collects the string values of a JSON array into a set, dropping order and duplicates. A value
// that is not an array gives an empty set.
QSet<QString> Strings(const QJsonValue& list) {
    QSet<QString> out;
    for (const QJsonValue& v : list.toArray())
        out << v.toString();
    return out;
}

} // namespace

TEST(GalleryBrowser, FortyAwkwardNamesOpenAndNavigateWithNoBrokenPicture) {
    TestSandbox box;
    const QStringList names = AwkwardNames();
    // Every picture has its own size, 90+7i by 60+3i, so i = 39 is 363x177. The format follows the
    // extension case-insensitively, so "Bmp" and "bmp" are written as BMP and the rest as JPEG.
    for (int i = 0; i < names.size(); ++i)
        WritePicture(box.Path("pics/" + names[i]), PatternImage(90 + i * 7, 60 + i * 3),
                     names[i].endsWith("bmp", Qt::CaseInsensitive) ? "BMP" : "JPEG");
    WriteBytes(box.Path("pics/broken.jpg"), "not a picture"); // left out, as the view does

    QProcess downloader;
    // An unset variable gives an empty program that cannot start, so waitForFinished returns false
    // and the assertion below stops the test.
    downloader.start(qEnvironmentVariable("MORVANE_DOWNLOADER"),
                     {"--gallery", box.Path("pics"), box.Path("out")});
    ASSERT_TRUE(downloader.waitForFinished(120000));
    EXPECT_EQ(downloader.exitCode(), 0) << downloader.readAllStandardError().toStdString();
    // The downloader's only stdout line is the path of the first page.
    EXPECT_EQ(QString::fromUtf8(downloader.readAllStandardOutput()).trimmed(),
              box.Path("out/page0.html"));
    // QDir::count includes "." and "..", hence the minus 2. The broken file gets no thumbnail,
    // which leaves exactly the 40 good ones.
    EXPECT_EQ(QDir(box.Path("out/small")).count() - 2, 40u);

    QString log;
    const QJsonArray pages = RunBrowser(box, &log);
    // Three reports: page0 on load, page1 after following "1", and page0 again after "[Previous]".
    ASSERT_EQ(pages.size(), 3) << log.toStdString();
    const QString expectedPage[] = {"page0.html", "page1.html", "page0.html"};
    // At 36 pictures a page, 40 pictures split into 36 on page 0 and 4 on page 1.
    const int expectedCount[] = {36, 4, 36};
    QSet<QString> alts;
    for (int p = 0; p < 3; ++p) {
        const QJsonObject page = pages[p].toObject();
        ASSERT_FALSE(page.contains("error")) << page["error"].toString().toStdString();
        EXPECT_EQ(page["page"].toString(), expectedPage[p]);
        const QJsonArray widths = page["widths"].toArray();
        const QJsonArray large = page["large"].toArray();
        EXPECT_EQ(widths.size(), expectedCount[p]);
        EXPECT_EQ(large.size(), expectedCount[p]);
        // Every thumbnail must load at 80 pixels wide. The harness's width() resolves a failed
        // load to 0, which would show here.
        for (int i = 0; i < widths.size(); ++i)
            EXPECT_EQ(widths[i].toInt(), 80) << "page " << p << " thumbnail " << i;
        // Full pictures only need to load; their widths differ by design.
        for (int i = 0; i < large.size(); ++i)
            EXPECT_GT(large[i].toInt(), 0) << "page " << p << " picture " << i;
        // No page, for any name, contains a script element.
        EXPECT_EQ(page["scripts"].toInt(), 0);
        alts += Strings(page["alts"]);
    }
    // Every name arrives as it is, none turned into markup.
    EXPECT_EQ(alts, QSet<QString>(names.begin(), names.end()));
    // The page reached through "[Previous]" has the same element count as the first load of page0.
    EXPECT_EQ(pages[0].toObject()["elements"], pages[2].toObject()["elements"]);
    // The current page is bold text, not a link, and "[Previous]" is plain text on the first page,
    // so each nav holds exactly one number and one arrow.
    EXPECT_EQ(Strings(pages[0].toObject()["nav"]), QSet<QString>({"1", "[Next]"}));
    EXPECT_EQ(Strings(pages[1].toObject()["nav"]), QSet<QString>({"[Previous]", "0"}));
}

TEST(GalleryBrowser, CommandLineSaysWhatIsWrong) {
    TestSandbox box;
    const QString program = qEnvironmentVariable("MORVANE_DOWNLOADER");
    auto run = [&](const QStringList& args, QString* error) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        *error = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString error;
    EXPECT_EQ(run({"--gallery", box.Path("none"), box.Path("out")}, &error), 1);
    EXPECT_TRUE(error.contains(box.Path("none") + " is not a folder.")) << error.toStdString();
    EXPECT_EQ(run({"--gallery", box.Path("out")}, &error), 2);
    EXPECT_TRUE(error.contains("usage"));
    QDir().mkpath(box.Path("empty"));
    EXPECT_EQ(run({"--gallery", box.Path("empty"), box.Path("out")}, &error), 0);
    EXPECT_TRUE(QFileInfo::exists(box.Path("out/page0.html")));
    EXPECT_FALSE(QFileInfo::exists(box.Path("out/small")));
}
