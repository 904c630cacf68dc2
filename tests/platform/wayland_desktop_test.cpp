// The Wayland desktop backends: which one a session gets, and what each runs, with fake runners
// and processes. The real compositors are driven by tests/wayland.
#include "desktop_fakes.h"
#include "platform/CommandDesktopBackground.h"
#include "platform/DesktopBackground.h"
#include "platform/SwayDesktopBackground.h"
#include "platform/SwaybgDesktopBackground.h"
#include "platform/WallpaperFileCheck.h"
#include "platform/WaylandSession.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

// The printers are in Qt's namespace so that gtest finds them by argument-dependent lookup when an
// assertion on a QString or QStringList fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
inline void PrintTo(const QStringList& s, std::ostream* os) {
    *os << s.join('|').toStdString();
}
// Lets a QString be streamed into the failure messages added with << after the assertions below.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// Creates the folder, then saves an 8 by 6 BMP of a single colour. The path is returned so that a
// test can write the picture and name it in one expression.
QString WritePicture(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(qRgb(10, 20, 30));
    image.save(path, "BMP");
    return path;
}

// Output list in the shape of sway's get_outputs answer. HEADLESS-2 is inactive and has no rect,
// so only HEADLESS-1 and DP-3 are used. DP-3 has scale 2.0, so its logical 400 by 300 at x 800
// becomes 800 by 600 at x 1600 in device pixels.
const QByteArray kTwoOutputs = R"([
  {"name": "HEADLESS-1", "active": true, "scale": 1.0,
   "rect": {"x": 0, "y": 0, "width": 800, "height": 600}},
  {"name": "HEADLESS-2", "active": false},
  {"name": "DP-3", "active": true, "scale": 2.0,
   "rect": {"x": 800, "y": 0, "width": 400, "height": 300}}
])";

// Answers a call whose second argument is get_outputs, as in "-t get_outputs -r", with the given
// JSON. Every other call succeeds with no output.
std::shared_ptr<RecordingRunner> SwayRunner(const QByteArray& outputs = kTwoOutputs) {
    auto runner = std::make_shared<RecordingRunner>();
    runner->respond = [outputs](const RecordingRunner::Call& call) {
        if (call.arguments.value(1) == "get_outputs") return RecordingRunner::Ok(outputs);
        return RecordingRunner::Ok();
    };
    return runner;
}

} // namespace

TEST(WaylandDesktopChoice, SessionDecidesTheBackend) {
    // The rows show the order of the rules. An explicit choice comes first. Next is a command that
    // is not blank; the row of spaces falls through. Then GNOME or KDE among the desktop names.
    // Outside Wayland the X11 root follows, even when sway is set. After that come the sway flag,
    // then the layer shell the compositor offers, and otherwise Unsupported.
    const struct {
        const char* chosen;
        const char* names;
        bool wayland;
        bool sway;
        const char* command;
        bool layerShell;
        DesktopKind kind;
    } cases[] = {
        // An explicit choice wins, even over a Wayland session.
        {"x11", "", true, true, "", true, DesktopKind::X11Root},
        {"sway", "GNOME", false, false, "", false, DesktopKind::Sway},
        {"swaybg", "", false, false, "", false, DesktopKind::LayerShell},
        {"command", "", false, false, "", false, DesktopKind::Command},
        {"none", "", true, true, "", true, DesktopKind::Unsupported},
        // Then the user's command, on any desktop.
        {"", "GNOME", true, false, "swww img %f", false, DesktopKind::Command},
        {"", "", false, false, "feh --bg-center %f", false, DesktopKind::Command},
        {"", "", true, true, "   ", true, DesktopKind::Sway},
        // Named desktops keep their backends under Wayland.
        {"", "ubuntu:GNOME", true, false, "", false, DesktopKind::Gnome},
        {"", "KDE", true, false, "", true, DesktopKind::Kde},
        // Never the X11 root in a Wayland session.
        {"", "", false, false, "", false, DesktopKind::X11Root},
        {"", "i3", false, true, "", true, DesktopKind::X11Root},
        {"", "", true, true, "", true, DesktopKind::Sway},
        {"", "sway", true, false, "", true, DesktopKind::LayerShell},
        {"", "Hyprland", true, false, "", true, DesktopKind::LayerShell},
        {"", "weston", true, false, "", false, DesktopKind::Unsupported},
    };
    for (const auto& c : cases) {
        DesktopSession session;
        session.chosenNames = c.chosen;
        session.desktopNames = c.names;
        session.wayland = c.wayland;
        session.sway = c.sway;
        session.wallpaperCommand = c.command;
        // The row is captured by reference; the call happens inside ChooseDesktopKind, during the
        // same loop pass.
        session.offersLayerShell = [&c] { return c.layerShell; };
        EXPECT_EQ(ChooseDesktopKind(session), c.kind)
            << c.chosen << "/" << c.names << "/" << c.wayland << c.sway << "/" << c.command;
    }
}

