/*
 * Fuzz entry points hand arbitrary bytes to one decoder each and abort on any fault the header
 * names, so libFuzzer and the replay test record the input. Run calls the size probe, ignoring its
 * errors, and then the decoder. A refusal must leave the picture empty, and a decoded picture goes
 * through Exercise, which checks the pixel limit and resamples it. The assembly targets first
 * filter inputs with Assembled, and the WebP animation target also compares decoding straight into
 * scaled copies with resampling the whole picture.
 */
#include "fuzz_targets.h"

#include "shared/AvifDecoder.h"
#include "shared/BmpFile.h"
#include "shared/GifDecoder.h"
#include "shared/HeifDecoder.h"
#include "shared/IsoMediaBoxes.h"
#include "shared/JpegDecoder.h"
#include "shared/PictureError.h"
#include "shared/PngDecoder.h"
#include "shared/ScaledPicture.h"
#include "shared/Stretch.h"
#include "shared/WebpDecoder.h"

#include <cstdlib>
#include <cstring>
#include <webp/decode.h>

namespace {

// libFuzzer reports std::abort as a crash and saves the input.
void Check(bool ok) {
    if (!ok) std::abort();
}

// A decoded picture must respect the limit and scale without trouble.
void Exercise(const Bitmap24& picture) {
    // The product is taken in 64 bits, so huge sizes cannot overflow int before the comparison.
    Check(std::int64_t(picture.Width()) * picture.Height() <= Bitmap24::PixelLimit());
    // Pictures beyond kMaxStretchSource are only checked against the limit, not resampled.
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
        // The probe only has to return or throw PictureError; its result is not used.
        probe(data, size);
    } catch (const PictureError&) {
    }
    Bitmap24 picture;
    try {
        decode(data, size, picture);
    } catch (const PictureError&) {
        // Other exception types are not caught and end the run as a fault.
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

namespace {

// Whether the bytes hold an assembled primary picture: the assembly check then has work to do.
bool Assembled(const std::uint8_t* data, std::size_t size) {
    // This looks for either four-byte kind anywhere in the first 4096 bytes, without parsing
    // boxes, so it can also match bytes inside other data.
    static const char* const kinds[] = {"grid", "iovl"};
    for (const char* kind : kinds)
        for (std::size_t i = 0; i + 4 <= size && i < 4096; ++i)
            if (std::memcmp(data + i, kind, 4) == 0) return true;
    return false;
}

} // namespace

int FuzzHeifAssembly(const std::uint8_t* data, std::size_t size) {
    // Returning 0 skips inputs that hold no assembly, so fuzzing time goes to those that do.
    if (!Assembled(data, size)) return 0;
    return Run(data, size, DecodeHeif, HeifSize);
}

int FuzzAvifAssembly(const std::uint8_t* data, std::size_t size) {
    if (!Assembled(data, size)) return 0;
    return Run(data, size, DecodeAvif, AvifSize);
}

int FuzzWebpAnimation(const std::uint8_t* data, std::size_t size) {
    WebPBitstreamFeatures features;
    // Only animated WebP goes on from here.
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK || !features.has_animation)
        return 0;
    try {
        WebpSize(data, size);
    } catch (const PictureError&) {
    }
    Bitmap24 whole;
    bool decoded = true;
    try {
        DecodeWebp(data, size, whole);
    } catch (const PictureError&) {
        Check(whole.IsEmpty());
        decoded = false;
    }
    if (decoded) Exercise(whole);
    // Straight into copies: the same pixels as the whole picture resampled, or the same refusal.
    const ScaledSizes sizes = [](QSize) { return std::vector<QSize>{QSize(7, 5), QSize(33, 2)}; };
    QSize picture;
    std::vector<Bitmap24> copies;
    bool scaled = false;
    try {
        scaled = DecodePictureScaled(data, size, PictureKind::WebP, sizes, picture, copies);
    } catch (const PictureError&) {
        // A refusal here must match a refusal of the whole decode, with no copies left behind.
        Check(!decoded && copies.empty());
        return 0;
    }
    Check(decoded);
    // A false result leaves nothing to compare.
    if (!scaled) return 0;
    Check(picture == QSize(whole.Width(), whole.Height()) && copies.size() == 2);
    for (const Bitmap24& copy : copies) {
        Bitmap24 expected;
        Check(expected.Allocate(copy.Width(), copy.Height()));
        SmoothStretch(expected, 0, 0, copy.Width(), copy.Height(), whole, 0, 0, whole.Width(),
                      whole.Height());
        // Each copy must match SmoothStretch of the whole picture byte for byte, over the first 3
        // * width bytes of every row.
        for (int y = 0; y < copy.Height(); ++y)
            Check(std::memcmp(copy.Row(y), expected.Row(y), std::size_t(copy.Width()) * 3) == 0);
    }
    return 0;
}
