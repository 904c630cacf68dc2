/*
 * Builds test input files in memory, returning each format's encoded bytes in a QByteArray. PNG
 * goes through libpng from the raw rows of a PngShape, WebP and AVIF through libwebp and libavif
 * from QImage pixels, and HEIC through libheif. EXIF orientation is spliced into an existing JPEG
 * as an APP1 segment, and MakeOneFrameAnimation puts a WebP animation's chunks together by hand.
 * Library failures become std::runtime_error through Require and Check, except in MakeZlibBombPng,
 * which returns an empty array. EveryKindOfPicture combines these with MakeJpeg and MakeGif into
 * one file per format, each showing QuarteredImage.
 */
#include "encoders.h"

#include "fixtures.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>
#include <avif/avif.h>
#include <csetjmp>
#include <cstring>
#include <libheif/heif.h>
#include <png.h>
#include <stdexcept>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// libpng output callback: png_set_write_fn stores the QByteArray as the io pointer, and each block
// of compressed bytes is appended to it in order.
void WriteToArray(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}
void NoFlush(png_structp) {}

// Fills only the part of png_color_16 that the colour type reads: the index for palette pictures,
// red, green and blue when the colour bit is set (types 2 and 6), and otherwise gray from v[0].
png_color_16 Color16(const std::array<std::uint16_t, 3>& v, int colorType) {
    png_color_16 c{};
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        c.index = png_byte(v[0]);
    else if (colorType & PNG_COLOR_MASK_COLOR)
        c.red = v[0], c.green = v[1], c.blue = v[2];
    else
        c.gray = v[0];
    return c;
}

// Writes with everything set up before the jump point, so that nothing is skipped by libpng's
// error jump.
bool WritePng(png_structp png, png_infop info, const PngShape& s, QByteArray* out,
              const std::vector<png_color>& palette, const png_color_16* transparent,
              const png_color_16* background, std::size_t rowBytes) {
    // libpng long-jumps back here on any error, and the false result leaves MakePng to destroy the
    // structs.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, WriteToArray, NoFlush);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // The tRNS chunk carries either the palette's alpha table or the single transparent colour;
    // when only the colour is set, a null table with count 0 is passed.
    if (!s.paletteAlpha.empty() || transparent)
        png_set_tRNS(png, info, s.paletteAlpha.empty() ? nullptr : s.paletteAlpha.data(),
                     int(s.paletteAlpha.size()), transparent);
    if (background) png_set_bKGD(png, info, background);
    png_write_info(png, info);
    // Adam7 gives seven passes and no interlacing gives one; every pass is fed all rows in full,
    // and libpng picks out the pixels that pass needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < s.height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(s.rows.constData()) +
                                   std::size_t(y) * rowBytes);
    png_write_end(png, nullptr);
    return true;
}

// ARGB32 pixels are native 32-bit words, so on a little-endian host their bytes lie as blue,
// green, red, alpha, the order that the BGRA imports below read.
QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A black RGB PNG of the given side, compressed as hard as zlib goes: a few hundred kilobytes
// that inflate to the whole picture.
QByteArray MakeZlibBombPng(int side) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Every row written is this one all-zero buffer, which lets level 9 with no filtering shrink
    // the picture so far.
    std::vector<png_byte> row(std::size_t(side) * 3, 0);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToArray, NoFlush);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray MakePng(const PngShape& s) {
    // Samples per pixel indexed by colour type: grey 1, RGB 3, palette 1, grey and alpha 2, RGBA
    // 4; the zeros sit at unused type numbers.
    static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    // Bits per row rounded up to whole bytes: a 3-pixel palette row at 4 bits is 12 bits, (12 + 7)
    // / 8 = 2 bytes.
    const std::size_t rowBytes =
        (std::size_t(s.width) * kChannels[s.colorType] * std::size_t(s.bitDepth) + 7) / 8;
    // Rows are read at y * rowBytes, and any bytes beyond rowBytes * height are ignored.
    Require(s.rows.size() >= qsizetype(rowBytes * s.height), "PNG rows too short");
    std::vector<png_color> palette;
    for (const auto& c : s.palette)
        palette.push_back({c[0], c[1], c[2]});
    png_color_16 transparent{}, background{};
    if (s.transparent) transparent = Color16(*s.transparent, s.colorType);
    if (s.background) background = Color16(*s.background, s.colorType);
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If a struct can't be allocated, info is null, WritePng is skipped and ok is false, so the
    // Require below throws after cleanup.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok =
        info && WritePng(png, info, s, &out, palette, s.transparent ? &transparent : nullptr,
                         s.background ? &background : nullptr, rowBytes);
    png_destroy_write_struct(&png, &info);
    Require(ok, "writing the PNG failed");
    return out;
}

