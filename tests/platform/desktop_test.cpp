// The desktop background: choosing the backend, the wallpaper operations, fresh file names, the
// exact commands sent to KDE and XFCE, and the GSettings desktops through the real gsettings tool
// and its keyfile backend.
#include "desktop_fakes.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopBackground.h"
#include "platform/GSettingsDesktopBackground.h"
#include "platform/KdeDesktopBackground.h"
#include "platform/WallpaperCopies.h"
#include "platform/X11PixelFormat.h"
#include "platform/X11RootDesktopBackground.h"
#include "platform/XfceDesktopBackground.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform;

// Lets googletest print QString values as text when an expectation fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// Writes an 8×6 BMP under the sandbox's system folder, creating the folder if needed, and returns
// its path. The backends make their numbered copies next to this file.
QString WriteWallpaper(const TestSandbox& box, const QString& name = "MorvaneWallpaper.bmp") {
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(qRgb(10, 20, 30));
    QDir().mkpath(box.SystemDir());
    const QString path = box.SystemDir() + '/' + name;
    image.save(path, "BMP");
    return path;
}

// Regular files only, sorted by name, so listings can be compared with a fixed list.
QStringList SystemFiles(const TestSandbox& box) {
    return QDir(box.SystemDir()).entryList(QDir::Files, QDir::Name);
}

// Sets an environment variable for its lifetime. On destruction it puts back the earlier value, or
// unsets the variable if it was unset before.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept; each use here passes a string literal, which outlives the object.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Counts the calls it gets; draws nothing.
class CountingDesktop : public DesktopBackground {
public:
    // Controls IsHtmlDesktopOn, so one instance can act as a desktop with or without the HTML
    // layer.
    bool htmlOn = false;
    QStringList shown;
    // Records each path it is given and always reports success, so tests can see which wallpaper
    // calls reach the backend.
    bool SetCentredPicture(const QString& path, const QImage&) override {
        shown << path;
        return true;
    }
    bool IsHtmlDesktopOn() const override { return htmlOn; }
};

} // namespace

// DesktopKindFromNames reads a colon-separated list of desktop names. The table shows Unity and
// Budgie mapping to GNOME, "xfce" in lower case still choosing XFCE, and an empty or unknown list
// falling back to the X11 root window.
TEST(DesktopChoice, DesktopListNamesTheBackend) {
    const struct {
        const char* names;
        DesktopKind kind;
    } cases[] = {
        {"GNOME", DesktopKind::Gnome},
        {"ubuntu:GNOME", DesktopKind::Gnome},
        {"Unity", DesktopKind::Gnome},
        {"Budgie:GNOME", DesktopKind::Gnome},
        {"GNOME-Flashback:GNOME", DesktopKind::Gnome},
        {"X-Cinnamon", DesktopKind::Cinnamon},
        {"MATE", DesktopKind::Mate},
        {"KDE", DesktopKind::Kde},
        {"XFCE", DesktopKind::Xfce},
        {"", DesktopKind::X11Root},
        {"i3", DesktopKind::X11Root},
        {"LXQt:x11", DesktopKind::X11Root},
        {"Pantheon:xfce", DesktopKind::Xfce},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopKindFromNames(c.names), c.kind) << c.names;
}

