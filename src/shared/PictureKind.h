#pragma once
#include <QByteArray>
#include <QString>

// A picture's kind by its file name: the extension is the part of the name from the last "." that
// follows the last separator ("/", "\" or ":"), dot included, with A-Z lower-cased.
// "C:\dir.jpg\file" has no extension; "picture.gif.bak" has ".bak".
QString PictureExtension(const QString& fileName);

bool IsJpegFile(const QString& fileName);  // ".jpg", ".jpeg"
bool IsGifFile(const QString& fileName);   // ".gif"
bool IsBmpFile(const QString& fileName);   // ".bmp"
bool IsFlashFile(const QString& fileName); // ".swf": never decoded
bool IsPngFile(const QString& fileName);   // ".png"
bool IsWebpFile(const QString& fileName);  // ".webp"
bool IsAvifFile(const QString& fileName);  // ".avif"
bool IsHeicFile(const QString& fileName);  // ".heic", ".heif"
// A name any of the picture readers takes: JPEG, GIF, BMP, PNG, WebP, AVIF or HEIC.
bool IsPictureFile(const QString& fileName);

// The decoders. Heic stands for every HEIF picture other than AVIF (HEVC-coded ones mostly).
enum class PictureKind { Unknown, Jpeg, Gif, Bmp, Png, WebP, Avif, Heic };

// How many leading bytes PictureKindFromContent needs to tell every kind (an AVIF or HEIC file
// type box may list its brands further on; fewer bytes are read as far as they go).
constexpr int kPictureKindHeadBytes = 64;

// The kind a file's first bytes announce, Unknown when they hold none of the signatures. Cheap,
// and no proof that the rest decodes.
PictureKind PictureKindFromContent(const QByteArray& head);
// The decoding rule by name alone: JPEG when IsJpegFile, GIF when IsGifFile, else BMP.
PictureKind PictureKindFromName(const QString& fileName);
// The decoder for a file: by its first bytes, by its name when they are not recognised.
PictureKind PictureKindOf(const QByteArray& head, const QString& fileName);
