// The desktops reached over a session bus: XFCE through the real xfconf-query and xfconfd, KDE
// through a stand-in for the Plasma shell's scripting interface.
#include "platform/CommandRunner.h"
#include "platform/DesktopBackground.h"
#include "platform/KdeDesktopBackground.h"
#include "platform/XfceDesktopBackground.h"
#include "sandbox.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusReply>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

using namespace platform;

// Defined in Qt's namespace so googletest finds it by argument-dependent lookup and prints
// QStrings as text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// Writes an 8×6 BMP into the sandbox's system folder and returns its path. The backends make their
// numbered copies next to this file.
QString WriteWallpaper(const TestSandbox& box) {
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(qRgb(1, 2, 3));
    QDir().mkpath(box.SystemDir());
    const QString path = box.SystemDir() + "/MorvaneWallpaper.bmp";
    image.save(path, "BMP");
    return path;
}

// Files only, sorted by name, so expectations can list them in a fixed order.
QStringList SystemFiles(const TestSandbox& box) {
    return QDir(box.SystemDir()).entryList(QDir::Files, QDir::Name);
}

bool OnSessionBus() {
    return QDBusConnection::sessionBus().isConnected();
}

// Runs xfconf-query on the xfce4-desktop channel. A set prints nothing, so success reads as "". A
// failed run returns "<failed>", which can never equal an expected value.
QString Xfconf(const QStringList& arguments) {
    ProcessCommandRunner runner;
    const CommandOutcome outcome =
        runner.Run("xfconf-query", QStringList{"-c", "xfce4-desktop"} + arguments);
    return outcome.Succeeded() ? QString::fromUtf8(outcome.standardOutput).trimmed() : "<failed>";
}

// Ends the xfconfd that this session bus started for the test and waits for it to write its
// files, so that nothing is written after the scratch folders are gone.
void StopXfconfDaemon() {
    // Asks the bus daemon which process owns the xfconf service, if any.
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid("org.xfce.Xfconf");
    // No owner, so there is no daemon to stop.
    if (!pid.isValid() || pid.value() == 0) return;
    const pid_t daemon = pid_t(pid.value());
    if (kill(daemon, SIGTERM) != 0) return;
    // Signal 0 only checks that the process exists. Polls every 50 ms for at most 100 rounds,
    // about 5 s.
    for (int i = 0; i < 100 && kill(daemon, 0) == 0; ++i)
        QThread::msleep(50);
}

} // namespace

// Answers evaluateScript on the bus as the Plasma shell would, from a thread of its own.
class FakePlasmaShell : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    // Each script the shell accepted, in order; a refused script is not recorded.
    QStringList scripts;
    bool locked = false;

public slots:
    // Runs on the shell's own thread. sendErrorReply, from QDBusContext, makes the caller receive
    // a D-Bus error instead of an empty reply.
    void evaluateScript(const QString& script) {
        if (locked) {
            sendErrorReply(QDBusError::Failed, "Widgets are locked");
            return;
        }
        scripts << script;
    }
};

class KdeOverSessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnSessionBus()) GTEST_SKIP() << "no session bus";
        // Moved before the thread starts, so its exported slots run on that thread rather than on
        // the test's.
        shell_.moveToThread(&thread_);
        thread_.start();
        // Registered on the separate "fake-plasma" connection, so the backend reaches it as
        // another client on the bus.
        ASSERT_TRUE(bus_.registerObject("/PlasmaShell", &shell_, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus_.registerService("org.kde.plasmashell"));
    }
    // The service name and object are withdrawn before the thread stops. Members are destroyed in
    // reverse order (bus_, shell_, thread_), and by then the thread has finished.
    void TearDown() override {
        bus_.unregisterService("org.kde.plasmashell");
        bus_.unregisterObject("/PlasmaShell");
        thread_.quit();
        thread_.wait();
        QDBusConnection::disconnectFromBus("fake-plasma");
    }
    TestSandbox box_;
    QThread thread_;
    FakePlasmaShell shell_;
    // Declared last, so the connection opens after the sandbox has set up its environment.
    QDBusConnection bus_ =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-plasma");
};

