#pragma once

namespace platform {

// True when the program runs as the system's administrator (root).
bool RunsAsRoot();

} // namespace platform
