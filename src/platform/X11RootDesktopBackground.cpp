#include "X11RootDesktopBackground.h"

#include "X11Monitors.h"
#include "X11PixelFormat.h"
#include "XcbImage.h"
#include "XcbReplies.h"

#include <QImageReader>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

std::int64_t PixelLimit() {
    bool ok = false;
    const qlonglong v = qEnvironmentVariable("MORVANE_PIXEL_LIMIT").toLongLong(&ok);
    return ok && v > 0 ? v : std::int64_t(200) * 1000 * 1000;
}

QImage LoadBounded(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || std::int64_t(size.width()) * size.height() > PixelLimit()) return {};
    return reader.read();
}

xcb_screen_t* ScreenOf(const xcb_setup_t* setup, int number) {
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; --number, xcb_screen_next(&it))
        if (number == 0) return it.data;
    return nullptr;
}

// Waits for the server to handle everything sent so far; false when any of it failed.
bool Sync(xcb_connection_t* c) {
    auto focus = Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    bool ok = focus != nullptr;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if (event->response_type == 0) ok = false;
        std::free(event);
    }
    return ok && !xcb_connection_has_error(c);
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, false, std::uint16_t(std::strlen(name)), name);
}

xcb_atom_t Atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    auto reply = Own(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t AskPixmapProperty(xcb_connection_t* c, xcb_window_t root,
                                            xcb_atom_t property) {
    return xcb_get_property(c, false, root, property, XCB_ATOM_PIXMAP, 0, 1);
}

// The pixmap a root property names, or none.
xcb_pixmap_t PixmapProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    auto reply = Own(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type != XCB_ATOM_PIXMAP || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4)
        return XCB_NONE;
    return *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
}

bool IsDirectLayout(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_BGR888 ||
           f == QImage::Format_RGB888;
}

// Where the top-left corner of `picture` lies when it is centred on `area`.
QPoint CentredCorner(QRect area, QSize picture) {
    return QPoint(area.x() + (area.width() - picture.width()) / 2,
                  area.y() + (area.height() - picture.height()) / 2);
}

// The part of `area` that `picture` covers when centred on it.
QRect CentredPart(QRect area, QSize picture) {
    return QRect(CentredCorner(area, picture), picture) & area;
}

// Paints the desktop colour where no picture will be: the pixels the pictures cover are sent
// anyway, and a server draws each pixel of a large pixmap once rather than twice.
void FillUncovered(xcb_connection_t* c, xcb_pixmap_t pixmap, xcb_gcontext_t gc, QSize size,
                   const std::vector<X11Placement>& placements) {
    QRegion uncovered(QRect(QPoint(0, 0), size));
    for (const X11Placement& p : placements)
        uncovered -= CentredPart(p.area, p.picture.size());
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : uncovered)
        rects.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                         std::uint16_t(r.height())});
    if (!rects.empty())
        xcb_poly_fill_rectangle(c, pixmap, gc, std::uint32_t(rects.size()), rects.data());
}

// A picture the server can be sent as it is: premultiplied or paletted ones are converted.
QImage Sendable(QImage picture) {
    if (IsDirectLayout(picture.format())) return picture;
    return std::move(picture).convertToFormat(QImage::Format_RGB32);
}

// Uploads the part of `picture` that falls inside `area`, centred on it.
bool PutCentred(xcb_connection_t* c, const X11PixelFormat& format, xcb_pixmap_t pixmap,
                xcb_gcontext_t gc, int depth, QRect area, const QImage& picture) {
    const QPoint corner = CentredCorner(area, picture.size());
    const QRect part = CentredPart(area, picture.size());
    return PutPicture(c, format, pixmap, gc, depth, picture, part.translated(-corner),
                      part.topLeft());
}

} // namespace

void X11RootDesktopBackground::Disconnect::operator()(xcb_connection_t* c) const {
    xcb_disconnect(c);
}

X11RootDesktopBackground::X11RootDesktopBackground(QRgb desktopColour, QByteArray display)
    : desktopColour_(desktopColour), display_(std::move(display)) {}

X11RootDesktopBackground::~X11RootDesktopBackground() {
    if (prepared_.valid()) prepared_.wait();
}

X11RootDesktopBackground::Link X11RootDesktopBackground::Connect() {
    Link link;
    link.connection.reset(
        xcb_connect(display_.isEmpty() ? nullptr : display_.constData(), &link.screenNumber));
    // What every change asks for, and what does not change while the server runs, is fetched
    // now: on a prepared connection, while nothing waits for it.
    if (!xcb_connection_has_error(link.connection.get())) {
        xcb_prefetch_maximum_request_length(link.connection.get());
        link.listsMonitors = ListsMonitors(link.connection.get());
    }
    return link;
}

void X11RootDesktopBackground::Prepare() {
    if (prepared_.valid()) return;
    prepared_ = std::async(std::launch::async, [this] { return Connect(); });
}

bool X11RootDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage& given) {
    return Apply(bmpPath, given, nullptr);
}

