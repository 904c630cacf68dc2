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

// The canvas of a primary picture that is assembled from others (a grid of tiles or an overlay),
// as its description gives it: the decoder allocates it whole before it reads a single tile, so it
// must pass the pixel limit first. False when the primary picture is coded directly or its
// description cannot be read (the decoder then refuses or decodes it on its own terms).
bool IsoMediaCanvasSize(const std::uint8_t* data, std::size_t size, std::int64_t& width,
                        std::int64_t& height);
