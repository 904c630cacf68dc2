#include "platform/BusAutolaunch.h"
#include "sandbox.h"

#include <QDir>
#include <QLocalServer>
#include <gtest/gtest.h>

namespace {
// Restores DBUS_SESSION_BUS_ADDRESS when the test ends.
struct SavedBusAddress {
    bool had = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    QByteArray value = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    ~SavedBusAddress() {
        if (had)
            qputenv("DBUS_SESSION_BUS_ADDRESS", value);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};
} // namespace

// Without a bus named anywhere, the address becomes the runtime folder's, escaped as D-Bus
// addresses are; a bus in the environment or listening in the runtime folder is left alone.
TEST(BusAutolaunch, NamesTheRuntimeFolderBusOnlyWhenNoBusIsNamed) {
    SavedBusAddress saved;
    TestSandbox box; // XDG_RUNTIME_DIR in the sandbox, without a bus
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");

    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(platform::AvoidSessionBusAutolaunch());
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=" + runtime.toUtf8() + "/bus");

    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/elsewhere");
    EXPECT_FALSE(platform::AvoidSessionBusAutolaunch());
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/elsewhere");

    // An empty address counts as none: the D-Bus library would autolaunch.
    const QString odd = box.Path("run time~1");
    ASSERT_TRUE(QDir().mkpath(odd));
    qputenv("XDG_RUNTIME_DIR", odd.toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    EXPECT_TRUE(platform::AvoidSessionBusAutolaunch());
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
              "unix:path=" + box.Path("run%20time%7E1").toUtf8() + "/bus");

    QLocalServer bus;
    ASSERT_TRUE(bus.listen(odd + "/bus"));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(platform::AvoidSessionBusAutolaunch());
    EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}
