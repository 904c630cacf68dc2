#include "PngDecoder.h"

#include "shared/AlphaBlend.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"
#include "shared/PictureRows.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

// The bytes to decode: all of them in memory, or, with a file, the piece of it read last.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    char message[256];
    int file = -1; // read a piece at a time into `piece` when not -1
    std::uint8_t* piece = nullptr;
    std::size_t pieceBytes = 0;
    std::int64_t fileLeft = 0; // how much more of the file may be read
};

[[noreturn]] void Fail(png_structp png, const char* reason) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", reason);
    png_longjmp(png, 1);
}

[[noreturn]] void OnError(png_structp png, png_const_charp text) {
    char reason[sizeof Reader::message];
    std::snprintf(reason, sizeof reason, "not a valid PNG file (%s)", text ? text : "error");
    Fail(png, reason);
}

void OnWarning(png_structp, png_const_charp) {}

// Refills the piece from the file; false at its end.
bool ReadPiece(png_structp png, Reader* reader) {
    if (reader->fileLeft <= 0) Fail(png, "the file is too large");
    ssize_t n;
    do {
        n = ::read(reader->file, reader->piece,
                   std::size_t(
                       std::min<std::int64_t>(std::int64_t(reader->pieceBytes), reader->fileLeft)));
    } while (n < 0 && errno == EINTR);
    if (n < 0) Fail(png, std::strerror(errno));
    reader->data = reader->piece;
    reader->size = std::size_t(n);
    reader->pos = 0;
    reader->fileLeft -= n;
    if (reader->fileLeft <= 0) Fail(png, "the file is too large");
    return n > 0;
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t wanted) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    while (wanted > reader->size - reader->pos) {
        if (reader->file < 0) Fail(png, "the file is truncated");
        const std::size_t have = reader->size - reader->pos;
        std::memcpy(out, reader->data + reader->pos, have);
        out += have;
        wanted -= have;
        if (!ReadPiece(png, reader)) Fail(png, "the file is truncated");
    }
    std::memcpy(out, reader->data + reader->pos, wanted);
    reader->pos += wanted;
}

std::uint8_t To8Bits(unsigned value, int depth) {
    if (depth == 16) return std::uint8_t((value * 255 + 32767) / 65535);
    const unsigned top = (1u << depth) - 1;
    return std::uint8_t(top ? (value * 255 + top / 2) / top : 0);
}

BackgroundColor Background(png_structp png, png_infop info, int colorType, int depth) {
    BackgroundColor back;
    png_color_16p bkgd = nullptr;
    if (!png_get_bKGD(png, info, &bkgd) || !bkgd) return back;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) && bkgd->index < count)
            back = {palette[bkgd->index].blue, palette[bkgd->index].green,
                    palette[bkgd->index].red};
    } else if (colorType & PNG_COLOR_MASK_COLOR) {
        back = {To8Bits(bkgd->blue, depth), To8Bits(bkgd->green, depth), To8Bits(bkgd->red, depth)};
    } else {
        const std::uint8_t grey = To8Bits(bkgd->gray, depth);
        back = {grey, grey, grey};
    }
    return back;
}

struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Reader reader{};
    png_bytep row = nullptr; // one row of a pass, 3 or 4 bytes a pixel; freed with the decoder
    Bitmap24 whole;          // an interlaced picture, when the rows do not go into one
    bool stopped = false;    // the rows asked to stop
};

