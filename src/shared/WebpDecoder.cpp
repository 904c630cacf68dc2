/*
 * Decodes WebP data into a Bitmap24, or hands it row by row from the top to a PictureRows
 * receiver. Every entry point first runs Features, which checks the RIFF/WEBP header and the size.
 * A still picture then goes to DecodeStill (whole, into the bitmap) or DecodeStillRows
 * (incremental). An animation goes to DecodeFirstFrame, which decodes only frame 1 and places it
 * on a zero-filled canvas. Pictures with alpha are decoded to a packed BGRA buffer and blended
 * with BlendBgraRow against a default BackgroundColor. Opaque ones are decoded as BGR. Failed
 * libwebp statuses become PictureError messages through Fail.
 */
#include "WebpDecoder.h"

#include "shared/AlphaBlend.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"
#include "shared/PictureRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <webp/decode.h>
#include <webp/demux.h>

namespace {

// Every status other than the three named, including VP8_STATUS_BITSTREAM_ERROR, reports damaged
// data.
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

// The empty check runs first so an empty file gets its own message. Data under 12 bytes, or
// without "RIFF" at offset 0 and "WEBP" at offset 8, is rejected before libwebp sees it. After
// CheckPictureSize, later size_t products of width and height stay within the pixel limit.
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

// Turns a false from Bitmap24::Allocate into the same out-of-memory PictureError used everywhere
// else here.
void Allocate(Bitmap24& target, int width, int height) {
    if (!target.Allocate(width, height))
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
}

// bgra is tightly packed, width * 4 bytes per row, and row y is blended into target.Row(y). This
// allocates target, so it is called only after decoding succeeded.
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
    // Lets libwebp use its own worker threads.
    config.options.use_threads = 1;
    // libwebp writes into the buffer set in u.RGBA instead of allocating one, so WebPFreeDecBuffer
    // leaves that buffer alone.
    config.output.is_external_memory = 1;
    std::unique_ptr<std::uint8_t[]> bgra;
    // Bitmap24 holds 3 bytes a pixel, so alpha needs a temporary BGRA buffer. Opaque data is
    // decoded as BGR straight into target's rows with target's own stride, saving a copy.
    if (f.has_alpha) {
        const std::size_t stride = std::size_t(f.width) * 4;
        // The nothrow form turns an allocation failure into a PictureError rather than
        // std::bad_alloc.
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
    // Freed before the status check, so the decoder's state is released on both the success and
    // the failure path.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) Fail(status);
    // A non-null bgra marks the alpha path, where target has not been allocated yet.
    if (bgra)
        BlendInto(bgra.get(), f.width, f.height, BackgroundColor{}, target);
    else
        target.ClearPadding();
}

// Deleters for unique_ptr, so the demuxer and the iterator are released on every throw below.
struct DeleteDemux {
    void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};
struct ReleaseIterator {
    void operator()(WebPIterator* i) const { WebPDemuxReleaseIterator(i); }
};

// The first frame of an animation on its canvas, into rows. The canvas starts transparent (the
// colour an animation names for it is only a hint, which browsers ignore too), so the first frame
// is drawn on nothing: only its own rectangle is decoded, and the rest of the canvas is the black
// that transparency is laid over. A huge canvas with a tiny frame costs no more than its rows.
bool DecodeFirstFrame(const std::uint8_t* data, std::size_t size, PictureRows& rows) {
    const WebPData whole{data, size};
    const std::unique_ptr<WebPDemuxer, DeleteDemux> demux(WebPDemux(&whole));
    if (!demux) throw PictureError(QStringLiteral("not a valid WebP file (damaged animation)"));
    // An animation's size is its canvas, not its first frame.
    const int canvasWidth = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    const int canvasHeight = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    CheckPictureSize(canvasWidth, canvasHeight);
    WebPIterator frame;
    // WebPDemuxGetFrame counts frames from 1, so this asks for the first frame.
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame))
        throw PictureError(QStringLiteral("not a valid WebP file (no frame decodes)"));
    // Wraps the stack iterator only so WebPDemuxReleaseIterator runs on every exit; nothing is
    // deleted.
    const std::unique_ptr<WebPIterator, ReleaseIterator> release(&frame);
    // Written as offset > canvas - size so that offset + size cannot overflow. With a canvas 100
    // wide and a frame 40 wide, an x_offset of 60 passes and 61 is rejected.
    if (frame.x_offset < 0 || frame.y_offset < 0 || frame.width <= 0 || frame.height <= 0 ||
        frame.x_offset > canvasWidth - frame.width || frame.y_offset > canvasHeight - frame.height)
        throw PictureError(QStringLiteral("not a valid WebP file (damaged animation)"));

    const std::size_t stride = std::size_t(frame.width) * 4;
    std::unique_ptr<std::uint8_t[]> bgra(new (std::nothrow)
                                             std::uint8_t[stride * std::size_t(frame.height)]);
    if (!bgra) throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw PictureError(QStringLiteral("the WebP decoder is unusable"));
    config.options.use_threads = 1;
    config.output.is_external_memory = 1;
    config.output.colorspace = MODE_BGRA;
    config.output.u.RGBA = {bgra.get(), int(stride), stride * std::size_t(frame.height)};
    // Only the frame's own bitstream is decoded, at the frame's size, not the canvas's.
    const VP8StatusCode status = WebPDecode(frame.fragment.bytes, frame.fragment.size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        throw PictureError(QStringLiteral("not a valid WebP file (no frame decodes)"));

    // Begin comes after the decode, so a damaged frame throws before any row reaches the receiver.
    // A false from Begin or Took means the receiver stopped the decoding; that is not an error
    // here.
    if (!rows.Begin(canvasWidth, canvasHeight)) return false;
    // Byte offsets within a 3-byte canvas row. Example: canvas width 10 and a frame at x_offset 2,
    // width 5, give left 6, frameBytes 15, rowBytes 30, and a trailing fill of 9 bytes.
    const std::size_t left = std::size_t(frame.x_offset) * 3;
    const std::size_t frameBytes = std::size_t(frame.width) * 3;
    const std::size_t rowBytes = std::size_t(canvasWidth) * 3;
    for (int y = 0; y < canvasHeight; ++y) {
        std::uint8_t* out = rows.Buffer(y);
        // Canvas row y shows frame row y - y_offset; rows outside the frame are all zero.
        const int r = y - frame.y_offset;
        if (r < 0 || r >= frame.height) {
            std::memset(out, 0, rowBytes);
        } else {
            std::memset(out, 0, left);
            BlendBgraRow(bgra.get() + std::size_t(r) * stride, frame.width, BackgroundColor{},
                         false, out + left);
            std::memset(out + left + frameBytes, 0, rowBytes - left - frameBytes);
        }
        if (!rows.Took(y)) return false;
    }
    return true;
}

