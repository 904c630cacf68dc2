#pragma once
#include "shared/Bitmap24.h"
#include "shared/PictureError.h"
#include "shared/PictureKind.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QFile;

// The one picture reader of all three programs. The decoder is chosen by the file's first bytes
// (JPEG, GIF, BMP, PNG, WebP, AVIF, HEIC; see PictureKindFromContent); only when they announce
// none of these does the name decide, by the old rule: JPEG when IsJpegFile, else GIF when
// IsGifFile, else a Windows BMP. Pictures come out upright (EXIF orientation of a JPEG, the
// rotation and mirroring an AVIF or HEIC file carries) and without transparency (laid over the
// picture's background colour). Flash movies are tested for by the caller before this.
//
// Errors are exceptions: every function here throws PictureError, whose message names the path
// and the reason (missing file, truncated or corrupt data, a picture over Bitmap24::PixelLimit).
// On failure the target picture is left empty; its memory is kept for reuse.

// Decodes the whole picture at full size into target.
void LoadPicture(const QString& path, Bitmap24& target);

// The width and height LoadPicture would give, read from the file's headers (it decodes only a
// GIF without a screen size). Throws like LoadPicture when the header is missing, corrupt or
// announces a picture over the pixel limit. A size is no proof that the pixels decode: a validity
// test decodes the whole file with LoadPicture.
QSize ReadPictureSize(const QString& path);

// The upright size announced by the first bytes of a picture file (a download's start, for
// example), without a name to fall back on. Throws PictureError (without a path) when the bytes
// hold no known picture or end before its size.
QSize PictureSizeFromHead(const QByteArray& head);

// The decoder LoadPicture would choose for the file: by its first bytes, else by its name.
// Throws PictureError naming the path when the file cannot be read.
PictureKind PictureKindOfFile(const QString& path);

// The whole file, refused when it is empty or larger than any picture within the pixel limit
// could be, or not a regular file (a folder, a named pipe, a device: tested without waiting on
// it). Throws PictureError naming the path.
QByteArray ReadPictureFile(const QString& path);
// The most bytes a picture file may have: no picture within the pixel limit needs more than an
// uncompressed 32-bit BMP of it.
qint64 PictureFileByteLimit();
// Opens the picture file at path for reading, a regular file as for ReadPictureFile.
void OpenPictureFile(const QString& path, QFile& file);
// At most maxBytes from the start of the file, a regular file as for ReadPictureFile.
QByteArray ReadPictureFileStart(const QString& path, qint64 maxBytes);

// Checks a size announced by a header against Bitmap24::PixelLimit before anything is allocated
// for it; throws PictureError (without a path) when it is empty or too large.
void CheckPictureSize(std::int64_t width, std::int64_t height);
