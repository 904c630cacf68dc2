// The show key through the GlobalShortcuts portal, against a stand-in portal that this test
// registers on a private session bus (desktop_session_bus.sh starts it) from a connection of its
// own, answering each request with a Response signal as the real portal does.
#include "platform/GlobalShortcutsPortal.h"
#include "platform/PortalShortcutList.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using State = GlobalShortcutsPortal::State;

namespace {

// Runs the event loop in slices of up to 20 ms until done holds or ms pass, then checks done once
// more, so a condition met on the last pass still counts; replies and queued signals arrive only
// while events run.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

// Serves the portal's slots on a connection of its own; QDBusContext gives each slot the calling
// message, whose sender name goes into the request and session paths.
class FakeGlobalShortcuts : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
public:
    explicit FakeGlobalShortcuts(QDBusConnection bus) : bus_(bus) {}
    PortalShortcutList bound; // kept across sessions, as the desktop keeps them
    PortalShortcutList asked; // what the last BindShortcuts asked for
    // Each session path handed out, in order; the tests treat the first as the client's own.
    QStringList sessions;
    uint bindAnswer = 0; // 1: the user declined
    // Slot names in the order they were called, so a test can check which requests the client
    // made.
    QStringList calls;

    // Broadcasts Activated with a session path, a shortcut id, a timestamp and empty options, so
    // the client has to filter by session and id itself.
    void EmitActivated(const QString& session, const QString& id) {
        QDBusMessage signal = QDBusMessage::createSignal(
            GlobalShortcutsPortal::kObjectPath, GlobalShortcutsPortal::kInterface, "Activated");
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1)
               << QVariantMap();
        bus_.send(signal);
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        calls << "CreateSession";
        // The path ends in the caller's name and the token the client chose, so the client can
        // tell its own session apart.
        const QString session = "/org/freedesktop/portal/desktop/session/" + Sender() + "/" +
                                options.value("session_handle_token").toString();
        sessions << session;
        return Answer(options, 0, {{"session_handle", session}}); // a string, as KDE's does
    }
    QDBusObjectPath ListShortcuts(const QDBusObjectPath&, const QVariantMap& options) {
        calls << "ListShortcuts";
        return Answer(options, 0, {{"shortcuts", QVariant::fromValue(bound)}});
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath&,
                                  const QList<platform::PortalShortcut>& shortcuts, const QString&,
                                  const QVariantMap& options) {
        calls << "BindShortcuts";
        asked = shortcuts;
        // A nonzero answer returns before bound is touched, so a decline keeps whatever was bound
        // before.
        if (bindAnswer != 0) return Answer(options, bindAnswer, {});
        bound.clear();
        // Each bound shortcut keeps only its description and gains a trigger_description, which
        // the client reports as its trigger; preferred_trigger is dropped.
        for (PortalShortcut shortcut : shortcuts) {
            shortcut.properties = {{"description", shortcut.properties.value("description")},
                                   {"trigger_description", "Ctrl+Alt+F"}};
            bound << shortcut;
        }
        return Answer(options, 0, {{"shortcuts", QVariant::fromValue(bound)}});
    }

private:
    // message() is valid only inside a slot answering a call; for a unique name such as ':1.42',
    // mid(1) drops the colon and the dots become underscores, giving '1_42'.
    QString Sender() const { return message().service().mid(1).replace('.', '_'); }

    // The request's path, with its Response sent once the call has returned.
    QDBusObjectPath Answer(const QVariantMap& options, uint response, const QVariantMap& results) {
        const QString path = "/org/freedesktop/portal/desktop/request/" + Sender() + "/" +
                             options.value("handle_token").toString();
        // Sending on a later turn of the event loop lets the method's reply, which carries the
        // request path, reach the client before the Response signal on that path.
        QTimer::singleShot(0, this, [this, path, response, results] {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            signal << response << results;
            bus_.send(signal);
        });
        return QDBusObjectPath(path);
    }

    QDBusConnection bus_;
};

class GlobalShortcutsPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test in the fixture needs a session bus, so all of them are skipped without one;
        // the portal types are registered before any call carries a shortcut list.
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
        RegisterPortalShortcutTypes();
    }
    void TearDown() override { StopPortal(); }

    void StartPortal() {
        // A named connection of its own gives the portal a unique name apart from the client's
        // session connection, as a separate process would have.
        portalBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
        fake_ = std::make_unique<FakeGlobalShortcuts>(portalBus_);
        ASSERT_TRUE(portalBus_.registerObject(GlobalShortcutsPortal::kObjectPath, fake_.get(),
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus_.registerService(GlobalShortcutsPortal::kService));
    }
    void StopPortal() {
        // Tests that never start the portal leave fake_ null, so teardown has nothing to undo.
        if (!fake_) return;
        portalBus_.unregisterService(GlobalShortcutsPortal::kService);
        portalBus_.unregisterObject(GlobalShortcutsPortal::kObjectPath);
        // The object is unregistered first and deleted after that, so no call can reach it once it
        // is gone; only then is the connection closed.
        fake_.reset();
        QDBusConnection::disconnectFromBus("fake-portal");
    }

    // QDBusConnection has no default constructor; an empty name gives an unconnected object until
    // StartPortal assigns the real one.
    QDBusConnection portalBus_{QString()};
    std::unique_ptr<FakeGlobalShortcuts> fake_;
};

TEST_F(GlobalShortcutsPortalTest, BindsShowAndReportsItsActivations) {
    StartPortal();
    GlobalShortcutsPortal portal;
    int pressed = 0;
    QObject::connect(&portal, &GlobalShortcutsPortal::activated, [&] { ++pressed; });
    portal.Start();
    // Start creates a session and lists the shortcuts; with nothing bound yet, the portal settles
    // in Unbound.
    ASSERT_TRUE(WaitFor([&] { return portal.CurrentState() == State::Unbound; }))
        << portal.Problem().toStdString();
    EXPECT_EQ(fake_->calls, QStringList({"CreateSession", "ListShortcuts"}));

    portal.Bind();
    ASSERT_TRUE(WaitFor([&] { return portal.CurrentState() == State::Bound; }))
        << portal.Problem().toStdString();
    ASSERT_EQ(fake_->asked.size(), 1);
    EXPECT_EQ(fake_->asked[0].id, "show");
    EXPECT_EQ(fake_->asked[0].properties.value("description").toString(), "Show Morvane");
    EXPECT_EQ(fake_->asked[0].properties.value("preferred_trigger").toString(), "CTRL+ALT+F");
    // The trigger is the trigger_description the portal returned, not the preferred trigger the
    // client asked for.
    EXPECT_EQ(portal.Trigger(), "Ctrl+Alt+F");

    // Only "show" in this program's own session counts.
    fake_->EmitActivated(fake_->sessions.value(0), "other");
    // A foreign session using the right id is ignored as well.
    fake_->EmitActivated("/org/freedesktop/portal/desktop/session/x/y", "show");
    fake_->EmitActivated(fake_->sessions.value(0), "show");
    EXPECT_TRUE(WaitFor([&] { return pressed >= 1; }));
    // A further 200 ms wait on a condition that never holds lets any late activation arrive, so
    // the count shows that only one press was taken.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GlobalShortcutsPortalTest, AShortcutBoundBeforeIsInForceAtStart) {
    StartPortal();
    // With the id already bound, Start reaches Bound from ListShortcuts alone.
    fake_->bound = {{"show", {{"trigger_description", "Ctrl+Alt+F"}}}};
    GlobalShortcutsPortal portal;
    portal.Start();
    ASSERT_TRUE(WaitFor([&] { return portal.CurrentState() == State::Bound; }));
    EXPECT_FALSE(fake_->calls.contains("BindShortcuts"));
}

TEST_F(GlobalShortcutsPortalTest, BindWithoutASessionStartsOneAndADeclineLeavesItUnbound) {
    StartPortal();
    fake_->bindAnswer = 1;
    GlobalShortcutsPortal portal;
    // Bind without a session creates one first and skips listing, as the expected call list shows.
    portal.Bind();
    ASSERT_TRUE(WaitFor([&] { return fake_->calls.contains("BindShortcuts"); }));
    EXPECT_EQ(fake_->calls, QStringList({"CreateSession", "BindShortcuts"}));
    EXPECT_TRUE(WaitFor([&] { return portal.CurrentState() == State::Unbound; }));
}

TEST_F(GlobalShortcutsPortalTest, AMissingPortalIsAFailureThatSaysSo) {
    // No portal is registered here, so the session request gets no answer, and the state turns
    // Failed with a problem text that says so.
    GlobalShortcutsPortal portal;
    portal.Start();
    ASSERT_TRUE(WaitFor([&] { return portal.CurrentState() == State::Failed; }));
    EXPECT_TRUE(portal.Problem().contains("did not answer")) << portal.Problem().toStdString();
}

#include "shortcut_portal_test.moc"