// MORVANE_DESKTOP takes precedence over XDG_CURRENT_DESKTOP. Leaving the inner scope restores the
// earlier override state, so the kind is taken from XDG_CURRENT_DESKTOP again.
TEST(DesktopChoice, OverrideVariableWinsOverSessionDesktop) {
    ScopedEnv session("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_EQ(CurrentDesktopKind(), DesktopKind::Kde);
    {
        ScopedEnv chosen("MORVANE_DESKTOP", "x11");
        EXPECT_EQ(CurrentDesktopKind(), DesktopKind::X11Root);
        // The pointer from get() is only used within this full expression, while the temporary
        // unique_ptr still owns the object.
        EXPECT_NE(dynamic_cast<X11RootDesktopBackground*>(CreateDesktopBackground().get()),
                  nullptr);
    }
    ScopedEnv chosen("MORVANE_DESKTOP", "XFCE");
    EXPECT_NE(dynamic_cast<XfceDesktopBackground*>(CreateDesktopBackground().get()), nullptr);
    // Given an explicit kind, CreateDesktopBackground builds that backend even while
    // MORVANE_DESKTOP names XFCE.
    EXPECT_NE(
        dynamic_cast<GSettingsDesktopBackground*>(CreateDesktopBackground(DesktopKind::Mate).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<KdeDesktopBackground*>(CreateDesktopBackground(DesktopKind::Kde).get()),
              nullptr);
}

// With IsHtmlDesktopOn false, SetActiveDesktopWallpaper fails before calling the backend.
// SetDesktopWallpaper still hands the picture to SetCentredPicture.
TEST(WallpaperOperations, NoHtmlLayerSoPicturesGoTheClassicWayAndPagesNowhere) {
    CountingDesktop desktop;
    EXPECT_FALSE(IsActiveDesktopOn(desktop));
    EXPECT_FALSE(SetActiveDesktopWallpaper(desktop, "/s/MorvaneWallpaper.htm"));
    EXPECT_TRUE(desktop.shown.isEmpty());
    EXPECT_TRUE(SetDesktopWallpaper(desktop, "/s/MorvaneWallpaper.bmp"));
    EXPECT_EQ(desktop.shown, QStringList{"/s/MorvaneWallpaper.bmp"});

    desktop.htmlOn = true; // a desktop with such a layer takes both
    EXPECT_TRUE(SetActiveDesktopWallpaper(desktop, "/s/MorvaneWallpaper.htm"));
    // Two paths recorded means the .htm page was also passed to SetCentredPicture once the layer
    // is on.
    EXPECT_EQ(desktop.shown.size(), 2);
}

TEST(DesktopQuoting, LiteralsAndUrisSurviveAwkwardPaths) {
    // A GVariant string literal is wrapped in single quotes, with a backslash before quotes and
    // backslashes.
    EXPECT_EQ(GVariantStringLiteral("a'b\\c"), "'a\\'b\\\\c'");
    EXPECT_EQ(GVariantStringLiteral("x\ny"), "'x\\u000ay'");
    EXPECT_EQ(JavaScriptStringLiteral("say \"hi\" \\ \n"), "\"say \\\"hi\\\" \\\\ \\u000a\"");
    // U+2028 is written as an escape, because a raw one would end a line inside JavaScript source.
    EXPECT_EQ(JavaScriptStringLiteral(QString(QChar(0x2028))), "\"\\u2028\"");
    // Space, #, ? and % are percent-encoded; slashes stay as they are.
    EXPECT_EQ(FileUri("/tmp/my pics/#1?%.bmp"), "file:///tmp/my%20pics/%231%3F%25.bmp");
    // Non-ASCII characters are encoded as their UTF-8 bytes, in upper-case hex.
    EXPECT_EQ(FileUri(QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9.bmp")),
              "file:///tmp/%C3%A9t%C3%A9.bmp");
}

TEST(FreshWallpaperCopy, NumbersGrowAndOnlyTheKeptCopySurvives) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    box.WriteFile("system/MorvaneWallpaper-41.bmp", "old");
    box.WriteFile("system/MorvaneWallpaper-x.bmp", "not a copy");
    box.WriteFile("system/OtherWallpaper-50.bmp", "not ours");

    // The new number is one more than the highest existing numbered copy: 41 becomes 42. Names
    // like -x or another prefix do not take part in the numbering.
    const auto copy = MakeFreshWallpaperCopy(original);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, box.SystemDir() + "/MorvaneWallpaper-42.bmp");
    EXPECT_EQ(TestSandbox::ReadFile(*copy), TestSandbox::ReadFile(original));

    // Removes numbered copies of the original other than the kept one, so 41 goes. The original,
    // -x and the other program's file stay.
    RemoveWallpaperCopies(original, *copy);
    EXPECT_EQ(SystemFiles(box), (QStringList{"MorvaneWallpaper-42.bmp", "MorvaneWallpaper-x.bmp",
                                             "MorvaneWallpaper.bmp", "OtherWallpaper-50.bmp"}));
    // A source that does not exist gives no copy.
    EXPECT_FALSE(MakeFreshWallpaperCopy(box.SystemDir() + "/missing.bmp").has_value());
}

TEST(KdeDesktop, SendsTheCentredImageScriptForEveryDesktop) {
    TestSandbox box;
    // A space in the file name shows up percent-encoded in the script's URI.
    const QString original = WriteWallpaper(box, "Morvane Wallpaper.bmp");
    QStringList scripts;
    KdeDesktopBackground kde([&](const QString& script) {
        scripts << script;
        return true;
    });
    ASSERT_TRUE(kde.SetCentredPicture(original, QImage()));
    ASSERT_TRUE(kde.SetCentredPicture(original, QImage()));
    const QString uri = "file://" + box.SystemDir() + "/Morvane%20Wallpaper-2.bmp";
    ASSERT_EQ(scripts.size(), 2);
    // The script sets every desktop to the image plugin with FillMode 6. When no desktops exist it
    // throws, so the call reports failure instead of doing nothing.
    EXPECT_EQ(scripts[1],
              "var uri = \"" + uri +
                  "\";\n"
                  "var all = desktops();\n"
                  "if (all.length == 0) throw new Error(\"no desktop\");\n"
                  "for (var i = 0; i < all.length; ++i) {\n"
                  "    var d = all[i];\n"
                  "    d.wallpaperPlugin = \"org.kde.image\";\n"
                  "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                  "    d.writeConfig(\"Image\", uri);\n"
                  "    d.writeConfig(\"FillMode\", 6);\n"
                  "}\n");
    EXPECT_EQ(SystemFiles(box), (QStringList{"Morvane Wallpaper-2.bmp", "Morvane Wallpaper.bmp"}));
}

// Copy 3 stands for the copy currently shown. When the script is refused, the fresh copy 4 is
// removed and copy 3 is kept.
TEST(KdeDesktop, RefusedScriptChangesNothing) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    box.WriteFile("system/MorvaneWallpaper-3.bmp", "shown now");
    KdeDesktopBackground kde([](const QString&) { return false; });
    EXPECT_FALSE(kde.SetCentredPicture(original, QImage()));
    EXPECT_EQ(SystemFiles(box), (QStringList{"MorvaneWallpaper-3.bmp", "MorvaneWallpaper.bmp"}));
}

TEST(XfceDesktop, ListingSelectsEveryMonitorAndWorkspacePicture) {
    const QString listing = "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
                            "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                            "/backdrop/screen0/monitorHDMI-1/workspace1/last-image\n"
                            "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n"
                            "/backdrop/screen0/monitor0/image-path\n"
                            "/backdrop/screen0/monitor0/image-show\n"
                            "/backdrop/single-workspace-mode\n"
                            "/desktop-icons/last-image\n";
    // Kept: last-image under a monitor's workspace, and image-path directly under a monitor.
    // Dropped: color-style, image-show, single-workspace-mode, and a last-image outside /backdrop.
    EXPECT_EQ(XfceBackdropPictureProperties(listing),
              (QStringList{"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                           "/backdrop/screen0/monitorHDMI-1/workspace1/last-image",
                           "/backdrop/screen0/monitoreDP-1/workspace0/last-image",
                           "/backdrop/screen0/monitor0/image-path"}));
}

TEST(XfceDesktop, SetsPictureAndCentredStyleOnEachProperty) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    auto runner = std::make_shared<RecordingRunner>();
    const QString w0 = "/backdrop/screen0/monitorVirtual-1/workspace0";
    const QString w1 = "/backdrop/screen0/monitorVirtual-1/workspace1";
    // Answers by argument: -l lists the two workspace properties, -s (set) succeeds, and any other
    // call (a read of the old value) returns an old picture.
    runner->respond = [&](const RecordingRunner::Call& call) {
        if (call.arguments.contains("-l"))
            return RecordingRunner::Ok((w0 + "/last-image\n" + w1 + "/last-image\n").toUtf8());
        if (call.arguments.contains("-s")) return RecordingRunner::Ok();
        return RecordingRunner::Ok("/old/picture.jpg\n");
    };
    // The second argument supplies screen names. This test never uses it, because the listing
    // already has properties.
    XfceDesktopBackground xfce(runner, [] { return QStringList(); });
    ASSERT_TRUE(xfce.SetCentredPicture(original, QImage()));
    const QString copy = box.SystemDir() + "/MorvaneWallpaper-1.bmp";
    std::vector<QStringList> sets;
    for (const auto& call : runner->calls) {
        EXPECT_EQ(call.program, "xfconf-query");
        if (call.arguments.contains("-s")) sets.push_back(call.arguments);
    }
    const QStringList head{"-c", "xfce4-desktop", "-p"};
    // Each property gets the copy's path and then style 1, in listing order, and -n creates a
    // property if it is missing.
    EXPECT_EQ(sets, (std::vector<QStringList>{
                        head + QStringList{w0 + "/last-image", "-n", "-t", "string", "-s", copy},
                        head + QStringList{w0 + "/image-style", "-n", "-t", "int", "-s", "1"},
                        head + QStringList{w1 + "/last-image", "-n", "-t", "string", "-s", copy},
                        head + QStringList{w1 + "/image-style", "-n", "-t", "int", "-s", "1"},
                    }));
}

