#include "fuzz_targets.h"

#include "shared/AvifDecoder.h"
#include "shared/BmpFile.h"
#include "shared/GifDecoder.h"
#include "shared/HeifDecoder.h"
#include "shared/JpegDecoder.h"
#include "shared/PictureError.h"
#include "shared/PngDecoder.h"
#include "shared/Stretch.h"
#include "shared/WebpDecoder.h"

#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// A decoded picture must respect the limit and scale without trouble.
void Exercise(const Bitmap24& picture) {
    Check(std::int64_t(picture.Width()) * picture.Height() <= Bitmap24::PixelLimit());
    if (picture.IsEmpty() || picture.Width() > kMaxStretchSource ||
        picture.Height() > kMaxStretchSource)
        return;
    Bitmap24 small;
    Check(small.Allocate(7, 5));
    SmoothStretch(small, 0, 0, 7, 5, picture, 0, 0, picture.Width(), picture.Height());
}

template <typename Decode, typename Probe>
int Run(const std::uint8_t* data, std::size_t size, Decode decode, Probe probe) {
    try {
        probe(data, size);
    } catch (const PictureError&) {
    }
    Bitmap24 picture;
    try {
        decode(data, size, picture);
    } catch (const PictureError&) {
        Check(picture.IsEmpty());
        return 0;
    }
    Exercise(picture);
    return 0;
}

} // namespace

int FuzzBmp(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeBmp, BmpSize);
}
int FuzzGif(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeGif, GifScreenSize);
}
int FuzzJpeg(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeJpeg, JpegSize);
}
int FuzzPng(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodePng, PngSize);
}
int FuzzWebp(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeWebp, WebpSize);
}
int FuzzAvif(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeAvif, AvifSize);
}
int FuzzHeif(const std::uint8_t* data, std::size_t size) {
    return Run(data, size, DecodeHeif, HeifSize);
}
