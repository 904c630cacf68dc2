#pragma once
#include "shared/Bitmap24.h"
#include "shared/PictureKind.h"
#include "shared/SplitJpeg.h"

#include <QSize>
#include <QString>
#include <vector>

// Decodes the picture at path straight into scaled copies, without ever holding it whole, where
// its decoder hands out rows: PNG (an interlaced one is held whole inside the decoder) and the
// first frame of a WebP animation, whose canvas may be far larger than its frame. Copy k is what
// SmoothStretch makes of the whole picture at sizes(picture size)[k], value for value; `picture`
// is the picture's size. False, with no copies, for any other kind of picture and when sizes
// gives no size or one that SmoothStretch does not resample to: the caller then decodes the
// picture whole. Throws PictureError naming the path, as LoadPicture does.
bool LoadPictureScaled(const QString& path, const ScaledSizes& sizes, QSize& picture,
                       std::vector<Bitmap24>& copies);
// The same for a picture's bytes in memory, of the kind given; PictureError without a path.
bool DecodePictureScaled(const std::uint8_t* data, std::size_t size, PictureKind kind,
                         const ScaledSizes& sizes, QSize& picture, std::vector<Bitmap24>& copies);
