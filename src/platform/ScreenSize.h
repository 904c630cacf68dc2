#pragma once
#include <QSize>

namespace platform {

// The size in pixels of the primary monitor as the display server tells it, asked directly so
// that it is known before a toolkit starts: the monitor marked primary, else the first one, else
// the whole screen. Empty when there is no display server to ask. The toolkit's own figure,
// once it runs, is the one that counts: this one is a forecast.
QSize PrimaryScreenSize();

} // namespace platform
