// The plain X11 root background against a real (virtual) X server: the pixels of the root
// background read back from the server are the picture centred on the desktop colour.
#include "platform/DesktopBackground.h"
#include "platform/X11RootDesktopBackground.h"
#include "sandbox.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/uio.h>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

using platform::X11RootDesktopBackground;

namespace {

// Wraps a malloc'd xcb reply so it is released with std::free when it leaves scope. A null reply
// gives an empty owner, which the callers test for.
template <typename T> std::unique_ptr<T, decltype(&std::free)> Own(T* p) {
    return {p, &std::free};
}

// A connection of the test's own, to look at the server's state.
class Server {
public:
    // Connects to the display named by DISPLAY and walks the setup's screen list to the screen
    // that xcb_connect picked. If the connect fails, Ok reports it.
    Server() : c_(xcb_connect(nullptr, &screenNumber_)) {
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber_; ++i)
            xcb_screen_next(&it);
        screen_ = it.data;
    }
    ~Server() { xcb_disconnect(c_); }
    bool Ok() const { return !xcb_connection_has_error(c_); }
    xcb_connection_t* c() const { return c_; }
    const xcb_screen_t& Screen() const { return *screen_; }
    QSize Size() const { return {screen_->width_in_pixels, screen_->height_in_pixels}; }

    // Interns the name, creating the atom if it does not exist yet. A failed reply gives
    // XCB_ATOM_NONE.
    xcb_atom_t Atom(const char* name) const {
        auto r = Own(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, false, std::uint16_t(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    // Reads one 32-bit PIXMAP item from the root property. If the property is missing, has another
    // type or another length, the result is XCB_NONE.
    xcb_pixmap_t RootPixmap(const char* property = "_XROOTPMAP_ID") const {
        auto r = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, false, screen_->root, Atom(property), XCB_ATOM_PIXMAP, 0, 1),
            nullptr));
        if (!r || xcb_get_property_value_length(r.get()) != 4) return XCB_NONE;
        return *static_cast<xcb_pixmap_t*>(xcb_get_property_value(r.get()));
    }
    // A geometry request on a freed pixmap ID returns an error and no reply, so a reply means the
    // pixmap is still alive.
    bool PixmapExists(xcb_pixmap_t pixmap) const {
        return Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, pixmap), nullptr)) != nullptr;
    }

    // The pixmap's pixels as colours, decoded through the root visual's masks.
    QImage Read(xcb_pixmap_t pixmap) const {
        // Reads the whole screen area of the pixmap, with all planes, as one Z-format image.
        const QSize size = Size();
        auto reply = Own(xcb_get_image_reply(c_,
                                             xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0,
                                                           0, std::uint16_t(size.width()),
                                                           std::uint16_t(size.height()), ~0u),
                                             nullptr));
        if (!reply) return {};
        const xcb_visualtype_t* visual = RootVisual();
        int bpp = 0, pad = 0;
        // Looks up the bits per pixel and scanline pad that the server uses for the image's depth.
        for (auto f = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c_)); f.rem;
             xcb_format_next(&f))
            if (f.data->depth == reply->depth)
                bpp = f.data->bits_per_pixel, pad = f.data->scanline_pad;
        // Rounds each row up to the scanline pad, in bytes. Width 3 at 24 bpp with a 32-bit pad
        // gives 72 bits, rounded to 96 bits, so 12 bytes per row.
        const int line = (size.width() * bpp + pad - 1) / pad * pad / 8;
        const std::uint8_t* data = xcb_get_image_data(reply.get());
        QImage out(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                std::uint32_t v = 0;
                std::memcpy(&v, data + y * line + x * (bpp / 8),
                            std::size_t(bpp / 8)); // LSB host and server
                out.setPixel(x, y,
                             qRgb(Channel(v, visual->red_mask), Channel(v, visual->green_mask),
                                  Channel(v, visual->blue_mask)));
            }
        }
        return out;
    }
    // How far a channel may be from 8-bit exact after the server's layout has narrowed it.
    int Tolerance() const {
        // The narrower of the red and green masks decides the tolerance. The blue mask is not
        // consulted.
        const int bits =
            std::popcount(RootVisual()->green_mask) < std::popcount(RootVisual()->red_mask)
                ? std::popcount(RootVisual()->green_mask)
                : std::popcount(RootVisual()->red_mask);
        // Allows half of one step of the narrowed channel, plus one. A 5-bit channel steps by
        // 255/31 = 8, giving 8/2 + 1 = 5. Eight bits or more must match exactly.
        return bits >= 8 ? 0 : (255 / ((1 << bits) - 1)) / 2 + 1;
    }

