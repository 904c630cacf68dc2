#pragma once
#include <QString>

// A picture's kind is decided by its file name's extension alone: the part of the name from the
// last "." that follows the last separator ("/", "\" or ":"), dot included, with A-Z lower-cased.
// "C:\dir.jpg\file" has no extension; "picture.gif.bak" has ".bak".
QString PictureExtension(const QString& fileName);

bool IsJpegFile(const QString& fileName);  // ".jpg", ".jpeg"
bool IsGifFile(const QString& fileName);   // ".gif"
bool IsBmpFile(const QString& fileName);   // ".bmp"
bool IsFlashFile(const QString& fileName); // ".swf": never decoded
