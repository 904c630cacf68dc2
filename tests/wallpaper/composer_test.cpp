/*
 * Checks the wallpaper composer: first its pure sizing and page helpers, then whole compositions
 * run against recorded services. Recorder fills every ComposerServices hook with a lambda that
 * logs a call and gives canned answers, so the order of overlays, file writes and desktop calls
 * can be compared as strings. Each composition reads a picture from the sandbox, fits it to the
 * screen or to each monitor, runs the overlays, writes the bitmap or Flash page into the sandbox's
 * system folder and hands it to the desktop. Failures are read back through LastFailure.
 */
#include "Composer.h"
#include "sandbox.h"
#include "shared/Picture.h"
#include "shared/PictureKind.h"
#include "testpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

// 1000x500 keeps its 2:1 shape at 1024x512; 1000x550 gives 550×1024/1000 = 563.2, kept as 563;
// 1000x1000 becomes 768x768; 1600x1200, 1000x900 and 200x150 are expected to fill the screen; only
// the exact size counts as unchanged.
TEST(Composer, FitCases) {
    struct Case {
        int W, H, sw, sh, w, h;
        bool unchanged;
    } cases[] = {
        {1600, 1200, 1024, 768, 1024, 768, false}, {1000, 900, 1024, 768, 1024, 768, false},
        {1000, 1000, 1024, 768, 768, 768, false},  {1000, 500, 1024, 768, 1024, 512, false},
        {1000, 550, 1024, 768, 1024, 563, false},  {1024, 768, 1024, 768, 1024, 768, true},
        {200, 150, 1280, 1024, 1280, 1024, false},
    };
    for (const Case& c : cases) {
        const FitResult r = FitToScreen(c.W, c.H, c.sw, c.sh);
        EXPECT_EQ(r.width, c.w) << c.W << "x" << c.H;
        EXPECT_EQ(r.height, c.h) << c.W << "x" << c.H;
        EXPECT_EQ(r.unchanged, c.unchanged) << c.W << "x" << c.H;
    }
}

TEST(Composer, PreviewPlacement) {
    // Pictures are fitted into a 256x192 box at (16,45), centred and never enlarged: 300x100
    // becomes 256x85 at y 45+(192−85)/2 = 98, while 200x100 keeps its size at x 16+28 = 44.
    EXPECT_EQ(MainPreviewRect(300, 100), QRect(16, 98, 256, 85));
    EXPECT_EQ(MainPreviewRect(200, 100), QRect(44, 91, 200, 100));
    EXPECT_EQ(MainPreviewRect(1024, 768), QRect(16, 45, 256, 192));
    EXPECT_EQ(MainPreviewRect(100, 400), QRect(120, 45, 48, 192));
    // The list preview box is 252x189 at (4,9), so 200x100 sits at 4+26 = 30 and 9+44 = 53.
    EXPECT_EQ(ListPreviewRect(200, 100), QRect(30, 53, 200, 100));
    EXPECT_EQ(ListPreviewRect(1024, 768), QRect(4, 9, 252, 189));
}

TEST(Composer, FlashPageIsByteExact) {
    const QByteArray page = FlashPageText("C:\\m\\x.swf", 1024, 768, "http://cab", "http://plug");
    const QList<QByteArray> lines = page.split('\n');
    // Every line ends in CR LF, so splitting on LF leaves nine pieces that end in CR and an empty
    // tenth.
    ASSERT_EQ(lines.size(), 10); // nine lines each ended by CR LF
    EXPECT_TRUE(page.endsWith("</html>\r\n"));
    EXPECT_EQ(lines[2],
              "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
              "codebase=\"http://cab/pub/shockwave/cabs/flash/swflash.cab#version=6,0,40,0\" "
              "WIDTH=\"1024\" HEIGHT=\"768\" id=\"noid\">\r");
    EXPECT_EQ(lines[3], "<PARAM NAME=movie VALUE=\"C:\\m\\x.swf\">\r");
    EXPECT_EQ(
        lines[6],
        "<EMBED src=\"C:\\m\\x.swf\" WIDTH=\"1024\" HEIGHT=\"768\" ALIGN=\"\" "
        "quality=high bgcolor=#FFFFFF scale=\"exactfit\" NAME=\"noname\" "
        "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"http://plug/go/getflashplayer\">"
        "</EMBED></OBJECT>\r");
}

