/*
 * Drives the desktop portal's GlobalShortcuts interface on the D-Bus session bus as a chain of
 * asynchronous requests. Start creates a session, and that session's Response leads to
 * ListShortcuts, or to BindShortcuts when Bind asked first. Each request is matched to its
 * Response through a handle_token and the Request object path derived from it. step_ and
 * requestPath_ hold the one request being awaited, and a newer request drops the older one.
 * Listing and binding both end in TakeShortcuts, any error ends in Fail, and once a session
 * exists, Activated signals for "show" on it emit activated.
 */
#include "GlobalShortcutsPortal.h"

#include "PortalShortcutList.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {
namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

QDBusConnection Bus() {
    return QDBusConnection::sessionBus();
}

// The path of the Request object the portal creates for `token` (its documented form), so that
// its Response can be awaited before the call returns.
QString RequestPath(const QString& token) {
    // The unique bus name loses its leading colon and has its dots turned into underscores:
    // ":1.42" with token "morvane3" gives ".../request/1_42/morvane3".
    QString sender = Bus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// The session handle may come as an object path or as a plain string; either way the path text is
// returned.
QString SessionHandleOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

const char* const GlobalShortcutsPortal::kService = "org.freedesktop.portal.Desktop";
const char* const GlobalShortcutsPortal::kObjectPath = "/org/freedesktop/portal/desktop";
const char* const GlobalShortcutsPortal::kInterface = "org.freedesktop.portal.GlobalShortcuts";
const char* const GlobalShortcutsPortal::kShortcutId = "show";

GlobalShortcutsPortal::GlobalShortcutsPortal(QObject* parent) : QObject(parent) {
    RegisterPortalShortcutTypes();
}

// Stops awaiting any Response first. With a session, it also drops the Activated subscription and
// asks the portal to close the session with NoBlock, so destruction does not wait on the bus.
GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    StopWaiting();
    if (session_.isEmpty()) return;
    Bus().disconnect(QLatin1String(kService), QLatin1String(kObjectPath), QLatin1String(kInterface),
                     QStringLiteral("Activated"), this,
                     SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    Bus().call(QDBusMessage::createMethodCall(QLatin1String(kService), session_,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")),
               QDBus::NoBlock);
}

void GlobalShortcutsPortal::Start() {
    // A second Start does nothing while one is under way or once a session exists.
    if (state_ == State::Starting || !session_.isEmpty()) return;
    if (!Bus().isConnected())
        return Fail(
            QCoreApplication::translate("GlobalShortcutsPortal", "there is no session bus"));
    SetState(State::Starting);
    // tokens_ numbers the session token and every request token alike, so no two tokens repeat: a
    // first Start gives "morvane_session1" and request token "morvane2".
    const QString sessionToken = QStringLiteral("morvane_session%1").arg(++tokens_);
    Request(Step::CreateSession, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), sessionToken}});
}

void GlobalShortcutsPortal::Bind() {
    // Without a session, the bind is remembered and carried out when CreateSession answers. The
    // flag is set even when Start returns early because it is already starting.
    if (session_.isEmpty()) {
        bindAfterStart_ = true;
        return Start();
    }
    PortalShortcut shortcut{QLatin1String(kShortcutId),
                            {{QStringLiteral("description"), QStringLiteral("Show Morvane")},
                             {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+ALT+F")}}};
    SetState(State::Binding);
    // Arguments are the session path, a one-entry shortcut list and an empty parent-window string;
    // Request appends the options map.
    Request(Step::BindShortcuts, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(session_)),
             QVariant::fromValue(PortalShortcutList{shortcut}), QString()},
            {});
}

void GlobalShortcutsPortal::Request(Step step, const QString& method, QVariantList arguments,
                                    QVariantMap options) {
    // Only one request is awaited at a time. The Response subscription is made before the call is
    // sent, so a quick Response cannot be missed.
    StopWaiting();
    const QString token = QStringLiteral("morvane%1").arg(++tokens_);
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    step_ = step;
    requestPath_ = RequestPath(token);
    Bus().connect(QLatin1String(kService), requestPath_, kRequestInterface,
                  QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kObjectPath), QLatin1String(kInterface), method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, step](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                // When the Response has already come, or a newer request has begun, step_ no
                // longer matches, and the reply is ignored.
                if (step_ != step) return;
                if (reply.isError())
                    return Fail(QCoreApplication::translate(
                                    "GlobalShortcutsPortal",
                                    "the desktop's shortcut service did not answer: %1")
                                    .arg(reply.error().message()));
                // A portal older than the documented request path names its own.
                const QString path = reply.value().path();
                if (path == requestPath_) return;
                // Otherwise the path the portal named is awaited instead; onResponse drops a
                // Response from any other path.
                Bus().connect(QLatin1String(kService), path, kRequestInterface,
                              QStringLiteral("Response"), this,
                              SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
                requestPath_ = path;
            });
}

