/*
 * Packs QImage pixels into the layout of an X visual and uploads them with PutImage requests.
 * FormatOfVisual reads bits per pixel, scanline pad, byte order and colour masks from the
 * connection setup. PutPicture takes that format, converts each row with PackRow into one strip
 * buffer, and sends the strips in requests that fit the server's limit.
 */
#include "XcbImage.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
constexpr int kPutImageHeaderBytes = 24;
// Pixels go to the server in requests of at most this size, through one small reused buffer
// (small, since every page of a fresh buffer costs a fault on its first write).
constexpr std::uint64_t kStripBytes = 256 << 10;

SourceLayout LayoutOf(QImage::Format f) {
    if (f == QImage::Format_BGR888) return SourceLayout::Bgr888;
    if (f == QImage::Format_RGB888) return SourceLayout::Rgb888;
    return SourceLayout::Rgb32;
}
} // namespace

X11PixelFormat FormatOfVisual(const xcb_setup_t* setup, xcb_visualid_t visual, int depth) {
    X11PixelFormat format;
    format.bitsPerPixel = 0;
    bool trueColour = false;
    // When several pixmap formats share the depth, the last one wins; with none, bitsPerPixel
    // stays 0.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth != depth) continue;
        format.bitsPerPixel = f.data->bits_per_pixel;
        format.scanlinePad = f.data->scanline_pad;
    }
    format.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual) continue;
                // DirectColor visuals count as true colour here too. A visual id found on no
                // screen leaves trueColour false, so the result is marked unusable by bitsPerPixel
                // 0.
                trueColour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                             v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
                format.redMask = v.data->red_mask;
                format.greenMask = v.data->green_mask;
                format.blueMask = v.data->blue_mask;
            }
    if (!trueColour) format.bitsPerPixel = 0;
    return format;
}

bool PutPicture(xcb_connection_t* c, const X11PixelFormat& format, xcb_drawable_t drawable,
                xcb_gcontext_t gc, int depth, const QImage& picture, QRect part, QPoint at) {
    part &= picture.rect();
    if (part.isEmpty()) return true;
    const int width = part.width();
    const int lineBytes = format.BytesPerLine(width);
    // The maximum request length is counted in 4-byte units, hence the multiplication.
    const std::uint64_t maxBytes = std::uint64_t(xcb_get_maximum_request_length(c)) * 4;
    if (maxBytes <= std::uint64_t(kPutImageHeaderBytes + lineBytes)) return false;
    const std::uint64_t requestBytes = std::min(maxBytes - kPutImageHeaderBytes, kStripBytes);
    // Example: if BytesPerLine gives 7680 for 1920 pixels, 262144 / 7680 sends 34 rows a request,
    // so 1080 rows go as 31 requests of 34 rows and one of 26.
    const int rowsPerRequest = int(std::max<std::uint64_t>(1, requestBytes / lineBytes));
    const SourceLayout layout = LayoutOf(picture.format());
    const int sourcePixelBytes = layout == SourceLayout::Rgb32 ? 4 : 3;
    // thread_local keeps the buffer across calls on the same thread, so only its first use or a
    // larger strip touches fresh pages.
    thread_local std::vector<std::uint8_t> strip;
    strip.resize(std::size_t(lineBytes) * rowsPerRequest);
    for (int y = part.top(); y <= part.bottom(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, part.bottom() + 1 - y);
        for (int r = 0; r < rows; ++r) {
            // Formats other than BGR888 and RGB888 are read as 4-byte pixels.
            const std::uint8_t* source =
                picture.constScanLine(y + r) + std::size_t(part.x()) * sourcePixelBytes;
            PackRow(format, layout, source, width, strip.data() + std::size_t(r) * lineBytes);
        }
        // Each strip lands at the same offset from `at` as its rows have from the top of part.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, std::uint16_t(width),
                      std::uint16_t(rows), std::int16_t(at.x()),
                      std::int16_t(at.y() + y - part.top()), 0, std::uint8_t(depth),
                      std::uint32_t(lineBytes) * rows, strip.data());
    }
    return true;
}

} // namespace platform