TEST(WaylandDesktopChoice, CompositorIsAskedOnlyWhenItDecides) {
    int asked = 0;
    DesktopSession session;
    // Each query increments asked and returns true, so asked counts how often the compositor was
    // consulted.
    session.offersLayerShell = [&asked] { return ++asked > 0; };
    EXPECT_EQ(ChooseDesktopKind(session), DesktopKind::X11Root);
    session.wayland = true;
    session.sway = true;
    EXPECT_EQ(ChooseDesktopKind(session), DesktopKind::Sway);
    // Neither the X11 root nor sway consults the compositor. Only a Wayland session without sway
    // does, and only once, as the next check shows.
    EXPECT_EQ(asked, 0);
    session.sway = false;
    EXPECT_EQ(ChooseDesktopKind(session), DesktopKind::LayerShell);
    EXPECT_EQ(asked, 1);
}

TEST(WaylandDesktopChoice, UnsupportedDesktopFailsNamingTheCommandSetting) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    const auto desktop = CreateDesktopBackground(DesktopKind::Unsupported);
    // Every picture fails here. The reason quotes the settings section and an example line that
    // the user can add.
    EXPECT_FALSE(desktop->SetCentredPicture(file, QImage()));
    EXPECT_TRUE(desktop->FailureReason().contains("WallpaperCommand=swww img %f"))
        << desktop->FailureReason();
    EXPECT_TRUE(desktop->FailureReason().contains("[General Options]"));
}

TEST(WaylandRegistry, GlobalsAreReadFromTheEventsOfTheRegistryOnly) {
    // Appends v in host byte order, which is the order the Wayland wire format uses.
    auto word = [](QByteArray* out, quint32 v) { out->append(reinterpret_cast<char*>(&v), 4); };
    // Builds one wl_registry global event. It holds the object id, then the message size in the
    // upper 16 bits with opcode 0, the numeric name 7, the string length counting its NUL, the
    // string padded to four bytes, and version 4. For wl_compositor the length is 14, the padding
    // makes 16, and the size is 36.
    auto global = [&](quint32 object, const QByteArray& name) {
        QByteArray text = name + '\0';
        while (text.size() % 4)
            text += '\0';
        QByteArray m;
        word(&m, object);
        word(&m, quint32(8 + 4 + 4 + text.size() + 4) << 16);
        word(&m, 7);
        word(&m, quint32(name.size() + 1));
        m += text;
        word(&m, 4);
        return m;
    };
    // The event from object 9 is skipped, because only events from the given registry id, 2, are
    // read.
    const QByteArray events = global(2, "wl_compositor") + global(9, "not_ours") +
                              global(2, "zwlr_layer_shell_v1") + global(2, "wl_output");
    EXPECT_EQ(WaylandGlobalsFromEvents(events, 2),
              QStringList({"wl_compositor", "zwlr_layer_shell_v1", "wl_output"}));
    // A message whose size runs past the bytes, or a string without its NUL, ends the reading.
    QByteArray cut = global(2, "wl_seat");
    // Dropping the version leaves a size four bytes past the end. wl_seat is lost, and nothing
    // after it is read.
    cut.chop(4);
    EXPECT_EQ(WaylandGlobalsFromEvents(global(2, "wl_shm") + cut, 2), QStringList({"wl_shm"}));
    QByteArray unterminated = global(2, "abc"); // "abc\0" exactly fills its four bytes
    // Bytes 0 to 15 are the header, the name and the length, so byte 19 is the string's NUL.
    // Overwriting it leaves the string without its end.
    unterminated[19] = 'd';
    EXPECT_TRUE(WaylandGlobalsFromEvents(unterminated, 2).isEmpty());
    // Three bytes are fewer than the eight of a header.
    EXPECT_TRUE(WaylandGlobalsFromEvents(QByteArray(3, '\0'), 2).isEmpty());
}