TEST(XfceDesktop, FreshChannelGetsWorkspaceZeroOfEachScreen) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    auto runner = std::make_shared<RecordingRunner>();
    // With no respond set, the listing comes back empty, so the backend falls back to the screen
    // names given: DP-2 becomes monitorDP-2/workspace0.
    XfceDesktopBackground xfce(runner, [] { return QStringList{"DP-2"}; });
    ASSERT_TRUE(xfce.SetCentredPicture(original, QImage()));
    EXPECT_TRUE(runner->calls.back().arguments.contains(
        "/backdrop/screen0/monitorDP-2/workspace0/image-style"));

    XfceDesktopBackground noScreens(runner, [] { return QStringList(); });
    // No properties and no screen names leave nothing to write, and the call fails.
    EXPECT_FALSE(noScreens.SetCentredPicture(original, QImage()));
}

TEST(XfceDesktop, FailureMidwayPutsBackWhatWasWrittenAndKeepsTheOldCopy) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    box.WriteFile("system/MorvaneWallpaper-5.bmp", "shown now");
    const QString picture = "/backdrop/screen0/monitor0/workspace0/last-image";
    const QString style = "/backdrop/screen0/monitor0/workspace0/image-style";
    auto runner = std::make_shared<RecordingRunner>();
    // The picture set succeeds and the style set fails. Reading the style fails too, so that
    // property did not exist before.
    runner->respond = [&](const RecordingRunner::Call& call) {
        if (call.arguments.contains("-l")) return RecordingRunner::Ok(picture.toUtf8());
        const bool isStyle = call.arguments.contains(style);
        if (call.arguments.contains("-s"))
            return isStyle ? RecordingRunner::Failed() : RecordingRunner::Ok();
        if (isStyle) return RecordingRunner::Failed(); // did not exist
        return RecordingRunner::Ok("/old/it's.jpg\n");
    };
    XfceDesktopBackground xfce(runner, [] { return QStringList(); });
    EXPECT_FALSE(xfce.SetCentredPicture(original, QImage()));
    // Rollback writes the old picture back, passing the apostrophe as a plain argument. No restore
    // is expected for the style, because it had no earlier value.
    EXPECT_EQ(runner->calls.back().arguments,
              (QStringList{"-c", "xfce4-desktop", "-p", picture, "-n", "-t", "string", "-s",
                           "/old/it's.jpg"}));
    // The new copy 6 is removed and copy 5, the one shown, stays.
    EXPECT_EQ(SystemFiles(box), (QStringList{"MorvaneWallpaper-5.bmp", "MorvaneWallpaper.bmp"}));
}

