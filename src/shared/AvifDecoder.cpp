/*
 * Decodes AVIF data into a Bitmap24 and reports its upright size. Parse sets up a libavif decoder
 * with the shared pixel limit, over either the whole buffer or, for size queries, a HeadReader
 * that hands back only the bytes it has. DecodeAvif takes the first image and crops it to
 * Aperture's rectangle through a view image. Convert brings the view to 8-bit blue, green, red,
 * laying alpha over black, and OrientPicture turns and mirrors the result. AvifSize uses the same
 * Aperture and Orientation without decoding pixels, so both agree on the size, and every failure
 * becomes a PictureError.
 */
#include "AvifDecoder.h"

#include "shared/AlphaBlend.h"
#include "shared/IsoMediaBoxes.h"
#include "shared/Orientation.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <algorithm>
#include <avif/avif.h>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// Owning the decoder through unique_ptr destroys it on every exit, including each PictureError
// thrown after Parse.
struct DeleteDecoder {
    void operator()(avifDecoder* d) const { avifDecoderDestroy(d); }
};
using Decoder = std::unique_ptr<avifDecoder, DeleteDecoder>;

struct DeleteImage {
    void operator()(avifImage* i) const { avifImageDestroy(i); }
};

// Truncated data and lack of memory get plain reasons; any other result gets libavif's name for
// it, plus the decoder's diagnostic when one was written. strnlen keeps the read inside the
// diagnostic buffer. d may be null, as Convert passes it.
[[noreturn]] void Fail(const avifDecoder* d, avifResult result) {
    if (result == AVIF_RESULT_TRUNCATED_DATA)
        throw PictureError(QStringLiteral("the file is truncated"));
    if (result == AVIF_RESULT_OUT_OF_MEMORY)
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    QString detail = QString::fromUtf8(avifResultToString(result));
    if (d && d->diag.error[0])
        detail += QStringLiteral(": ") +
                  QString::fromUtf8(d->diag.error,
                                    qsizetype(strnlen(d->diag.error, sizeof d->diag.error)));
    throw PictureError(QStringLiteral("not a valid AVIF file (%1)").arg(detail));
}

// The first bytes of a file whose length is not known: reads past them find the end, so that the
// boxes before the media data parse without the media data itself.
struct HeadReader {
    // io must stay the first member: ReadHead and DestroyHead cast the avifIO pointer back to the
    // whole HeadReader.
    avifIO io;
    const std::uint8_t* data;
    std::size_t size;
};

// Short reads succeed: with 1000 bytes held, offset 900 and size 400 give the 100 bytes from 900;
// offset 1200 is clamped to 1000 and gives none.
avifResult ReadHead(avifIO* io, std::uint32_t, std::uint64_t offset, std::size_t size,
                    avifROData* out) {
    auto* head = reinterpret_cast<HeadReader*>(io);
    const std::size_t from = offset < head->size ? std::size_t(offset) : head->size;
    out->data = head->data + from;
    out->size = std::min(size, head->size - from);
    return AVIF_RESULT_OK;
}

// Frees the HeadReader that Parse allocates; the decoder calls this through io when it is
// destroyed.
void DestroyHead(avifIO* io) {
    delete reinterpret_cast<HeadReader*>(io);
}

