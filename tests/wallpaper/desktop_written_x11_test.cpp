// The X11 root background for a wallpaper file still being written: the picture is uploaded
// from memory meanwhile, and the root changes only once the file is written.
#include "platform/X11RootDesktopBackground.h"
#include "sandbox.h"

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

using platform::X11RootDesktopBackground;

namespace {

template <typename T> std::unique_ptr<T, decltype(&std::free)> Own(T* p) {
    return {p, &std::free};
}

// A connection of the test's own, to look at the root's background. Needs a 24-bit server.
class Root {
public:
    Root() : c_(xcb_connect(nullptr, &screenNumber_)) {
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber_; ++i)
            xcb_screen_next(&it);
        screen_ = it.data;
    }
    ~Root() { xcb_disconnect(c_); }
    bool Ok() const { return !xcb_connection_has_error(c_) && screen_->root_depth == 24; }

    xcb_pixmap_t Pixmap() const {
        const char* name = "_XROOTPMAP_ID";
        auto atom = Own(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, false, std::uint16_t(std::strlen(name)), name), nullptr));
        if (!atom) return XCB_NONE;
        auto r = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, false, screen_->root, atom->atom, XCB_ATOM_PIXMAP, 0, 1),
            nullptr));
        if (!r || xcb_get_property_value_length(r.get()) != 4) return XCB_NONE;
        return *static_cast<xcb_pixmap_t*>(xcb_get_property_value(r.get()));
    }
    // The colour at the middle of the root's background pixmap.
    QRgb Middle() const {
        const xcb_pixmap_t pixmap = Pixmap();
        if (pixmap == XCB_NONE) return 0;
        auto r = Own(xcb_get_image_reply(c_,
                                         xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap,
                                                       std::int16_t(screen_->width_in_pixels / 2),
                                                       std::int16_t(screen_->height_in_pixels / 2),
                                                       1, 1, ~0u),
                                         nullptr));
        if (!r || xcb_get_image_data_length(r.get()) < 4) return 0;
        std::uint32_t v = 0;
        std::memcpy(&v, xcb_get_image_data(r.get()), 4); // 0x00RRGGBB, host and server LSB first
        return qRgb(int(v >> 16 & 0xff), int(v >> 8 & 0xff), int(v & 0xff));
    }

private:
    int screenNumber_ = 0;
    xcb_connection_t* c_;
    const xcb_screen_t* screen_ = nullptr;
};

QImage Filled(QRgb colour) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(X11WallpaperWhileWriting, RootChangesOnlyOnceTheFileIsWritten) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X server";
    Root root;
    ASSERT_TRUE(root.Ok());
    TestSandbox box;
    const QString path = box.SystemDir() + "/MorvaneWallpaper.bmp";
    const QRgb red = qRgb(200, 0, 0), green = qRgb(0, 200, 0), blue = qRgb(0, 0, 200);

    // A prepared connection serves the first change; the root is untouched while it waits.
    X11RootDesktopBackground desktop;
    desktop.Prepare();
    const xcb_pixmap_t before = root.Pixmap();
    xcb_pixmap_t whileWaiting = 1;
    EXPECT_TRUE(desktop.SetCentredPictureWhenWritten(path, Filled(red), [&] {
        whileWaiting = root.Pixmap();
        return true;
    }));
    EXPECT_EQ(whileWaiting, before);
    const xcb_pixmap_t shown = root.Pixmap();
    EXPECT_NE(shown, before);
    EXPECT_EQ(root.Middle(), red);

    // A file that could not be written: nothing changes.
    EXPECT_FALSE(desktop.SetCentredPictureWhenWritten(path, Filled(green), [] { return false; }));
    EXPECT_EQ(root.Pixmap(), shown);
    EXPECT_EQ(root.Middle(), red);

    // Without the picture in memory the file is read, after it is written.
    EXPECT_TRUE(desktop.SetCentredPictureWhenWritten(
        path, QImage(), [&] { return Filled(blue).save(path, "BMP"); }));
    EXPECT_EQ(root.Middle(), blue);
}
