#pragma once
// The desktop calendar: a calendar view for the wallpaper picture, styled by style.ini and
// placed at one of nine positions.
#include "calendar/CalendarStyle.h"
#include "calendar/DayMarks.h"
#include "calendar/OverlayLook.h"
#include "calendar/TextInks.h"

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <atomic>

namespace calendar {

// The view's corner on a picture: the centre of one ninth of it, row by row from the top left
// (location 0 "Left-Top" ... 8 "Right-Bottom"), moved back onto the picture where the view is
// smaller than it, and never above or left of the picture.
QPoint CalendarPosition(QSize picture, QSize view, int location);

// Draws the month that contains today onto picture (any size, any of Qt's paintable formats)
// in the style of the file at stylePath, in the look given (its scale, and its texts kept
// readable on the picture). Every error is swallowed: what was drawn stays. Returns what the
// style asks of the main window's size; *drawn, when given, receives where its texts lie. The
// days of marks, when given, get their marks (CalendarSheet::Marks).
MainWindowSize DrawCalendarOverlay(QImage& picture, int location, const QString& stylePath,
                                   const QDate& today, const OverlayLook& look = {},
                                   TextInks* drawn = nullptr, const DayMarks* marks = nullptr);

// The desktop calendar drawn ahead of time: the sheet of a style file and a day on a transparent
// picture of the view's size, so that the drawing (and loading its fonts) can run on a worker
// thread before the wallpaper exists. Laying it onto a wallpaper gives what DrawCalendarOverlay
// draws there. Given a sheet folder, the sheet is taken from there when it was drawn for the same
// style and day (no font is loaded then); a sheet drawn here is kept there once it is laid.
class CalendarOverlay {
public:
    CalendarOverlay(const QString& stylePath, const QDate& today, const QString& sheetFolder = {},
                    const OverlayLook& look = {}, const DayMarks& marks = {});

    // Lays the sheet onto picture at location when the style file still holds what it held and
    // the day, look and marks are the same, and sets mainWindow; false, with nothing drawn,
    // otherwise.
    bool DrawOnto(QImage& picture, int location, const QString& stylePath, const QDate& today,
                  MainWindowSize* mainWindow, const OverlayLook& look = {},
                  const DayMarks& marks = {}) const;

private:
    QString style_;
    QDate today_;
    OverlayLook look_;
    QString marks_; // DayMarksKey
    QImage sheet_;
    TextInks inks_; // with keepReadable only
    MainWindowSize mainWindow_;
    QString path_;
    QString key_;
    mutable std::atomic<bool> unkept_ = false;
};

} // namespace calendar
