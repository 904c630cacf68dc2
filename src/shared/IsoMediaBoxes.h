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

// Limits on a primary picture assembled from others (grids of tiles, overlays, and pictures
// assembled from assembled ones): the coded parts it decodes, counted as often as they are used,
// and how deeply assemblies nest.
constexpr std::int64_t kMaxIsoMediaParts = 4096;
constexpr int kMaxIsoMediaAssemblyDepth = 4;
// How many times over the coded parts may be decoded, all references counted, against the parts
// of distinct bytes (beyond a megapixel of repeats).
constexpr std::int64_t kMaxIsoMediaReuse = 4;

// Checks, before anything is decoded, what assembling the primary picture would cost: the
// decoders allocate every canvas whole before they read a single part, and decode every part as
// often as it is referenced. Every grid and overlay canvas reachable from the primary picture
// must pass the pixel limit; the coded parts may number at most kMaxIsoMediaParts; the canvases
// and parts together may hold at most three times the pixel limit (which bounds the memory, at a
// few bytes a pixel); nesting may go kMaxIsoMediaAssemblyDepth levels deep; the same coded bytes
// may not be decoded over and over (kMaxIsoMediaReuse). Throws PictureError
// (without a path) when a limit is passed; a description it cannot read is left to the decoder.
void CheckIsoMediaAssembly(const std::uint8_t* data, std::size_t size);