TEST(XfceDesktop, UnreachableChannelChangesNothing) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    auto runner = std::make_shared<RecordingRunner>();
    // A default CommandOutcome counts as a failed run.
    runner->respond = [](const RecordingRunner::Call&) { return platform::CommandOutcome(); };
    XfceDesktopBackground xfce(runner, [] { return QStringList{"DP-1"}; });
    EXPECT_FALSE(xfce.SetCentredPicture(original, QImage()));
    // The backend stops at the first failed command and never writes or copies anything.
    EXPECT_EQ(runner->calls.size(), 1u);
    EXPECT_EQ(SystemFiles(box), QStringList{"MorvaneWallpaper.bmp"});
}

// The real gsettings tool, keyfile backend, settings under the sandbox's XDG_CONFIG_HOME.
class GSettingsDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipped rather than failed on machines without gsettings.
        if (QStandardPaths::findExecutable("gsettings").isEmpty())
            GTEST_SKIP() << "gsettings is not installed";
    }
    // Reads a key with the real tool. The output is GVariant text, so strings keep their quotes.
    static QString Get(const QString& schema, const QString& key) {
        ProcessCommandRunner runner;
        return QString::fromUtf8(runner.Run("gsettings", {"get", schema, key}).standardOutput)
            .trimmed();
    }
    TestSandbox box_;
    // The keyfile backend keeps settings in a file under the sandbox's configuration folder
    // instead of the user's.
    ScopedEnv backend_{"GSETTINGS_BACKEND", "keyfile"};
};