namespace {
// An unreadable file yields empty bytes, which differ from any real wallpaper.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stands in for the platform: each hook appends to calls, and the fields set what the desktop
// answers and record what it was handed.
struct Recorder {
    QStringList calls;
    bool desktopAccepts = true;
    QString desktopReason; // what the desktop says when it refuses
    std::vector<platform::Monitor> monitors;
    std::vector<platform::MonitorPicture> shownOnMonitors;
    QString spanningPath;
    // The lambdas capture this and box by reference, so both the Recorder and the sandbox must
    // outlive the composer that uses them.
    ComposerServices Services(const TestSandbox& box, QSize screen) {
        ComposerServices s;
        s.screenSize = [screen] { return screen; };
        s.systemDir = [&box] { return box.SystemDir(); };
        s.setDesktopWallpaper = [this](const QString& p, Bitmap24&,
                                       const std::function<bool()>& fileWritten) {
            calls << "desktop:" + p;
            // The desktop shows the picture only once its file is complete.
            if (!fileWritten()) return false;
            // Logging the written file's size lets tests check that the bitmap is complete by the
            // time the desktop gets it.
            calls << QString("file:%1").arg(QFileInfo(p).size());
            return desktopAccepts;
        };
        s.setActiveDesktopWallpaper = [this](const QString& p) {
            calls << "active:" + p;
            return true;
        };
        s.drawCalendarOverlay = [this](Bitmap24& b, const Settings&, double) {
            calls << QString("calendar:%1x%2").arg(b.Width()).arg(b.Height());
        };
        s.drawNoticeOverlay = [this](Bitmap24&, const Settings&, double) { calls << "notice"; };
        s.monitors = [this] { return monitors; };
        s.desktopFailure = [this] { return desktopReason; };
        s.setMonitorWallpapers = [this](const std::vector<platform::MonitorPicture>& shown,
                                        const QString& spanning, Bitmap24& picture,
                                        const std::function<bool()>& filesWritten) {
            calls << QString("monitors:%1 spanning %2x%3")
                         .arg(shown.size())
                         .arg(picture.Width())
                         .arg(picture.Height());
            shownOnMonitors = shown;
            spanningPath = spanning;
            // Refuses after a failed write, or whenever desktopAccepts is false, just like the
            // single-picture hook.
            return filesWritten() && desktopAccepts;
        };
        return s;
    }
};
} // namespace

