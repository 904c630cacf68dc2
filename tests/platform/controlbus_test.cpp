// The program's commands on a private session bus, called the way a script or a status bar
// calls them: from another connection.
#include "platform/SessionBusControl.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using platform::ControlReply;

namespace {

// Calls a method of the service from a connection and a thread of its own, while this thread
// serves the bus.
QDBusMessage CallFromOutside(const QString& method) {
    // Stays empty until the worker thread's call returns; join below waits for that thread, so the
    // value is set by the time it is read.
    std::optional<QDBusMessage> answer;
    // Atomic so this thread can poll the worker's progress while it pumps events, without a data
    // race.
    std::atomic<bool> answered = false;
    // The call is made from another thread because the service answers on this thread's session
    // connection. If this thread made the blocking call itself, nothing here would dispatch the
    // incoming method call.
    std::thread caller([&] {
        // A named connection of its own, separate from the default session connection, so the call
        // reaches the service the way another client's would.
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "morvane-test-caller");
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.morvane.Wallpaper", "/org/morvane/Wallpaper", "org.morvane.Wallpaper", method);
        // QDBus::Block waits on the worker without an event loop. After 5000 ms it gives an error
        // reply instead of hanging, so answer is always filled.
        answer = bus.call(call, QDBus::Block, 5000);
        answered = true;
    });
    QElapsedTimer t;
    t.start();
    // Serves the bus in 20 ms slices for at most 10 s. Replies deferred by the handler, such as
    // Last's 50 ms timer, fire inside this loop.
    while (!answered && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    caller.join();
    // Drops the named connection after the thread is gone, so the next call can connect under the
    // same name.
    QDBusConnection::disconnectFromBus("morvane-test-caller");
    return *answer;
}

// Receives Changed signals on a connection of its own, as a panel would.
class ChangedListener : public QObject {
    Q_OBJECT
public:
    // Signals in the order they arrived, so the test can check both order and content.
    QList<std::pair<QString, int>> received;
public slots:
    void onChanged(const QString& picture, int index) { received.append({picture, index}); }
};

} // namespace

TEST(SessionBusControl, ChangedIsSignalledToListenersOnceRegistered) {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    // Every command is answered at once with an empty reply; only the signals matter in this test.
    platform::SessionBusControl control([](const QString&, auto done) { done(ControlReply()); });
    ChangedListener listener;
    {
        // The local handle goes out of scope, but the named connection stays open until
        // disconnectFromBus at the end, so the match keeps delivering to listener.
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "morvane-test-listener");
        ASSERT_TRUE(bus.connect("org.morvane.Wallpaper", "/org/morvane/Wallpaper",
                                "org.morvane.Wallpaper", "Changed", &listener,
                                SLOT(onChanged(QString, int))));
    }
    control.AnnounceChanged("/p/before.jpg", 1); // not offered yet: nobody hears it
    // Only from here is the object offered on the bus. The expectation below shows that nothing
    // announced before this point reaches listeners.
    ASSERT_TRUE(control.Register());
    control.AnnounceChanged("/p/b c.jpg", 2);
    control.AnnounceChanged("/p/d.jpg", 3);
    QElapsedTimer t;
    t.start();
    // Waits for both signals, giving up after 10 s so a missing signal fails the test instead of
    // hanging it.
    while (listener.received.size() < 2 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(listener.received,
              (QList<std::pair<QString, int>>{{"/p/b c.jpg", 2}, {"/p/d.jpg", 3}}));
    // Frees the well-known name so later tests can register again.
    control.Unregister();
    QDBusConnection::disconnectFromBus("morvane-test-listener");
}

TEST(SessionBusControl, MethodsReachTheHandlerAndAnswersComeBack) {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    QStringList received;
    // Keeps the done callback alive past the handler's return, so the reply can be sent later.
    std::function<void(const ControlReply&)> pending;
    platform::SessionBusControl control(
        [&](const QString& command, std::function<void(const ControlReply&)> done) {
            received << command;
            if (command == "status") {
                ControlReply reply;
                reply.values = {{"picture", QString("/p/a.jpg")}, {"index", 2}};
                done(reply);
            } else if (command == "previous") {
                done(ControlReply::Failed("the picture list is empty"));
            } else if (command == "last") {
                pending = std::move(done); // answered when the change is made
                // The timer runs on this thread's event loop, which CallFromOutside pumps. The
                // deferred reply is therefore sent while the outside call is still waiting.
                QTimer::singleShot(50, [&] { pending(ControlReply()); });
            } else {
                done(ControlReply());
            }
        });
    ASSERT_TRUE(control.Register());

    const QDBusMessage status = CallFromOutside("Status");
    ASSERT_EQ(status.type(), QDBusMessage::ReplyMessage) << status.errorMessage().toStdString();
    ASSERT_EQ(status.arguments().size(), 1);
    // The a{sv} reply arrives as a QDBusArgument; qdbus_cast turns it into a QVariantMap.
    const QVariantMap values = qdbus_cast<QVariantMap>(status.arguments().at(0));
    EXPECT_EQ(values.value("picture").toString(), "/p/a.jpg");
    EXPECT_EQ(values.value("index").toInt(), 2);

    const QDBusMessage failed = CallFromOutside("Previous");
    EXPECT_EQ(failed.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(failed.errorName(), "org.morvane.Wallpaper.Error.Failed");
    EXPECT_EQ(failed.errorMessage(), "the picture list is empty");

    const QDBusMessage later = CallFromOutside("Last");
    EXPECT_EQ(later.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(later.arguments().isEmpty());

    for (const char* method : {"Next", "First", "Pause", "Resume", "Show"})
        EXPECT_EQ(CallFromOutside(method).type(), QDBusMessage::ReplyMessage) << method;
    // Method names reach the handler in lower case, in the order they were called.
    EXPECT_EQ(received, (QStringList{"status", "previous", "last", "next", "first", "pause",
                                     "resume", "show"}));

    // One program holds the name; a second one is refused, and the name goes with the first.
    platform::SessionBusControl second([](const QString&, auto done) { done(ControlReply()); });
    // The name is already owned by control, so a second registration fails.
    EXPECT_FALSE(second.Register());
    control.Unregister();
    // After the first owner unregisters, the name is free and the second registration succeeds.
    EXPECT_TRUE(second.Register());
}

#include "controlbus_test.moc"
