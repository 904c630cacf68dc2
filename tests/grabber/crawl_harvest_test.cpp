// Page harvesting over in-memory documents: link acceptance, both harvest modes, naming, and the
// picture-header size reader.
#include "grabber/FileNames.h"
#include "grabber/Harvest.h"
#include "grabber/PictureHeader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// Each test gets a fresh temporary pictures folder and a crawl state whose scope base is already
// in the visited list, so a link back to that address counts as seen.
struct HarvestFixture : ::testing::Test {
    QTemporaryDir dir;
    GrabberTask task;
    CrawlState state;
    QList<GridRow> rows;
    HarvestHooks hooks;

    // Reindex runs after the visited list is filled by hand and before any harvest call consults
    // the state.
    void SetUp() override {
        state.ScopeBase = "http://www.site.com/a/b/index.html";
        state.CurrentPicturesFolder = dir.path();
        state.Lists.VisitedUrls = {state.ScopeBase};
        state.Reindex();
        // Rows reported through the hook are collected so tests can compare them with the rows the
        // state keeps for itself.
        hooks.rowAdded = [this](const GridRow& row) { rows.append(row); };
        hooks.searchEngineHost = "images.search.test";
    }
    // Builds a snapshot that holds only links and leaves its other two parts empty.
    static DocumentSnapshot Links(const QStringList& links) { return {links, {}, {}}; }
};

// The directory scopes compare paths without regard to letter case, so A/B matches a/b. Only
// directory-and-subdirectories takes a deeper folder. Mail, script, fragment, text, executable and
// non-web links fail even in the widest scope.
TEST_F(HarvestFixture, AcceptLinkAppliesItsTestsInOrder) {
    struct Case {
        int location;
        QString link;
        bool accepted;
    } cases[] = {
        {kWithinCurrentSite, "http://images.site.com/x.html", true}, // same last two labels
        {kWithinCurrentSite, "http://www.Site.com/x.html", false},   // letter case differs
        {kWithinCurrentSite, "http://other.org/x.html", false},
        {kAnyWhere, "http://other.org/x.html", true},
        {kDirectoryAndSubDirectories, "http://www.site.com/a/b/c/x.html", true},
        {kDirectoryAndSubDirectories, "http://www.site.com/a/x.html", false},
        {kWithinCurrentDirectory, "http://www.site.com/A/B/y.html", true},
        {kWithinCurrentDirectory, "http://www.site.com/a/b/c/x.html", false},
        {kAnyWhere, "mailto:someone@site.com", false},
        {kAnyWhere, "http://webmail.site.com/", false},
        {kAnyWhere, "javascript:void(0)", false},
        {kAnyWhere, "http://www.site.com/p.html#top", false},
        {kAnyWhere, "http://www.site.com/READ.TXT", false},
        {kAnyWhere, "http://www.site.com/setup.exe", false},
        {kAnyWhere, "http://www.site.com/a/b/index.html", false}, // visited already
        {kAnyWhere, "file:///etc/passwd", false},                 // not a web page
        {kAnyWhere, "ftp://www.site.com/pub/", false},
    };
    for (const Case& c : cases) {
        task.PageLocation = c.location;
        // Each case works on a copy of the fixture state, so nothing one case does to the lists
        // reaches the next.
        CrawlState fresh = state;
        EXPECT_EQ(AcceptLink(c.link, task, fresh), c.accepted) << c.link.toStdString();
    }
}

TEST_F(HarvestFixture, CollectLinksQueuesEachNewLinkOnceAndHonoursSearchFilter) {
    task.PageLocation = kAnyWhere;
    // CollectLinks drops the repeated address, while CountLinks counts every entry with duplicates
    // included: three links give 3.
    CollectLinks(Links({"http://x.com/1", "http://x.com/2", "http://x.com/1"}), task, state);
    EXPECT_EQ(state.Lists.TempUrls, QStringList({"http://x.com/1", "http://x.com/2"}));
    EXPECT_EQ(CountLinks(Links({"a", "b", "a"})), 3);

    // With an advanced task the search filter matches without regard to case. "START=" lets
    // "start=20" through and keeps "/3" out, so the queue grows from two to three.
    task.TaskType = kAdvancedTask;
    task.SearchMustInclude = "START=";
    CollectLinks(Links({"http://x.com/r?start=20", "http://x.com/3"}), task, state);
    EXPECT_EQ(state.Lists.TempUrls.last(), "http://x.com/r?start=20");
    EXPECT_EQ(state.Lists.TempUrls.size(), 3);
}

