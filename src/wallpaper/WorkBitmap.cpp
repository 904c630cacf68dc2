#include "WorkBitmap.h"

#include "SplitJpeg.h"
#include "shared/picture.h"
#include "shared/picturekind.h"
#include "stretch.h"

#include <QFileInfo>

namespace {
// Large JPEG pictures are decoded on two threads when they can be; every other picture, and
// every error, goes the usual way.
void Decode(const QString& path, Bitmap24& target) {
    if (IsJpegFile(path) && DecodeJpegInTwo(ReadPictureFile(path), target)) return;
    LoadPicture(path, target);
}
} // namespace

WorkBitmap::~WorkBitmap() {
    WaitForPrefetch();
}

void WorkBitmap::Prefetch(const QString& path) {
    WaitForPrefetch();
    path_.clear();
    pending_ = std::async(std::launch::async, [this, path] {
        try {
            Remember(path);
            Decode(path, bitmap_);
            return true;
        } catch (const std::exception&) {
            path_.clear(); // Load decodes again and reports the error to its caller
            return false;
        }
    });
}

void WorkBitmap::WaitForPrefetch() {
    if (pending_.valid()) pending_.get();
}

void WorkBitmap::Remember(const QString& path) {
    const QFileInfo info(path);
    path_ = path;
    size_ = info.size();
    modified_ = info.lastModified();
}

const Bitmap24& WorkBitmap::Load(const QString& path) {
    WaitForPrefetch();
    const QFileInfo info(path);
    if (path_ == path && !path_.isEmpty() && info.size() == size_ &&
        info.lastModified() == modified_ && !bitmap_.IsEmpty())
        return bitmap_;
    path_.clear();
    Remember(path);
    try {
        Decode(path, bitmap_);
    } catch (...) {
        path_.clear();
        throw;
    }
    return bitmap_;
}

Bitmap24& WorkBitmap::TakeOver() {
    WaitForPrefetch();
    path_.clear();
    return bitmap_;
}

void WorkBitmap::Release() {
    WaitForPrefetch();
    path_.clear();
    bitmap_.Release();
}

QImage ScaledPreview(const Bitmap24& picture, QSize size) {
    Bitmap24 small;
    if (picture.IsEmpty() || size.isEmpty() || !small.Allocate(size.width(), size.height()))
        return QImage();
    SmoothStretch(small, 0, 0, size.width(), size.height(), picture, 0, 0, picture.Width(),
                  picture.Height());
    return small.ToImage();
}