TEST(Composer, StillPictureIsFittedOverlaidSavedAndApplied) {
    TestSandbox box;
    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    const QString jpg = box.Path("p/wide.JPG");
    QDir().mkpath(box.Path("p"));
    ASSERT_TRUE(img.save(jpg, "JPEG"));
    QImage blank(4, 4, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // A 4x4 blank.bmp in the home folder; afterwards the composer's work picture is expected to be
    // back at this size.
    ASSERT_TRUE(blank.save(box.Home() + "/blank.bmp", "BMP"));

    Recorder rec;
    WallpaperComposer composer(rec.Services(box, QSize(1024, 768)));
    Settings s;
    s.NoticeChecked = 1;
    EXPECT_TRUE(composer.ComposeWallpaper(jpg, {}, s));
    const QString out = box.SystemDir() + "/MorvaneWallpaper.bmp";
    // A 24-bit BMP is 54 header bytes plus 512 rows of 1024×3 = 3072 bytes, already a multiple of
    // four, so no padding.
    const QString fileSize = QString("file:%1").arg(54 + 1024 * 3 * 512);
    // The 1000x500 JPEG is fitted to 1024x512 before the overlays; the calendar runs by default,
    // the notice only because NoticeChecked was set.
    EXPECT_EQ(rec.calls, QStringList({"calendar:1024x512", "notice", "desktop:" + out, fileSize}));
    const QImage saved(out, "BMP");
    ASSERT_EQ(saved.size(), QSize(1024, 512));
    EXPECT_EQ(saved.depth(), 32); // Qt reads 24-bit files into 32-bit images
    // JPEG is lossy, so the green channel gets a small tolerance.
    EXPECT_NEAR(QColor(saved.pixel(500, 200)).green(), 200, 6);
    EXPECT_EQ(composer.WorkPicture().Width(), 4); // the placeholder is back

    s.CalendarChecked = 0;
    s.NoticeChecked = 0;
    rec.calls.clear();
    rec.desktopAccepts = false;
    // With both overlays off, only the desktop call and the file write remain; the file is still
    // written even though the desktop refuses.
    EXPECT_FALSE(composer.ComposeWallpaper(jpg, {}, s));
    EXPECT_EQ(rec.calls, QStringList({"desktop:" + out, fileSize}));
    // When desktopFailure gives no reason, this fixed message is used.
    EXPECT_EQ(composer.LastFailure(), "the desktop did not take the new wallpaper");
    // A desktop that says why is quoted.
    rec.desktopReason = "sway refused the wallpaper of output HEADLESS-1";
    EXPECT_FALSE(composer.ComposeWallpaper(jpg, {}, s));
    EXPECT_EQ(composer.LastFailure(), rec.desktopReason);

    // A wallpaper file that cannot be written is not shown.
    rec.calls.clear();
    rec.desktopAccepts = true;
    ASSERT_TRUE(QFile::remove(out));
    ASSERT_TRUE(QDir().mkpath(out)); // a folder where the file belongs
    EXPECT_FALSE(composer.ComposeWallpaper(jpg, {}, s));
    // The path is logged, but fileWritten fails, so no file size follows it.
    EXPECT_EQ(rec.calls, QStringList({"desktop:" + out}));
    EXPECT_TRUE(composer.LastFailure().startsWith("Unable to write " + out))
        << composer.LastFailure().toStdString();
    ASSERT_TRUE(QDir(out).removeRecursively());
    // Once the folder is gone, the same composition succeeds and the failure text is cleared.
    EXPECT_TRUE(composer.ComposeWallpaper(jpg, {}, s));
    EXPECT_EQ(composer.LastFailure(), "");
}

TEST(Composer, PictureDecodedStraightToTheScreenGivesTheSameWallpaper) {
    TestSandbox box;
    QImage img(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255));
    const QString jpg = box.Path("detail.jpg");
    ASSERT_TRUE(img.save(jpg, "JPEG", 90));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(box.Home() + "/blank.bmp", "BMP"));
    Recorder rec;
    WallpaperComposer composer(rec.Services(box, QSize(1024, 768)));
    Settings s;
    s.CalendarChecked = 0;
    const QString out = box.SystemDir() + "/MorvaneWallpaper.bmp";
    ASSERT_TRUE(composer.ComposeWallpaper(jpg, {}, s));
    const QByteArray whole = ReadAll(out);

    // The forecast screen is the real one, or another: the wallpaper is the same.
    for (QSize forecast : {QSize(1024, 768), QSize(800, 600), QSize()}) {
        SCOPED_TRACE(forecast.width());
        QFile::remove(out);
        // Prefetch decodes ahead for a forecast size; the right screen, a smaller one and an empty
        // QSize must all end in the bytes made without prefetching.
        composer.Decoder().Prefetch(jpg, StartCopySizes([forecast] { return forecast; }));
        ASSERT_TRUE(composer.ComposeWallpaper(jpg, {}, s));
        EXPECT_TRUE(ReadAll(out) == whole);
    }
}

TEST(Composer, FailuresAreSilentButToldAndFlashGoesToThePage) {
    TestSandbox box;
    Recorder rec;
    WallpaperComposer composer(rec.Services(box, QSize(800, 600)));
    Settings s;
    // Each failure changes nothing and says why, for a quick start to report.
    QImage wide(65537, 4, QImage::Format_Mono);
    wide.fill(0);
    const QString widePath = box.Path("wide.bmp");
    ASSERT_TRUE(wide.save(widePath, "BMP"));
    const struct {
        QString location;
        PictureEntries list;
        const char* reason;
    } failures[] = {
        {"", {}, "the picture list is empty"},
        {"", {{"", "", ""}}, "the picture list entry has no file path"},
        {box.WriteFile("bad.gif", "GIF89a junk"), {}, "bad.gif"},
        {widePath, {}, "too large to resize"},
    };
    // No failure may reach a service, so the recorder must stay empty.
    for (const auto& f : failures) {
        EXPECT_FALSE(composer.ComposeWallpaper(f.location, f.list, s)) << f.reason;
        EXPECT_TRUE(composer.LastFailure().contains(f.reason))
            << composer.LastFailure().toStdString();
    }
    EXPECT_TRUE(rec.calls.isEmpty());

    const PictureEntries list{{"m.swf", "N/A", "/movies/m.swf"}};
    // The single entry is the one chosen; a Flash movie goes to an HTML page, set through the
    // active-desktop hook.
    EXPECT_TRUE(composer.ComposeWallpaper("", list, s)); // empty location: a random entry
    EXPECT_EQ(rec.calls, QStringList({"active:" + box.SystemDir() + "/MorvaneWallpaper.htm"}));
    const QByteArray page = TestSandbox::ReadFile(box.SystemDir() + "/MorvaneWallpaper.htm");
    // The path and the size each appear twice, in the OBJECT and EMBED tags, as in the byte-exact
    // test above.
    EXPECT_EQ(page.count("/movies/m.swf"), 2);
    EXPECT_EQ(page.count("WIDTH=\"800\" HEIGHT=\"600\""), 2);
    // No bitmap is made for a movie.
    EXPECT_FALSE(QFile::exists(box.SystemDir() + "/MorvaneWallpaper.bmp"));
}