TEST_F(GSettingsDesktop, EachDesktopGetsItsKeysCentred) {
    const struct {
        DesktopKind kind;
        const char* schema;
        QStringList pictureKeys;
        bool uri;
    } desktops[] = {
        {DesktopKind::Gnome,
         "org.gnome.desktop.background",
         {"picture-uri", "picture-uri-dark"},
         true},
        {DesktopKind::Cinnamon, "org.cinnamon.desktop.background", {"picture-uri"}, true},
        {DesktopKind::Mate, "org.mate.background", {"picture-filename"}, false},
    };
    for (const auto& d : desktops) {
        // Each desktop gets a fresh sandbox, so copy numbering and settings start over.
        TestSandbox box; // own keyfile, own system folder
        const QString path = WriteWallpaper(box, "Morvane's Wallpaper.bmp");
        // gsettings prints a string holding a single quote in double quotes.
        const QString expected =
            '"' +
            (d.uri ? "file://" + box.SystemDir() + "/Morvane's%20Wallpaper-1.bmp"
                   : box.SystemDir() + "/Morvane's Wallpaper-1.bmp") +
            '"';
        const auto desktop = CreateDesktopBackground(d.kind);
        ASSERT_TRUE(desktop->SetCentredPicture(path, QImage())) << d.schema;
        // picture-options is set to 'centered' for every one of the three desktops.
        EXPECT_EQ(Get(d.schema, "picture-options"), "'centered'") << d.schema;
        for (const QString& key : d.pictureKeys)
            EXPECT_EQ(Get(d.schema, key), expected) << d.schema << ' ' << key.toStdString();

        ASSERT_TRUE(desktop->SetCentredPicture(path, QImage()));
        // The second change moves every key to copy 2, and copy 1 is removed from the folder.
        EXPECT_TRUE(Get(d.schema, d.pictureKeys[0]).contains("Wallpaper-2.bmp"));
        EXPECT_EQ(SystemFiles(box),
                  (QStringList{"Morvane's Wallpaper-2.bmp", "Morvane's Wallpaper.bmp"}));
    }
}

TEST_F(GSettingsDesktop, MissingSchemaToolOrFileChangesNothing) {
    const QString original = WriteWallpaper(box_);
    GSettingsWallpaperKeys keys = GSettingsWallpaperKeys::Gnome();
    keys.schema = "org.example.no.such.schema";
    // A backend built for a schema that does not exist fails.
    GSettingsDesktopBackground missing(keys, std::make_shared<ProcessCommandRunner>());
    EXPECT_FALSE(missing.SetCentredPicture(original, QImage()));

    const auto gnome = CreateDesktopBackground(DesktopKind::Gnome);
    // A missing picture fails before any key is written.
    EXPECT_FALSE(gnome->SetCentredPicture(box_.SystemDir() + "/gone.bmp", QImage()));
    {
        // With PATH pointing nowhere, gsettings cannot be run.
        ScopedEnv noTools("PATH", "/nonexistent");
        EXPECT_FALSE(gnome->SetCentredPicture(original, QImage()));
    }
    // After all three failures picture-options still reads 'zoom', the value it had before, and no
    // copy remains.
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-options"), "'zoom'");
    EXPECT_EQ(SystemFiles(box_), QStringList{"MorvaneWallpaper.bmp"});
}

