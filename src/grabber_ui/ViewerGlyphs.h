#pragma once
#include <QIcon>

// The viewer tool bar's small pictures, drawn rather than shipped: 20 by 20 device-independent
// pixels at twice that resolution.
enum class ViewerGlyph { ZoomIn, ZoomOut, Fit, FullScreen, Thumbnails };
QIcon ViewerGlyphIcon(ViewerGlyph glyph);