void GlobalShortcutsPortal::StopWaiting() {
    if (requestPath_.isEmpty()) return;
    Bus().disconnect(QLatin1String(kService), requestPath_, kRequestInterface,
                     QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    requestPath_.clear();
}

void GlobalShortcutsPortal::onResponse(uint response, const QVariantMap& results,
                                       const QDBusMessage& message) {
    if (message.path() != requestPath_) return;
    // step_ is cleared before anything else, so the pending call's reply handler finds no match
    // and does nothing.
    const Step step = std::exchange(step_, Step::None);
    StopWaiting();
    // 0 is success. For BindShortcuts, 1 means the user declined. Any other answer fails with its
    // number.
    if (response != 0) {
        if (step == Step::BindShortcuts && response == 1) {
            SetState(State::Unbound); // the user declined
            return;
        }
        return Fail(
            QCoreApplication::translate("GlobalShortcutsPortal",
                                        "the desktop's shortcut service refused (answer %1)")
                .arg(response));
    }
    switch (step) {
    case Step::CreateSession:
        session_ = SessionHandleOf(results.value(QStringLiteral("session_handle")));
        if (session_.isEmpty())
            return Fail(QCoreApplication::translate(
                "GlobalShortcutsPortal", "the desktop's shortcut service gave no session"));
        // Activated is subscribed only once the session handle is known; onActivated also checks
        // that the session matches.
        Bus().connect(QLatin1String(kService), QLatin1String(kObjectPath),
                      QLatin1String(kInterface), QStringLiteral("Activated"), this,
                      SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        // The flag is cleared as it is used. Without it, the shortcuts are listed to learn whether
        // "show" is bound already.
        if (std::exchange(bindAfterStart_, false)) return Bind();
        Request(Step::ListShortcuts, QStringLiteral("ListShortcuts"),
                {QVariant::fromValue(QDBusObjectPath(session_))}, {});
        return;
    case Step::ListShortcuts:
    case Step::BindShortcuts:
        return TakeShortcuts(results.value(QStringLiteral("shortcuts")));
    case Step::None:
        return;
    }
}

void GlobalShortcutsPortal::TakeShortcuts(const QVariant& shortcuts) {
    // The first entry with id "show" sets Bound and takes its trigger description, which is empty
    // when the desktop gave none.
    for (const PortalShortcut& shortcut : PortalShortcutsFromVariant(shortcuts)) {
        if (shortcut.id != QLatin1String(kShortcutId)) continue;
        trigger_ = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        return SetState(State::Bound);
    }
    SetState(State::Unbound);
}

void GlobalShortcutsPortal::onActivated(const QDBusObjectPath& session, const QString& id,
                                        qulonglong, const QVariantMap&) {
    if (session.path() == session_ && id == QLatin1String(kShortcutId)) emit activated();
}

// Clearing the step and the awaited path makes a late reply or Response ignored; a Bind waiting on
// the session is dropped.
void GlobalShortcutsPortal::Fail(const QString& problem) {
    step_ = Step::None;
    StopWaiting();
    bindAfterStart_ = false;
    problem_ = problem;
    SetState(State::Failed);
}

// Emits on every call, even when the state is unchanged.
void GlobalShortcutsPortal::SetState(State state) {
    state_ = state;
    emit stateChanged();
}

} // namespace platform
