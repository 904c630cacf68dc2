#pragma once
#include "shared/Bitmap24.h"
#include "shared/PictureKind.h"
#include "shared/SplitJpeg.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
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

// What a program shows of a picture: either the whole picture at `size`, or the rectangle `part`
// of it (in its own pixels) at its own scale, `size` then being the part's size.
struct PictureView {
    QRect part;
    QSize size;
};
using PictureViewFor = std::function<PictureView(QSize picture)>;

// Decodes into out what view asks of the picture at path, given the picture's size: a scaled
// picture is what SmoothStretch makes of the whole one at that size, value for value, and a part
// is those very pixels. The picture is held whole only where its decoder cannot hand out rows
// (or, for a JPEG, cannot decode scaled); a part of a PNG or WebP animation is decoded no further
// than its last row. A view that is neither (a part outside the picture, one not at its own
// scale) gives the whole picture. `picture` is the picture's own size. Throws PictureError as
// LoadPicture does.
void LoadPictureView(const QString& path, const PictureViewFor& view, Bitmap24& out,
                     QSize& picture);