// With the option on, each monitor gets its own picture: the current one on the left, the
// entries after it on the others, each fitted to its monitor and given its own calendar; the
// desktop gets them all, and one picture spanning them.
TEST(Composer, EachMonitorGetsTheNextPictureFittedToItsOwnSize) {
    TestSandbox box;
    const QString red = SaveTestJpeg(box, "p/red.jpg", QSize(400, 300), Qt::red);
    const QString movie = box.Path("p/m.swf");
    const QString broken = box.WriteFile("p/broken.jpg", "not a picture");
    const QString blue = SaveTestJpeg(box, "p/blue.jpg", QSize(300, 600), Qt::blue);
    const PictureEntries list{{"red.jpg", "", red},
                              {"m.swf", "", movie},
                              {"broken.jpg", "", broken},
                              {"blue.jpg", "", blue}};
    Recorder rec;
    // A landscape monitor, a gap, and a portrait one lower down.
    rec.monitors = {{QRect(0, 0, 800, 600), "A"}, {QRect(900, 100, 600, 900), "B"}};
    WallpaperComposer composer(rec.Services(box, QSize(800, 600)));
    Settings s;
    s.OptionEachMonitor = 1;
    ASSERT_TRUE(composer.ComposeWallpaper(red, list, s));
    // Blue, 300x600, is scaled by 1.5 to 450x900 for the 600x900 monitor, keeping its shape; the
    // Flash entry and the broken file after red are skipped.
    EXPECT_EQ(rec.calls, QStringList({"calendar:800x600", "calendar:450x900",
                                      "monitors:2 spanning 1500x1000"}));
    ASSERT_EQ(rec.shownOnMonitors.size(), 2u);
    const QString first = box.SystemDir() + "/MorvaneWallpaper-Monitor1.bmp";
    const QString second = box.SystemDir() + "/MorvaneWallpaper-Monitor2.bmp";
    EXPECT_EQ(rec.shownOnMonitors[0].bmpPath, first);
    EXPECT_EQ(rec.shownOnMonitors[1].bmpPath, second);
    EXPECT_EQ(rec.shownOnMonitors[1].monitor.name, "B");
    EXPECT_EQ(QImage(first).size(), QSize(800, 600));
    const QImage right(second);
    ASSERT_EQ(right.size(), QSize(450, 900));
    EXPECT_GT(qBlue(right.pixel(200, 450)), 200);
    EXPECT_EQ(rec.spanningPath, box.SystemDir() + "/MorvaneWallpaper.bmp");
    const QImage spanning(rec.spanningPath);
    ASSERT_EQ(spanning.size(), QSize(1500, 1000));
    EXPECT_GT(qRed(spanning.pixel(400, 300)), 200);     // the first monitor's middle
    EXPECT_EQ(spanning.pixel(850, 300), qRgb(0, 0, 0)); // the gap
    // Within monitor B's 600 columns the 450-wide picture is centred, starting at 900 + 75 = 975,
    // so x 950 is black.
    EXPECT_EQ(spanning.pixel(950, 500), qRgb(0, 0, 0)); // beside the narrower picture
    EXPECT_GT(qBlue(spanning.pixel(1200, 500)), 200);   // the second monitor's middle

    // The list's last entry is followed by its first; a third monitor that went away leaves no
    // file behind.
    box.WriteFile("system/MorvaneWallpaper-Monitor3.bmp", "old");
    rec.calls.clear();
    // With blue current, the second monitor wraps to the first entry, red, and the leftover
    // Monitor3 file is deleted.
    ASSERT_TRUE(composer.ComposeWallpaper(blue, list, s));
    // 300x600 already fits the height of the 800x600 monitor, so it keeps its size.
    EXPECT_EQ(QImage(first).size(), QSize(300, 600));
    EXPECT_GT(qRed(QImage(second).pixel(10, 10)), 200);
    EXPECT_FALSE(QFile::exists(box.SystemDir() + "/MorvaneWallpaper-Monitor3.bmp"));

    // One monitor: the option changes nothing.
    rec.monitors.resize(1);
    rec.calls.clear();
    ASSERT_TRUE(composer.ComposeWallpaper(red, list, s));
    // With one monitor the single-picture path runs, and the ordinary desktop call follows the
    // calendar call.
    EXPECT_EQ(rec.calls.value(1), "desktop:" + box.SystemDir() + "/MorvaneWallpaper.bmp");
}
