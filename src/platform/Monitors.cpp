/*
 * Lists the desktop's monitors in device pixels. Under Wayland it takes the toolkit's screens.
 * Otherwise it opens its own xcb connection and reads the RandR monitor list of the root screen,
 * falling back to one monitor covering the whole screen. Where neither gives a result, it takes
 * the toolkit's screens. X11 results all get the single X11 output scale, and every result is
 * ordered left to right before it is returned.
 */
#include "Monitors.h"

#include "OutputScale.h"
#include "X11Monitors.h"
#include "XcbReplies.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <memory>

namespace platform {
namespace {

// Lets unique_ptr call xcb_disconnect on every return path.
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Empty when the server gives no reply for the atom.
QString AtomName(xcb_connection_t* c, xcb_atom_t atom) {
    auto reply = Own(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply) return {};
    return QString::fromUtf8(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

// Empty without a QGuiApplication, since screens need one. Logical geometry is multiplied by the
// device pixel ratio and rounded. Example: ratio 1.5 turns 1280×720 at x 1280 into 1920×1080 at x
// 1920.
std::vector<Monitor> ToolkitScreens() {
    std::vector<Monitor> found;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return found;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    for (const QScreen* screen : screens) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect g = screen->geometry();
        ScaleSources scale;
        if (wayland) scale.devicePixelRatio = ratio;
        found.push_back({QRect(qRound(g.x() * ratio), qRound(g.y() * ratio),
                               qRound(g.width() * ratio), qRound(g.height() * ratio)),
                         screen->name(), wayland ? ChooseOutputScale(scale) : X11OutputScale()});
    }
    return found;
}

} // namespace

// Asks RandR for active monitors only. Each area is clipped to the root window's size. Empty areas
// and repeated areas, such as mirrored outputs, are skipped, so each area appears once.
std::vector<Monitor> X11Monitors(xcb_connection_t* c, const xcb_screen_t& screen,
                                 bool listsMonitors) {
    const QRect whole(0, 0, screen.width_in_pixels, screen.height_in_pixels);
    std::vector<Monitor> found;
    if (listsMonitors) {
        auto monitors = Own(
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen.root, 1), nullptr));
        // A default iterator has rem 0, so a failed reply skips the loop.
        for (auto it = monitors ? xcb_randr_get_monitors_monitors_iterator(monitors.get())
                                : xcb_randr_monitor_info_iterator_t{};
             it.rem > 0; xcb_randr_monitor_info_next(&it)) {
            const QRect area =
                QRect(it.data->x, it.data->y, it.data->width, it.data->height) & whole;
            const bool known = std::any_of(found.begin(), found.end(),
                                           [&](const Monitor& m) { return m.area == area; });
            if (!area.isEmpty() && !known) found.push_back({area, AtomName(c, it.data->name)});
        }
    }
    if (found.empty()) found.push_back({whole, QString()});
    OrderLeftToRight(found);
    return found;
}

// Wayland needs both WAYLAND_DISPLAY and the wayland platform. When that gives nothing and DISPLAY
// is set, the X server is asked instead.
std::vector<Monitor> DesktopMonitors() {
    std::vector<Monitor> monitors;
    // On Wayland the toolkit's screens are the compositor's outputs, named as it names them.
    const bool onWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           QGuiApplication::platformName() == QLatin1String("wayland");
    if (onWayland) monitors = ToolkitScreens();
    if (monitors.empty() && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        int screenNumber = 0;
        std::unique_ptr<xcb_connection_t, Disconnect> link(xcb_connect(nullptr, &screenNumber));
        if (!xcb_connection_has_error(link.get())) {
            auto it = xcb_setup_roots_iterator(xcb_get_setup(link.get()));
            // Steps to the screen number DISPLAY names. If there are fewer screens, X gives no
            // monitors.
            for (int i = 0; i < screenNumber && it.rem > 0; ++i)
                xcb_screen_next(&it);
            if (it.rem > 0) monitors = X11Monitors(link.get(), *it.data, ListsMonitors(link.get()));
        }
        // X11 has one scale for every output.
        const double scale = X11OutputScale();
        for (Monitor& m : monitors)
            m.scale = scale;
    }
    if (monitors.empty()) monitors = ToolkitScreens();
    OrderLeftToRight(monitors);
    return monitors;
}

} // namespace platform
