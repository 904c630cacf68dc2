/*
 * Decodes the primary picture of a HEIF file in memory with libheif into a 24-bit bitmap. Open
 * first bounds the file's item assembly with CheckIsoMediaAssembly. It then lets libheif read the
 * bytes without copying them and takes the primary handle, so the caller's buffer must outlive the
 * returned context. DecodeHeif asks for interleaved 8-bit RGB, or RGBA when the handle has alpha,
 * and CopyRows reorders channels for the target, blending alpha rows through BlendBgraRow. libheif
 * errors become PictureError through Check, and any failure leaves the target empty.
 */
#include "HeifDecoder.h"

#include "shared/AlphaBlend.h"
#include "shared/IsoMediaBoxes.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <cstring>
#include <libheif/heif.h>
#include <memory>

namespace {

// Deleters so each libheif object is freed on every exit, throws included.
struct DeleteContext {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct DeleteHandle {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct DeleteImage {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct DeleteOptions {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

void Check(const heif_error& error) {
    if (error.code == heif_error_Ok) return;
    // End of data is tested before the code, so it reads as truncation whatever the code is.
    if (error.subcode == heif_suberror_End_of_data)
        throw PictureError(QStringLiteral("the file is truncated"));
    if (error.code == heif_error_Memory_allocation_error)
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    throw PictureError(QStringLiteral("not a valid HEIC file (%1)")
                           .arg(QString::fromUtf8(error.message ? error.message : "error")));
}

// The file's context and its primary picture's handle; the handle's size is the upright one.
struct Primary {
    std::unique_ptr<heif_context, DeleteContext> context;
    std::unique_ptr<heif_image_handle, DeleteHandle> handle;
};

Primary Open(const std::uint8_t* data, std::size_t size) {
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    // heif_init runs once, on the first call; a static local's initialiser runs only once even
    // across threads.
    static const bool initialised = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)initialised;
    // libheif checks a grid's or overlay's canvas per side only (32768) and not against the
    // picture's extent, and decodes a part as often as it is used, so a few bytes could make it
    // allocate gigabytes or work for minutes; reading the description of thousands of parts
    // costs it seconds already.
    CheckIsoMediaAssembly(data, size);
    Primary p;
    p.context.reset(heif_context_alloc());
    if (!p.context)
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    Check(heif_context_read_from_memory_without_copy(p.context.get(), data, size, nullptr));
    heif_image_handle* handle = nullptr;
    Check(heif_context_get_primary_image_handle(p.context.get(), &handle));
    p.handle.reset(handle);
    // The handle's size is checked before anything is decoded or allocated.
    CheckPictureSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    return p;
}

// Sizes come from the decoded image, not the handle; the stride must cover a row of 3 bytes per
// pixel, or 4 with alpha, e.g. width 100 with alpha needs at least 400.
void CopyRows(const heif_image* image, bool alpha, Bitmap24& target) {
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!pixels || width <= 0 || height <= 0 || stride < width * (alpha ? 4 : 3))
        throw PictureError(QStringLiteral("not a valid HEIC file (no pixels)"));
    CheckPictureSize(width, height);
    if (!target.Allocate(width, height))
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    // libheif takes a non-const image here, hence the cast.
    const bool premultiplied =
        alpha && heif_image_is_premultiplied_alpha(const_cast<heif_image*>(image));
    // One scratch row in BGRA order, reused for every row; none without alpha.
    std::unique_ptr<std::uint8_t[]> bgra(alpha ? new std::uint8_t[std::size_t(width) * 4]
                                               : nullptr);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + std::size_t(y) * stride;
        std::uint8_t* out = target.Row(y);
        if (alpha) {
            for (int x = 0; x < width; ++x, in += 4)
                bgra[4 * x] = in[2], bgra[4 * x + 1] = in[1], bgra[4 * x + 2] = in[0],
                         bgra[4 * x + 3] = in[3];
            // Blended over a default BackgroundColor, premultiplied or not as the image says.
            BlendBgraRow(bgra.get(), width, BackgroundColor{}, premultiplied, out);
        } else {
            for (int x = 0; x < width; ++x, in += 3, out += 3)
                out[0] = in[2], out[1] = in[1], out[2] = in[0];
        }
        // Padding past the last pixel is zeroed.
        std::memset(target.Row(y) + 3 * width, 0, std::size_t(target.Stride()) - 3 * width);
    }
}

} // namespace

void DecodeHeif(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    // Emptied first so a throw leaves no stale picture.
    target.Allocate(0, 0);
    try {
        const Primary p = Open(data, size);
        const bool alpha = heif_image_handle_has_alpha_channel(p.handle.get()) != 0;
        std::unique_ptr<heif_decoding_options, DeleteOptions> options(
            heif_decoding_options_alloc());
        if (!options)
            throw PictureError(QStringLiteral("there is not enough memory for the picture"));
        // High bit depths come out at 8 bits per channel, matching CopyRows's one byte per
        // channel.
        options->convert_hdr_to_8bit = 1;
        heif_image* decoded = nullptr;
        Check(heif_decode_image(p.handle.get(), &decoded, heif_colorspace_RGB,
                                alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                options.get()));
        // Owns the decoded image so it is released even when CopyRows throws.
        const std::unique_ptr<heif_image, DeleteImage> image(decoded);
        CopyRows(image.get(), alpha, target);
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
}

// Reads the size from the boxes alone, without libheif.
QSize HeifSize(const std::uint8_t* data, std::size_t size) {
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    const QSize upright = IsoMediaPictureSize(data, size);
    CheckPictureSize(upright.width(), upright.height());
    return upright;
}
