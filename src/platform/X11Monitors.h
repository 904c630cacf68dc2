#pragma once
// The X server's monitors on a connection the caller holds; only the X11 sources include this.
#include "Monitors.h"

#include <xcb/xcb.h>

namespace platform {

// The monitors the server lists (when listsMonitors: RandR 1.5), clipped to the root, each area
// once, left to right; the whole root when it lists none.
std::vector<Monitor> X11Monitors(xcb_connection_t* c, const xcb_screen_t& screen,
                                 bool listsMonitors);

} // namespace platform
