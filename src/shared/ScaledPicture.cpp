#include "ScaledPicture.h"

#include "shared/Picture.h"
#include "shared/PictureError.h"
#include "shared/PictureKind.h"
#include "shared/PictureRows.h"
#include "shared/PngDecoder.h"
#include "shared/Stretch.h"
#include "shared/WebpDecoder.h"

#include <QFile>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Rows handed to one scaler per copy as they come. A large picture is scaled on a second thread
// while the decoder goes on with the next rows: the rows pass through a ring, and the decoder
// waits only when the scaler is a whole ring behind. A small one is scaled in turn with the
// decoding, keeping only the latest two rows, since a destination row reads two neighbouring
// source rows. Either way the values are those of SmoothStretch.
class ScalingRows final : public PictureRows {
public:
    ScalingRows(const ScaledSizes& sizes, std::vector<Bitmap24>& copies)
        : sizes_(sizes), copies_(copies) {}
    ~ScalingRows() override { Finish(); }

    bool Begin(int width, int height) override {
        const std::vector<QSize> wanted = sizes_(QSize(width, height));
        if (wanted.empty()) return false;
        for (const QSize& size : wanted)
            if (width > kMaxStretchSource || height > kMaxStretchSource ||
                !SmoothStretchResamples(size.width(), size.height(), width, height))
                return false;
        copies_.resize(wanted.size());
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            if (!copies_[k].Allocate(wanted[k].width(), wanted[k].height())) return false;
            scalers_.push_back(std::make_unique<StreamedStretch>(copies_[k], width, height));
            cursors_.emplace_back(*scalers_.back(), 0, scalers_.back()->Rows());
        }
        const bool overlap = std::int64_t(width) * height >= kOverlapPixels;
        rows_.resize(overlap ? kRing : 2);
        for (auto& row : rows_)
            row.resize(std::size_t(width) * 3 + Bitmap24::kReadSlack);
        picture_ = QSize(width, height);
        height_ = height;
        if (overlap) scaler_ = std::thread([this] { ScaleRows(); });
        return true;
    }
    std::uint8_t* Buffer(int n) override {
        if (scaler_.joinable()) {
            // Row n takes the place of row n - kRing, which the scaler reads for rows
            // n - kRing and n - kRing + 1.
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stop_ || scaled_ >= n - kRing + 2; });
        }
        return Slot(n);
    }
    bool Took(int n) override {
        if (!scaler_.joinable()) return Scale(n);
        {
            std::lock_guard lock(mutex_);
            if (failed_) return false;
            decoded_ = n + 1;
        }
        changed_.notify_all();
        return true;
    }
    // Waits for the scaler to take every row handed over, and stops it there: nothing writes
    // the copies after this.
    void Finish() {
        if (!scaler_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            if (decoded_ < height_) stop_ = true;
        }
        changed_.notify_all();
        scaler_.join();
    }
    // After Finish: whether every copy is complete.
    bool Done() const {
        if (failed_) return false;
        for (const auto& cursor : cursors_)
            if (!cursor.Done()) return false;
        return !cursors_.empty();
    }
    QSize Picture() const { return picture_; }

private:
    static constexpr int kRing = 32;
    // Below this a second thread costs more than it saves.
    static constexpr std::int64_t kOverlapPixels = 1 << 20;

    std::uint8_t* Slot(int n) { return rows_[std::size_t(n) % rows_.size()].data(); }
    bool Scale(int n) {
        const std::uint8_t* above = n > 0 ? Slot(n - 1) : nullptr;
        for (auto& cursor : cursors_)
            if (!cursor.Take(n, Slot(n), above)) return false;
        return true;
    }
    // The scaler thread: each row once it is decoded, until the last or a stop.
    void ScaleRows() {
        for (int n = 0; n < height_; ++n) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stop_ || decoded_ > n; });
                if (stop_) return;
            }
            const bool ok = Scale(n);
            {
                std::lock_guard lock(mutex_);
                scaled_ = n + 1;
                if (!ok) failed_ = stop_ = true;
            }
            changed_.notify_all();
            if (!ok) return;
        }
    }

    const ScaledSizes& sizes_;
    std::vector<Bitmap24>& copies_;
    std::vector<std::unique_ptr<StreamedStretch>> scalers_;
    std::vector<StreamedStretch::Cursor> cursors_;
    std::vector<std::vector<std::uint8_t>> rows_;
    QSize picture_;
    int height_ = 0;
    std::thread scaler_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int decoded_ = 0, scaled_ = 0; // rows handed over and rows scaled
    bool stop_ = false, failed_ = false;
};

} // namespace

namespace {
// Runs decode over scaling rows into copies; see DecodePictureScaled.
template <class Decode>
bool ScaleWhileDecoding(const ScaledSizes& sizes, QSize& picture, std::vector<Bitmap24>& copies,
                        Decode decode) {
    ScalingRows rows(sizes, copies);
    bool ok = false;
    try {
        ok = decode(rows);
    } catch (...) {
        rows.Finish();
        copies.clear();
        throw;
    }
    rows.Finish();
    if (!ok || !rows.Done()) {
        copies.clear();
        return false;
    }
    picture = rows.Picture();
    return true;
}
} // namespace

bool DecodePictureScaled(const std::uint8_t* data, std::size_t size, PictureKind kind,
                         const ScaledSizes& sizes, QSize& picture, std::vector<Bitmap24>& copies) {
    picture = QSize();
    copies.clear();
    if (!sizes || (kind != PictureKind::Png && kind != PictureKind::WebP)) return false;
    return ScaleWhileDecoding(sizes, picture, copies, [&](PictureRows& rows) {
        return kind == PictureKind::Png ? DecodePngRows(data, size, rows)
                                        : DecodeWebpRows(data, size, rows);
    });
}

