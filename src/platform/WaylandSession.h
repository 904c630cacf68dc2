#pragma once
#include <QString>
#include <QStringList>

// Whether the running session is a Wayland one, and what its compositor offers.
namespace platform {

// True when the X server DISPLAY names is Xwayland: its windows, and its root, are drawn only
// where the Wayland compositor chooses to show them.
bool XServerIsXwayland();

// True in a Wayland session: WAYLAND_DISPLAY is set, or the X server is Xwayland.
bool IsWaylandSession();

// The interface names of the globals the Wayland compositor of WAYLAND_DISPLAY announces
// ("wl_output", "zwlr_layer_shell_v1", ...); empty when it cannot be reached within
// timeoutMs or answers with something that is not the Wayland protocol.
QStringList WaylandGlobalInterfaces(int timeoutMs = 2000);

// The globals announced in the bytes of a registry conversation: the wl_registry.global
// events of object `registryId` read from `events`. Stops at the first malformed message.
QStringList WaylandGlobalsFromEvents(const QByteArray& events, quint32 registryId);

} // namespace platform
