/*
 * Exposes the program's commands on the session bus through a ControlBusObject that
 * SessionBusControl creates as its own child. Register exports that object at kPath and then
 * claims kService, undoing the export when the name is taken; Unregister reverses both, and the
 * destructor calls it. ControlBusObject::Call passes each command to the handler and turns the
 * ControlReply into either the slot's return value or a delayed D-Bus reply. AnnounceChanged emits
 * Changed only while registered.
 */
#include "SessionBusControl.h"

#include "ControlBusObject.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <memory>

namespace platform {
namespace {

const QString kFailed = QStringLiteral("org.morvane.Wallpaper.Error.Failed");

// Builds the a{sv} dictionary Status answers with; a repeated key keeps its last value, since
// insert replaces.
QVariantMap ValuesOf(const ControlReply& reply) {
    QVariantMap map;
    for (const auto& [key, value] : reply.values)
        map.insert(key, value);
    return map;
}

} // namespace

const char* const SessionBusControl::kService = "org.morvane.Wallpaper";
const char* const SessionBusControl::kPath = "/org/morvane/Wallpaper";

QVariantMap ControlBusObject::Call(const QString& command) {
    if (!handler_) return {};
    // The handler may answer at once or later (while the program is still starting): an
    // answer that comes at once is returned, a later one is sent as a delayed reply.
    auto immediate = std::make_shared<std::optional<ControlReply>>();
    // Both states live in shared pointers, so a callback that runs after Call has returned still
    // finds them.
    auto delayed = std::make_shared<bool>(false);
    // The message and connection are only reachable inside the slot call, so copies are captured
    // for a reply sent later.
    const QDBusMessage call = message();
    QDBusConnection bus = connection();
    // Only status answers with a value; every other command replies with no arguments.
    const bool answersValues = command == QLatin1String("status");
    handler_(command,
             [immediate, delayed, call, bus, answersValues](const ControlReply& reply) mutable {
                 // A callback run inside handler_ only stores the reply, and Call itself answers
                 // below.
                 if (!*delayed) {
                     *immediate = reply;
                     return;
                 }
                 if (!reply.ok)
                     bus.send(call.createErrorReply(kFailed, reply.message));
                 else
                     bus.send(call.createReply(
                         answersValues ? QVariantList{QVariant(ValuesOf(reply))} : QVariantList{}));
             });
    // The flag is set before returning, so a later callback sends its own reply; with a delayed
    // reply Qt sends nothing for the return value.
    if (!immediate->has_value()) {
        *delayed = true;
        setDelayedReply(true);
        return {};
    }
    const ControlReply& reply = **immediate;
    // A failure answers with the error reply instead of the returned map.
    if (!reply.ok) sendErrorReply(kFailed, reply.message);
    return ValuesOf(reply);
}

SessionBusControl::SessionBusControl(ControlHandler handler, QObject* parent)
    : QObject(parent), object_(new ControlBusObject(std::move(handler), this)) {}

SessionBusControl::~SessionBusControl() {
    Unregister();
}

bool SessionBusControl::Register() {
    if (registered_) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(QString::fromLatin1(kPath), object_,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return false;
    // The name is taken only after the export succeeds, and the export is dropped again when the
    // name is refused.
    if (!bus.registerService(QString::fromLatin1(kService))) {
        bus.unregisterObject(QString::fromLatin1(kPath));
        return false;
    }
    registered_ = true;
    return true;
}

void SessionBusControl::AnnounceChanged(const QString& picture, int index) {
    if (registered_) emit object_->Changed(picture, index);
}

void SessionBusControl::Unregister() {
    if (!registered_) return;
    registered_ = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(kService));
    bus.unregisterObject(QString::fromLatin1(kPath));
}

} // namespace platform