TEST(WallpaperFileCheck, OnlyReadablePicturesPass) {
    TestSandbox box;
    const QString picture = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    const QString text = box.WriteFile("notes.bmp", "not a picture");
    EXPECT_EQ(WallpaperFileProblem(picture), "");
    EXPECT_TRUE(WallpaperFileProblem(box.Path("gone.bmp")).contains("does not exist"));
    EXPECT_TRUE(WallpaperFileProblem(box.SystemDir()).contains("is not a file"));
    // The content is checked, so a .bmp name alone does not make a picture.
    EXPECT_TRUE(WallpaperFileProblem(text).contains("is not a picture"));
}

TEST(SwayDesktop, EachActiveOutputGetsTheCentredPictureOnTheDesktopColour) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    auto runner = SwayRunner();
    // The colour is given as upper-case #RRGGBB; 0x12, 0xab, 0xef becomes #12ABEF.
    SwayDesktopBackground sway(runner, qRgb(0x12, 0xab, 0xef));
    ASSERT_TRUE(sway.SetCentredPicture(file, QImage()));
    ASSERT_TRUE(sway.SetCentredPicture(file, QImage()));
    // Each change gives sway a file name it has not shown; the newest copy stays.
    const QString copy = box.SystemDir() + "/MorvaneWallpaper-2.bmp";
    // Each change sends one outputs query and one bg per active output, so two changes give six
    // calls. Calls 3 to 5 are the second change.
    ASSERT_EQ(runner->calls.size(), 6u);
    EXPECT_EQ(runner->calls[3].arguments, QStringList({"-t", "get_outputs", "-r"}));
    EXPECT_EQ(runner->calls[4].program, "swaymsg");
    EXPECT_EQ(runner->calls[4].arguments,
              QStringList({"output", "HEADLESS-1", "bg", copy, "center", "#12ABEF"}));
    EXPECT_EQ(runner->calls[5].arguments,
              QStringList({"output", "DP-3", "bg", copy, "center", "#12ABEF"}));
    EXPECT_EQ(sway.FailureReason(), "");
    // Only the original and the newest copy remain; the copy from the first change is gone.
    EXPECT_EQ(QDir(box.SystemDir()).entryList(QDir::Files, QDir::Name),
              QStringList({"MorvaneWallpaper-2.bmp", "MorvaneWallpaper.bmp"}));
}

TEST(SwayDesktop, FilesSwayCannotShowOrTakeSafelyAreRefusedBeforeAsking) {
    TestSandbox box;
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {box.Path("gone.bmp"), "does not exist"},
        {box.WriteFile("text.bmp", "plain text"), "is not a picture"},
        {WritePicture(box.Path("a;exec rm x/w.bmp")), "cannot be given"},
        {WritePicture(box.Path("$HOME/w.bmp")), "cannot be given"},
        {WritePicture(box.Path("two  blanks/w.bmp")), "cannot be given"},
    };
    for (const auto& c : cases) {
        auto runner = SwayRunner();
        SwayDesktopBackground sway(runner, qRgb(0, 0, 0));
        EXPECT_FALSE(sway.SetCentredPicture(c.file, QImage())) << c.file;
        EXPECT_TRUE(sway.FailureReason().contains(c.reason)) << sway.FailureReason();
        // Only commands that begin with output are forbidden, so an outputs query before the
        // refusal still passes.
        for (const auto& call : runner->calls)
            EXPECT_NE(call.arguments.value(0), "output") << c.file;
    }
}