// Parses the file's boxes; the picture's stored size is then in decoder->image. With headOnly the
// bytes may end anywhere after the boxes that describe the picture.
Decoder Parse(const std::uint8_t* data, std::size_t size, bool headOnly = false) {
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    // libavif caps neither the tiles of a grid nor what they cost together: each tile gets its
    // own decoder and buffers.
    if (!headOnly) CheckIsoMediaAssembly(data, size);
    Decoder d(avifDecoderCreate());
    if (!d) throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    // hardware_concurrency may report 0, so at least one thread is asked for.
    d->maxThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t limit = Bitmap24::PixelLimit();
    // Takes the smaller of the shared pixel limit and libavif's default, which keeps the value
    // within the 32-bit field.
    d->imageSizeLimit = std::uint32_t(std::min<std::int64_t>(limit, AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
    // Files from encoders that left out a required property still decode, as in browsers.
    d->strictFlags = AVIF_STRICT_DISABLED;
    // Exif and XMP are skipped, so orientation comes only from the file's rotation and mirror
    // properties.
    d->ignoreExif = AVIF_TRUE;
    d->ignoreXMP = AVIF_TRUE;
    avifResult result = AVIF_RESULT_OK;
    if (headOnly) {
        auto* head =
            new HeadReader{{DestroyHead, ReadHead, nullptr, 0, AVIF_TRUE, nullptr}, data, size};
        avifDecoderSetIO(d.get(), &head->io);
    } else {
        result = avifDecoderSetIOMemory(d.get(), data, size);
    }
    // Parsing runs only when the IO was set up; either failure goes to Fail with its result.
    if (result == AVIF_RESULT_OK) result = avifDecoderParse(d.get());
    if (result != AVIF_RESULT_OK) Fail(d.get(), result);
    CheckPictureSize(d->image->width, d->image->height);
    return d;
}

// The part of the stored picture the clean aperture keeps; the whole picture without one, or
// with one that makes no sense or does not start on a chroma sample.
avifCropRect Aperture(const avifImage& image) {
    // Without a clean aperture the whole stored picture is kept.
    avifCropRect rect{0, 0, image.width, image.height};
    if (!(image.transformFlags & AVIF_TRANSFORM_CLAP)) return rect;
    avifCropRect clean;
    avifDiagnostics diag;
    avifPixelFormatInfo format;
    avifGetPixelFormatInfo(image.yuvFormat, &format);
    // Each bound is tested without adding, so x plus width cannot overflow. With 4:2:0 chroma the
    // shifts are 1 and an odd x or y is refused; with 4:4:4 they are 0 and any offset passes.
    if (avifCropRectConvertCleanApertureBox(&clean, &image.clap, image.width, image.height,
                                            image.yuvFormat, &diag) &&
        clean.width > 0 && clean.height > 0 && clean.width <= image.width &&
        clean.height <= image.height && clean.x <= image.width - clean.width &&
        clean.y <= image.height - clean.height && !(clean.x & format.chromaShiftX) &&
        !(clean.y & format.chromaShiftY))
        rect = clean;
    return rect;
}

int Orientation(const avifImage& image) {
    const int turns = (image.transformFlags & AVIF_TRANSFORM_IROT) ? image.irot.angle : 0;
    // -1 stands for no mirror property.
    const int mirror = (image.transformFlags & AVIF_TRANSFORM_IMIR) ? image.imir.mode : -1;
    return OrientationFromTurnAndMirror(turns, mirror);
}

// Turns a failed allocation into a PictureError rather than a false result.
void Allocate(Bitmap24& target, int width, int height) {
    if (!target.Allocate(width, height))
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
}

// With alpha, libavif fills a temporary buffer of 4 bytes a pixel, whose rows are then blended
// over black into target. Without alpha it writes 3-byte pixels straight into target's rows at
// target's stride. Depth 8 brings every bit depth down to 8 bits.
void Convert(const avifImage& view, bool alpha, Bitmap24& target) {
    const int width = int(view.width), height = int(view.height);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &view);
    rgb.depth = 8;
    std::unique_ptr<std::uint8_t[]> bgra;
    if (alpha) {
        rgb.format = AVIF_RGB_FORMAT_BGRA;
        rgb.rowBytes = std::uint32_t(width) * 4;
        // nothrow lets a failed allocation become a PictureError instead of std::bad_alloc.
        bgra.reset(new (std::nothrow) std::uint8_t[std::size_t(rgb.rowBytes) * height]);
        if (!bgra) throw PictureError(QStringLiteral("there is not enough memory for the picture"));
        rgb.pixels = bgra.get();
    } else {
        Allocate(target, width, height);
        rgb.format = AVIF_RGB_FORMAT_BGR;
        rgb.rowBytes = std::uint32_t(target.Stride());
        rgb.pixels = target.Bits();
    }
    const avifResult result = avifImageYUVToRGB(&view, &rgb);
    if (result != AVIF_RESULT_OK) Fail(nullptr, result);
    if (alpha) {
        Allocate(target, width, height);
        for (int y = 0; y < height; ++y)
            BlendBgraRow(bgra.get() + std::size_t(y) * rgb.rowBytes, width, BackgroundColor{},
                         false, target.Row(y));
    }
    // libavif fills only width * 3 bytes of each row, so the padding is zeroed here.
    target.ClearPadding();
}

} // namespace

void DecodeAvif(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    // The target is emptied first and again on any exception, so a failure never leaves a partly
    // decoded picture.
    target.Allocate(0, 0);
    try {
        Decoder d = Parse(data, size);
        // Only the first image is decoded; later frames of a sequence are ignored.
        const avifResult result = avifDecoderNextImage(d.get());
        if (result != AVIF_RESULT_OK) Fail(d.get(), result);
        const avifImage& image = *d->image;
        CheckPictureSize(image.width, image.height);
        const avifCropRect rect = Aperture(image);
        std::unique_ptr<avifImage, DeleteImage> view(avifImageCreateEmpty());
        // The view uses the decoded image's planes, limited to the aperture rectangle.
        if (!view || avifImageSetViewRect(view.get(), &image, &rect) != AVIF_RESULT_OK)
            throw PictureError(QStringLiteral("not a valid AVIF file (bad clean aperture)"));
        // Alpha is blended only when the decoder reports it and the plane really exists.
        Convert(*view, d->alphaPresent && image.alphaPlane, target);
        // Cropping comes before turning and mirroring, as AvifSize also does.
        OrientPicture(target, Orientation(image));
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
}

QSize AvifSize(const std::uint8_t* data, std::size_t size) {
    // headOnly lets the bytes end after the boxes that describe the picture.
    const Decoder d = Parse(data, size, true);
    const avifCropRect rect = Aperture(*d->image);
    return OrientedSize(QSize(int(rect.width), int(rect.height)), Orientation(*d->image));
}
