#pragma once
#include <QByteArray>
#include <QSize>

namespace grabber {

// How many leading bytes of a picture file the size probe asks for. Enough for a JPEG whose
// frame header follows a large metadata block; pictures whose header lies further give no size.
constexpr int kPictureHeaderBytes = 64 * 1024;

// The pixel size written in the header of a JPEG, GIF, PNG, BMP or WebP file, read from its first
// bytes. An invalid QSize when the bytes hold none of these headers or end before the size.
QSize PictureSizeFromHeader(const QByteArray& head);

} // namespace grabber