private:
    // Searches every depth's visuals for the root visual. Read and Tolerance use the result
    // without checking it for null.
    const xcb_visualtype_t* RootVisual() const {
        for (auto d = xcb_screen_allowed_depths_iterator(screen_); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == screen_->root_visual) return v.data;
        return nullptr;
    }
    // Scales a masked field up to 0..255. With mask 0xF800, the shift is 11 and the top value is
    // 31, so a field of 31 gives 255 and a field of 16 gives 131.
    static int Channel(std::uint32_t value, std::uint32_t mask) {
        const int shift = std::countr_zero(mask);
        const std::uint32_t top = mask >> shift;
        return int(((value & mask) >> shift) * 255 / top);
    }

    int screenNumber_ = 0;
    xcb_connection_t* c_;
    const xcb_screen_t* screen_ = nullptr;
};

// Differing pixels, or -1 when the sizes differ.
long long Differences(const QImage& actual, const QImage& expected, int tolerance) {
    // A size mismatch gives -1, so an EXPECT against 0 fails rather than comparing partial images.
    if (actual.size() != expected.size()) return -1;
    long long count = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            // A pixel counts as different when any one channel is off by more than the tolerance.
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > tolerance ||
                std::abs(qGreen(a) - qGreen(e)) > tolerance ||
                std::abs(qBlue(a) - qBlue(e)) > tolerance)
                ++count;
        }
    return count;
}

// A fixed, position-dependent pattern, so a shifted or cropped picture shows up as many differing
// pixels.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, (x ^ y) & 255));
    return image;
}

QImage Centred(QSize screen, QRgb colour, const QImage& picture) {
    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(colour);
    QPainter painter(&expected);
    // Integer division truncates toward zero. A 301-wide picture on a 1024-wide screen starts at
    // 361, leaving 361 on the left and 362 on the right. A picture 219 wider than the screen
    // starts at -109, so only its middle shows.
    painter.drawImage((screen.width() - picture.width()) / 2,
                      (screen.height() - picture.height()) / 2, picture);
    return expected;
}

// RRSetMonitor sent by hand: the generated xcb_randr_set_monitor of some libxcb releases
// measures the request wrongly and breaks the connection.
bool SetMonitor(xcb_connection_t* c, xcb_window_t root, xcb_randr_monitor_info_t info,
                const xcb_randr_output_t* outputs) {
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        xcb_window_t window;
    } head{0, XCB_RANDR_SET_MONITOR, 0, root};
    // Slots 0 and 1 are left free because xcb_send_request may write to vector[-1] and vector[-2].
    // The request itself is the three iovecs from slot 2.
    iovec parts[5];
    parts[2] = {&head, sizeof head};
    parts[3] = {&info, sizeof info};
    parts[4] = {const_cast<xcb_randr_output_t*>(outputs), sizeof(*outputs) * info.nOutput};
    // Three iovecs, the RandR extension, no reply expected. libxcb writes the major opcode and the
    // length into the header, which is why both start as 0 here.
    xcb_protocol_request_t request{3, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
    // Sent checked, so that a refusal by the server arrives as an error through xcb_request_check
    // rather than as an event.
    const xcb_void_cookie_t cookie{xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &request)};
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr && !xcb_connection_has_error(c);
}

