#pragma once
// The desktop calendar: a calendar view for the wallpaper picture, styled by style.ini and
// placed at one of nine positions.
#include "calendar/CalendarStyle.h"

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace calendar {

// The view's corner on a picture: the centre of one ninth of it, row by row from the top left
// (location 0 "Left-Top" ... 8 "Right-Bottom"), moved back onto the picture where the view is
// smaller than it, and never above or left of the picture.
QPoint CalendarPosition(QSize picture, QSize view, int location);

// Draws the month that contains today onto picture (any size, any of Qt's paintable formats)
// in the style of the file at stylePath. Every error is swallowed: what was drawn stays. Returns
// what the style asks of the main window's size.
MainWindowSize DrawCalendarOverlay(QImage& picture, int location, const QString& stylePath,
                                   const QDate& today);

// Loads what drawing the calendar (and a notice, when notices is set) needs: the font database
// and the faces of the style, by drawing both on a small scratch picture. Meant for a worker
// thread at start-up, so that the first wallpaper change finds the fonts ready.
void WarmUpOverlayFonts(const QString& stylePath, bool notice, const QDate& today);

} // namespace calendar
