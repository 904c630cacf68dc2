#pragma once
#include <functional>
#include <memory>

namespace platform {

// What registering the hot key came to.
enum class HotKeyState {
    Active,               // every form of the key (with NumLock and CapsLock) is grabbed
    NoX11Display,         // the program does not run on an X11 display
    NoKeyForF,            // the keyboard map has no key for F
    HeldByAnotherProgram, // another program grabbed Ctrl+Alt+F first
};

// The program's global show hot key, Ctrl+Alt+F. Unregistered when destroyed.
class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;
    virtual HotKeyState Register(std::function<void()> onPressed) = 0;
};

// The form for the running display; never null.
std::unique_ptr<GlobalHotKey> CreateGlobalHotKey();

} // namespace platform
