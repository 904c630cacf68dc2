#include "BusAutolaunch.h"

#include <QByteArray>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// A value of a D-Bus address: bytes outside [-0-9A-Za-z_/.\*] are written as %XX.
QByteArray EscapeAddressValue(const QByteArray& value) {
    return value.toPercentEncoding("/.\\*", "~", '%');
}
} // namespace

bool AvoidSessionBusAutolaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) runtime = "/run/user/" + QByteArray::number(::getuid());
    const QByteArray socket = runtime + "/bus";
    // A bus listening there is found by every client without autolaunch: nothing to do.
    struct stat info {};
    if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode)) return false;
    return qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + EscapeAddressValue(socket));
}

} // namespace platform