// The width limit is inclusive, since 200 passes a limit of 200 and 199 does not. A data: address
// is dropped, and so is a copy that only differs by leading blanks. The "%2520" address is queued
// and named with one level of decoding, giving "%20".
TEST_F(HarvestFixture, ImagesModeFiltersBySizeAddressAndDuplicates) {
    task.WidthLarger = 200;
    DocumentSnapshot doc;
    doc.images = {{"http://x.com/p/keep.jpg", 200, 50},
                  {"http://x.com/p/narrow.jpg", 199, 500},
                  {"http://x.com/p/undeclared.jpg", -1, -1}, // no size, no probe: cannot pass
                  {"data:image/gif;base64,R0lG", 300, 300},
                  {" http://x.com/p/keep.jpg", 300, 300}, // same once trimmed
                  {"http://x.com/p/a%2520b.jpg", 640, 480}};
    HarvestPictures(doc, task, state, hooks);
    EXPECT_EQ(state.Lists.PictureUrls,
              QStringList({"http://x.com/p/keep.jpg", "http://x.com/p/a%20b.jpg"}));
    ASSERT_EQ(rows.size(), 2);
    // Row fields are file name, link, width and height, with the declared sizes written as text.
    EXPECT_EQ(rows[0], (GridRow{"keep.jpg", "http://x.com/p/keep.jpg", "200", "50"}));
    EXPECT_EQ(rows[1].Link, "http://x.com/p/a%2520b.jpg"); // as the page had it
    EXPECT_EQ(state.Lists.Rows, rows);
    // Saved names line up one for one with the queued pictures, and each sits in the pictures
    // folder.
    EXPECT_EQ(state.Lists.SavedNames,
              QStringList({dir.path() + "/keep.jpg", dir.path() + "/a%20b.jpg"}));

    // A later page with the same picture adds nothing.
    HarvestPictures(doc, task, state, hooks);
    // Duplicates are checked against the state across calls, so the second pass leaves the queue
    // at two.
    EXPECT_EQ(state.Lists.PictureUrls.size(), 2);
}

// Pictures of one name in different folders of a site each keep a file of their own: the first
// keeps its name, later ones are numbered past what is on disk and what is already queued.
TEST_F(HarvestFixture, SameNamedPicturesGetNamesOfTheirOwn) {
    // Opening for writing is enough to create the empty file, and its presence makes the "(1)"
    // name taken.
    QFile(dir.path() + "/(1)pic.jpg").open(QIODevice::WriteOnly); // on disk from an earlier run
    DocumentSnapshot doc;
    doc.images = {{"http://x.com/a/pic.jpg", -1, -1},
                  {"http://x.com/b/pic.jpg", -1, -1},
                  {"http://x.com/c/PIC.jpg", -1, -1},
                  {"http://x.com/d/pic.jpg", -1, -1}};
    // Trace: a keeps pic.jpg. For b, "(1)" is on disk, so b gets "(2)". c keeps PIC.jpg
    // unnumbered. For d, "(1)" is on disk and "(2)" is queued, so d gets "(3)".
    HarvestPictures(doc, task, state, hooks);
    const QString f = dir.path() + "/";
    EXPECT_EQ(state.Lists.SavedNames,
              QStringList({f + "pic.jpg", f + "(2)pic.jpg", f + "PIC.jpg", f + "(3)pic.jpg"}));

    // Links mode and a later page obey the same rule.
    task.TaskType = kAdvancedTask;
    task.GrabFromLinks = "1";
    // In links mode this bare link is taken as the picture address, and numbering carries on past
    // the names already queued, to "(4)".
    HarvestPictures(Links({"http://x.com/e/pic.jpg"}), task, state, hooks);
    EXPECT_EQ(state.Lists.SavedNames.last(), f + "(4)pic.jpg");
}

