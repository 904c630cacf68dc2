#pragma once
#include "shared/Bitmap24.h"
#include "shared/SplitJpeg.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <future>
#include <vector>

// The bitmap each picture of a wallpaper change is decoded into. The preview and the composer of
// one change read the same file one after the other, so a picture stays decoded until the next
// load of another file, a change of the file, or Release: it is decoded once per change.
class WorkBitmap {
public:
    WorkBitmap() = default;
    ~WorkBitmap();
    WorkBitmap(const WorkBitmap&) = delete;
    WorkBitmap& operator=(const WorkBitmap&) = delete;

    // Starts decoding path on a worker thread, so that the picture a start will show is being
    // decoded while the windows are built; the next call waits for it. With `sizes`, a picture
    // that allows it is decoded straight into copies of those sizes (see TakeScaled) and never
    // held whole; any other is decoded whole.
    void Prefetch(const QString& path, ScaledSizes sizes = {});
    // The decoded picture at path; throws PictureError when it cannot be decoded.
    const Bitmap24& Load(const QString& path);
    // The sizes PictureSize decodes a picture straight into, as Prefetch does, so that a picture
    // that allows it is never held whole.
    void SetScaledSizes(ScaledSizes sizes);
    // The size of the picture at path, decoding it only when no copies of it were made: into
    // copies of the sizes SetScaledSizes gave when the picture allows it, else whole.
    QSize PictureSize(const QString& path);
    // The prefetched copy of the picture at path at `size`, handed over; empty when there is
    // none (the caller then scales the loaded picture).
    Bitmap24 TakeScaled(const QString& path, QSize size);
    // The picture for callers that take it over (it is forgotten: the next Load decodes again).
    Bitmap24& TakeOver();
    void Release();

private:
    void Remember(const QString& path);
    bool IsCurrent(const QString& path) const;
    void Forget();
    void WaitForPrefetch();

    std::future<bool> pending_;
    Bitmap24 bitmap_;
    // Copies made instead of bitmap_, and the size of the picture they were made from.
    std::vector<Bitmap24> copies_;
    QSize copiedFrom_;
    ScaledSizes sizes_;
    QString path_;
    qint64 size_ = -1;
    QDateTime modified_;
};

// A copy of picture scaled to size with the smooth resampler, for previews.
QImage ScaledPreview(const Bitmap24& picture, QSize size);

// The picture at path scaled to the rectangle placeFor gives for its size, pixel for pixel as
// ScaledPreview makes it, decoded straight to that size where the picture allows it so that it
// is never held whole; *placed gets the rectangle. Throws PictureError.
QImage LoadPreview(const QString& path, const std::function<QRect(int, int)>& placeFor,
                   QRect* placed);
// The size of the picture at path, every byte of it decoded (a damaged picture throws
// PictureError) but never held whole where the picture allows it.
QSize CheckedPictureSize(const QString& path);
