#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <cstddef>
#include <cstdint>

// HEIC decoding with libheif (libde265 for HEVC underneath; other HEIF codings libheif knows
// too): the primary picture, tiled grids joined, brought to 8 bits, transparency laid over black,
// and the clean aperture, rotation and mirroring of the file's properties applied, so the picture
// stands as meant (the EXIF orientation inside a HEIF file is not to be applied again). Errors
// throw PictureError and never end the process.

void DecodeHeif(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The upright size from the file's properties, without decoding the pixels. Needs the boxes
// before the media data, which encoders put first.
QSize HeifSize(const std::uint8_t* data, std::size_t size);
