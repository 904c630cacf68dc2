#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>

// GIF decoding with giflib: the first image, drawn on a picture of the logical screen size filled
// with the background colour, its transparent pixels leaving the background visible. A GIF whose
// screen size is zero takes the first image's extent. A GIF without images is an error.

void DecodeGif(const std::uint8_t* data, std::size_t size, Bitmap24& target);
// The logical screen size from the first 10 bytes. An empty size (0 on a side) means the size is
// that of the first image and only decoding tells it.
QSize GifScreenSize(const std::uint8_t* data, std::size_t size);
// Loads a GIF file into target; the error names the path.
void LoadGifToBitmap(const QString& path, Bitmap24& target);
