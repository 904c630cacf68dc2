#pragma once
#include "shared/bitmap24.h"

#include <QSize>
#include <QString>
#include <stdexcept>

// A picture that could not be decoded; what() names the path and the reason.
class PictureLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The extension of a path (from the last "." after the last separator, dot included), with the
// letters A-Z lower-cased; empty when there is none.
QString PictureExtension(const QString& path);

// Decodes a picture by its extension into out: JPEG, else GIF (first frame), else Windows BMP.
// Throws PictureLoadError.
void DecodePicture(const QString& path, Bitmap24& out);

// The list's validity test: decodes the whole picture and gives its size; false when it cannot be
// decoded. Safe to call from worker threads.
bool ProbePicture(const QString& path, QSize* size);

// Writes a 24-bit Windows bitmap file (rows bottom-up). Throws PictureLoadError naming the path.
void SaveBitmapFile(const QString& path, const Bitmap24& picture);