// Reads the header and, when rows are given, the pixels. False with the reason in the reader's
// message, or with `stopped` set. Nothing in here may have a destructor: libpng's errors jump out
// of it.
bool Run(Decoder& d, PictureRows* rows, std::int64_t pixelLimit, int* width, int* height) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &d.reader, ReadFromMemory);
    // The header is checked against the pixel limit below; libpng's own side limit is higher.
    png_set_user_limits(d.png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(d.png, d.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || std::int64_t(w) * h > pixelLimit) {
        std::snprintf(d.reader.message, sizeof d.reader.message,
                      "the picture is too large (%llux%llu pixels, at most %lld)",
                      static_cast<unsigned long long>(w), static_cast<unsigned long long>(h),
                      static_cast<long long>(pixelLimit));
        return false;
    }
    *width = int(w);
    *height = int(h);
    if (!rows) return true;

    const BackgroundColor back = Background(d.png, d.info, colorType, depth);
    const bool alpha =
        (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(d.png, d.info, PNG_INFO_tRNS);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) {
        if (depth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
        png_set_gray_to_rgb(d.png);
    }
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
    if (depth == 16) png_set_scale_16(d.png);
    png_set_bgr(d.png);
    // Passes are read as the small pictures they are and their pixels put in place here, so an
    // interlaced picture needs no buffer besides the whole picture itself.
    const int passes = interlace == PNG_INTERLACE_ADAM7 ? 7 : 1;
    png_read_update_info(d.png, d.info);
    const int channels = png_get_channels(d.png, d.info);
    if (channels != (alpha ? 4 : 3)) Fail(d.png, "not a valid PNG file (unusual colour format)");
    if (!rows->Begin(*width, *height)) {
        d.stopped = true;
        return false;
    }
    Bitmap24* whole = nullptr;
    if (passes > 1) {
        whole = rows->Whole();
        if (!whole) {
            if (!d.whole.Allocate(*width, *height)) Fail(d.png, "out of memory");
            whole = &d.whole;
        }
    }
    d.row = static_cast<png_bytep>(png_malloc(d.png, png_alloc_size_t(*width) * 4));

    for (int pass = 0; pass < passes; ++pass) {
        const int passRows = passes == 1 ? *height : int(PNG_PASS_ROWS(h, pass));
        const int cols = passes == 1 ? *width : int(PNG_PASS_COLS(w, pass));
        if (passRows == 0 || cols == 0) continue;
        for (int r = 0; r < passRows; ++r) {
            if (passes == 1) {
                std::uint8_t* out = rows->Buffer(r);
                if (alpha) {
                    png_read_row(d.png, d.row, nullptr);
                    BlendBgraRow(d.row, cols, back, false, out);
                } else {
                    png_read_row(d.png, out, nullptr);
                }
                if (!rows->Took(r)) {
                    d.stopped = true;
                    return false;
                }
                continue;
            }
            const int y = int(PNG_ROW_FROM_PASS_ROW(r, pass));
            std::uint8_t* out = whole->Row(y);
            png_read_row(d.png, d.row, nullptr);
            for (int c = 0; c < cols; ++c) {
                std::uint8_t* pixel = out + 3 * PNG_COL_FROM_PASS_COL(c, pass);
                if (alpha)
                    BlendBgraRow(d.row + 4 * c, 1, back, false, pixel);
                else
                    std::memcpy(pixel, d.row + 3 * c, 3);
            }
        }
    }
    if (passes > 1)
        for (int y = 0; y < *height; ++y) {
            if (whole != rows->Whole())
                std::memcpy(rows->Buffer(y), whole->Row(y), std::size_t(*width) * 3);
            if (!rows->Took(y)) {
                d.stopped = true;
                return false;
            }
        }
    return true;
}

// True when the picture went into rows (or, without rows, the header was read); false when the
// rows stopped it. Throws PictureError for a file it cannot read.
bool Decode(const Reader& reader, PictureRows* rows, QSize& picture) {
    if (reader.size == 0) throw PictureError(QStringLiteral("the file is empty"));
    if (reader.size < 8 || png_sig_cmp(reader.data, 0, 8) != 0)
        throw PictureError(QStringLiteral("not a PNG file"));
    Decoder d;
    d.reader = reader;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.reader, OnError, OnWarning);
    if (d.png) d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info) {
        png_destroy_read_struct(&d.png, nullptr, nullptr);
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    }
    int width = 0, height = 0;
    const bool ok = Run(d, rows, Bitmap24::PixelLimit(), &width, &height);
    if (d.row) png_free(d.png, d.row);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    if (!ok && !d.stopped) throw PictureError(QString::fromUtf8(d.reader.message));
    picture = QSize(width, height);
    return ok;
}

} // namespace

void DecodePng(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    target.Allocate(0, 0);
    PictureRowsInto rows(target);
    QSize picture;
    bool ok = false;
    try {
        ok = Decode(Reader{data, size, 0, {}}, &rows, picture);
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
    if (!ok) {
        target.Allocate(0, 0);
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    }
    target.ClearPadding();
}

bool DecodePngRows(const std::uint8_t* data, std::size_t size, PictureRows& rows) {
    QSize picture;
    return Decode(Reader{data, size, 0, {}}, &rows, picture);
}

bool ReadPngRows(int file, std::int64_t maxBytes, PictureRows& rows) {
    constexpr std::size_t kPiece = 256 * 1024;
    std::vector<std::uint8_t> piece(kPiece);
    Reader reader{nullptr, 0, 0, {}};
    reader.file = file;
    reader.piece = piece.data();
    reader.pieceBytes = piece.size();
    reader.fileLeft = maxBytes + 1; // one byte more tells a file over the limit
    // The signature, read ahead of the decoder to tell a PNG file from another.
    std::size_t head = 0;
    while (head < 8) {
        const ssize_t n = ::read(file, piece.data() + head, piece.size() - head);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw PictureError(QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0) break;
        head += std::size_t(n);
    }
    reader.data = piece.data();
    reader.size = head;
    reader.fileLeft -= std::int64_t(head);
    QSize picture;
    return Decode(reader, &rows, picture);
}

QSize PngSize(const std::uint8_t* data, std::size_t size) {
    if (size == 0) throw PictureError(QStringLiteral("the file is empty"));
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        throw PictureError(QStringLiteral("not a PNG file"));
    if (size < 24) throw PictureError(QStringLiteral("the file is truncated"));
    if (std::memcmp(data + 12, "IHDR", 4) != 0)
        throw PictureError(QStringLiteral("not a valid PNG file (no header chunk)"));
    auto be32 = [&](std::size_t i) {
        return std::uint32_t(data[i]) << 24 | data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3];
    };
    const std::int64_t w = be32(16), h = be32(20);
    // The format allows sides up to 2^31 - 1.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        throw PictureError(QStringLiteral("not a valid PNG file (bad size)"));
    CheckPictureSize(w, h);
    return QSize(int(w), int(h));
}