TEST(SwayDesktop, SwaysRefusalAndUnreadableOutputListAreReported) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    auto refusing = SwayRunner();
    refusing->respond = [](const RecordingRunner::Call& call) {
        if (call.arguments.value(1) == "get_outputs") return RecordingRunner::Ok(kTwoOutputs);
        auto outcome = RecordingRunner::Failed();
        outcome.standardOutput = R"([{"success": false, "error": "Unable to access file"}])";
        return outcome;
    };
    SwayDesktopBackground sway(refusing, qRgb(0, 0, 0));
    EXPECT_FALSE(sway.SetCentredPicture(file, QImage()));
    // The reason names the first output, HEADLESS-1, and quotes the error string from sway's JSON
    // answer.
    EXPECT_EQ(sway.FailureReason(),
              "sway refused the wallpaper of output HEADLESS-1: Unable to access file");

    // Text that is not JSON, an object instead of a list, and an empty list each fail after the
    // single outputs query, with no bg command sent.
    for (const QByteArray& answer : {QByteArray("not json"), QByteArray("{}"), QByteArray("[]")}) {
        auto runner = SwayRunner(answer);
        SwayDesktopBackground other(runner, qRgb(0, 0, 0));
        EXPECT_FALSE(other.SetCentredPicture(file, QImage())) << answer.constData();
        EXPECT_EQ(runner->calls.size(), 1u);
        EXPECT_FALSE(other.FailureReason().isEmpty());
    }
}

TEST(SwayDesktop, EachMonitorGetsItsOwnPictureByOutputName) {
    TestSandbox box;
    const QString one = WritePicture(box.SystemDir() + "/MorvaneWallpaper-Monitor1.bmp");
    const QString two = WritePicture(box.SystemDir() + "/MorvaneWallpaper-Monitor2.bmp");
    // The monitor areas are in device pixels. The second matches DP-3 after its scale of 2, at x
    // 1600 with 800 by 600.
    std::vector<MonitorPicture> monitors{{{QRect(0, 0, 800, 600), "HEADLESS-1"}, one, QImage()},
                                         {{QRect(1600, 0, 800, 600), "DP-3"}, two, QImage()}};
    auto runner = SwayRunner();
    SwayDesktopBackground sway(runner, qRgb(0, 0, 0));
    ASSERT_TRUE(sway.SetMonitorPictures(monitors, QString(), QImage(), [] { return true; }));
    ASSERT_EQ(runner->calls.size(), 3u);
    EXPECT_EQ(runner->calls[1].arguments.mid(1, 2), QStringList({"HEADLESS-1", "bg"}));
    // Sway is given a fresh copy with -1 added to the name, not the picture file itself.
    EXPECT_TRUE(runner->calls[1].arguments[3].endsWith("Monitor1-1.bmp"));
    EXPECT_EQ(runner->calls[2].arguments.mid(1, 2), QStringList({"DP-3", "bg"}));
    EXPECT_TRUE(runner->calls[2].arguments[3].endsWith("Monitor2-1.bmp"));

    // Xwayland names its monitors itself: its monitor is the output of the same area.
    monitors[1].monitor.name = "XWAYLAND1";
    runner->calls.clear();
    ASSERT_TRUE(sway.SetMonitorPictures(monitors, QString(), QImage(), [] { return true; }));
    // XWAYLAND1 matches no output name, so the monitor is matched by its area to DP-3.
    EXPECT_EQ(runner->calls.at(2).arguments.mid(1, 2), QStringList({"DP-3", "bg"}));

    monitors[1].monitor.name = "HDMI-9";
    // Neither HDMI-9 nor an area at x 1200 matches an output, so the whole call fails.
    monitors[1].monitor.area = QRect(1200, 0, 800, 600);
    runner->calls.clear();
    EXPECT_FALSE(sway.SetMonitorPictures(monitors, QString(), QImage(), [] { return true; }));
    EXPECT_TRUE(sway.FailureReason().contains("HDMI-9")) << sway.FailureReason();
    EXPECT_EQ(runner->calls.size(), 1u); // nothing half done
}

