// The tray watcher on a private session bus, with a stand-in for the StatusNotifierWatcher that
// desktops without an X11 tray offer.
#include "platform/SystemTrayWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

class FakeNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
public:
    std::atomic<bool> host = false;
    bool HostRegistered() const { return host; }
signals:
    void StatusNotifierHostRegistered();
};

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

} // namespace

// The watcher is a tray only once a host registers with it, whether the host was there when
// the watcher started or came later; each arrival is announced (perhaps more than once).
TEST(SystemTrayWatcher, NotifierWatcherWithAHostIsATray) {
    QDBusConnection panel =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
    ASSERT_TRUE(panel.isConnected());
    platform::SystemTrayWatcher tray;
    EXPECT_FALSE(tray.Available());
    int appeared = 0;
    QObject::connect(&tray, &platform::SystemTrayWatcher::appeared, [&] { ++appeared; });
    tray.Watch();

    // The panel answers from a thread of its own, as another process would.
    QThread panelThread;
    auto* fake = new FakeNotifierWatcher;
    FakeNotifierWatcher& watcher = *fake;
    watcher.moveToThread(&panelThread);
    panelThread.start();
    const auto onPanel = [&](const std::function<void()>& f) {
        QMetaObject::invokeMethod(&watcher, f, Qt::BlockingQueuedConnection);
    };
    const QString service = QStringLiteral("org.kde.StatusNotifierWatcher");
    onPanel([&] {
        panel.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                             QDBusConnection::ExportAllProperties |
                                 QDBusConnection::ExportAllSignals);
        panel.registerService(service);
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(tray.Available()); // no host yet
    EXPECT_EQ(appeared, 0);

    onPanel([&] {
        watcher.host = true;
        emit watcher.StatusNotifierHostRegistered();
    });
    EXPECT_TRUE(WaitFor([&] { return appeared > 0; }));
    EXPECT_TRUE(tray.Available());

    // A panel that restarts brings its watcher back with a host.
    onPanel([&] { panel.unregisterService(service); });
    WaitFor([] { return false; }, 200);
    const int before = appeared;
    onPanel([&] { panel.registerService(service); });
    EXPECT_TRUE(WaitFor([&] { return appeared > before; }));
    onPanel([&] {
        panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        delete fake;
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
    panelThread.quit();
    panelThread.wait();
}

#include "systemtray_bus_test.moc"