TEST(GSettingsDesktopRollback, RefusedWriteRestoresEarlierKeys) {
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    auto runner = std::make_shared<RecordingRunner>();
    runner->respond = [](const RecordingRunner::Call& call) {
        const QStringList& a = call.arguments;
        // list-keys reports both keys, and each get returns 'old-<key>'.
        if (a[0] == "list-keys") return RecordingRunner::Ok("picture-options\npicture-uri\n");
        if (a[0] == "get") return RecordingRunner::Ok("'old-" + a[2].toUtf8() + "'\n");
        // Only the picture-uri write is refused; every other set succeeds.
        return a[2] == "picture-uri" ? RecordingRunner::Failed() : RecordingRunner::Ok();
    };
    GSettingsDesktopBackground gnome(GSettingsWallpaperKeys::Gnome(), runner);
    EXPECT_FALSE(gnome.SetCentredPicture(original, QImage()));
    // picture-options was written before the failure, so its old value is written back last.
    EXPECT_EQ(runner->calls.back().arguments,
              (QStringList{"set", "org.gnome.desktop.background", "picture-options",
                           "'old-picture-options'"}));
    EXPECT_EQ(SystemFiles(box), QStringList{"MorvaneWallpaper.bmp"});
}

TEST(X11PixelPacking, UsualLayoutFromBlueGreenRedRowsOfEveryLength) {
    X11PixelFormat usual;
    usual.redMask = 0xff0000;
    usual.greenMask = 0x00ff00;
    usual.blueMask = 0x0000ff;
    usual.bitsPerPixel = 32;
    // Counts 0 to 13 pass every row length through PackRow, including an empty row.
    for (int count = 0; count <= 13; ++count) {
        SCOPED_TRACE(count);
        std::vector<std::uint8_t> row(3 * std::size_t(count));
        // Distinct byte values, so a swapped or shifted byte is caught.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = std::uint8_t(7 * i + 1);
        // Filled with 0xEE so a write past 4 × count bytes would show in the last check.
        std::vector<std::uint8_t> out(4 * std::size_t(count) + 4, 0xEE);
        PackRow(usual, SourceLayout::Bgr888, row.data(), count, out.data());
        for (int i = 0; i < count; ++i) {
            // Blue, green and red bytes become B, G, R, 0, which is the little-endian byte order
            // of a 0x00RRGGBB pixel under these masks.
            const std::uint8_t want[4] = {row[3 * i], row[3 * i + 1], row[3 * i + 2], 0};
            ASSERT_EQ(0, std::memcmp(out.data() + 4 * i, want, 4)) << "pixel " << i;
        }
        EXPECT_EQ(out[4 * std::size_t(count)], 0xEE); // nothing written past the row
    }
}

TEST(X11PixelPacking, LayoutsOtherThanTheUsualOne) {
    X11PixelFormat rgb565;
    rgb565.redMask = 0xf800;
    rgb565.greenMask = 0x07e0;
    rgb565.blueMask = 0x001f;
    rgb565.bitsPerPixel = 16;
    // White fills every mask bit: 0xf800 | 0x07e0 | 0x001f = 0xffff.
    EXPECT_EQ(PackPixel(rgb565, qRgb(255, 255, 255)), 0xffffu);
    EXPECT_EQ(PackPixel(rgb565, qRgb(255, 0, 0)), 0xf800u);
    EXPECT_EQ(PackPixel(rgb565, qRgb(0, 130, 0)), 32u << 5); // 130 * 63 / 255 rounds to 32
    EXPECT_EQ(rgb565.BytesPerLine(3), 8);                    // 6 bytes padded to 32 bits

    const QRgb row[2] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    const auto* rowBytes = reinterpret_cast<const std::uint8_t*>(row);
    std::uint8_t out[8] = {};
    rgb565.msbFirst = true;
    // With msbFirst, each 16-bit pixel is written high byte first: red 0xf800 becomes f8 00 and
    // blue 0x001f becomes 00 1f.
    PackRow(rgb565, SourceLayout::Rgb32, rowBytes, 2, out);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 4), QByteArray("\xf8\x00\x00\x1f", 4));

    X11PixelFormat bgr24; // 24 bits a pixel, blue in the high byte, least significant first
    bgr24.redMask = 0x0000ff;
    bgr24.blueMask = 0xff0000;
    bgr24.bitsPerPixel = 24;
    const std::uint8_t bgrRow[6] = {0, 0, 255, 255, 0, 0}; // red, blue as blue-green-red bytes
    PackRow(bgr24, SourceLayout::Bgr888, bgrRow, 2, out);
    // Red lands in the low byte and blue in the high byte, written low byte first: red is ff 00 00
    // and blue is 00 00 ff.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 6), QByteArray("\xff\0\0\0\0\xff", 6));
    EXPECT_TRUE(bgr24.IsSupported());
    // 0x0f0f is not one unbroken run of bits, so IsSupported refuses the format.
    bgr24.redMask = 0x0f0f; // split masks are not a true-colour layout we draw
    EXPECT_FALSE(bgr24.IsSupported());
}