QByteArray MakePngOf(const QImage& image, bool interlace) {
    const bool alpha = image.hasAlphaChannel();
    const QImage source = Argb(image);
    PngShape s;
    s.width = source.width(), s.height = source.height();
    // Type 6 is RGBA and type 2 is RGB, one byte a sample in red, green, blue, alpha order, with
    // straight alpha from the ARGB32 copy.
    s.colorType = alpha ? 6 : 2;
    s.interlace = interlace;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = source.pixel(x, y);
            s.rows.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
            if (alpha) s.rows.append(char(qAlpha(p)));
        }
    return MakePng(s);
}

QByteArray MakeWebp(const QImage& image, bool lossless, float quality) {
    std::uint8_t* output = nullptr;
    std::size_t size = 0;
    // Images with alpha go in as BGRA bytes of ARGB32, others as RGB888, whose bytes run red,
    // green, blue; quality only reaches the lossy calls.
    if (image.hasAlphaChannel()) {
        const QImage bgra = Argb(image);
        size = lossless ? WebPEncodeLosslessBGRA(bgra.constBits(), bgra.width(), bgra.height(),
                                                 int(bgra.bytesPerLine()), &output)
                        : WebPEncodeBGRA(bgra.constBits(), bgra.width(), bgra.height(),
                                         int(bgra.bytesPerLine()), quality, &output);
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        size = lossless ? WebPEncodeLosslessRGB(rgb.constBits(), rgb.width(), rgb.height(),
                                                int(rgb.bytesPerLine()), &output)
                        : WebPEncodeRGB(rgb.constBits(), rgb.width(), rgb.height(),
                                        int(rgb.bytesPerLine()), quality, &output);
    }
    Require(size > 0, "writing the WebP failed");
    // The bytes are copied out of libwebp's buffer before WebPFree releases it.
    QByteArray bytes(reinterpret_cast<const char*>(output), qsizetype(size));
    WebPFree(output);
    return bytes;
}

