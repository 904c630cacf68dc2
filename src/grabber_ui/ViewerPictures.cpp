#include "grabber_ui/ViewerPictures.h"

#include "shared/Picture.h"
#include "shared/ScaledPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// Decoded pixels over this many bytes are not kept for the next picture.
constexpr std::int64_t kKeptPixelBytes = std::int64_t(48) << 20;

// The whole picture, reduced to about kWholePixels pixels when it has more: a picture of many
// more pixels than any screen (a harvested one may be) is never held whole where its decoder
// hands out rows.
PictureView ViewOfAtMost(QSize picture) {
    const QRect whole(QPoint(0, 0), picture);
    const double pixels = double(picture.width()) * picture.height();
    if (pixels <= double(ViewerPictures::kWholePixels)) return {whole, picture};
    const double k = std::sqrt(double(ViewerPictures::kWholePixels) / pixels);
    return {whole,
            QSize(std::max(1, int(picture.width() * k)), std::max(1, int(picture.height() * k)))};
}

} // namespace

ViewerPictures::ViewerPictures() : worker_([this] { Work(); }) {}

ViewerPictures::~ViewerPictures() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void ViewerPictures::Ask(const QString& path) {
    if ((hasDone_ && donePath_ == path) || busy_ == path || wanted_ == path) return;
    wanted_ = path;
    hasDone_ = false;
    done_ = QImage();
    changed_.notify_all();
}

void ViewerPictures::DecodeAhead(const QString& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    Ask(path);
}

QImage ViewerPictures::Load(const QString& path, QSize* pictureSize) {
    std::unique_lock<std::mutex> lock(mutex_);
    Ask(path);
    changed_.wait(lock, [&] { return hasDone_ && donePath_ == path; });
    hasDone_ = false;
    donePath_.clear();
    if (!error_.isEmpty()) throw PictureError(std::exchange(error_, {}));
    if (pictureSize) *pictureSize = doneSize_;
    return std::exchange(done_, {});
}

void ViewerPictures::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !wanted_.isEmpty(); });
        if (stop_) return;
        busy_ = std::exchange(wanted_, {});
        const QString path = busy_;
        lock.unlock();
        QImage image;
        QSize size;
        QString error;
        try {
            LoadPictureView(path, ViewOfAtMost, pixels_, size);
            image = pixels_.View().convertToFormat(QImage::Format_RGB32);
            if (image.isNull()) error = QStringLiteral("out of memory");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (std::int64_t(pixels_.Stride()) * pixels_.Height() > kKeptPixelBytes) pixels_.Release();
        lock.lock();
        // A picture asked for meanwhile replaces this one.
        if (wanted_.isEmpty()) {
            donePath_ = path;
            done_ = std::move(image);
            doneSize_ = size;
            error_ = error;
            hasDone_ = true;
        }
        busy_.clear();
        changed_.notify_all();
    }
}
