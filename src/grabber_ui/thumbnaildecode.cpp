#include "grabber_ui/thumbnaildecode.h"

#include "shared/picture.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

namespace {

// More scans than any real progressive picture has: a crafted file is left to the shared
// reader, which refuses it.
constexpr int kMaxScans = 500;

// Any error or warning abandons the scaled decoding: the jump returns to the setjmp of
// DecodeScaled. Nothing between the two may have a destructor.
struct Abandon {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void AbandonOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Abandon*>(cinfo->err)->jump, 1);
}

void AbandonOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0) AbandonOnError(cinfo);
}

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        AbandonOnError(cinfo);
}

struct Scaled {
    jpeg_decompress_struct cinfo;
    Abandon err;
    jpeg_progress_mgr progress;
};

// Decodes the JPEG in file at a reduced scale into target. False when anything is unusual
// (any warning included); the caller then decodes the file the usual way.
bool Run(Scaled& s, std::FILE* file, int minLongSide, Bitmap24& target, QSize& picture) {
    if (setjmp(s.err.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.progress = &s.progress;
    jpeg_stdio_src(&s.cinfo, file);
    jpeg_read_header(&s.cinfo, TRUE);
    const std::int64_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    const std::int64_t limit = Bitmap24::PixelLimit();
    // CMYK pictures and pictures over the limit are the shared reader's to decode or refuse.
    if (w <= 0 || h <= 0 || w * h > limit || s.cinfo.jpeg_color_space == JCS_CMYK ||
        s.cinfo.jpeg_color_space == JCS_YCCK)
        return false;
    picture = QSize(int(w), int(h));
    s.cinfo.scale_num = unsigned(ThumbnailDecoder::ScaleEighths(picture, minLongSide));
    s.cinfo.scale_denom = 8;
    s.cinfo.out_color_space = JCS_EXT_BGR;
    s.cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(limit * 16, LONG_MAX / 2));
    jpeg_start_decompress(&s.cinfo);
    if (!target.Allocate(int(s.cinfo.output_width), int(s.cinfo.output_height))) return false;
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW rows[1] = {target.Row(int(s.cinfo.output_scanline))};
        jpeg_read_scanlines(&s.cinfo, rows, 1);
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

// True when the scaled decoding took the file; false when the shared reader is to decode it.
bool DecodeScaledJpeg(const QString& path, int minLongSide, Bitmap24& target, QSize& picture) {
    // Only plain files: a folder, a pipe or a device named like a picture is the reader's to
    // refuse, never something to wait on.
    if (!QFileInfo(path).isFile()) return false;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rbe");
    if (!file) return false;
    unsigned char magic[3] = {};
    const bool jpeg = std::fread(magic, 1, 3, file) == 3 && magic[0] == 0xFF && magic[1] == 0xD8 &&
                      magic[2] == 0xFF && std::fseek(file, 0, SEEK_SET) == 0;
    bool ok = false;
    if (jpeg) {
        Scaled s{};
        s.cinfo.err = jpeg_std_error(&s.err.pub);
        s.err.pub.error_exit = AbandonOnError;
        s.err.pub.emit_message = AbandonOnWarning;
        s.progress.progress_monitor = LimitScans;
        ok = Run(s, file, minLongSide, target, picture);
        jpeg_destroy_decompress(&s.cinfo);
    }
    std::fclose(file);
    return ok;
}

} // namespace

int ThumbnailDecoder::ScaleEighths(QSize picture, int minLongSide) {
    const std::int64_t longSide = std::max(picture.width(), picture.height());
    for (int m = 1; m < 8; ++m)
        if ((longSide * m + 7) / 8 >= minLongSide) return m;
    return 8;
}

QSize ThumbnailDecoder::Decode(const QString& path, int minLongSide) {
    QSize picture;
    if (DecodeScaledJpeg(path, minLongSide, pixels_, picture)) return picture;
    LoadPicture(path, pixels_);
    return QSize(pixels_.Width(), pixels_.Height());
}