QByteArray MakeAnimatedWebp(const std::vector<QImage>& frames) {
    Require(!frames.empty(), "no frames");
    WebPAnimEncoderOptions options;
    Require(WebPAnimEncoderOptionsInit(&options), "WebP animation options");
    // The canvas takes the first frame's size, and every frame is imported at that size.
    const int w = frames[0].width(), h = frames[0].height();
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(w, h, &options);
    Require(encoder, "WebP animation encoder");
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int timestamp = 0;
    bool ok = true;
    for (const QImage& frame : frames) {
        const QImage bgra = Argb(frame);
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = w, picture.height = h;
        // Once ok is false the remaining calls are skipped, but each picture is still freed.
        ok = ok && WebPPictureImportBGRA(&picture, bgra.constBits(), int(bgra.bytesPerLine()));
        ok = ok && WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    // The closing null frame gives the last frame its 100 ms: with three frames the stamps are 0,
    // 100 and 200, and the end is at 300.
    ok = ok && WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    ok = ok && WebPAnimEncoderAssemble(encoder, &data);
    // The data is copied even after a failure and released along with the encoder before Require
    // throws.
    QByteArray bytes(reinterpret_cast<const char*>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    Require(ok, "writing the WebP animation failed");
    return bytes;
}

namespace {

// Lossless output uses 4:4:4 with the identity matrix at full range, so conversion to YUV keeps
// each value exactly; lossy output uses 4:2:0.
avifImage* AvifImageOf(const QImage& image, bool lossless) {
    const bool alpha = image.hasAlphaChannel();
    avifImage* out =
        avifImageCreate(std::uint32_t(image.width()), std::uint32_t(image.height()), 8,
                        lossless ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420);
    Require(out, "avifImageCreate");
    if (lossless) {
        out->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
        out->yuvRange = AVIF_RANGE_FULL;
    }
    const QImage source = alpha ? Argb(image) : image.convertToFormat(QImage::Format_BGR888);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, out);
    rgb.format = alpha ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_BGR;
    rgb.depth = 8;
    // rgb.pixels points into source, which lives until the conversion below has read it.
    rgb.pixels = const_cast<std::uint8_t*>(source.constBits());
    rgb.rowBytes = std::uint32_t(source.bytesPerLine());
    Require(avifImageRGBToYUV(out, &rgb) == AVIF_RESULT_OK, "avifImageRGBToYUV");
    return out;
}

avifEncoder* AvifEncoder(bool lossless) {
    avifEncoder* encoder = avifEncoderCreate();
    Require(encoder, "avifEncoderCreate");
    // Setting the minimum and maximum quantizer to one value fixes the quality: the lossless
    // quantizer, or 10 for lossy files, for colour and alpha alike.
    encoder->speed = 10;
    const int q = lossless ? AVIF_QUANTIZER_LOSSLESS : 10;
    encoder->minQuantizer = encoder->maxQuantizer = q;
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = q;
    return encoder;
}

// Copies the output, frees it and destroys the encoder before checking the result, so cleanup
// happens on failure too.
QByteArray Finish(avifEncoder* encoder, avifResult result, avifRWData& output) {
    QByteArray bytes(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
    avifRWDataFree(&output);
    avifEncoderDestroy(encoder);
    Require(result == AVIF_RESULT_OK, "writing the AVIF failed");
    return bytes;
}

} // namespace

QByteArray MakeAvif(const QImage& image, int quarterTurns, int mirror, bool lossless) {
    avifImage* picture = AvifImageOf(image, lossless);
    // Transform properties are added only when asked for: quarterTurns becomes the irot angle,
    // mirror the imir mode, and -1 leaves imir off.
    if (quarterTurns) {
        picture->transformFlags |= AVIF_TRANSFORM_IROT;
        picture->irot.angle = std::uint8_t(quarterTurns);
    }
    if (mirror >= 0) {
        picture->transformFlags |= AVIF_TRANSFORM_IMIR;
        picture->imir.mode = std::uint8_t(mirror);
    }
    avifEncoder* encoder = AvifEncoder(lossless);
    avifRWData output = AVIF_DATA_EMPTY;
    const avifResult result = avifEncoderWrite(encoder, picture, &output);
    avifImageDestroy(picture);
    return Finish(encoder, result, output);
}

QByteArray MakeAvifSequence(const std::vector<QImage>& frames) {
    avifEncoder* encoder = AvifEncoder(true);
    avifResult result = AVIF_RESULT_OK;
    for (const QImage& frame : frames) {
        // After a failed add, later frames are still converted and destroyed but not added, and
        // finishing is skipped; each frame lasts one timescale unit.
        avifImage* picture = AvifImageOf(frame, true);
        if (result == AVIF_RESULT_OK)
            result = avifEncoderAddImage(encoder, picture, 1, AVIF_ADD_IMAGE_FLAG_NONE);
        avifImageDestroy(picture);
    }
    avifRWData output = AVIF_DATA_EMPTY;
    if (result == AVIF_RESULT_OK) result = avifEncoderFinish(encoder, &output);
    return Finish(encoder, result, output);
}

namespace {

// libheif writer callback: out is the QByteArray given to heif_context_write, and each block is
// appended to it.
heif_error AppendTo(heif_context*, const void* data, size_t size, void* out) {
    static_cast<QByteArray*>(out)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

void Check(const heif_error& e) {
    if (e.code != heif_error_Ok) throw std::runtime_error(e.message ? e.message : "libheif");
}

} // namespace

QByteArray MakeHeic(const QImage& image, int orientation) {
    const bool alpha = image.hasAlphaChannel();
    const QImage source = Argb(image);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* picture = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    QByteArray out;
    // Any Check failure lands in the catch with out cleared, so the releases below always run and
    // the final Require throws.
    try {
        Check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder));
        Check(heif_encoder_set_lossy_quality(encoder, 95));
        Check(heif_image_create(source.width(), source.height(), heif_colorspace_RGB,
                                alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                &picture));
        Check(heif_image_add_plane(picture, heif_channel_interleaved, source.width(),
                                   source.height(), 8));
        int stride = 0;
        // The plane's stride can exceed width times channels, so each row is located by stride,
        // then filled red, green, blue and, with alpha, alpha.
        std::uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        for (int y = 0; y < source.height(); ++y) {
            std::uint8_t* p = plane + std::size_t(y) * stride;
            for (int x = 0; x < source.width(); ++x) {
                const QRgb c = source.pixel(x, y);
                *p++ = std::uint8_t(qRed(c)), *p++ = std::uint8_t(qGreen(c)),
                *p++ = std::uint8_t(qBlue(c));
                if (alpha) *p++ = std::uint8_t(qAlpha(c));
            }
        }
        options->image_orientation = heif_orientation(orientation);
        Check(heif_context_encode_image(context, picture, encoder, options, nullptr));
        heif_writer writer{1, AppendTo};
        Check(heif_context_write(context, &writer, &out));
    } catch (...) {
        out.clear();
    }
    heif_encoding_options_free(options);
    if (picture) heif_image_release(picture);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    Require(!out.isEmpty(), "writing the HEIC failed");
    return out;
}

// Builds a small TIFF block with one directory of two entries, wraps it as an APP1 segment behind
// "Exif" and two NULs, and inserts it right after the JPEG's two-byte start marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian) {
    auto u16 = [&](QByteArray& b, unsigned v) {
        if (bigEndian)
            b.append(char(v >> 8)).append(char(v & 0xFF));
        else
            b.append(char(v & 0xFF)).append(char(v >> 8));
    };
    // A 32-bit value is written as two 16-bit halves, the high half first for big-endian (MM) and
    // the low half first for little-endian (II).
    auto u32 = [&](QByteArray& b, unsigned v) {
        if (bigEndian) {
            u16(b, v >> 16);
            u16(b, v & 0xFFFF);
        } else {
            u16(b, v & 0xFFFF);
            u16(b, v >> 16);
        }
    };
    QByteArray tiff(bigEndian ? "MM" : "II");
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 2);      // two entries: a description first, then the orientation
    u16(tiff, 0x010E); // ImageDescription, ASCII, 4 bytes held in the entry
    u16(tiff, 2);
    u32(tiff, 4);
    tiff.append("abc", 4);
    u16(tiff, 0x0112); // Orientation, SHORT, 1 value
    u16(tiff, 3);
    u32(tiff, 1);
    // A SHORT fills the first two bytes of the four-byte value field, and the zero fills the rest.
    u16(tiff, unsigned(orientation));
    u16(tiff, 0);
    u32(tiff, 0); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The big-endian length counts its own two bytes plus the payload: 6 bytes of Exif header and
    // 38 of TIFF make 44, so the field holds 46.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QImage QuarteredImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Halves round down, so with odd sizes the right and bottom quarters get the extra column and
    // row: a width of 5 splits as 2 and 3.
    const int hw = width / 2, hh = height / 2;
    QPainter p(&image);
    p.fillRect(0, 0, hw, hh, QColor(255, 0, 0));
    p.fillRect(hw, 0, width - hw, hh, QColor(0, 255, 0));
    p.fillRect(0, hh, hw, height - hh, QColor(0, 0, 255));
    p.fillRect(hw, hh, width - hw, height - hh, QColor(255, 255, 255));
    return image;
}