bool X11RootDesktopBackground::SetCentredPictureWhenWritten(
    const QString& bmpPath, const QImage& given, const std::function<bool()>& fileWritten) {
    // Without the picture in memory the file is what is shown: it is waited for first.
    if (given.isNull()) return fileWritten() && Apply(bmpPath, given, nullptr);
    return Apply(bmpPath, given, &fileWritten);
}

bool X11RootDesktopBackground::Apply(const QString& bmpPath, const QImage& given,
                                     const std::function<bool()>* fileWritten) {
    const QImage picture = Sendable(given.isNull() ? LoadBounded(bmpPath) : given);
    if (picture.isNull()) return false;
    // The same picture on every monitor the server lists.
    return Show(
        [&](const std::vector<Monitor>& monitors) {
            std::vector<X11Placement> placements;
            for (const Monitor& m : monitors)
                placements.push_back({m.area, picture});
            return placements;
        },
        fileWritten);
}

bool X11RootDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                                                  const QString&, const QImage&,
                                                  const std::function<bool()>& filesWritten) {
    std::vector<X11Placement> placements;
    for (const MonitorPicture& m : monitors) {
        QImage picture = Sendable(m.picture.isNull() ? LoadBounded(m.bmpPath) : m.picture);
        if (picture.isNull()) return false;
        placements.push_back({m.monitor.area, std::move(picture)});
    }
    return Show([&](const std::vector<Monitor>&) { return placements; }, &filesWritten);
}

bool X11RootDesktopBackground::Show(const PlacementsFor& placementsFor,
                                    const std::function<bool()>* fileWritten) {
    // A prepared connection serves one change; one that has failed meanwhile is replaced.
    Link link = prepared_.valid() ? prepared_.get() : Link();
    if (!link.connection || xcb_connection_has_error(link.connection.get())) link = Connect();
    const int screenNumber = link.screenNumber;
    xcb_connection_t* c = link.connection.get();
    if (xcb_connection_has_error(c)) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = ScreenOf(setup, screenNumber);
    if (!screen) return false;
    const X11PixelFormat format = FormatOfVisual(setup, screen->root_visual, screen->root_depth);
    if (!format.IsSupported()) return false;
    const QSize size(screen->width_in_pixels, screen->height_in_pixels);
    const xcb_window_t root = screen->root;

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, root, std::uint16_t(size.width()),
                      std::uint16_t(size.height()));
    const std::uint32_t foreground = PackPixel(format, desktopColour_);
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &foreground);
    const std::vector<X11Placement> placements =
        placementsFor(X11Monitors(c, *screen, link.listsMonitors));
    FillUncovered(c, pixmap, gc, size, placements);
    bool drawn = true;
    for (const X11Placement& p : placements)
        drawn = drawn && PutCentred(c, format, pixmap, gc, screen->root_depth,
                                    p.area & QRect(QPoint(0, 0), size), p.picture);
    xcb_free_gc(c, gc);
    // The names that announce the pixmap, asked for together.
    const xcb_intern_atom_cookie_t askRootPixmap = AskAtom(c, "_XROOTPMAP_ID");
    const xcb_intern_atom_cookie_t askEsetroot = AskAtom(c, "ESETROOT_PMAP_ID");
    // The server draws the pixmap while the file is finished; the root changes only after both.
    xcb_flush(c);
    const bool written = !fileWritten || (*fileWritten)();
    const xcb_atom_t rootPixmapAtom = Atom(c, askRootPixmap);
    const xcb_atom_t esetrootAtom = Atom(c, askEsetroot);
    const bool named = rootPixmapAtom != XCB_ATOM_NONE && esetrootAtom != XCB_ATOM_NONE;
    if (!drawn || !named || !Sync(c) || !written) {
        xcb_free_pixmap(c, pixmap);
        return false;
    }
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);

    // The previous setter's pixmap is freed only when both names agree, the mark of a setter
    // that left it behind on purpose; a pixmap of a running program is left alone.
    xcb_grab_server(c);
    const xcb_get_property_cookie_t askPrevious = AskPixmapProperty(c, root, rootPixmapAtom);
    const xcb_get_property_cookie_t askEsetrootPixmap = AskPixmapProperty(c, root, esetrootAtom);
    const xcb_pixmap_t previous = PixmapProperty(c, askPrevious);
    const xcb_pixmap_t esetroot = PixmapProperty(c, askEsetrootPixmap);
    const bool ours = (previous & ~setup->resource_id_mask) == setup->resource_id_base;
    xcb_void_cookie_t kill{0};
    const bool killing = previous != XCB_NONE && previous == esetroot && !ours;
    if (killing) kill = xcb_kill_client_checked(c, previous);
    for (const xcb_atom_t name : {rootPixmapAtom, esetrootAtom})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, name, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(c, false, root, 0, 0, 0, 0);
    xcb_ungrab_server(c);
    // A stale name whose owner is already gone is no failure of this change.
    if (killing) std::free(xcb_request_check(c, kill));
    return Sync(c);
}

} // namespace platform
