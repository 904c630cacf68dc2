#pragma once
#include <cstddef>
#include <cstdint>

// One decoder each, fed arbitrary bytes: any PictureError is fine, a crash, a sanitizer report or
// a picture over the pixel limit is a fault. A decoded picture is also resampled, so odd sizes
// reach the resampler. Used by the libFuzzer programs and by the replay test over saved inputs.
int FuzzBmp(const std::uint8_t* data, std::size_t size);
int FuzzGif(const std::uint8_t* data, std::size_t size);
int FuzzJpeg(const std::uint8_t* data, std::size_t size);
int FuzzPng(const std::uint8_t* data, std::size_t size);
int FuzzWebp(const std::uint8_t* data, std::size_t size);
int FuzzAvif(const std::uint8_t* data, std::size_t size);
int FuzzHeif(const std::uint8_t* data, std::size_t size);

// Pictures assembled from others (HEIC and AVIF grids and overlays, nested or not) and WebP
// animations, the inputs whose few bytes may ask for the most work. Run with
// -rss_limit_mb=1024 -timeout=5: a decoding past either is a fault of the limits. The animation
// target also decodes straight into scaled copies, which must equal the whole picture resampled.
int FuzzHeifAssembly(const std::uint8_t* data, std::size_t size);
int FuzzAvifAssembly(const std::uint8_t* data, std::size_t size);
int FuzzWebpAnimation(const std::uint8_t* data, std::size_t size);

// Pixel limit the fuzzing runs use, small enough that every input decodes quickly.
constexpr const char* kFuzzPixelLimit = "4000000";