namespace {

QByteArray QtWritten(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Require(image.save(&buffer, format), format);
    return bytes;
}

QByteArray GifOf(const QImage& image) {
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    GifFrame frame;
    frame.width = image.width(), frame.height = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel takes the index of the palette colour it equals exactly; any other colour
            // falls back to index 0, red.
            std::uint8_t index = 0;
            for (std::uint8_t i = 0; i < 4; ++i)
                if (image.pixel(x, y) == colours[i]) index = i;
            frame.pixels.push_back(index);
        }
    return MakeGif({image.width(),
                    image.height(),
                    0,
                    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
                    {frame}});
}

} // namespace

std::vector<NamedPicture> EveryKindOfPicture(int width, int height) {
    const QImage upright = QuarteredImage(width, height);
    // Stored on its side: turned a quarter anticlockwise, to be turned back clockwise.
    const QImage onItsSide = upright.transformed(QTransform().rotate(-90));
    QImage band = upright.convertToFormat(QImage::Format_ARGB32);
    // The band is height / 8 rows of fully transparent white around the middle: for a height of
    // 64, rows 28 to 35.
    for (int y = height / 2 - height / 16; y < height / 2 + height / 16; ++y)
        for (int x = 0; x < width; ++x)
            band.setPixel(x, y, qRgba(255, 255, 255, 0));
    return {
        {"jpeg.jpg", MakeJpeg(upright, 95)},
        {"gif.gif", GifOf(upright)},
        {"bmp.bmp", QtWritten(upright, "BMP")},
        {"png-alpha.png", MakePngOf(band)},
        {"webp.webp", MakeWebp(upright, false, 90)},
        {"avif.avif", MakeAvif(upright, 0, -1, false)},
        {"heic.heic", MakeHeic(upright)},
        {"jpeg-turned.jpg", WithExifOrientation(MakeJpeg(onItsSide, 95), 6)},
        {"heic-turned.heic", MakeHeic(onItsSide, 6)},
        {"png-saved-as.jpg", MakePngOf(upright)},
    };
}

