/*
 * Draws pictures into a window another X client owns, over a private xcb connection.
 * OpenForeignWindow validates the id, derives the pixel format from the window's visual and depth,
 * and passes the connection to X11ForeignWindow. X11ForeignWindow selects expose and structure
 * events on the window and creates a graphics context for PutPicture. Every query first drains
 * pending events through Poll, which sets gone_ when the window is destroyed or a request on it
 * fails, and exposed_ when it needs redrawing. ScreenSaverRootWindow finds the window a screen
 * saver draws on.
 */
#include "ForeignWindow.h"

#include "XcbImage.h"
#include "XcbReplies.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace platform {

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

Connection Connect() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return nullptr;
    Connection c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get())) return nullptr;
    return c;
}

class X11ForeignWindow : public ForeignWindow {
public:
    // gc_ is initialised from c_ here. This relies on c_ being declared before gc_, so that c_
    // already holds the connection.
    X11ForeignWindow(Connection c, xcb_window_t window, const X11PixelFormat& format, int depth)
        : c_(std::move(c)), window_(window), format_(format), depth_(depth),
          gc_(xcb_generate_id(c_.get())) {
        const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Structure-notify events bring the DestroyNotify that Poll uses to notice the window is
        // gone.
        xcb_change_window_attributes(c_.get(), window_, XCB_CW_EVENT_MASK, &events);
        // Drawn over the window's children too: the picture belongs to the whole window.
        const std::uint32_t mode = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
        xcb_create_gc(c_.get(), gc_, window_, XCB_GC_SUBWINDOW_MODE, &mode);
        xcb_flush(c_.get());
    }
    ~X11ForeignWindow() override {
        if (!gone_) xcb_free_gc(c_.get(), gc_);
        xcb_flush(c_.get());
    }

    QSize Size() override {
        Poll();
        if (gone_) return {};
        auto g =
            Own(xcb_get_geometry_reply(c_.get(), xcb_get_geometry(c_.get(), window_), nullptr));
        // A failed geometry query means the window no longer exists, and every later call reports
        // that.
        if (!g) {
            gone_ = true;
            return {};
        }
        return QSize(g->width, g->height);
    }

    // Polls the map state every 20 ms until the window is viewable or the deadline passes. It
    // checks at least once, even with a timeout of zero. It gives up at once when the attributes
    // cannot be fetched.
    bool WaitUntilShown(int timeoutMs) override {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto a = Own(xcb_get_window_attributes_reply(
                c_.get(), xcb_get_window_attributes(c_.get(), window_), nullptr));
            if (!a) return false;
            if (a->map_state == XCB_MAP_STATE_VIEWABLE) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    bool Draw(const QImage& picture, QPoint at) override {
        if (gone_ || format_.bitsPerPixel == 0) return false;
        if (!PutPicture(c_.get(), format_, window_, gc_, depth_, picture, picture.rect(), at))
            return false;
        // A round trip, so that a slow server is not flooded with frames.
        auto focus =
            Own(xcb_get_input_focus_reply(c_.get(), xcb_get_input_focus(c_.get()), nullptr));
        // After the round trip, any error about the PutPicture requests has arrived, so Poll sees
        // it before the result is decided.
        Poll();
        return focus && !gone_;
    }

    bool TakeExposed() override {
        Poll();
        // exposed_ starts true, so the first call reports an exposure and prompts a full first
        // draw.
        const bool exposed = exposed_;
        exposed_ = false;
        return exposed;
    }

private:
    void Poll() {
        if (xcb_connection_has_error(c_.get())) gone_ = true;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_.get())) {
            // The top bit marks events sent by another client, so it is masked off. Type 0 is an
            // error.
            switch (e->response_type & 0x7f) {
            case 0: { // an error about a request of ours on the window: it is gone
                const auto* error = reinterpret_cast<xcb_generic_error_t*>(e);
                if (error->error_code == XCB_WINDOW || error->error_code == XCB_DRAWABLE)
                    gone_ = true;
                break;
            }
            case XCB_EXPOSE:
                exposed_ = true;
                break;
            case XCB_DESTROY_NOTIFY:
                if (reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window == window_)
                    gone_ = true;
                break;
            default:
                break;
            }
            // xcb allocates each event with malloc, and the caller frees it.
            std::free(e);
        }
    }

    Connection c_;
    xcb_window_t window_;
    X11PixelFormat format_;
    int depth_;
    xcb_gcontext_t gc_;
    bool gone_ = false;
    bool exposed_ = true;
};

} // namespace

std::unique_ptr<ForeignWindow> OpenForeignWindow(quint64 id) {
    // X window ids are 32 bits, and 0 is None.
    if (id == 0 || id > 0xffffffffu) return nullptr;
    Connection c = Connect();
    if (!c) return nullptr;
    const auto window = xcb_window_t(id);
    auto attributes = Own(xcb_get_window_attributes_reply(
        c.get(), xcb_get_window_attributes(c.get(), window), nullptr));
    auto geometry =
        Own(xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), window), nullptr));
    if (!attributes || !geometry) return nullptr;
    const X11PixelFormat format =
        FormatOfVisual(xcb_get_setup(c.get()), attributes->visual, geometry->depth);
    return std::make_unique<X11ForeignWindow>(std::move(c), window, format, geometry->depth);
}

// Interns __SWM_VROOT only if it exists, then returns the first child of the root that carries
// that property naming a window. When there is none, it returns the real root.
std::optional<quint64> ScreenSaverRootWindow() {
    Connection c = Connect();
    if (!c) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
    if (!screen) return std::nullopt;
    static const char kVroot[] = "__SWM_VROOT";
    auto atom = Own(xcb_intern_atom_reply(
        c.get(), xcb_intern_atom(c.get(), true, std::uint16_t(std::strlen(kVroot)), kVroot),
        nullptr));
    auto tree = Own(xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), screen->root), nullptr));
    if (atom && atom->atom != XCB_ATOM_NONE && tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            auto p = Own(xcb_get_property_reply(
                c.get(),
                xcb_get_property(c.get(), false, children[i], atom->atom, XCB_ATOM_WINDOW, 0, 1),
                nullptr));
            // A length of 4 bytes is exactly one 32-bit window id.
            if (p && p->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(p.get()) == 4)
                return *static_cast<const xcb_window_t*>(xcb_get_property_value(p.get()));
        }
    }
    return screen->root;
}

} // namespace platform
