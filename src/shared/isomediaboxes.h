#pragma once
#include <QSize>
#include <cstddef>
#include <cstdint>

// The upright size of the primary picture of an ISO media picture file (HEIF: HEIC, AVIF), from
// the boxes that describe it: its spatial extent, then its clean aperture and quarter turns in
// the order the file lists them. Reads only the boxes before the media data, so a file's first
// bytes are enough. Throws PictureError (without a path) when the boxes are missing, cut short or
// damaged. Nothing outside the size bytes is read.
QSize IsoMediaPictureSize(const std::uint8_t* data, std::size_t size);
