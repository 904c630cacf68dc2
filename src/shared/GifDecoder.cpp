/*
 * Decodes the first image of a GIF held in memory into a 24-bit bitmap through giflib, which reads
 * from a memory cursor instead of a file. DecodeGif reads the screen size from the header and
 * opens giflib. It skips extension records up to the first image descriptor, remembering the
 * transparent index. It then fills the canvas with the background colour and draws the image rows
 * over it, in four passes when interlaced. giflib failures become PictureError, and a failure
 * while drawing leaves the target empty; LoadGifToBitmap reads the file and adds its path to the
 * error.
 */
#include "GifDecoder.h"

#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace {

// Read cursor over the caller's buffer; pos never passes size because ReadFromMemory clamps each
// read to what is left.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* src = static_cast<Source*>(gif->UserData);
    // A negative request reads nothing and a request past the end is cut short, e.g. wanted 10
    // with 4 bytes left copies and returns 4.
    const std::size_t n = std::min(std::size_t(wanted > 0 ? wanted : 0), src->size - src->pos);
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
    return int(n);
}

// Deleter for the giflib handle, so it is closed on every exit, throws included; the close's own
// error is ignored.
struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

[[noreturn]] void Fail(int code) {
    // The input is memory, so a failed read or an early end can only mean the data ran out.
    if (code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON)
        throw PictureError(QStringLiteral("the file is truncated"));
    // Otherwise giflib's message, or the bare code when giflib has no text for it.
    const char* text = GifErrorString(code);
    throw PictureError(QStringLiteral("not a valid GIF file (%1)")
                           .arg(text ? QString::fromLatin1(text) : QString::number(code)));
}

// Turns a GIF_ERROR result into a PictureError built from the handle's stored error code.
void Check(GifFileType* gif, int result) {
    if (result == GIF_ERROR) Fail(gif->Error);
}

// Reads extension blocks up to the first image; returns the transparent colour index the last
// graphic control block gave (-1 for none). False when the file ends without an image.
bool SkipToFirstImage(GifFileType* gif, int* transparent) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        Check(gif, DGifGetRecordType(gif, &type));
        if (type == IMAGE_DESC_RECORD_TYPE) return true;
        if (type == TERMINATE_RECORD_TYPE) return false;
        // Only extensions may come before the first image.
        if (type != EXTENSION_RECORD_TYPE) Fail(D_GIF_ERR_WRONG_RECORD);
        int code = 0;
        GifByteType* block = nullptr;
        Check(gif, DGifGetExtension(gif, &code, &block));
        // In a graphic control block byte 0 is the length, bit 0 of byte 1 the transparency flag
        // and byte 4 the index; each such block overrides the one before.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            *transparent = (block[1] & 1) ? block[4] : -1;
        // The sub-blocks are drained so the next record type is read from the right place.
        while (block)
            Check(gif, DGifGetExtensionNext(gif, &block));
    }
}

} // namespace

QSize GifScreenSize(const std::uint8_t* data, std::size_t size) {
    if (size < 6 || std::memcmp(data, "GIF", 3) != 0)
        throw PictureError(QStringLiteral("not a GIF file"));
    if (size < 10) throw PictureError(QStringLiteral("the file is truncated"));
    // Width and height are little-endian after the 6-byte signature, e.g. bytes 0x40 0x01 give
    // 320; a zero side skips the check and is settled by decoding.
    const int width = data[6] | data[7] << 8, height = data[8] | data[9] << 8;
    if (width && height) CheckPictureSize(width, height);
    return QSize(width, height);
}

void DecodeGif(const std::uint8_t* data, std::size_t size, Bitmap24& target) {
    // Emptied first so an early throw leaves no stale picture.
    target.Allocate(0, 0);
    const QSize screen = GifScreenSize(data, size);
    Source source{data, size, 0};
    int error = 0;
    GifHandle gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif) Fail(error);

    int transparent = -1;
    if (!SkipToFirstImage(gif.get(), &transparent))
        throw PictureError(QStringLiteral("the GIF file holds no picture"));
    Check(gif.get(), DGifGetImageDesc(gif.get()));
    const GifImageDesc desc = gif->Image;
    CheckPictureSize(desc.Width, desc.Height);
    // With no screen size the canvas reaches the image's far edge, e.g. Left 10 and Width 100 give
    // 110.
    const int width = screen.isEmpty() ? desc.Left + desc.Width : screen.width();
    const int height = screen.isEmpty() ? desc.Top + desc.Height : screen.height();
    // Checked again because adding the offset can pass the limit.
    CheckPictureSize(width, height);

    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors) throw PictureError(QStringLiteral("the GIF has no colour table"));
    std::uint8_t palette[256][3] = {}; // indexes past the table are black
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        palette[i][0] = map->Colors[i].Blue, palette[i][1] = map->Colors[i].Green,
        palette[i][2] = map->Colors[i].Red;
    std::uint8_t background[3] = {};
    // The background is taken only when its index lies inside the global table; otherwise it stays
    // black.
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background[0] = c.Blue, background[1] = c.Green, background[2] = c.Red;
    }

    if (!target.Allocate(width, height))
        throw PictureError(QStringLiteral("there is not enough memory for the picture"));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = target.Row(y);
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 3 * x, background, 3);
        // Padding past the last pixel is zeroed.
        std::memset(row + 3 * width, 0, std::size_t(target.Stride()) - 3 * std::size_t(width));
    }

    // Interlaced pictures arrive in four passes: every 8th row from 0, every 8th from 4, every
    // 4th from 2, every 2nd from 1.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    std::vector<GifPixelType> line(std::size_t(desc.Width));
    auto drawLine = [&](int y) {
        Check(gif.get(), DGifGetLine(gif.get(), line.data(), desc.Width));
        const int top = desc.Top + y;
        // Rows and columns outside the canvas are still read, keeping giflib's position, but
        // dropped.
        if (top >= height) return;
        std::uint8_t* row = target.Row(top);
        for (int x = 0; x < desc.Width && desc.Left + x < width; ++x)
            if (line[x] != transparent) std::memcpy(row + 3 * (desc.Left + x), palette[line[x]], 3);
    };
    // A failure mid-image empties the target so no half-drawn picture is left.
    try {
        if (desc.Interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < desc.Height; y += kStep[pass])
                    drawLine(y);
        } else {
            for (int y = 0; y < desc.Height; ++y)
                drawLine(y);
        }
    } catch (...) {
        target.Allocate(0, 0);
        throw;
    }
}

void LoadGifToBitmap(const QString& path, Bitmap24& target) {
    target.Allocate(0, 0);
    const QByteArray bytes = ReadPictureFile(path);
    try {
        DecodeGif(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), target);
    } catch (const PictureError& e) {
        // Same reason, now naming the file.
        throw PictureError(path, e.Reason());
    }
}