TEST_F(KdeOverSessionBus, ScriptReachesTheShellAndRefusalChangesNothing) {
    const QString original = WriteWallpaper(box_);
    const auto kde = CreateDesktopBackground(DesktopKind::Kde);
    // The first change makes copy 1 next to the original. The script sent to the shell names that
    // copy's file URI.
    ASSERT_TRUE(SetDesktopWallpaper(*kde, original));
    ASSERT_EQ(shell_.scripts.size(), 1);
    EXPECT_EQ(shell_.scripts[0],
              PlasmaWallpaperScript(FileUri(box_.SystemDir() + "/MorvaneWallpaper-1.bmp")));

    shell_.locked = true;
    // While the shell is locked, SetDesktopWallpaper fails. The listing then shows that no copy 2
    // is left behind and copy 1, the one shown, stays.
    EXPECT_FALSE(SetDesktopWallpaper(*kde, original));
    EXPECT_EQ(SystemFiles(box_), (QStringList{"MorvaneWallpaper-1.bmp", "MorvaneWallpaper.bmp"}));
}

TEST(KdeWithoutShell, NoShellOnTheBusChangesNothing) {
    if (!OnSessionBus()) GTEST_SKIP() << "no session bus";
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    // With no org.kde.plasmashell on the bus the change fails, and no numbered copy remains.
    EXPECT_FALSE(SetDesktopWallpaper(*CreateDesktopBackground(DesktopKind::Kde), original));
    EXPECT_EQ(SystemFiles(box), QStringList{"MorvaneWallpaper.bmp"});
}

TEST(XfceOverSessionBus, EveryMonitorAndWorkspaceTakesTheCentredPicture) {
    if (!OnSessionBus() || QStandardPaths::findExecutable("xfconf-query").isEmpty())
        GTEST_SKIP() << "needs a session bus and xfconf-query";
    TestSandbox box;
    const QString original = WriteWallpaper(box);
    // The channel as xfdesktop leaves it: two monitors, two workspaces on the first, styles set
    // to zoomed.
    const QStringList workspaces{"/backdrop/screen0/monitorHDMI-1/workspace0",
                                 "/backdrop/screen0/monitorHDMI-1/workspace1",
                                 "/backdrop/screen0/monitoreDP-1/workspace0"};
    for (const QString& w : workspaces) {
        // -n creates the property if it is missing and -t gives its type. A successful set prints
        // nothing.
        ASSERT_EQ(Xfconf({"-p", w + "/last-image", "-n", "-t", "string", "-s", "/old.jpg"}), "");
        ASSERT_EQ(Xfconf({"-p", w + "/image-style", "-n", "-t", "int", "-s", "5"}), "");
    }

    const auto xfce = CreateDesktopBackground(DesktopKind::Xfce);
    ASSERT_TRUE(SetDesktopWallpaper(*xfce, original));
    // Setting the picture twice gives copy 2, and copy 1 is removed, as the final listing shows.
    ASSERT_TRUE(SetDesktopWallpaper(*xfce, original));
    for (const QString& w : workspaces) {
        EXPECT_EQ(Xfconf({"-p", w + "/last-image"}), box.SystemDir() + "/MorvaneWallpaper-2.bmp");
        // Every workspace property, on both monitors, is switched from style 5 to 1.
        EXPECT_EQ(Xfconf({"-p", w + "/image-style"}), "1");
    }
    EXPECT_EQ(SystemFiles(box), (QStringList{"MorvaneWallpaper-2.bmp", "MorvaneWallpaper.bmp"}));
    // Stops the daemon this test's bus started, so it writes its files before the sandbox is
    // removed.
    StopXfconfDaemon();
}

#include "desktop_bus_test.moc"
