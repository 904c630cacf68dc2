#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <cstddef>
#include <cstdint>

// AVIF decoding with libavif (dav1d or libaom underneath): any bit depth and chroma layout brought
// to 8 bits, transparency laid over black, the first frame of a sequence, and the clean aperture,
// rotation and mirroring of the file's properties applied, so the picture stands as meant.
// Errors throw PictureError and never end the process.

void DecodeAvif(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The upright size from the file's properties, without decoding the pixels. Needs the boxes
// before the media data, which encoders put first.
QSize AvifSize(const std::uint8_t* data, std::size_t size);
