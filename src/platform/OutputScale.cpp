/*
 * Picks the scale of an output from a fixed order of sources and clamps it to
 * kMinOutputScale..kMaxOutputScale. For X11 it reads the root window's RESOURCE_MANAGER over a
 * short-lived xcb connection, extracts Xft.dpi, and combines it with the environment variables.
 * PrimaryOutputScale uses the primary screen's ratio under Wayland and the X11 rule otherwise.
 */
#include "OutputScale.h"

#include "XcbReplies.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Trims and parses the text. Non-numbers, infinities, NaN, zero and negatives give nullopt, so the
// next source is tried.
std::optional<double> PositiveNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

double Bounded(double scale) {
    return std::clamp(scale, kMinOutputScale, kMaxOutputScale);
}

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// The root window's RESOURCE_MANAGER property as text; empty without one.
QString RootResources() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> link(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = link.get();
    if (xcb_connection_has_error(c)) return {};
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) return {};
    // The resources are a few kilobytes; 64 K words is far more than any database holds.
    auto reply = Own(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, it.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 65536),
        nullptr));
    // Only 8-bit data is read as text. A missing property or one of another format gives empty.
    if (!reply || reply->format != 8) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The texts are kept unparsed; ChooseOutputScale parses them.
ScaleSources EnvironmentSources() {
    ScaleSources s;
    s.qtScaleFactor = qEnvironmentVariable("QT_SCALE_FACTOR");
    s.gdkScale = qEnvironmentVariable("GDK_SCALE");
    return s;
}

} // namespace

// A NaN, infinite or non-positive ratio falls through to the text sources. Examples: Xft.dpi "144"
// gives 1.5; QT_SCALE_FACTOR "20" is clamped to 8; GDK_SCALE "1.5" fails toInt, so the result is
// 1.0.
double ChooseOutputScale(const ScaleSources& sources) {
    if (sources.devicePixelRatio && std::isfinite(*sources.devicePixelRatio) &&
        *sources.devicePixelRatio > 0)
        return Bounded(*sources.devicePixelRatio);
    if (const auto dpi = PositiveNumber(sources.xftDpi)) return Bounded(*dpi / 96.0);
    if (const auto factor = PositiveNumber(sources.qtScaleFactor)) return Bounded(*factor);
    bool whole = false;
    const int gdk = sources.gdkScale.trimmed().toInt(&whole);
    if (whole && gdk > 0) return Bounded(gdk);
    return 1.0;
}

// Lines without a colon are skipped, and the value is what follows the first colon, trimmed. A
// later matching line overwrites an earlier one. Example: "Xft.dpi:\t192" gives "192".
QString XftDpiResource(QStringView resources) {
    QString value;
    for (QStringView line : resources.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) continue;
        // Resource names allow blanks around the name and the loose binding "*dpi" of Xft.
        const QStringView name = line.left(colon).trimmed();
        if (name == u"Xft.dpi" || name == u"Xft*dpi" || name == u"*Xft.dpi")
            value = line.mid(colon + 1).trimmed().toString();
    }
    return value;
}

double X11OutputScale() {
    ScaleSources s = EnvironmentSources();
    s.xftDpi = XftDpiResource(RootResources());
    return ChooseOutputScale(s);
}

// Without a primary screen, even under Wayland, the X11 rule applies.
double PrimaryOutputScale() {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            ScaleSources s;
            s.devicePixelRatio = screen->devicePixelRatio();
            return ChooseOutputScale(s);
        }
    }
    return X11OutputScale();
}

} // namespace platform
