#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <vector>

namespace platform {

// A monitor of the desktop.
struct Monitor {
    QRect area;         // where it lies on the desktop, in device pixels
    QString name;       // its output's name as the display server gives it ("HDMI-1"), or empty
    double scale = 1.0; // its output scale (see OutputScale.h)
};

// One monitor's own picture, for a desktop that shows a different picture on each monitor.
struct MonitorPicture {
    Monitor monitor;
    QString bmpPath; // the picture's 24-bit BMP file
    QImage picture;  // the file's content, fitted to the monitor
};

// Orders monitors left to right, those with the same left edge top to bottom.
inline void OrderLeftToRight(std::vector<Monitor>& monitors) {
    std::stable_sort(monitors.begin(), monitors.end(), [](const Monitor& a, const Monitor& b) {
        return a.area.x() != b.area.x() ? a.area.x() < b.area.x() : a.area.y() < b.area.y();
    });
}

// The smallest rectangle that holds every monitor.
inline QRect BoundingArea(const std::vector<Monitor>& monitors) {
    QRect box;
    for (const Monitor& m : monitors)
        box |= m.area;
    return box;
}

// The active monitors of the running desktop, left to right: the Wayland outputs, by their
// names, when the toolkit runs on Wayland; else as the X server lists them (RandR 1.5), the same
// monitors the root background is drawn on; one covering the whole screen when it lists none;
// the toolkit's screens where there is no X server. Empty without any. Each has its output's
// scale: the screen's own on Wayland, else the X11 one.
std::vector<Monitor> DesktopMonitors();

} // namespace platform
