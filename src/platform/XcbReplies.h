#pragma once
// Helpers shared by the X11 services; only their sources include this.
#include <cstdlib>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
// A reply of libxcb, freed when it goes.
template <class Reply> std::unique_ptr<Reply, FreeReply> Own(Reply* reply) {
    return std::unique_ptr<Reply, FreeReply>(reply);
}

// Whether the server lists its monitors (RandR 1.5). Two round trips on a fresh connection.
inline bool ListsMonitors(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present) return false;
    auto version = Own(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

} // namespace platform
