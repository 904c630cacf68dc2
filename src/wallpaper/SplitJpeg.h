#pragma once
#include "shared/bitmap24.h"

#include <QByteArray>

// Decodes a large plain JPEG (sequential, three colour components) in two parts at once: the
// upper rows on a worker thread, the lower ones on the calling thread, whose decoder passes over
// the upper rows' data without drawing them. The pixels are exactly those of DecodeJpeg.
// False when the picture is not one it splits or anything about it is unusual (any warning of
// the decoder included); target is then empty and the caller decodes the file the usual way,
// which also reports the errors.
bool DecodeJpegInTwo(const QByteArray& data, Bitmap24& target);
