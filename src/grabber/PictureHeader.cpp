#include "grabber/PictureHeader.h"

#include "shared/Picture.h"

namespace grabber {
namespace {

// Sizes beyond this are not pictures anyone can download; such headers are treated as damaged.
constexpr int kMaxSide = 1 << 16;

} // namespace

QSize PictureSizeFromHeader(const QByteArray& head) {
    try {
        const QSize size = PictureSizeFromHead(head);
        if (size.width() > kMaxSide || size.height() > kMaxSide) return {};
        return size;
    } catch (const PictureError&) {
        return {};
    }
}

} // namespace grabber
