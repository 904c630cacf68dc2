#include "grabber_ui/ThumbnailDecoder.h"

#include "shared/JpegSupport.h"
#include "shared/Orientation.h"
#include "shared/Picture.h"
#include "shared/ScaledPicture.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// More scans than any real progressive picture has: a crafted file is left to the shared
// reader, which refuses it.
constexpr int kMaxScans = 500;
// Compressed data over this many bytes is not kept for the next picture.
constexpr std::size_t kKeptDataBytes = std::size_t(32) << 20;

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        (*cinfo->err->error_exit)(cinfo);
}

// Any error or warning abandons the scaled decoding at the setjmp of Run.
struct Scaled {
    jpeg_decompress_struct cinfo;
    JpegAbandon err;
    jpeg_progress_mgr progress;
};

// Decodes the JPEG data at a reduced scale into target, rows as stored, and gives the picture's
// stored size and its EXIF orientation. False when anything is unusual (any
// warning included); the caller then decodes the file the usual way.
bool Run(Scaled& s, const unsigned char* data, std::size_t size, int minLongSide, Bitmap24& target,
         QSize& picture, int& orientation) {
    if (setjmp(s.err.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&s.cinfo, TRUE);
    orientation = SavedExifOrientation(s.cinfo);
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

// Reads a plain file that starts like a JPEG whole into buffer, which only grows; returns its
// size, or 0 when the file is anything else. A folder, a pipe or a device named like a picture is
// the shared reader's to refuse, never something to wait on.
std::size_t ReadJpegFile(const QString& path, std::vector<unsigned char>& buffer) {
    if (!QFileInfo(path).isFile()) return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return 0;
    const qint64 size = file.size();
    if (size < 3 || size > PictureFileByteLimit()) return 0;
    if (buffer.size() < std::size_t(size)) buffer.resize(std::size_t(size));
    char* bytes = reinterpret_cast<char*>(buffer.data());
    if (file.read(bytes, 3) != 3 || buffer[0] != 0xFF || buffer[1] != 0xD8 || buffer[2] != 0xFF)
        return 0;
    for (qint64 done = 3; done < size;) {
        const qint64 n = file.read(bytes + done, size - done);
        if (n <= 0) return 0;
        done += n;
    }
    return std::size_t(size);
}

} // namespace

bool ThumbnailDecoder::DecodeScaledJpeg(const QString& path, int minLongSide, QSize& picture) {
    const std::size_t size = ReadJpegFile(path, data_);
    bool ok = false;
    if (size > 0) {
        Scaled s{};
        UseJpegAbandon(s.cinfo, s.err);
        s.progress.progress_monitor = LimitScans;
        int orientation = 1;
        ok = Run(s, data_.data(), size, minLongSide, pixels_, picture, orientation);
        jpeg_destroy_decompress(&s.cinfo);
        // Upright, as the shared reader gives the picture.
        if (ok && orientation != 1) {
            OrientPicture(pixels_, orientation);
            picture = OrientedSize(picture, orientation);
        }
    }
    // A rare large file does not keep its memory for the pictures after it.
    if (data_.size() > kKeptDataBytes) std::vector<unsigned char>().swap(data_);
    return ok;
}

int ThumbnailDecoder::ScaleEighths(QSize picture, int minLongSide) {
    const std::int64_t longSide = std::max(picture.width(), picture.height());
    for (int m = 1; m < 8; ++m)
        if ((longSide * m + 7) / 8 >= minLongSide) return m;
    return 8;
}

QSize ThumbnailDecoder::Decode(const QString& path, int minLongSide) {
    QSize picture;
    if (DecodeScaledJpeg(path, minLongSide, picture)) return picture;
    // Pictures whose decoders hand out rows are scaled as they are decoded, so that a huge canvas
    // is never held whole: to an eighth of their size, like a JPEG, but keeping four times the
    // pixels asked for, since the resampler only takes four neighbours where the DCT averages.
    const ScaledSizes eighths = [minLongSide](QSize whole) -> std::vector<QSize> {
        const int m = ScaleEighths(whole, 4 * minLongSide);
        if (m == 8) return {};
        return {QSize(int((std::int64_t(whole.width()) * m + 7) / 8),
                      int((std::int64_t(whole.height()) * m + 7) / 8))};
    };
    std::vector<Bitmap24> copies;
    if (LoadPictureScaled(path, eighths, picture, copies)) {
        pixels_ = std::move(copies.front());
        return picture;
    }
    LoadPicture(path, pixels_);
    return QSize(pixels_.Width(), pixels_.Height());
}