struct DeleteIncremental {
    void operator()(WebPIDecoder* d) const { WebPIDelete(d); }
};

// A still picture into rows, each handed over as soon as the decoder has it: the data is given
// to an incremental decoder a piece at a time, so that whoever takes the rows works beside it.
bool DecodeStillRows(const std::uint8_t* data, std::size_t size, const WebPBitstreamFeatures& f,
                     PictureRows& rows) {
    // Rows are packed, 4 bytes a pixel with alpha and 3 without, to match the colour space chosen
    // below.
    const int bytesPerPixel = f.has_alpha ? 4 : 3;
    const std::size_t stride = std::size_t(f.width) * bytesPerPixel;
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow)
                                               std::uint8_t[stride * std::size_t(f.height)]);
    if (!pixels) throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw PictureError(QStringLiteral("the WebP decoder is unusable"));
    config.options.use_threads = 1;
    config.output.is_external_memory = 1;
    config.output.colorspace = f.has_alpha ? MODE_BGRA : MODE_BGR;
    config.output.u.RGBA = {pixels.get(), int(stride), stride * std::size_t(f.height)};
    // Created with no data; every WebPIUpdate below names the data read so far.
    const std::unique_ptr<WebPIDecoder, DeleteIncremental> decoder(
        WebPIDecode(nullptr, 0, &config));
    if (!decoder) throw PictureError(QStringLiteral("the WebP decoder is unusable"));
    if (!rows.Begin(f.width, f.height)) return false;
    constexpr std::size_t kPiece = 64 * 1024;
    int handed = 0;
    // given grows by kPiece up to size, and WebPIUpdate sees the whole prefix each time. A 150 KiB
    // file is offered as 64, 128 and then 150 KiB.
    for (std::size_t given = 0;;) {
        given = std::min(size, given + kPiece);
        const VP8StatusCode status = WebPIUpdate(decoder.get(), data, given);
        // SUSPENDED only means more data is needed; any other non-OK status ends the decoding.
        if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) Fail(status);
        int decoded = 0;
        // decoded becomes the count of rows finished so far; a failed query counts as none yet.
        if (!WebPIDecGetRGB(decoder.get(), &decoded, nullptr, nullptr, nullptr)) decoded = 0;
        // handed carries over between passes, so each row is passed on once, as soon as it exists.
        for (; handed < std::min(decoded, f.height); ++handed) {
            const std::uint8_t* row = pixels.get() + std::size_t(handed) * stride;
            std::uint8_t* out = rows.Buffer(handed);
            // Opaque rows are already 3-byte BGR, width * 3 bytes, and are copied unchanged.
            if (f.has_alpha)
                BlendBgraRow(row, f.width, BackgroundColor{}, false, out);
            else
                std::memcpy(out, row, stride);
            if (!rows.Took(handed)) return false;
        }
        if (status == VP8_STATUS_OK) break;
        // All data has been given and the decoder still wants more, so the file is cut short.
        if (given == size) Fail(VP8_STATUS_NOT_ENOUGH_DATA);
    }
    // The decoder finished, yet fewer rows than the header's height were reported.
    if (handed < f.height) Fail(VP8_STATUS_BITSTREAM_ERROR);
    return true;
}

} // namespace

void DecodeWebp(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    // Emptied before Features, which can throw outside the try, so a failure always leaves target
    // empty.
    target.Allocate(0, 0);
    const WebPBitstreamFeatures features = Features(data, size);
    try {
        PictureRowsInto rows(target);
        if (!features.has_animation)
            DecodeStill(data, size, features, target);
        else if (!DecodeFirstFrame(data, size, rows))
            throw PictureError(QStringLiteral("there is not enough memory for the picture"));
        target.ClearPadding();
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
}

bool DecodeWebpRows(const std::uint8_t* data, std::size_t size, PictureRows& rows) {
    const WebPBitstreamFeatures features = Features(data, size);
    // An animation never goes through the incremental still-picture path.
    if (features.has_animation) return DecodeFirstFrame(data, size, rows);
    return DecodeStillRows(data, size, features, rows);
}

// Uses only the parsed headers; no pixels are decoded.
QSize WebpSize(const std::uint8_t* data, std::size_t size) {
    const WebPBitstreamFeatures features = Features(data, size);
    return QSize(features.width, features.height);
}
