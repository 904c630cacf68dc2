#pragma once
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// A window of another program that this one draws into: the preview box of a screen-saver
// settings program, or the window a screen-saver daemon gives the programs it runs.
class ForeignWindow {
public:
    virtual ~ForeignWindow() = default;
    // The window's size; empty once the window is gone.
    virtual QSize Size() = 0;
    // Waits until the window is shown, at most timeoutMs; false when it is gone or time ran out.
    virtual bool WaitUntilShown(int timeoutMs) = 0;
    // Draws an RGB32 picture with its top left corner at `at`, clipped to the window, and
    // waits until the display has it. False when the window is gone or cannot take pictures.
    virtual bool Draw(const QImage& picture, QPoint at) = 0;
    // Whether parts of the window were uncovered (and must be drawn again) since the last call.
    virtual bool TakeExposed() = 0;
};

// The window with this id on the display; null without a display or such a window.
std::unique_ptr<ForeignWindow> OpenForeignWindow(quint64 id);

// The window a screen saver draws in when told to use the whole screen: the desktop's virtual
// root (as screen-saver daemons and some desktops set one), else the root window. Nullopt
// without a display.
std::optional<quint64> ScreenSaverRootWindow();

} // namespace platform
