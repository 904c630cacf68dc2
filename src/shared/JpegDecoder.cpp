#include "JpegDecoder.h"

#include "shared/JpegSupport.h"
#include "shared/Orientation.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

namespace {

// More scans than any real progressive picture uses; a crafted file with thousands of tiny scans
// would otherwise keep the decoder busy for minutes.
constexpr int kMaxScans = 500;

// libjpeg reports errors through error_exit, which must not return. It jumps back to the
// setjmp of the decoding function, which then cleans up and throws: a C++ exception must not
// unwind through the C library's frames.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64];
};

[[noreturn]] void Abort(j_common_ptr cinfo, const char* reason) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", reason);
    std::longjmp(err->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->message, sizeof err->message, "not a valid JPEG file (%s)", text);
    std::longjmp(err->jump, 1);
}

// Warnings are ignored except premature end of data, which would otherwise give a picture whose
// lower part is grey without telling anyone.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) Abort(cinfo, "the file is truncated");
}

void LimitScans(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) Abort(cinfo, "the JPEG data has too many scans");
}

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
};

void Setup(Decoder& d) {
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = ErrorExit;
    d.err.pub.emit_message = EmitMessage;
    d.err.message[0] = 0;
    d.progress = {};
    d.progress.progress_monitor = LimitScans;
}

// Reads the headers and, when target is given, the pixels as stored. Returns false with the
// reason in d.err.message. Nothing in here may have a destructor: longjmp skips them.
bool Run(Decoder& d, const std::uint8_t* data, std::size_t size, Bitmap24* target,
         std::int64_t pixelLimit, int* width, int* height, int* orientation) {
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.cinfo.progress = &d.progress;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.cinfo, TRUE);
    *orientation = SavedExifOrientation(d.cinfo);
    const std::int64_t w = d.cinfo.image_width, h = d.cinfo.image_height;
    if (w <= 0 || h <= 0 || w * h > pixelLimit) {
        std::snprintf(d.err.message, sizeof d.err.message,
                      "the picture is too large (%lldx%lld pixels, at most %lld)",
                      static_cast<long long>(w), static_cast<long long>(h),
                      static_cast<long long>(pixelLimit));
        return false;
    }
    *width = int(w);
    *height = int(h);
    if (!target) return true;

    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // Bounds the decoder's own buffers (a progressive picture keeps all its coefficients).
    d.cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(pixelLimit * 16, LONG_MAX / 2));
    jpeg_start_decompress(&d.cinfo);
    if (!target->Allocate(*width, *height)) Abort(j_common_ptr(&d.cinfo), "out of memory");
    JSAMPARRAY cmykRow = nullptr;
    if (cmyk) // freed with the decoder, also when it jumps out
        cmykRow = (*d.cinfo.mem->alloc_sarray)(j_common_ptr(&d.cinfo), JPOOL_IMAGE,
                                               JDIMENSION(*width) * 4, 1);
    // A saved Adobe CMYK picture stores inverted values: 255 is no ink.
    const bool inverted = d.cinfo.saw_Adobe_marker;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        std::uint8_t* row = target->Row(int(d.cinfo.output_scanline));
        if (!cmyk) {
            JSAMPROW rows[1] = {row};
            jpeg_read_scanlines(&d.cinfo, rows, 1);
            continue;
        }
        jpeg_read_scanlines(&d.cinfo, cmykRow, 1);
        const std::uint8_t* s = cmykRow[0];
        for (int x = 0; x < *width; ++x, s += 4) {
            unsigned c = s[0], m = s[1], y = s[2], k = s[3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            row[3 * x] = std::uint8_t(y * k / 255);
            row[3 * x + 1] = std::uint8_t(m * k / 255);
            row[3 * x + 2] = std::uint8_t(c * k / 255);
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

QSize Decode(const std::uint8_t* data, std::size_t size, Bitmap24* target) {
    if (target) target->Allocate(0, 0);
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    Decoder d{};
    Setup(d);
    int width = 0, height = 0, orientation = 1;
    const bool ok =
        Run(d, data, size, target, Bitmap24::PixelLimit(), &width, &height, &orientation);
    jpeg_destroy_decompress(&d.cinfo);
    if (!ok) {
        if (target) target->Allocate(0, 0);
        throw PictureError(QString::fromUtf8(d.err.message));
    }
    if (target) {
        target->ClearPadding();
        try {
            OrientPicture(*target, orientation);
        } catch (...) {
            target->Allocate(0, 0);
            throw;
        }
    }
    return OrientedSize(QSize(width, height), orientation);
}

} // namespace

void DecodeJpeg(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    Decode(data, size, &target);
}

QSize JpegSize(const std::uint8_t* data, std::size_t size) {
    return Decode(data, size, nullptr);
}

void LoadJpegToBitmap(const QString& path, Bitmap24& target) {
    target.Allocate(0, 0);
    const QByteArray bytes = ReadPictureFile(path);
    try {
        DecodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), target);
    } catch (const PictureError& e) {
        throw PictureError(path, e.Reason());
    }
}
