/*
 * Keeps one decoded picture, or only copies of it scaled to requested sizes, and remembers it by
 * path, byte size and modification time so that repeated calls for the same unchanged file reuse
 * it. Prefetch starts the decode on a std::async worker that writes the members directly. Every
 * public method, and the destructor, first waits for that worker, so no two threads touch the
 * members at once. Load hands out the whole picture, PictureSize and TakeScaled serve the
 * scaled-copy path, and TakeOver and Release end the cached state. LoadPreview and
 * CheckedPictureSize build a throwaway instance to decode one picture straight to a small size.
 */
#include "WorkBitmap.h"

#include "shared/Picture.h"
#include "shared/PictureKind.h"
#include "shared/ScaledPicture.h"
#include "shared/SplitJpeg.h"
#include "shared/Stretch.h"

#include <QFileInfo>

namespace {
// Large JPEG pictures (by content, whatever their name) are decoded on two threads when they can
// be, straight into copies of the given sizes when there are any; so are pictures whose decoders
// hand out rows (PNG, WebP animations). Every other picture, and every error, goes the usual way.
// True when copies were made.
bool Decode(const QString& path, Bitmap24& target, const ScaledSizes& sizes, QSize& copiedFrom,
            std::vector<Bitmap24>& copies) {
    if (PictureKindOfFile(path) == PictureKind::Jpeg) {
        const JpegInput file{{}, path};
        if (sizes && DecodeJpegInTwoScaled(file, sizes, copiedFrom, copies)) {
            // Releasing target keeps the rule callers test: after a scaled decode bitmap_ is empty
            // and only the copies hold the picture.
            target.Release();
            return true;
        }
        // A whole two-thread decode leaves no copies, so the result is false; if it declines,
        // control falls through to LoadPicture.
        if (DecodeJpegInTwo(file, target)) return false;
    } else if (sizes && LoadPictureScaled(path, sizes, copiedFrom, copies)) {
        target.Release();
        return true;
    }
    // Errors from LoadPicture are not caught here; the callers catch them.
    LoadPicture(path, target);
    return false;
}
} // namespace

WorkBitmap::~WorkBitmap() {
    // The worker lambda writes into this object's members, so destruction must wait for it to end.
    WaitForPrefetch();
}

void WorkBitmap::Prefetch(const QString& path, ScaledSizes sizes) {
    // A previous prefetch is finished before the members are cleared for the new one.
    WaitForPrefetch();
    Forget();
    // The lambda captures this, so until WaitForPrefetch returns only the worker may touch path_,
    // bitmap_, copies_ and copiedFrom_. Its bool result is only waited on, never read.
    pending_ = std::async(std::launch::async, [this, path, sizes = std::move(sizes)] {
        try {
            Remember(path);
            Decode(path, bitmap_, sizes, copiedFrom_, copies_);
            return true;
        } catch (const std::exception&) {
            Forget(); // Load decodes again and reports the error to its caller
            return false;
        }
    });
}

void WorkBitmap::WaitForPrefetch() {
    // get() invalidates the future, so later calls return at once until the next Prefetch.
    if (pending_.valid()) pending_.get();
}

// Size and modification time are read before decoding. IsCurrent compares them later, so a file
// rewritten in place with a different size or time is decoded again.
void WorkBitmap::Remember(const QString& path) {
    const QFileInfo info(path);
    path_ = path;
    size_ = info.size();
    modified_ = info.lastModified();
}

bool WorkBitmap::IsCurrent(const QString& path) const {
    // An empty path_ means nothing is remembered, as after Forget or a failed decode.
    if (path_.isEmpty() || path_ != path) return false;
    const QFileInfo info(path);
    return info.size() == size_ && info.lastModified() == modified_;
}

// bitmap_ is kept: Load overwrites it, and TakeOver hands it out after forgetting.
void WorkBitmap::Forget() {
    path_.clear();
    copies_.clear();
    copiedFrom_ = QSize();
}