// Splits the screen into monitors the way RandR reports a multi-head desktop, for the object's
// life. The first takes over the server's own output, so that no monitor covers the whole root.
class SplitMonitors {
public:
    SplitMonitors(const Server& server, const std::vector<QRect>& areas) : server_(server) {
        xcb_connection_t* c = server.c();
        // RandR monitor requests need protocol 1.5, so that version is asked for before any
        // monitor is set.
        std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        auto resources = Own(xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, server.Screen().root), nullptr));
        // Without an output to hand over, construction stops and Ok stays false.
        if (!resources || resources->num_outputs < 1) return;
        const xcb_randr_output_t output =
            xcb_randr_get_screen_resources_current_outputs(resources.get())[0];
        for (size_t i = 0; i < areas.size(); ++i) {
            xcb_randr_monitor_info_t info{};
            const QByteArray name = "MORVANE-TEST-" + QByteArray::number(qulonglong(i));
            info.name = server.Atom(name.constData());
            info.x = std::int16_t(areas[i].x());
            info.y = std::int16_t(areas[i].y());
            info.width = std::uint16_t(areas[i].width());
            info.height = std::uint16_t(areas[i].height());
            // Only the first monitor carries the server's output. The others have none.
            info.nOutput = i == 0 ? 1 : 0;
            if (!SetMonitor(c, server.Screen().root, info, &output)) return;
            // Only monitors the server accepted are recorded, so the destructor deletes exactly
            // those, even after a failure part way through.
            names_.push_back(info.name);
        }
        ok_ = true;
    }
    // Deletes each monitor this object created. Errors are collected and freed so that none is
    // left to arrive later on the shared connection.
    ~SplitMonitors() {
        for (xcb_atom_t name : names_)
            std::free(xcb_request_check(
                server_.c(),
                xcb_randr_delete_monitor_checked(server_.c(), server_.Screen().root, name)));
    }
    bool Ok() const { return ok_; }
    // The monitors the server now reports.
    std::vector<QRect> Reported() const {
        std::vector<QRect> areas;
        auto monitors = Own(xcb_randr_get_monitors_reply(
            server_.c(), xcb_randr_get_monitors(server_.c(), server_.Screen().root, 1), nullptr));
        if (!monitors) return areas;
        for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
             xcb_randr_monitor_info_next(&it))
            areas.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
        return areas;
    }

private:
    const Server& server_;
    std::vector<xcb_atom_t> names_;
    bool ok_ = false;
};

class X11RootBackground : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display there is nothing to test, so the test is skipped rather than failed.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X server";
        ASSERT_TRUE(server_.Ok());
    }
    TestSandbox box_;
    Server server_;
};

} // namespace

TEST_F(X11RootBackground, BmpFileShowsCentredOnDesktopColour) {
    const QRgb colour = qRgb(0x33, 0x66, 0x99);
    const QImage picture = Pattern(301, 201); // odd margins on both axes
    const QString path = box_.SystemDir() + "/MorvaneWallpaper.bmp";
    // The picture goes through a real BMP file, so the path-based entry point and the file
    // decoding are exercised.
    ASSERT_TRUE(picture.save(path, "BMP"));

    X11RootDesktopBackground desktop(colour);
    ASSERT_TRUE(platform::SetDesktopWallpaper(desktop, path));
    const xcb_pixmap_t pixmap = server_.RootPixmap();
    ASSERT_NE(pixmap, xcb_pixmap_t(XCB_NONE));
    // Both root properties must name the same pixmap.
    EXPECT_EQ(server_.RootPixmap("ESETROOT_PMAP_ID"), pixmap);
    EXPECT_EQ(Differences(server_.Read(pixmap), Centred(server_.Size(), colour, picture),
                          server_.Tolerance()),
              0);
}

