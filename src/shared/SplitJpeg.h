#pragma once
#include "shared/Bitmap24.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// A JPEG picture's compressed data: `bytes` when given, else the file at `path`, which each
// decoder reads a piece at a time, so that a large file needs no buffer of its own. A file is
// read up to PictureFileByteLimit bytes.
struct JpegInput {
    QByteArray bytes;
    QString path;
};

// Decodes a large plain JPEG (sequential, three colour components) in two parts at once: the
// upper rows on a worker thread, the lower ones on the calling thread, whose decoder passes over
// the upper rows' data without drawing them. The pixels are exactly those of DecodeJpeg, turned
// upright by the EXIF orientation as DecodeJpeg turns them.
// False when the picture is not one it splits or anything about it is unusual (any warning of
// the decoder included); target is then empty and the caller decodes the file the usual way,
// which also reports the errors.
bool DecodeJpegInTwo(const JpegInput& input, Bitmap24& target);

// The sizes to decode a picture straight into, given the picture's size; none when it is to be
// decoded whole.
using ScaledSizes = std::function<std::vector<QSize>(QSize picture)>;

// The same decoding straight into scaled copies, without ever holding the whole picture: copy k
// is what SmoothStretch makes of the whole picture at sizes(picture size)[k], and `picture` is
// the picture's size. False, with no copies, where DecodeJpegInTwo gives false, and when sizes
// gives no size or one that SmoothStretch does not resample to, and for a picture whose EXIF
// orientation asks for it to be turned.
bool DecodeJpegInTwoScaled(const JpegInput& input, const ScaledSizes& sizes, QSize& picture,
                           std::vector<Bitmap24>& copies);