namespace {
// Two monitors' pictures and the spanning one, as the composer writes them.
struct MonitorFiles {
    // Two monitors side by side, the second starting at x = 800, each with its own file. The
    // spanning picture is written too.
    std::vector<MonitorPicture> monitors;
    QString spanning;
    explicit MonitorFiles(const TestSandbox& box) {
        spanning = WriteWallpaper(box);
        monitors.push_back({{QRect(0, 0, 800, 600), "HDMI-1"},
                            WriteWallpaper(box, "MorvaneWallpaper-Monitor1.bmp"),
                            QImage()});
        monitors.push_back({{QRect(800, 0, 600, 900), "DP-2"},
                            WriteWallpaper(box, "MorvaneWallpaper-Monitor2.bmp"),
                            QImage()});
    }
    // Passed as SetMonitorPictures' callback. When a callback returns false, as below, the call
    // fails.
    static bool Written() { return true; }
};
} // namespace

TEST(KdeDesktop, EachScreenTakesItsMonitorsPictureInLeftToRightOrder) {
    TestSandbox box;
    MonitorFiles files(box);
    QStringList scripts;
    KdeDesktopBackground kde([&](const QString& script) {
        scripts << script;
        return true;
    });
    // One script covers every screen. The URI list follows the monitors' order and names the first
    // numbered copy of each monitor's file.
    ASSERT_TRUE(
        kde.SetMonitorPictures(files.monitors, files.spanning, QImage(), MonitorFiles::Written));
    ASSERT_EQ(scripts.size(), 1);
    const QString dir = "file://" + box.SystemDir();
    EXPECT_TRUE(scripts[0].startsWith("var uris = [\"" + dir +
                                      "/MorvaneWallpaper-Monitor1-1.bmp\", \"" + dir +
                                      "/MorvaneWallpaper-Monitor2-1.bmp\"];\n"))
        << scripts[0].toStdString();
    EXPECT_TRUE(scripts[0].contains("screenGeometry(a)"));
    // Each desktop takes the URI at its screen's index, wrapping by modulo when there are more
    // screens than pictures.
    EXPECT_TRUE(scripts[0].contains(
        "d.writeConfig(\"Image\", uris[screens.indexOf(d.screen) % uris.length]);"));
    EXPECT_TRUE(scripts[0].contains("d.writeConfig(\"FillMode\", 6);"));

    // Refused: the fresh copies go again, the files that were shown stay.
    KdeDesktopBackground refusing([](const QString&) { return false; });
    EXPECT_FALSE(refusing.SetMonitorPictures(files.monitors, files.spanning, QImage(),
                                             MonitorFiles::Written));
    // The refused call left no copy 2. The copy 1 files from the accepted call stay, and no copy
    // of the spanning picture was made.
    EXPECT_EQ(SystemFiles(box),
              (QStringList{"MorvaneWallpaper-Monitor1-1.bmp", "MorvaneWallpaper-Monitor1.bmp",
                           "MorvaneWallpaper-Monitor2-1.bmp", "MorvaneWallpaper-Monitor2.bmp",
                           "MorvaneWallpaper.bmp"}));
    // Even with a shell that accepts scripts, a false callback makes the call fail.
    EXPECT_FALSE(
        kde.SetMonitorPictures(files.monitors, files.spanning, QImage(), [] { return false; }));
}

