#pragma once
// Overlays drawn ahead of time and kept between starts: each is a file of the premultiplied
// pixels as they lie in memory, after a small header with texts whose "Key" names what the sheet
// shows (the day, the style, the text), so that a start whose day, style and notice are
// unchanged takes the drawn sheet (one read, no decoding) instead of loading fonts and drawing
// again. A file that is damaged, foreign or larger than asked is not taken.
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace calendar {

// The folder of the kept sheets: "overlays" in the system folder (neither is created here).
QString SheetFolder();

// A key naming parts (and this program's drawing), safe to store as text.
QString SheetKey(const QStringList& parts);

// The premultiplied picture kept at path when its key is key, with its other texts in *texts
// (when given); a null picture when the file is missing, unreadable, of another key, not a
// valid premultiplied picture or larger than maxSide on a side.
QImage LoadSheet(const QString& path, const QString& key, int maxSide,
                 QMap<QString, QString>* texts = nullptr);

// Lays the premultiplied sheet onto picture with its corner at at, clipped to the picture, as a
// QPainter draws it there (the same pixels); a 24-bit picture is blended directly.
void LaySheet(QImage& picture, QPoint at, const QImage& sheet);

// Keeps sheet at path with key and texts, written beside the file and renamed over it; false when
// it cannot be written (the sheet is then drawn afresh next time).
bool SaveSheet(const QString& path, const QString& key, const QImage& sheet,
               const QMap<QString, QString>& texts = {});

} // namespace calendar