TEST(SwayDesktop, PlainArgumentsAndOutputList) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {{"/home/ana/.local/share/morvane/MorvaneWallpaper.bmp", true},
                 {"/home/Zoë/My Pictures/w.bmp", true},
                 {"HEADLESS-1", true},
                 {"", false},
                 {"/tmp/a,b.bmp", false},
                 {"/tmp/a\"b.bmp", false},
                 {"~/w.bmp", false},
                 {"/tmp/`id`.bmp", false},
                 {" /tmp/w.bmp", false}};
    // Empty text, a comma, a double quote, a leading tilde or space, and a backquote each make a
    // text not plain. A single space inside a path and non-ASCII letters are allowed.
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainSwayArgument(QString::fromUtf8(c.text)), c.plain) << c.text;
    const auto outputs = SwayOutputs(kTwoOutputs);
    ASSERT_TRUE(outputs);
    ASSERT_EQ(outputs->size(), 2u);
    EXPECT_EQ(outputs->at(1).name, "DP-3");
    EXPECT_EQ(outputs->at(1).area, QRect(1600, 0, 800, 600)); // in device pixels
    // An object where a list of outputs is expected gives no result.
    EXPECT_FALSE(SwayOutputs("{\"name\": 1}"));
    EXPECT_FALSE(SwayOutputs(QByteArray(5 * 1024 * 1024, ' ')));
}

namespace {
// Processes as the swaybg backend sees them.
struct FakeProcesses {
    // The live processes, by pid, each with the command line it started with; stop removes the
    // entry.
    std::map<qint64, QStringList> running; // pid -> command line
    std::vector<qint64> stopped;
    // Every start, as the program followed by its arguments, whether or not the process stays in
    // running.
    std::vector<QStringList> started;
    // Pids count up from here, so the first start gets 4001 and the next 4002.
    qint64 nextPid = 4000;
    // When set, a started process is never added to running, so it has ended before the backend
    // looks.
    bool dies = false;
    // When false, find returns an empty path for every program name.
    bool installed = true;

    SwaybgProcesses Make() {
        SwaybgProcesses p;
        p.find = [this](const QString& name) { return installed ? "/usr/bin/" + name : QString(); };
        p.start = [this](const QString& program, const QStringList& args) {
            started.push_back(QStringList(program) + args);
            const qint64 pid = ++nextPid;
            if (!dies) running[pid] = started.back();
            return pid;
        };
        p.runs = [this](qint64 pid) { return running.count(pid) > 0; };
        p.commandLine = [this](qint64 pid) {
            return running.count(pid) ? running[pid] : QStringList();
        };
        p.stop = [this](qint64 pid) {
            stopped.push_back(pid);
            running.erase(pid);
        };
        p.settleMs = 0;
        return p;
    }
};
} // namespace

TEST(SwaybgDesktop, NewSwaybgReplacesOursAndOnlyOurs) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    // The pid of the running swaybg is kept in this file, so that a later change knows which
    // process to end.
    const QString state = box.Path("run/morvane-swaybg-wayland-1.pid");
    FakeProcesses system;
    SwaybgDesktopBackground swaybg(state, qRgb(0, 0, 0), system.Make());

    ASSERT_TRUE(swaybg.SetCentredPicture(file, QImage())) << swaybg.FailureReason();
    ASSERT_EQ(system.started.size(), 1u);
    // -o * puts the single picture on every output, centred on the desktop colour.
    EXPECT_EQ(system.started[0], QStringList({"/usr/bin/swaybg", "-o", "*", "-i", file, "-m",
                                              "center", "-c", "#000000"}));
    EXPECT_EQ(TestSandbox::ReadFile(state).trimmed(), "4001");

    // The second change ends pid 4001, whose command line is still the one that was started for
    // it.
    ASSERT_TRUE(swaybg.SetCentredPicture(file, QImage()));
    EXPECT_EQ(system.stopped, std::vector<qint64>({4001}));
    EXPECT_EQ(TestSandbox::ReadFile(state).trimmed(), "4002");

    // The kept id now belongs to another program, or to a swaybg that is not ours: left alone.
    const QStringList others[] = {{"/usr/bin/foot"},
                                  {"swaybg", "-o", "*", "-i", "/usr/share/backgrounds/x.png"},
                                  {"swaybg", "-c", "#000000"}};
    for (const QStringList& other : others) {
        system.stopped.clear();
        // Each round reads the pid written by the change before, so the other command line sits on
        // the very process the next change would end.
        const qint64 kept = TestSandbox::ReadFile(state).trimmed().toLongLong();
        system.running[kept] = other;
        ASSERT_TRUE(swaybg.SetCentredPicture(file, QImage()));
        EXPECT_TRUE(system.stopped.empty()) << other.join(' ').toStdString();
    }
    // Ids that cannot be a swaybg of ours are never ended.
    system.stopped.clear();
    system.running[1] = {"swaybg", "-o", "*", "-i", file};
    // The state file is rewritten by hand to name pid 1, whose command line matches the one
    // started here.
    box.WriteFile("run/morvane-swaybg-wayland-1.pid", "1\n");
    ASSERT_TRUE(swaybg.SetCentredPicture(file, QImage()));
    EXPECT_TRUE(system.stopped.empty());
}

