/*
 * Detects a Wayland session and lists the compositor's globals by speaking the Wayland wire format
 * directly over its Unix socket. XServerIsXwayland probes an X connection for the Xwayland
 * extension, or for monitor names. WaylandGlobalInterfaces sends get_registry and sync together,
 * then reads until the sync callback's done event arrives. WaylandGlobalsFromEvents walks those
 * bytes and picks out the registry's global events.
 */
#include "WaylandSession.h"

#include "X11Monitors.h"
#include "XcbReplies.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// wl_display is object 1 by protocol. The client numbers the objects it creates itself from 2
// upward, in the order it creates them: registry, then callback.
constexpr quint32 kDisplayId = 1;
constexpr quint32 kRegistryId = 2;
constexpr quint32 kCallbackId = 3;
// Far more than the globals of any compositor; a larger answer is not read further.
constexpr int kMaxConversation = 256 * 1024;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Owns the socket descriptor and closes it on scope exit. fd is -1 when socket() fails.
struct Socket {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

// memcpy reads native byte order at any alignment. The caller must ensure at + 4 <= bytes.size().
quint32 Word(const QByteArray& bytes, int at) {
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

void AppendWord(QByteArray* out, quint32 value) {
    out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One request with a single new_id argument, in the wire format (native byte order).
QByteArray NewIdRequest(quint32 object, quint16 opcode, quint32 newId) {
    QByteArray message;
    AppendWord(&message, object);
    // The header word holds the message size in its upper 16 bits and the opcode in its lower 16.
    // Here the size is 12: object, header and new_id, 4 bytes each.
    AppendWord(&message, (quint32(12) << 16) | opcode);
    AppendWord(&message, newId);
    return message;
}

// Whether `bytes` holds the callback's done event, so that every global came before it.
bool HasCallbackDone(const QByteArray& bytes) {
    for (int at = 0; at + 8 <= bytes.size();) {
        // A message that is too short, unaligned or runs past the end gives false. A partly
        // received tail therefore makes the caller keep reading.
        const quint32 size = Word(bytes, at + 4) >> 16;
        if (size < 8 || size % 4 != 0 || at + int(size) > bytes.size()) return false;
        if (Word(bytes, at) == kCallbackId) return true;
        at += int(size);
    }
    return false;
}

} // namespace

bool XServerIsXwayland() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    std::unique_ptr<xcb_connection_t, Disconnect> c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get())) return false;
    // Xwayland 23.1 and later announce an extension; earlier ones are known by the names of
    // their monitors (XWAYLAND0, ...).
    static const char kName[] = "XWAYLAND";
    auto reply = Own(xcb_query_extension_reply(
        c.get(), xcb_query_extension(c.get(), sizeof kName - 1, kName), nullptr));
    if (reply && reply->present) return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
    if (!screen) return false;
    // Older Xwayland servers are recognised by their monitor names instead.
    const std::vector<Monitor> monitors = X11Monitors(c.get(), *screen, ListsMonitors(c.get()));
    return std::any_of(monitors.begin(), monitors.end(), [](const Monitor& m) {
        return m.name.startsWith(QLatin1String("XWAYLAND"));
    });
}

bool IsWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || XServerIsXwayland();
}

QStringList WaylandGlobalsFromEvents(const QByteArray& events, quint32 registryId) {
    QStringList found;
    for (int at = 0; at + 8 <= events.size();) {
        const quint32 object = Word(events, at);
        const quint32 sizeAndOpcode = Word(events, at + 4);
        const int size = int(sizeAndOpcode >> 16);
        if (size < 8 || size % 4 != 0 || at + size > events.size()) break;
        // global(name: uint, interface: string, version: uint)
        if (object == registryId && (sizeAndOpcode & 0xffff) == 0 && size >= 20) {
            // For "wl_output", length is 10 and padded is 12, so the size must be 16 + 12 + 4 =
            // 32.
            const quint32 length = Word(events, at + 12); // with its closing NUL
            const quint32 padded = (length + 3) / 4 * 4;
            // Any inconsistency ends the walk. The globals found up to that point are still
            // returned.
            if (length == 0 || 16 + padded + 4 != quint32(size)) break;
            const char* text = events.constData() + at + 16;
            if (text[length - 1] != '\0') break;
            // The closing NUL is left out of the name.
            found << QString::fromLatin1(text, int(length) - 1);
        }
        at += size;
    }
    return found;
}

QStringList WaylandGlobalInterfaces(int timeoutMs) {
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) return {};
    // A relative display name is resolved under XDG_RUNTIME_DIR. An absolute one is used as it is.
    const QString path = display.startsWith('/')
                             ? display
                             : QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(display);
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating NUL, which the zeroed address supplies. A path
    // exactly the size of sun_path is therefore refused.
    if (native.size() >= int(sizeof address.sun_path)) return {};
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    const Socket link;
    const int fd = link.fd;
    if (fd < 0) return {};
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    // The compositor answers requests in order, so the sync callback's done event follows every
    // global the registry announces.
    const QByteArray requests = NewIdRequest(kDisplayId, 1, kRegistryId)    // get_registry
                                + NewIdRequest(kDisplayId, 0, kCallbackId); // sync
    if (send(fd, requests.constData(), std::size_t(requests.size()), MSG_NOSIGNAL) !=
        requests.size())
        return {};
    QByteArray events;
    QElapsedTimer clock;
    clock.start();
    // Reading stops at the done event or at the size cap. Whatever has arrived by then is parsed
    // either way.
    while (!HasCallbackDone(events) && events.size() < kMaxConversation) {
        // The time left is recomputed on every pass, so timeoutMs bounds the whole conversation,
        // not each read.
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd wait{fd, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, int(left)) <= 0) return {};
        char buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // recv returning 0 means the compositor closed the connection.
        if (got <= 0) return {};
        events.append(buffer, int(got));
    }
    return WaylandGlobalsFromEvents(events, kRegistryId);
}

} // namespace platform
