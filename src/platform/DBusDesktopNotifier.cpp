#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

// How long a notification service may take to answer (it may be started by the bus first).
constexpr int kAnswerMs = 5000;

class DBusDesktopNotifier final : public DesktopNotifier {
public:
    DBusDesktopNotifier(QString appName, QString iconName)
        : appName_(std::move(appName)), iconName_(std::move(iconName)) {}

    bool Notify(const QString& summary, const QString& body) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // Servers may read a subset of HTML in the body: the text is escaped so that it shows
        // as typed.
        call << appName_ << uint(0) << iconName_ << summary << body.toHtmlEscaped() << QStringList()
             << QVariantMap() << int(-1);
        const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

private:
    QString appName_;
    QString iconName_;
};

} // namespace

std::unique_ptr<DesktopNotifier> CreateDesktopNotifier(const QString& appName,
                                                       const QString& iconName) {
    return std::make_unique<DBusDesktopNotifier>(appName, iconName);
}

} // namespace platform
