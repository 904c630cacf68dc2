#pragma once
#include "shared/Bitmap24.h"

#include <QSize>
#include <QString>
#include <vector>

// Decodes pictures for the small views (thumbnail cells, the preview pane), reusing its pixel
// memory from one picture to the next. JPEG data is scaled while it is decoded, to the smallest
// of libjpeg's eighths whose long side still has at least the pixels asked for: the DCT scaling
// gives the same sharpness at the shown size as a full decode, at a fraction of the work. PNG
// pictures and WebP animations are scaled while they are decoded (LoadPictureScaled), to an
// eighth that keeps four times the pixels asked for. Every other picture, and any the scaled
// decoding does not take, is decoded whole by the shared picture reader, which also reports the
// errors.
class ThumbnailDecoder {
public:
    // Decodes path into Pixels(), whose proportions are those of the picture, and returns the
    // picture's full size. Throws PictureError (or what the shared reader throws) when the file
    // cannot be read; Pixels() is then empty.
    QSize Decode(const QString& path, int minLongSide);
    const Bitmap24& Pixels() const { return pixels_; }
    Bitmap24& Pixels() { return pixels_; }

    // The eighths (1 to 8) a JPEG of size picture is decoded at so that its long side keeps at
    // least minLongSide pixels; 8 when even the full size has fewer.
    static int ScaleEighths(QSize picture, int minLongSide);

private:
    // True when the scaled decoding took the file; false when the shared reader is to decode it.
    bool DecodeScaledJpeg(const QString& path, int minLongSide, QSize& picture);

    Bitmap24 pixels_;
    std::vector<unsigned char> data_; // the compressed data of the last file, reused
};
