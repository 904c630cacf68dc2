/*
 * Registers Control+Mod1+F as a global key on X11 through Qt's own xcb connection. Register looks
 * up the keycode for f, grabs it on the root window in each lock-modifier combination, and
 * installs a native event filter. nativeEventFilter then turns matching presses into onPressed
 * calls. The destructor removes the filter and releases the grabs, and it only does so once
 * Register has found a keycode.
 */
#include "GlobalHotKey.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {
namespace {

constexpr xcb_keysym_t kKeyF = 0x0066; // XK_f
// An X passive grab matches only the exact modifier state. Each grab is therefore made for kMods
// combined with each of the four lock combinations.
constexpr uint16_t kMods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// NumLock (Mod2) and CapsLock (Lock) must not stop the key from working.
constexpr uint16_t kIgnored[4] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                  XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// A passive key grab on the root window, delivered through Qt's native event filter.
class X11HotKey : public GlobalHotKey, public QAbstractNativeEventFilter {
public:
    ~X11HotKey() override {
        // A zero keycode means Register never grabbed anything or installed the filter, so there
        // is nothing to undo.
        if (!conn_ || !keycode_) return;
        QAbstractEventDispatcher::instance()->removeNativeEventFilter(this);
        for (uint16_t extra : kIgnored)
            xcb_ungrab_key(conn_, keycode_, root_, kMods | extra);
        xcb_flush(conn_);
    }

    HotKeyState Register(std::function<void()> onPressed) override {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return HotKeyState::NoX11Display;
        conn_ = x11->connection();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        xcb_key_symbols_t* syms = xcb_key_symbols_alloc(conn_);
        // Only the first keycode that produces the keysym is used. The returned list is malloc'd,
        // hence free().
        xcb_keycode_t* codes = syms ? xcb_key_symbols_get_keycode(syms, kKeyF) : nullptr;
        keycode_ = codes ? codes[0] : 0;
        free(codes);
        if (syms) xcb_key_symbols_free(syms);
        if (!keycode_) return HotKeyState::NoKeyForF;
        bool ok = true;
        for (uint16_t extra : kIgnored) {
            // Checked requests let each failing grab be seen, for example one that another client
            // already holds.
            xcb_void_cookie_t c = xcb_grab_key_checked(conn_, 1, root_, kMods | extra, keycode_,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* e = xcb_request_check(conn_, c)) {
                free(e);
                ok = false;
            }
        }
        onPressed_ = std::move(onPressed);
        // The filter is installed even when some grabs failed, because the grabs that succeeded
        // still deliver presses.
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
        // The forms that were had still work; the key counts as held when one is missing.
        return ok ? HotKeyState::Active : HotKeyState::HeldByAnotherProgram;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
        // Both modifiers must be held. Extra ones, such as Shift or the locks, are allowed.
        // Returning true keeps the press from reaching Qt.
        if (key->detail != keycode_ || (key->state & kMods) != kMods) return false;
        if (onPressed_) onPressed_();
        return true;
    }

private:
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_keycode_t keycode_ = 0;
    std::function<void()> onPressed_;
};

} // namespace

std::unique_ptr<GlobalHotKey> CreateGlobalHotKey() {
    return std::make_unique<X11HotKey>();
}

} // namespace platform