QByteArray MakeOneFrameAnimation(QSize canvas, const QImage& frame, QPoint at) {
    const QByteArray still = MakeWebp(frame, true);
    // A lossless still is RIFF, size and WEBP (12 bytes), then its VP8L chunk; dropping those 12
    // bytes leaves the chunk with its header, ready to nest inside ANMF.
    const QByteArray coded = still.mid(12); // the VP8L chunk
    auto le = [](std::uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char(std::uint8_t(v >> (8 * i))));
        return b;
    };
    // Offsets are stored halved, so an odd x or y moves the frame one pixel left or up; sizes are
    // stored minus one in 24 bits, and 100 is the duration.
    const QByteArray anmf = le(std::uint32_t(at.x() / 2), 3) + le(std::uint32_t(at.y() / 2), 3) +
                            le(std::uint32_t(frame.width() - 1), 3) +
                            le(std::uint32_t(frame.height() - 1), 3) + le(100, 3) + le(0, 1) +
                            coded;
    // Each chunk's size counts only its payload: 10 bytes for VP8X (4 of flags and two 3-byte
    // dimensions) and 6 for ANIM.
    const QByteArray body =
        "WEBP" +
        ("VP8X" + le(10, 4) + le(0x12, 4) + le(std::uint32_t(canvas.width() - 1), 3) +
         le(std::uint32_t(canvas.height() - 1), 3)) +
        ("ANIM" + le(6, 4) + le(0xFF0000FF, 4) + le(0, 2)) +
        ("ANMF" + le(std::uint32_t(anmf.size()), 4) + anmf);
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}
