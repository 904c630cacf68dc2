#include "WebpDecoder.h"

#include "shared/AlphaBlend.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <cstring>
#include <memory>
#include <webp/decode.h>
#include <webp/demux.h>

namespace {

[[noreturn]] void Fail(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        throw PictureError(QStringLiteral("the file is truncated"));
    case VP8_STATUS_OUT_OF_MEMORY:
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        throw PictureError(QStringLiteral("not a valid WebP file (unsupported feature)"));
    default:
        throw PictureError(QStringLiteral("not a valid WebP file (damaged data)"));
    }
}

WebPBitstreamFeatures Features(const std::uint8_t* data, std::size_t size) {
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        throw PictureError(QStringLiteral("not a WebP file"));
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(data, size, &features);
    if (status != VP8_STATUS_OK) Fail(status);
    CheckPictureSize(features.width, features.height);
    return features;
}

void Allocate(Bitmap24& target, int width, int height) {
    if (!target.Allocate(width, height))
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
}

void BlendInto(const std::uint8_t* bgra, int width, int height, BackgroundColor back,
               Bitmap24& target) {
    Allocate(target, width, height);
    for (int y = 0; y < height; ++y)
        BlendBgraRow(bgra + std::size_t(y) * width * 4, width, back, false, target.Row(y));
    target.ClearPadding();
}

// A still picture: opaque ones straight into the target's rows.
void DecodeStill(const std::uint8_t* data, std::size_t size, const WebPBitstreamFeatures& f,
                 Bitmap24& target) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw PictureError(QStringLiteral("the WebP decoder is unusable"));
    config.options.use_threads = 1;
    config.output.is_external_memory = 1;
    std::unique_ptr<std::uint8_t[]> bgra;
    if (f.has_alpha) {
        const std::size_t stride = std::size_t(f.width) * 4;
        bgra.reset(new (std::nothrow) std::uint8_t[stride * std::size_t(f.height)]);
        if (!bgra) throw PictureError(QStringLiteral("there is not enough memory for the picture"));
        config.output.colorspace = MODE_BGRA;
        config.output.u.RGBA = {bgra.get(), int(stride), stride * std::size_t(f.height)};
    } else {
        Allocate(target, f.width, f.height);
        config.output.colorspace = MODE_BGR;
        config.output.u.RGBA = {target.Bits(), target.Stride(),
                                std::size_t(target.Stride()) * std::size_t(f.height)};
    }
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) Fail(status);
    if (bgra)
        BlendInto(bgra.get(), f.width, f.height, BackgroundColor{}, target);
    else
        target.ClearPadding();
}

struct DeleteAnimDecoder {
    void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

void DecodeFirstFrame(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw PictureError(QStringLiteral("the WebP decoder is unusable"));
    options.color_mode = MODE_BGRA;
    options.use_threads = 1;
    const WebPData whole{data, size};
    std::unique_ptr<WebPAnimDecoder, DeleteAnimDecoder> decoder(
        WebPAnimDecoderNew(&whole, &options));
    if (!decoder) throw PictureError(QStringLiteral("not a valid WebP file (damaged animation)"));
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info))
        throw PictureError(QStringLiteral("not a valid WebP file (damaged animation)"));
    CheckPictureSize(info.canvas_width, info.canvas_height);
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) || !canvas)
        throw PictureError(QStringLiteral("not a valid WebP file (no frame decodes)"));
    // The canvas colour an animation names is only a hint, which browsers ignore too.
    BlendInto(canvas, int(info.canvas_width), int(info.canvas_height), BackgroundColor{}, target);
}

} // namespace

void DecodeWebp(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    target.Allocate(0, 0);
    const WebPBitstreamFeatures features = Features(data, size);
    try {
        if (features.has_animation)
            DecodeFirstFrame(data, size, target);
        else
            DecodeStill(data, size, features, target);
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
}

QSize WebpSize(const std::uint8_t* data, std::size_t size) {
    const WebPBitstreamFeatures features = Features(data, size);
    return QSize(features.width, features.height);
}