bool LoadPictureScaled(const QString& path, const ScaledSizes& sizes, QSize& picture,
                       std::vector<Bitmap24>& copies) {
    picture = QSize();
    copies.clear();
    if (!sizes) return false;
    const PictureKind kind = PictureKindOfFile(path);
    if (kind != PictureKind::Png && kind != PictureKind::WebP) return false;
    try {
        if (kind == PictureKind::Png) {
            // Read a piece at a time: the compressed data is never held whole either.
            QFile file;
            OpenPictureFile(path, file);
            const qint64 limit = PictureFileByteLimit();
            if (file.size() > limit)
                throw PictureError(
                    path, QStringLiteral("the file is too large (%1 bytes)").arg(file.size()));
            return ScaleWhileDecoding(sizes, picture, copies, [&](PictureRows& rows) {
                return ReadPngRows(file.handle(), limit, rows);
            });
        }
        const QByteArray bytes = ReadPictureFile(path);
        return DecodePictureScaled(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size()), kind, sizes, picture, copies);
    } catch (const PictureError& e) {
        if (e.Reason() == e.Message()) throw PictureError(path, e.Reason());
        throw;
    }
}

namespace {

bool IsWhole(const QRect& part, QSize picture) {
    return part == QRect(QPoint(0, 0), picture);
}

// The view's part of the picture copied out of the rows as they come; the decoding stops after
// the part's last row.
class PartRows final : public PictureRows {
public:
    PartRows(const PictureViewFor& view, Bitmap24& out) : view_(view), out_(out) {}

    bool Begin(int width, int height) override {
        picture_ = QSize(width, height);
        const PictureView v = view_(picture_);
        part_ = v.part;
        if (part_.isEmpty() || v.size != part_.size() || IsWhole(part_, picture_) ||
            !QRect(QPoint(0, 0), picture_).contains(part_))
            return false;
        row_.resize(std::size_t(width) * 3 + Bitmap24::kReadSlack);
        return out_.Allocate(part_.width(), part_.height());
    }
    std::uint8_t* Buffer(int) override { return row_.data(); }
    bool Took(int n) override {
        if (n < part_.top()) return true;
        std::memcpy(out_.Row(n - part_.top()), row_.data() + 3 * std::size_t(part_.left()),
                    3 * std::size_t(part_.width()));
        done_ = n == part_.bottom();
        return !done_;
    }
    bool Done() const { return done_; }
    QSize Picture() const { return picture_; }

private:
    const PictureViewFor& view_;
    Bitmap24& out_;
    QRect part_;
    QSize picture_;
    std::vector<std::uint8_t> row_;
    bool done_ = false;
};

// The view made of the whole picture.
void ApplyView(Bitmap24& whole, const PictureView& v, Bitmap24& out) {
    const QSize picture(whole.Width(), whole.Height());
    if (IsWhole(v.part, picture) && !v.size.isEmpty() && v.size != picture) {
        if (!out.Allocate(v.size.width(), v.size.height()))
            throw PictureError(QStringLiteral("out of memory"));
        SmoothStretch(out, 0, 0, v.size.width(), v.size.height(), whole, 0, 0, whole.Width(),
                      whole.Height());
        return;
    }
    if (v.part.isEmpty() || v.size != v.part.size() || IsWhole(v.part, picture) ||
        !QRect(QPoint(0, 0), picture).contains(v.part)) {
        out = std::move(whole);
        return;
    }
    if (!out.Allocate(v.part.width(), v.part.height()))
        throw PictureError(QStringLiteral("out of memory"));
    for (int y = 0; y < v.part.height(); ++y)
        std::memcpy(out.Row(y), whole.Row(v.part.top() + y) + 3 * std::size_t(v.part.left()),
                    3 * std::size_t(v.part.width()));
}

} // namespace

void LoadPictureView(const QString& path, const PictureViewFor& view, Bitmap24& out,
                     QSize& picture) {
    picture = QSize();
    const ScaledSizes scaled = [&view](QSize whole) -> std::vector<QSize> {
        const PictureView v = view(whole);
        if (IsWhole(v.part, whole) && !v.size.isEmpty() && v.size != whole) return {v.size};
        return {};
    };
    std::vector<Bitmap24> copies;
    const PictureKind kind = PictureKindOfFile(path);
    if (kind == PictureKind::Jpeg) {
        if (DecodeJpegInTwoScaled(JpegInput{{}, path}, scaled, picture, copies)) {
            out = std::move(copies.front());
            return;
        }
    } else if (kind == PictureKind::Png || kind == PictureKind::WebP) {
        const QByteArray bytes = ReadPictureFile(path);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const auto size = std::size_t(bytes.size());
        try {
            if (DecodePictureScaled(data, size, kind, scaled, picture, copies)) {
                out = std::move(copies.front());
                return;
            }
            PartRows rows(view, out);
            if (kind == PictureKind::Png)
                DecodePngRows(data, size, rows);
            else
                DecodeWebpRows(data, size, rows);
            if (rows.Done()) {
                picture = rows.Picture();
                return;
            }
        } catch (const PictureError& e) {
            if (e.Reason() == e.Message()) throw PictureError(path, e.Reason());
            throw;
        }
    }
    Bitmap24 whole;
    LoadPicture(path, whole);
    picture = QSize(whole.Width(), whole.Height());
    ApplyView(whole, view(picture), out);
}