// With neither size limit set, no probe runs and undeclared sizes stay as empty text. Once a
// height limit is set, all undeclared addresses go to probeSizes in one batch, and only the
// picture whose probed height clears 100 is queued.
TEST_F(HarvestFixture, ImagesModeProbesUndeclaredSizesOnlyUnderALimit) {
    DocumentSnapshot doc;
    doc.images = {{"http://x.com/big.png", -1, -1}, {"http://x.com/small.png", -1, -1}};
    int probes = 0;
    hooks.probeSizes = [&](const QStringList& urls) {
        ++probes;
        EXPECT_EQ(urls, QStringList({"http://x.com/big.png", "http://x.com/small.png"}));
        return QList<QSize>{QSize(800, 600), QSize(10, 10)};
    };
    HarvestPictures(doc, task, state, hooks); // no limit: no probe, sizes stay empty
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(rows.value(0).Width, "");

    // A fresh state is needed because the first pass already queued both addresses and would now
    // reject them as duplicates.
    CrawlState fresh;
    fresh.CurrentPicturesFolder = dir.path();
    rows.clear();
    task.HeightLarger = 100;
    HarvestPictures(doc, task, fresh, hooks);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(fresh.Lists.PictureUrls, QStringList({"http://x.com/big.png"}));
    EXPECT_EQ(rows.value(0), (GridRow{"big.png", "http://x.com/big.png", "800", "600"}));
}

