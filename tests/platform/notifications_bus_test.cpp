// Desktop notifications on a private session bus, received by a notification server of the
// test's own, and the day's notices sent through them once a day.
#include "NoticeReminder.h"
#include "platform/DesktopNotifier.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMutex>
#include <QThread>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Received {
    QString app, icon, summary, body;
    int timeout = 0;
};

// org.freedesktop.Notifications as a desktop offers it, recording what it is sent.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QMutex mutex;
    QList<Received> received;

public slots:
    uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int timeout) {
        const QMutexLocker lock(&mutex);
        received << Received{app, icon, summary, body, timeout};
        return uint(received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

// The server on a connection and a thread of its own, as another process would answer.
class ServerOnBus {
public:
    ServerOnBus() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {
        server_ = new FakeNotificationServer;
        server_->moveToThread(&thread_);
        thread_.start();
        OnServer([this] {
            bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server_,
                                QDBusConnection::ExportAllSlots);
            bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
        });
    }
    ~ServerOnBus() {
        OnServer([this] {
            bus_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            bus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            delete server_;
        });
        QDBusConnection::disconnectFromBus(kName);
        thread_.quit();
        thread_.wait();
    }
    QList<Received> Got() {
        const QMutexLocker lock(&server_->mutex);
        return server_->received;
    }

private:
    void OnServer(const std::function<void()>& f) {
        QMetaObject::invokeMethod(server_, f, Qt::BlockingQueuedConnection);
    }
    static inline const QString kName = QStringLiteral("notification-server");
    QDBusConnection bus_;
    QThread thread_;
    FakeNotificationServer* server_ = nullptr;
};

QDateTime Midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

} // namespace

TEST(DesktopNotifier, TheSessionsServerGetsSummaryAndPlainBody) {
    const auto notifier = platform::CreateDesktopNotifier(QStringLiteral("Morvane"),
                                                          QStringLiteral("org.morvane.Morvane"));
    // No server on the bus: a failure, not a wait.
    EXPECT_FALSE(notifier->Notify(QStringLiteral("nobody"), QStringLiteral("there")));

    ServerOnBus server;
    ASSERT_TRUE(notifier->Notify(QStringLiteral("Notices for 09/10/2025"),
                                 QStringLiteral("Dentist <b>at</b> 10:30 & co\nin 3 days: cake")));
    const QList<Received> got = server.Got();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].app, QStringLiteral("Morvane"));
    EXPECT_EQ(got[0].icon, QStringLiteral("org.morvane.Morvane"));
    EXPECT_EQ(got[0].summary, QStringLiteral("Notices for 09/10/2025"));
    // Shown as typed: a server that reads markup finds none in it.
    EXPECT_EQ(got[0].body,
              QStringLiteral("Dentist &lt;b&gt;at&lt;/b&gt; 10:30 &amp; co\nin 3 days: cake"));
    EXPECT_EQ(got[0].timeout, -1);
}

// The day's notices and the week ahead reach the server once a day: at the first start of the
// day and again when the day changes, never twice a day, never when turned off.
TEST(NoticeReminder, TellsTheDaysNoticesOnceADay) {
    TestSandbox box;
    ServerOnBus server;
    const auto notifier = platform::CreateDesktopNotifier(QStringLiteral("Morvane"),
                                                          QStringLiteral("org.morvane.Morvane"));
    QDate today(2025, 10, 9);
    calendar::NoticeList notices;
    notices.Items() << calendar::DailyNotice{Midnight(today), Midnight(today), {"Dentist"}}
                    << calendar::DailyNotice{Midnight(QDate(2024, 10, 16)),
                                             Midnight(QDate(2024, 10, 16)),
                                             {"Mother's birthday"},
                                             calendar::NoticeRepeat::YearlyGregorian};
    QString error;
    ASSERT_TRUE(notices.Save(box.Home() + "/noticelist.dat", &error));
    ASSERT_TRUE(notices.SaveRepeating(box.Home() + "/noticerepeat.dat", &error));
    // Read from the files, as a quick start before the settings window exists.
    NoticeReminder reminder(*notifier, {}, [&today] { return today; });
    EXPECT_TRUE(reminder.RemindIfDue());
    EXPECT_FALSE(reminder.RemindIfDue()); // the same day
    ASSERT_EQ(server.Got().size(), 1);
    EXPECT_EQ(server.Got()[0].body, QStringLiteral("Dentist\nin 7 days: Mother's birthday"));
    // A later start on the same day stays silent too.
    NoticeReminder again(
        *notifier, [&notices] { return &notices; }, [&today] { return today; });
    EXPECT_FALSE(again.RemindIfDue());

    today = today.addDays(7); // the birthday
    EXPECT_TRUE(again.RemindIfDue());
    ASSERT_EQ(server.Got().size(), 2);
    EXPECT_EQ(server.Got()[1].body, QStringLiteral("Mother's birthday"));

    today = today.addDays(1); // nothing due
    EXPECT_FALSE(again.RemindIfDue());
    box.WriteFile("home/settings.ini", "[Notice Settings]\r\nNoticeNotify=0\r\n");
    today = QDate(2026, 10, 16);
    EXPECT_FALSE(again.RemindIfDue());
    EXPECT_EQ(server.Got().size(), 2);
}

#include "notifications_bus_test.moc"