TEST(SwaybgDesktop, EachMonitorIsAnOutputOfTheSameSwaybg) {
    TestSandbox box;
    const QString one = WritePicture(box.SystemDir() + "/MorvaneWallpaper-Monitor1.bmp");
    const QString two = WritePicture(box.SystemDir() + "/MorvaneWallpaper-Monitor2.bmp");
    FakeProcesses system;
    SwaybgDesktopBackground swaybg(box.Path("state.pid"), qRgb(255, 0, 128), system.Make());
    std::vector<MonitorPicture> monitors{{{QRect(0, 0, 800, 600), "HEADLESS-1"}, one, QImage()},
                                         {{QRect(800, 0, 800, 600), "HEADLESS-2"}, two, QImage()}};
    ASSERT_TRUE(swaybg.SetMonitorPictures(monitors, QString(), QImage(), [] { return true; }));
    // mid(1) drops the program path. A single swaybg carries every monitor, each with its own -o,
    // -i, -m and -c group. The colour 255, 0, 128 becomes #FF0080.
    EXPECT_EQ(system.started.at(0).mid(1),
              QStringList({"-o", "HEADLESS-1", "-i", one, "-m", "center", "-c", "#FF0080", "-o",
                           "HEADLESS-2", "-i", two, "-m", "center", "-c", "#FF0080"}));
    // A monitor without an output name fails the call before any new swaybg starts, so started
    // stays at one.
    monitors[0].monitor.name.clear();
    EXPECT_FALSE(swaybg.SetMonitorPictures(monitors, QString(), QImage(), [] { return true; }));
    EXPECT_EQ(system.started.size(), 1u);
}

TEST(SwaybgDesktop, FailuresSayWhyAndKeepTheShownWallpaper) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    const QString state = box.Path("state.pid");
    FakeProcesses system;
    SwaybgDesktopBackground swaybg(state, qRgb(0, 0, 0), system.Make());
    ASSERT_TRUE(swaybg.SetCentredPicture(file, QImage()));

    // From here on, each started swaybg is gone before the backend checks on it.
    system.dies = true;
    EXPECT_FALSE(swaybg.SetCentredPicture(file, QImage()));
    EXPECT_TRUE(swaybg.FailureReason().contains("ended at once")) << swaybg.FailureReason();
    EXPECT_TRUE(system.stopped.empty()); // the shown one stays
    EXPECT_EQ(TestSandbox::ReadFile(state).trimmed(), "4001");

    system.dies = false;
    system.installed = false;
    EXPECT_FALSE(swaybg.SetCentredPicture(file, QImage()));
    EXPECT_TRUE(swaybg.FailureReason().contains("WallpaperCommand")) << swaybg.FailureReason();
    system.installed = true;
    EXPECT_FALSE(swaybg.SetCentredPicture(box.Path("gone.bmp"), QImage()));
    // The not-installed case and the missing picture fail before any start, so only the first
    // start and the one that ended are counted.
    EXPECT_EQ(system.started.size(), 2u);
}