// Each address is the text after "imgurl=" up to the next "&", and width and height come from the
// w= and h= values of the whole link. Trace: dog has h=300 and w=abc, so its width stays empty.
// owl has w=10 and no h. The second cat link is a duplicate, so the first one's 640 by 480 stands.
TEST_F(HarvestFixture, LinksModeTakesAddressesBetweenMarkers) {
    task.TaskType = kAdvancedTask;
    task.GrabFromLinks = "1";
    task.DownloadMustInclude = "imgurl=";
    task.LinkSubstringFrom = "imgurl=";
    task.LinkSubstringTo = "&";
    const QString search = "http://images.search.test/imgres?imgurl=";
    DocumentSnapshot doc = Links({
        search + "http://pics.org/cat.jpg&w=640&h=480&start=0",
        search + "pics.org/dog.jpeg&h=300&w=abc",
        search + "https://pics.org/owl.jpg&w=10",
        "http://elsewhere.org/page?imgurl=none", // markers bracket nothing: skipped
        "http://elsewhere.org/plain.jpg",        // lacks the download filter
        search + "http://pics.org/cat.jpg&w=1&h=1",
    });
    HarvestPictures(doc, task, state, hooks);
    EXPECT_EQ(state.Lists.PictureUrls,
              QStringList({"http://pics.org/cat.jpg", "http://pics.org/dog.jpeg",
                           "https://pics.org/owl.jpg"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (GridRow{"cat.jpg", "http://pics.org/cat.jpg", "640", "480"}));
    EXPECT_EQ(rows[1], (GridRow{"dog.jpeg", "pics.org/dog.jpeg", "", "300"}));
    EXPECT_EQ(rows[2].Width, "10");
    EXPECT_EQ(rows[2].Height, "");

    // The same scheme-less address on a later page is the same picture.
    HarvestPictures(Links({search + "pics.org/dog.jpeg&x"}), task, state, hooks);
    EXPECT_EQ(state.Lists.PictureUrls.size(), 3);
}

TEST_F(HarvestFixture, CancelStopsTheHarvestAtTheNextElement) {
    DocumentSnapshot doc;
    doc.images = {{"http://x.com/1.jpg", 1, 1}, {"http://x.com/2.jpg", 1, 1}};
    // The cancel check runs before each element. It is false for the first and true once one
    // picture is queued, so the second never gets in.
    hooks.cancelled = [this] { return !state.Lists.PictureUrls.isEmpty(); };
    HarvestPictures(doc, task, state, hooks);
    EXPECT_EQ(state.Lists.PictureUrls.size(), 1);
}

TEST_F(HarvestFixture, LocalPathsStayInsideThePicturesFolder) {
    const QString f = dir.path();
    QFile(f + "/photo.jpg").open(QIODevice::WriteOnly);
    const QString longName = QString(300, 'n') + ".jpg";
    struct Case {
        QString address;
        QString expected;
    } cases[] = {
        {"http://x.com/a/photo.JPEG", f + "/photo.JPEG"},
        {"http://x.com/a/photo.jpg", f + "/(1)photo.jpg"}, // exists already
        {"http://x.com/image.php?id=3", f + "/http---x-com-image-php-id=3.jpg"},
        {"http://x.com/a/..jpg", f + "/http---x-com-a---jpg.jpg"},
        // The kinds the reader has taken since keep their names too, by their whole extension.
        {"http://x.com/a/icon.png", f + "/icon.png"},
        {"http://x.com/a/B.WebP", f + "/B.WebP"},
        {"http://x.com/a/c.avif", f + "/c.avif"},
        {"http://x.com/a/d.heic", f + "/d.heic"},
        {"http://x.com/a/e.heif", f + "/e.heif"},
        {"http://x.com/a/notwebp", f + "/http---x-com-a-notwebp.jpg"},
        {"http://x.com/" + longName, f + "/" + FileNameFromUrl("http://x.com/" + longName)},
        {"http://x.com/../../etc/passwd",
         f + "/" + FileNameFromUrl("http://x.com/../../etc/passwd")},
    };
    for (const Case& c : cases) {
        const QString path = LocalPathFor(f, c.address);
        EXPECT_EQ(path, c.expected) << c.address.toStdString();
        // Comparing the folder of each path with the pictures folder shows that no name climbs out
        // through separators or "..".
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(f).absolutePath());
    }
}

// Content decides the extension only for addresses that do not keep their own name. PNG and BMP
// bytes get their own extensions, while JPEG or unreadable bytes stay ".jpg". A target taken on
// disk or in the queued set is numbered.
TEST(HarvestHelpers, RenameByKindGivesAddressNamesTheExtensionOfTheirContent) {
    QTemporaryDir dir;
    const QString f = dir.path();
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The BMP bytes come from Qt's own encoder rather than from a hand-written header.
    QImage(4, 3, QImage::Format_RGB32).save(&buffer, "BMP");
    const QByteArray jpeg("\xff\xd8\xff\xe0", 4);
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(f + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return f + "/" + name;
    };
    struct Case {
        QString address, name;
        QByteArray bytes;
        QString result;
    } cases[] = {
        {"http://x.com/i.php?id=3", "a.jpg", png, "a.png"},
        {"http://x.com/i.php?id=4", "b.jpg", bmp, "b.bmp"},
        {"http://x.com/i.php?id=5", "c.jpg", jpeg, "c.jpg"},
        {"http://x.com/i.php?id=6", "d.jpg", "not a picture", "d.jpg"},
        {"http://x.com/photo.jpg", "photo.jpg", png, "photo.jpg"}, // its own name
        {"http://x.com/i.php?id=7", "taken.jpg", png, "(1)taken.png"},
        {"http://x.com/i.php?id=8", "queued.jpg", png, "(1)queued.png"},
    };
    // taken.png exists only on disk and queued.png only in the queued set, and each of them forces
    // a "(1)" prefix.
    write("taken.png", "x");
    const QSet<QString> queued = {f + "/queued.png"};
    for (const Case& c : cases) {
        const QString path = write(c.name, c.bytes);
        EXPECT_EQ(RenameByKind(path, c.address, queued), f + "/" + c.result)
            << c.name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(f + "/" + c.result)) << c.result.toStdString();
    }
    // The file is moved to its new name rather than copied, so a.jpg is gone.
    EXPECT_FALSE(QFileInfo::exists(f + "/a.jpg"));
    // With the two-argument form, a file that does not exist comes back under its own path.
    EXPECT_EQ(RenameByKind(f + "/missing.jpg", "http://x.com/i.php"), f + "/missing.jpg");
    EXPECT_TRUE(KeepsOwnName("http://x.com/a/B.WebP"));
    EXPECT_FALSE(KeepsOwnName("http://x.com/a/..jpg"));
    // A picture name inside a query string does not keep its own name, and neither does a name
    // made only of dots.
    EXPECT_FALSE(KeepsOwnName("http://x.com/i.php?f=a.png&x=1"));
}