TEST(XfceDesktop, EachMonitorsPropertiesTakeItsPicture) {
    const std::vector<Monitor> monitors{{QRect(0, 0, 8, 8), "HDMI-1"}, {QRect(8, 0, 8, 8), "DP-2"}};
    const struct {
        const char* property;
        int monitor;
    } cases[] = {
        {"/backdrop/screen0/monitorDP-2/workspace3/last-image", 1},
        {"/backdrop/screen0/monitorHDMI-1/workspace0/last-image", 0},
        {"/backdrop/screen0/monitor1/image-path", 1},
        {"/backdrop/screen0/monitor7/image-path", 0},
        {"/backdrop/screen0/monitorVGA-1/workspace0/last-image", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XfceMonitorOfProperty(c.property, monitors), c.monitor) << c.property;

    TestSandbox box;
    MonitorFiles files(box);
    auto runner = std::make_shared<RecordingRunner>();
    runner->respond = [&](const RecordingRunner::Call& call) {
        if (call.arguments.contains("-l"))
            return RecordingRunner::Ok("/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                                       "/backdrop/screen0/monitorDP-2/workspace0/last-image\n");
        return RecordingRunner::Ok();
    };
    XfceDesktopBackground xfce(runner, [] { return QStringList(); });
    ASSERT_TRUE(
        xfce.SetMonitorPictures(files.monitors, files.spanning, QImage(), MonitorFiles::Written));
    QStringList images;
    for (const auto& call : runner->calls)
        if (call.arguments.contains("-s") && call.arguments.contains("string"))
            images << call.arguments[3] + " " + call.arguments.last();
    EXPECT_EQ(images, (QStringList{"/backdrop/screen0/monitorHDMI-1/workspace0/last-image " +
                                       box.SystemDir() + "/MorvaneWallpaper-Monitor1-1.bmp",
                                   "/backdrop/screen0/monitorDP-2/workspace0/last-image " +
                                       box.SystemDir() + "/MorvaneWallpaper-Monitor2-1.bmp"}));

    // A fresh channel: workspace 0 of each named monitor.
    auto fresh = std::make_shared<RecordingRunner>();
    // Without a respond callback the listing is empty. The backend then creates workspace0
    // properties from the monitors' own names, even though the screen-name callback returns none.
    XfceDesktopBackground empty(fresh, [] { return QStringList(); });
    ASSERT_TRUE(
        empty.SetMonitorPictures(files.monitors, files.spanning, QImage(), MonitorFiles::Written));
    QStringList created;
    for (const auto& call : fresh->calls)
        if (call.arguments.contains("-s") && call.arguments.contains("string"))
            created << call.arguments[3];
    EXPECT_EQ(created, (QStringList{"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                                    "/backdrop/screen0/monitorDP-2/workspace0/last-image"}));
}

TEST_F(GSettingsDesktop, MonitorPicturesGoAcrossAllMonitorsSpanned) {
    MonitorFiles files(box_);
    const auto gnome = CreateDesktopBackground(DesktopKind::Gnome);
    ASSERT_TRUE(
        gnome->SetMonitorPictures(files.monitors, files.spanning, QImage(), MonitorFiles::Written));
    // GSettings desktops show the spanning picture across all monitors instead of one picture per
    // monitor.
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-options"), "'spanned'");
    // Only copy 1 of the spanning file is written. With no apostrophe in the path, gsettings
    // prints it in single quotes.
    EXPECT_EQ(Get("org.gnome.desktop.background", "picture-uri"),
              "'file://" + box_.SystemDir() + "/MorvaneWallpaper-1.bmp'");
    const auto mate = CreateDesktopBackground(DesktopKind::Mate);
    ASSERT_TRUE(
        mate->SetMonitorPictures(files.monitors, files.spanning, QImage(), MonitorFiles::Written));
    // MATE uses the same 'spanned' option.
    EXPECT_EQ(Get("org.mate.background", "picture-options"), "'spanned'");
}
