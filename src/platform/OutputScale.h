#pragma once
// The scale of an output: how many device pixels stand for one pixel of a 96-dpi screen. Drawn
// texts and measures (the calendar, the notice) are multiplied by it, so that they cover the same
// share of a HiDPI output as of an ordinary one.
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// What the scale is chosen from, in order: a Wayland output's device pixel ratio; the X resource
// Xft.dpi; the variables QT_SCALE_FACTOR and GDK_SCALE (texts as they stand in the environment).
struct ScaleSources {
    std::optional<double> devicePixelRatio;
    QString xftDpi;
    QString qtScaleFactor;
    QString gdkScale;
};

// Scales outside this range are taken as its bounds: a stray setting cannot make the calendar
// vanish or cover the desktop many times over.
inline constexpr double kMinOutputScale = 0.5;
inline constexpr double kMaxOutputScale = 8.0;

// The first source that holds a positive number decides (Xft.dpi / 96 for the dots per inch,
// GDK_SCALE only as a whole number); 1 when none does.
double ChooseOutputScale(const ScaleSources& sources);

// The value of Xft.dpi in the text of an X resource database (the root window's
// RESOURCE_MANAGER), the last entry winning as in xrdb; empty when it has none.
QString XftDpiResource(QStringView resources);

// The scale of the X11 outputs, alike for all of them: Xft.dpi of the X server named by
// DISPLAY, then the variables. Without an X server, the variables alone.
double X11OutputScale();

// The scale of the primary output of the running desktop: its device pixel ratio in a Wayland
// session of the toolkit, else the X11 rule.
double PrimaryOutputScale();

} // namespace platform
