/*
 * Reports whether a tray can show an icon, and emits appeared() when one comes. It uses two
 * routes, tried X11 first. X11Available lazily opens a private xcb connection kept in x11_ and
 * asks who owns the tray selection. After Watch, the same connection listens on the root window
 * for MANAGER client messages. BusAvailable asks the StatusNotifierWatcher's
 * IsStatusNotifierHostRegistered property. WatchBus reacts to that service registering and to its
 * StatusNotifierHostRegistered signal, both through BusHostRegistered, which asks again before
 * emitting.
 */
#include "SystemTrayWatcher.h"

#include "XcbReplies.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <xcb/xcb.h>

namespace platform {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

xcb_atom_t InternAtom(xcb_connection_t* c, const QByteArray& name) {
    // Passes only_if_exists 0, so the server creates the atom when it is missing. A failed reply
    // gives XCB_ATOM_NONE, which makes Open fail.
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Only a bus that is known to run: an unset address would make the bus library start one.
bool SessionBusExpected() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With no address set, the per-user socket $XDG_RUNTIME_DIR/bus counts as a running bus.
    return !runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists();
}

} // namespace

// A connection of its own to the X server, so that the root window's structure events it
// selects leave the toolkit's selection alone.
struct SystemTrayWatcher::X11 {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE;
    xcb_atom_t manager = XCB_ATOM_NONE;
    QSocketNotifier* notifier = nullptr;

    ~X11() {
        // The notifier watches the connection's descriptor, so it is deleted before the connection
        // closes.
        delete notifier;
        if (c) xcb_disconnect(c);
    }

    bool Open() {
        int screenNumber = 0;
        // A null display name uses DISPLAY and fills in the default screen number. xcb_connect
        // returns a connection object even on error, which the destructor still disconnects.
        c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c)) return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // Advances to the default screen; the call fails when the server has fewer screens.
        for (int i = 0; i < screenNumber && it.rem > 0; ++i)
            xcb_screen_next(&it);
        if (it.rem == 0) return false;
        root = it.data->root;
        // Screen 0 gives _NET_SYSTEM_TRAY_S0.
        selection = InternAtom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
        manager = InternAtom(c, "MANAGER");
        return selection != XCB_ATOM_NONE && manager != XCB_ATOM_NONE;
    }

    bool HasOwner() const {
        // One blocking round trip to the server per call.
        auto reply =
            Own(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        return reply && reply->owner != XCB_WINDOW_NONE;
    }

    // A new tray owner tells every client that listens to the root window's structure events.
    void Listen(QObject* context, std::function<void()> onArrival) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // The mask is selected on this private connection only, so it does not touch the toolkit's
        // own root-window selection.
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        // The notifier has no Qt parent; ~X11 deletes it.
        notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, context,
                         [this, onArrival = std::move(onArrival)] {
                             // The connection may hold other events too, so appeared fires only
                             // when Drain saw a matching announcement.
                             if (Drain()) onArrival();
                         });
    }

    // Reads every waiting event; true when one announced a tray of this screen.
    bool Drain() {
        bool arrived = false;
        // Polls until the queue is empty, because one readable notification can cover several
        // queued events.
        while (auto event = Own(xcb_poll_for_event(c))) {
            // The high bit marks events sent with SendEvent, which is how MANAGER arrives, so it
            // is masked off before comparing.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            // Under the MANAGER convention, data32[1] holds the selection atom, so a tray for
            // another screen's selection is ignored.
            if (message->type == manager && message->format == 32 &&
                message->data.data32[1] == selection)
                arrived = true;
        }
        // A dead socket stays readable forever, so the notifier is disabled to stop it from firing
        // again.
        if (xcb_connection_has_error(c)) notifier->setEnabled(false); // the server went away
        return arrived;
    }
};

SystemTrayWatcher::SystemTrayWatcher(QObject* parent) : QObject(parent) {}

SystemTrayWatcher::~SystemTrayWatcher() = default;

bool SystemTrayWatcher::X11Available() {
    // On any platform other than xcb the X11 route is never tried.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    if (!x11_) {
        x11_ = std::make_unique<X11>();
        if (!x11_->Open()) {
            // A failed open is dropped, so the next call tries to connect again.
            x11_.reset();
            return false;
        }
    }
    return x11_->HasOwner();
}

bool SystemTrayWatcher::BusAvailable() {
    if (!SessionBusExpected()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Checks the registration first, so no call is made to a service that is absent.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcherService)) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks for at most 2000 ms.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // Properties.Get wraps the value in a variant. Anything that does not convert to true counts
    // as no host.
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

bool SystemTrayWatcher::Available() {
    return X11Available() || BusAvailable();
}

void SystemTrayWatcher::Watch() {
    // A second Watch would add a second listener, notifier and bus connection; this guard makes it
    // do nothing.
    if (watching_) return;
    watching_ = true;
    // Called only for its side effect of opening x11_; the answer is not used.
    X11Available(); // opens the connection on X11
    if (x11_) {
        x11_->Listen(this, [this] { emit appeared(); });
        // A tray that came just before the listening sent its message unheard.
        if (x11_->HasOwner())
            QMetaObject::invokeMethod(this, &SystemTrayWatcher::appeared, Qt::QueuedConnection);
    }
    WatchBus();
}

void SystemTrayWatcher::WatchBus() {
    // The same check as BusAvailable, so watching never causes a bus to be started.
    if (!SessionBusExpected()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // A watcher that starts later, and a host that registers with a running watcher.
    auto* services = new QDBusServiceWatcher(kWatcherService, bus,
                                             QDBusServiceWatcher::WatchForRegistration, this);
    connect(services, &QDBusServiceWatcher::serviceRegistered, this,
            &SystemTrayWatcher::BusHostRegistered);
    bus.connect(kWatcherService, kWatcherPath, kWatcherService,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(BusHostRegistered()));
}

void SystemTrayWatcher::BusHostRegistered() {
    // Asks the property again, so a watcher that registers with no host yet does not emit.
    if (BusAvailable()) emit appeared();
}

} // namespace platform