TEST_F(X11RootBackground, LargerPictureShowsItsMiddleAndPreviousPixmapIsFreed) {
    X11RootDesktopBackground desktop; // black desktop colour
    const QImage small = Pattern(40, 30);
    // The file name is passed along with an image that is already decoded.
    ASSERT_TRUE(desktop.SetCentredPicture("unused.bmp", small));
    const xcb_pixmap_t first = server_.RootPixmap();
    ASSERT_TRUE(server_.PixmapExists(first));

    const QSize screen = server_.Size();
    const QImage large = // as the composer hands over its 24-bit work picture
        Pattern(screen.width() + 219, screen.height() + 77).convertToFormat(QImage::Format_BGR888);
    ASSERT_TRUE(desktop.SetCentredPicture("unused.bmp", large));
    const xcb_pixmap_t second = server_.RootPixmap();
    EXPECT_NE(second, first);
    // The first pixmap must be freed once the second replaces it.
    EXPECT_FALSE(server_.PixmapExists(first));
    EXPECT_EQ(Differences(server_.Read(second), Centred(screen, qRgb(0, 0, 0), large),
                          server_.Tolerance()),
              0);
}

TEST_F(X11RootBackground, EachMonitorShowsThePictureCentredOnItself) {
    const QSize screen = server_.Size();
    const int half = screen.width() / 2;
    const std::vector<QRect> monitors{QRect(0, 0, half, screen.height()),
                                      QRect(half, 0, screen.width() - half, screen.height() / 2)};
    SplitMonitors split(server_, monitors);
    ASSERT_TRUE(split.Ok());
    auto reported = split.Reported();
    // The server may report the monitors in any order, so they are sorted by x before comparing.
    std::sort(reported.begin(), reported.end(),
              [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    ASSERT_EQ(reported, monitors);

    const QRgb colour = qRgb(200, 10, 10);
    // The picture is wider than both monitors: the right one is at most half + 1 wide.
    const QImage picture = Pattern(half + 101, 333); // wider than either monitor
    X11RootDesktopBackground desktop(colour);
    ASSERT_TRUE(desktop.SetCentredPicture("unused.bmp", picture));

    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(colour);
    QPainter painter(&expected);
    for (const QRect& m : monitors) {
        // The clip keeps each monitor's copy from spilling onto its neighbour, as the picture is
        // wider than either monitor.
        painter.setClipRect(m);
        painter.drawImage(m.x() + (m.width() - picture.width()) / 2,
                          m.y() + (m.height() - picture.height()) / 2, picture);
    }
    painter.end();
    EXPECT_EQ(Differences(server_.Read(server_.RootPixmap()), expected, server_.Tolerance()), 0);
}

TEST_F(X11RootBackground, PixmapOfARunningProgramIsLeftAlone) {
    // A program that names its pixmap in _XROOTPMAP_ID only, and keeps running.
    const xcb_pixmap_t foreign = xcb_generate_id(server_.c());
    // The pixmap is created on the test's own connection, which stays open, so the pixmap outlives
    // the call under test unless someone frees it.
    xcb_create_pixmap(server_.c(), server_.Screen().root_depth, foreign, server_.Screen().root, 4,
                      4);
    xcb_change_property(server_.c(), XCB_PROP_MODE_REPLACE, server_.Screen().root,
                        server_.Atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP, 32, 1, &foreign);
    // With ESETROOT_PMAP_ID gone, only _XROOTPMAP_ID names the running program's pixmap.
    xcb_delete_property(server_.c(), server_.Screen().root, server_.Atom("ESETROOT_PMAP_ID"));
    ASSERT_EQ(server_.RootPixmap(), foreign);

    X11RootDesktopBackground desktop;
    ASSERT_TRUE(desktop.SetCentredPicture("unused.bmp", Pattern(10, 10)));
    // The test's connection must not have been broken by anything the call did to its pixmap.
    EXPECT_TRUE(server_.Ok());
    // The foreign pixmap must survive while the property moves on to a new one.
    EXPECT_TRUE(server_.PixmapExists(foreign));
    EXPECT_NE(server_.RootPixmap(), foreign);
}

TEST_F(X11RootBackground, UnreadablePictureOrServerChangesNothing) {
    X11RootDesktopBackground desktop;
    ASSERT_TRUE(desktop.SetCentredPicture("unused.bmp", Pattern(16, 16)));
    const xcb_pixmap_t before = server_.RootPixmap();

    const QString broken = box_.WriteFile("system/MorvaneWallpaper.bmp", "BM not really a bitmap");
    // An empty image with a file that cannot be decoded, and then with no file at all, must both
    // fail.
    EXPECT_FALSE(desktop.SetCentredPicture(broken, QImage()));
    EXPECT_FALSE(desktop.SetCentredPicture(box_.SystemDir() + "/missing.bmp", QImage()));
    // A second object pointed at another display. The test expects the call on it to fail.
    X11RootDesktopBackground nowhere(qRgb(0, 0, 0), ":4093");
    EXPECT_FALSE(nowhere.SetCentredPicture("unused.bmp", Pattern(16, 16)));

    // None of the failures may replace or free the pixmap set before them.
    EXPECT_EQ(server_.RootPixmap(), before);
    EXPECT_TRUE(server_.PixmapExists(before));
}

// A different picture on each monitor: each is centred on its own monitor, one root pixmap holds
// them all, the desktop colour is everywhere else (the gap between the monitors included).
TEST_F(X11RootBackground, EachMonitorShowsItsOwnPictureCentredOnIt) {
    const QSize screen = server_.Size();
    // A landscape monitor, a gap, and a portrait one lower down.
    const QRect left(0, 0, screen.width() / 2, screen.height() / 2);
    // The right monitor starts 40 pixels past the left one's end and 60 down. That leaves a gap
    // that must show the desktop colour.
    const QRect right(screen.width() / 2 + 40, 60, screen.width() / 4, screen.height() - 60);
    SplitMonitors split(server_, {left, right});
    ASSERT_TRUE(split.Ok());

    QImage redish =
        Pattern(left.width() - 20, left.height()).convertToFormat(QImage::Format_BGR888);
    QImage portrait(right.width(), right.height() - 100, QImage::Format_RGB32);
    portrait.fill(qRgb(10, 220, 30));
    std::vector<platform::MonitorPicture> monitors{
        {{left, "MORVANE-TEST-0"}, "unused-1.bmp", redish},
        {{right, "MORVANE-TEST-1"}, "unused-2.bmp", portrait}};
    const QRgb colour = qRgb(40, 40, 90);
    X11RootDesktopBackground desktop(colour);
    int waited = 0;
    // The callback must be called exactly once for the call to succeed.
    ASSERT_TRUE(desktop.SetMonitorPictures(monitors, "unused.bmp", QImage(), [&] {
        ++waited;
        return true;
    }));
    EXPECT_EQ(waited, 1);

    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(colour);
    QPainter painter(&expected);
    for (const platform::MonitorPicture& m : monitors)
        painter.drawImage(m.monitor.area.x() + (m.monitor.area.width() - m.picture.width()) / 2,
                          m.monitor.area.y() + (m.monitor.area.height() - m.picture.height()) / 2,
                          m.picture);
    painter.end();
    EXPECT_EQ(Differences(server_.Read(server_.RootPixmap()), expected, server_.Tolerance()), 0);

    // Files that could not be written: nothing changes.
    const xcb_pixmap_t before = server_.RootPixmap();
    // When the callback returns false, the call fails and the root pixmap stays as it was.
    EXPECT_FALSE(
        desktop.SetMonitorPictures(monitors, "unused.bmp", QImage(), [] { return false; }));
    EXPECT_EQ(server_.RootPixmap(), before);
}
