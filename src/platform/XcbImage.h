#pragma once
// Pictures sent to an X server; only the X11 sources include this.
#include "X11PixelFormat.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <xcb/xcb.h>

namespace platform {

// The pixel layout of windows and pixmaps of a visual and depth; bitsPerPixel is 0 for a visual
// without true colours.
X11PixelFormat FormatOfVisual(const xcb_setup_t* setup, xcb_visualid_t visual, int depth);

// Sends the rectangle `part` of picture (RGB32, ARGB32, BGR888 or RGB888) to the drawable, its
// top left corner at `at`, in requests of a bounded size. False when one row does not fit a
// request.
bool PutPicture(xcb_connection_t* c, const X11PixelFormat& format, xcb_drawable_t drawable,
                xcb_gcontext_t gc, int depth, const QImage& picture, QRect part, QPoint at);

} // namespace platform
