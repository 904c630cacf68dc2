#include "grabber_ui/ViewerPictures.h"

#include "shared/Picture.h"

namespace {

// Decoded pixels over this many bytes are not kept for the next picture.
constexpr std::int64_t kKeptPixelBytes = std::int64_t(48) << 20;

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

QImage ViewerPictures::Load(const QString& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    Ask(path);
    changed_.wait(lock, [&] { return hasDone_ && donePath_ == path; });
    hasDone_ = false;
    donePath_.clear();
    if (!error_.isEmpty()) throw PictureError(std::exchange(error_, {}));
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
        QString error;
        try {
            LoadPicture(path, pixels_);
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
            error_ = error;
            hasDone_ = true;
        }
        busy_.clear();
        changed_.notify_all();
    }
}
