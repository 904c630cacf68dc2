#include "ScaledPicture.h"

#include "shared/Picture.h"
#include "shared/PictureKind.h"
#include "shared/PictureRows.h"
#include "shared/PngDecoder.h"
#include "shared/Stretch.h"
#include "shared/WebpDecoder.h"

#include <memory>

namespace {

// Rows handed to one scaler per copy as they come: only the latest two are kept, since a
// destination row reads two neighbouring source rows.
class ScalingRows final : public PictureRows {
public:
    ScalingRows(const ScaledSizes& sizes, std::vector<Bitmap24>& copies)
        : sizes_(sizes), copies_(copies) {}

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
        for (auto& row : rows_)
            row.resize(std::size_t(width) * 3 + Bitmap24::kReadSlack);
        picture_ = QSize(width, height);
        return true;
    }
    std::uint8_t* Buffer(int n) override { return rows_[n & 1].data(); }
    bool Took(int n) override {
        const std::uint8_t* above = n > 0 ? rows_[(n - 1) & 1].data() : nullptr;
        for (auto& cursor : cursors_)
            if (!cursor.Take(n, rows_[n & 1].data(), above)) return false;
        return true;
    }
    bool Done() const {
        for (const auto& cursor : cursors_)
            if (!cursor.Done()) return false;
        return !cursors_.empty();
    }
    QSize Picture() const { return picture_; }

private:
    const ScaledSizes& sizes_;
    std::vector<Bitmap24>& copies_;
    std::vector<std::unique_ptr<StreamedStretch>> scalers_;
    std::vector<StreamedStretch::Cursor> cursors_;
    std::vector<std::uint8_t> rows_[2];
    QSize picture_;
};

} // namespace

bool DecodePictureScaled(const std::uint8_t* data, std::size_t size, PictureKind kind,
                         const ScaledSizes& sizes, QSize& picture, std::vector<Bitmap24>& copies) {
    picture = QSize();
    copies.clear();
    if (!sizes || (kind != PictureKind::Png && kind != PictureKind::WebP)) return false;
    ScalingRows rows(sizes, copies);
    bool ok = false;
    try {
        ok = kind == PictureKind::Png ? DecodePngRows(data, size, rows)
                                      : DecodeWebpRows(data, size, rows);
    } catch (...) {
        copies.clear();
        throw;
    }
    if (!ok || !rows.Done()) {
        copies.clear();
        return false;
    }
    picture = rows.Picture();
    return true;
}

bool LoadPictureScaled(const QString& path, const ScaledSizes& sizes, QSize& picture,
                       std::vector<Bitmap24>& copies) {
    picture = QSize();
    copies.clear();
    if (!sizes) return false;
    const PictureKind kind = PictureKindOfFile(path);
    if (kind != PictureKind::Png && kind != PictureKind::WebP) return false;
    const QByteArray bytes = ReadPictureFile(path);
    try {
        return DecodePictureScaled(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size()), kind, sizes, picture, copies);
    } catch (const PictureError& e) {
        if (e.Reason() == e.Message()) throw PictureError(path, e.Reason());
        throw;
    }
}
