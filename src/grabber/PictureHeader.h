#pragma once
#include <QByteArray>
#include <QSize>

namespace grabber {

// How many leading bytes of a picture file the size probe asks for. Enough for a JPEG whose
// frame header follows a large metadata block; pictures whose header lies further give no size.
constexpr int kPictureHeaderBytes = 64 * 1024;

// The upright pixel size written in the headers of a JPEG, GIF, PNG, BMP, WebP, AVIF or HEIC
// file, read from its first bytes by the shared picture reader. An invalid QSize when the bytes
// hold none of these, end before the size, or announce a side over 65536 pixels.
QSize PictureSizeFromHeader(const QByteArray& head);

} // namespace grabber
