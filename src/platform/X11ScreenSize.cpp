/*
 * Reports the size of the primary monitor of the X display named by DISPLAY over a short-lived xcb
 * connection. It finds the default screen's root and asks RandR 1.5 for the active monitors,
 * falling back to the whole screen's size when none is listed; an empty QSize means no display or
 * no screen.
 */
#include "ScreenSize.h"

#include "XcbReplies.h"

#include <cstdlib>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {

namespace {
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// The primary monitor, else the first, as RandR 1.5 lists the active ones; empty without them.
QSize MonitorSize(xcb_connection_t* c, xcb_window_t root) {
    if (!ListsMonitors(c)) return QSize();
    auto monitors =
        Own(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
    if (!monitors) return QSize();
    QSize first;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const QSize size(it.data->width, it.data->height);
        if (it.data->primary) return size;
        // A zero-sized monitor is never kept as the fallback. With a non-primary 1920x1080 listed
        // before a primary 2560x1440, the loop returns 2560x1440.
        if (first.isEmpty()) first = size;
    }
    return first;
}
} // namespace

QSize PrimaryScreenSize() {
    if (!std::getenv("DISPLAY")) return QSize();
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> link(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = link.get();
    // xcb_connect returns a connection object even when it fails, so the error flag, not a null
    // pointer, tells failure.
    if (xcb_connection_has_error(c)) return QSize();
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) return QSize();
    const QSize monitor = MonitorSize(c, it.data->root);
    return monitor.isEmpty() ? QSize(it.data->width_in_pixels, it.data->height_in_pixels) : monitor;
}

} // namespace platform
