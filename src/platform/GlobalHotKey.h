#pragma once
#include <functional>
#include <memory>

namespace platform {

// The program's global show hot key, Ctrl+Alt+F. Unregistered when destroyed.
class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;
    // False when the key cannot be had (another program holds it, no X11 display).
    virtual bool Register(std::function<void()> onPressed) = 0;
};

// The form for the running display; never null.
std::unique_ptr<GlobalHotKey> CreateGlobalHotKey();

} // namespace platform