TEST(WallpaperCommand, SplitLikeADesktopEntryWithTheFileAsOneArgument) {
    // The path holds blanks, a semicolon, $( ) and a quote. In every case below, %f still becomes
    // one whole word, with nothing split or expanded.
    const QString file = "/tmp/a b;$(x)\".bmp";
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"swww img %f", {"swww", "img", file}},
        {"  swww\timg   %f  ", {"swww", "img", file}},
        {"hyprctl hyprpaper wallpaper \",%f\"", {"hyprctl", "hyprpaper", "wallpaper", "," + file}},
        {"\"/opt/my tool/set\" --file=%f", {"/opt/my tool/set", "--file=" + file}},
        {"feh --bg-center %f 100%%", {"feh", "--bg-center", file, "100%"}},
        {"a\\ b %F", {"a b", file}},
        {"x \"\\$HOME \\\"q\\\" \\n\" %u", {"x", "$HOME \"q\" \\n", file}},
        {"x '%f'", {"x", "'" + file + "'"}},
    };
    // Blanks and tabs separate words, and double quotes group them. Inside quotes, a backslash
    // escapes $ and a double quote, but \n stays as written. Outside quotes, a backslash keeps a
    // blank in the word. %% gives a percent sign, and %F and %u also stand for the file. Single
    // quotes are kept as ordinary characters.
    for (const auto& c : cases) {
        QString error;
        const auto words = SplitWallpaperCommand(c.line, file, &error);
        ASSERT_TRUE(words) << c.line << ": " << error.toStdString();
        EXPECT_EQ(*words, c.words) << c.line;
    }
    const struct {
        QString line;
        const char* reason;
    } bad[] = {{"", "empty"},
               {"   ", "empty"},
               {"swww img", "no %f"},
               {"set \"%f", "not closed"},
               {"x %d %f", "holds %d, which is not %f or %%"},
               {"x %f %", "%,"},
               {"x %f \\", "backslash"},
               {"x %f " + QString(5000, 'a'), "longer"}};
    for (const auto& c : bad) {
        QString error;
        EXPECT_FALSE(SplitWallpaperCommand(c.line, file, &error)) << c.line.toStdString();
        EXPECT_TRUE(error.contains(c.reason))
            << c.line.toStdString() << ": " << error.toStdString();
    }
}

TEST(WallpaperCommand, RunsWithAFreshCopyAndReportsItsFailure) {
    TestSandbox box;
    const QString file = WritePicture(box.SystemDir() + "/MorvaneWallpaper.bmp");
    auto runner = std::make_shared<RecordingRunner>();
    CommandDesktopBackground command("swww img --transition-type none %f", runner);
    ASSERT_TRUE(command.SetCentredPicture(file, QImage())) << command.FailureReason();
    ASSERT_TRUE(command.SetCentredPicture(file, QImage()));
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[1].program, "swww");
    const QString copy = box.SystemDir() + "/MorvaneWallpaper-2.bmp";
    // %f becomes the -2 copy made for this change, not the picture file itself.
    EXPECT_EQ(runner->calls[1].arguments, QStringList({"img", "--transition-type", "none", copy}));
    // The newest copy stays for tools that read it again later.
    EXPECT_EQ(QDir(box.SystemDir()).entryList(QDir::Files, QDir::Name),
              QStringList({"MorvaneWallpaper-2.bmp", "MorvaneWallpaper.bmp"}));

    runner->respond = [](const RecordingRunner::Call&) {
        auto outcome = RecordingRunner::Failed();
        outcome.exitCode = 2;
        outcome.standardError = "Error: no daemon running\nmore\n";
        return outcome;
    };
    EXPECT_FALSE(command.SetCentredPicture(file, QImage()));
    // The reason names the setting, the program and the exit status, and keeps only the first line
    // of standard error.
    EXPECT_EQ(command.FailureReason(),
              "the wallpaper command of WallpaperCommand (swww) failed with status 2: Error: no "
              "daemon running");
    // A failed command leaves no -3 copy behind.
    EXPECT_FALSE(QFile::exists(box.SystemDir() + "/MorvaneWallpaper-3.bmp"));

    runner->calls.clear();
    // A command without %f cannot be split, so nothing runs and the reason points to settings.ini.
    CommandDesktopBackground broken("swww img", runner);
    EXPECT_FALSE(broken.SetCentredPicture(file, QImage()));
    EXPECT_TRUE(broken.FailureReason().startsWith("WallpaperCommand in settings.ini cannot be run"))
        << broken.FailureReason();
    EXPECT_TRUE(runner->calls.empty());
}