const Bitmap24& WorkBitmap::Load(const QString& path) {
    WaitForPrefetch();
    // After a scaled decode bitmap_ is empty, so a picture known only as copies is decoded again,
    // whole.
    if (IsCurrent(path) && !bitmap_.IsEmpty()) return bitmap_;
    Forget();
    Remember(path);
    try {
        // Empty sizes make Decode load the whole picture, never copies.
        Decode(path, bitmap_, {}, copiedFrom_, copies_);
    } catch (...) {
        // Forgetting after a failure keeps a half-decoded bitmap from counting as current.
        Forget();
        throw;
    }
    return bitmap_;
}

void WorkBitmap::SetScaledSizes(ScaledSizes sizes) {
    WaitForPrefetch();
    sizes_ = std::move(sizes);
}

QSize WorkBitmap::PictureSize(const QString& path) {
    WaitForPrefetch();
    // Example: a prefetched JPEG decoded into copies answers from copiedFrom_ without reading the
    // file again.
    if (IsCurrent(path) && !copies_.empty()) return copiedFrom_;
    // Decodes with sizes_ unless the whole picture is already held. When the picture allows no
    // copies, Decode fills bitmap_, and bitmap_'s own size is returned.
    if (sizes_ && !(IsCurrent(path) && !bitmap_.IsEmpty())) {
        Forget();
        Remember(path);
        try {
            if (Decode(path, bitmap_, sizes_, copiedFrom_, copies_)) return copiedFrom_;
        } catch (...) {
            Forget();
            throw;
        }
        return QSize(bitmap_.Width(), bitmap_.Height());
    }
    const Bitmap24& picture = Load(path);
    return QSize(picture.Width(), picture.Height());
}

Bitmap24 WorkBitmap::TakeScaled(const QString& path, QSize size) {
    WaitForPrefetch();
    if (!IsCurrent(path)) return Bitmap24();
    // Only an exact width-and-height match is handed over. The copy is moved out and erased, so a
    // second call for the same size gets an empty bitmap.
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
        if (it->Width() == size.width() && it->Height() == size.height()) {
            Bitmap24 copy = std::move(*it);
            copies_.erase(it);
            return copy;
        }
    return Bitmap24();
}

Bitmap24& WorkBitmap::TakeOver() {
    WaitForPrefetch();
    // Forget without Release: the caller gets the pixels and may change them, and the next Load
    // will not treat them as the file.
    Forget();
    return bitmap_;
}

void WorkBitmap::Release() {
    WaitForPrefetch();
    Forget();
    bitmap_.Release();
}

QImage ScaledPreview(const Bitmap24& picture, QSize size) {
    Bitmap24 small;
    // An empty picture, an empty size or a failed allocation gives a null QImage.
    if (picture.IsEmpty() || size.isEmpty() || !small.Allocate(size.width(), size.height()))
        return QImage();
    SmoothStretch(small, 0, 0, size.width(), size.height(), picture, 0, 0, picture.Width(),
                  picture.Height());
    return small.ToImage();
}

QImage LoadPreview(const QString& path, const std::function<QRect(int, int)>& placeFor,
                   QRect* placed) {
    WorkBitmap decoded;
    // The size callback asks for exactly the rectangle placeFor gives, so that TakeScaled below
    // can find a copy of that size.
    decoded.SetScaledSizes([&placeFor](QSize picture) {
        return std::vector<QSize>{placeFor(picture.width(), picture.height()).size()};
    });
    // placed must not be null, since it is written right after.
    const QSize picture = decoded.PictureSize(path);
    *placed = placeFor(picture.width(), picture.height());
    const Bitmap24 copy = decoded.TakeScaled(path, placed->size());
    // With no copy, PictureSize has already decoded the picture whole and remembered it, so Load
    // reuses it without decoding again.
    return copy.IsEmpty() ? ScaledPreview(decoded.Load(path), placed->size()) : copy.ToImage();
}

QSize CheckedPictureSize(const QString& path) {
    // The smallest copy the resampler makes: the decoder still reads every row.
    WorkBitmap decoded;
    decoded.SetScaledSizes([](QSize) { return std::vector<QSize>{QSize(2, 2)}; });
    return decoded.PictureSize(path);
}