// DeclaredPixels uses the first value when it is not empty and trims blanks and a "px" suffix. A
// percentage in the value used, or two empty values, gives -1. SearchLinkValue matches its key
// without regard to case, stops at '&', and returns "" when the key is absent.
TEST(HarvestHelpers, DeclaredPixelsAndSearchLinkValues) {
    EXPECT_EQ(DeclaredPixels("120", ""), 120);
    EXPECT_EQ(DeclaredPixels(" 120px ", "50px"), 120);
    EXPECT_EQ(DeclaredPixels("", "64px"), 64);
    EXPECT_EQ(DeclaredPixels("", "50%"), -1);
    EXPECT_EQ(DeclaredPixels("100%", "64px"), -1);
    EXPECT_EQ(DeclaredPixels("", ""), -1);
    EXPECT_EQ(SearchLinkValue("x?W=12&h=3", "w="), "12");
    EXPECT_EQ(SearchLinkValue("x?w=12", "w="), "12");
    EXPECT_EQ(SearchLinkValue("x?q=1", "w="), "");
}

// Raw bytes are built from integers so header tables can hold zeros that would end a string
// literal.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Each sample is paired with the size the reader must report, and damaged, foreign or empty input
// must give an invalid QSize. The JPEG places a segment ahead of its frame, so the reader has to
// step over segments to reach it.
TEST(PictureHeader, ReadsSizesOfEveryKindAndRejectsDamage) {
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Bytes({0, 0, 0, 13}) + "IHDR" +
                           Bytes({0, 0, 3, 0x20, 0, 0, 2, 0x58});
    const QByteArray gif = "GIF89a" + Bytes({0x40, 1, 0xF0, 0});
    QByteArray jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0, 0}); // a small APP1 first
    jpeg += Bytes({0xFF, 0xC2, 0x00, 0x11, 8, 0x01, 0xE0, 0x02, 0x80,    // progressive frame
                   3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    jpeg += Bytes({0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 0, 0}); // first scan
    QByteArray bmp = "BM" + QByteArray(12, 0) + Bytes({40, 0, 0, 0, 100, 0, 0, 0});
    bmp +=
        Bytes({0x38, 0xFF, 0xFF, 0xFF, 1, 0, 24, 0}) + QByteArray(24, 0); // height -200: top-down
    QByteArray webp = "RIFF" + Bytes({0x00, 0x10, 0, 0}) + "WEBPVP8X" + Bytes({10, 0, 0, 0});
    webp += QByteArray(4, 0) + Bytes({0x1F, 0x03, 0x00, 0xDF, 0x01, 0x00});
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"png", png, QSize(800, 600)},
        {"gif", gif, QSize(320, 240)},
        {"jpeg", jpeg, QSize(640, 480)},
        {"bmp", bmp, QSize(100, 200)},
        {"webp", webp, QSize(800, 480)},
        {"truncated jpeg", jpeg.left(12), QSize()},
        {"zero-sized png", png.left(16) + QByteArray(8, 0), QSize()},
        {"html", "<html><body>", QSize()},
        {"empty", QByteArray(), QSize()},
    };
    // The truncated JPEG is cut before its frame, and the zero-sized PNG keeps its chunk header
    // but zeroes the eight bytes after it.
    for (const Case& c : cases)
        EXPECT_EQ(PictureSizeFromHeader(c.bytes), c.size) << c.name;
}

} // namespace
