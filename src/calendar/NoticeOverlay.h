#pragma once
// Today's notice on the wallpaper: a translucent white box at one of the calendar's nine places
// (the middle unless set) with today's date in red and the notice's text in black, the box
// opaque enough under them for both to read.
#include "calendar/NoticeList.h"
#include "calendar/OverlayLook.h"
#include "calendar/TextInks.h"

#include <QColor>
#include <QImage>
#include <QLocale>

#include <atomic>

namespace calendar {

// Where the notice goes unless set: the middle of the picture.
inline constexpr int kNoticeMiddle = 4;
// The date label's red: dark enough to read on white (7.4:1); NoticeBoxOpacity keeps the box
// light enough for it.
inline const QColor kNoticeLabelRed = QColor(0xB0, 0, 0);
// The box's least opacity; a darker picture under it gets a more opaque box (NoticeBoxOpacity).
inline constexpr int kNoticeBoxOpacity = 80;

// Blends a box of colour at opacity (0 ... 255) into the box rectangle of picture, clipped to
// it: every channel becomes opacity * colour / 255 + (255 - opacity) * old / 255, each product
// divided separately.
void BlendBox(QImage& picture, const QRect& box, const QColor& color, int opacity);
// The same for a box of width x height clipped to the picture and centred on it (halves rounded
// to even). Returns the box's rectangle.
QRect BlendCentredBox(QImage& picture, int width, int height, const QColor& color, int opacity);

// Where a notice box of `box` size lies on a picture at one of the calendar's nine places
// (CalendarPosition; a place outside them is the middle): the box clipped to the picture, and the
// corner its texts are laid from. In the middle the box is centred with halves rounded to even
// and the texts from the whole box's corner, halves truncated.
struct NoticePlace {
    QRect box;
    QPoint textCorner;
};
NoticePlace PlaceNotice(QSize picture, QSize box, int location);

// The opacity of white, kNoticeBoxOpacity at least, that lifts every pixel of the box on picture
// to where the label's red and the black text reach the readable contrast on it.
int NoticeBoxOpacity(const QImage& picture, const QRect& box);

// The lines the notice box shows on today: the lines of every notice due today, then "in N days:
// TEXT" for each notice due in the next upcomingDays days (0: none), nearest first. Empty when
// there is nothing to show.
QStringList NoticeBoxLines(const NoticeList& notices, const QDate& today, int upcomingDays = 0);

// Draws the notices of today and of the days ahead (NoticeBoxLines), if there are any, onto
// picture (any size), in the look given, at a place 0 ... 8 as the calendar's. The text lines
// stand one under the other; the label is today's short date text and ": ". *drawn, when given,
// receives where its texts lie.
void DrawNoticeOverlay(QImage& picture, const NoticeList& notices, const QDate& today,
                       const QLocale& locale = QLocale(), const OverlayLook& look = {},
                       TextInks* drawn = nullptr, int location = kNoticeMiddle,
                       int upcomingDays = 0);

// Today's notice drawn ahead of time (see CalendarOverlay): its text on a transparent sheet of
// the box's size, taken from sheetFolder when one is given, or kept there once it is laid.
class NoticeOverlay {
public:
    NoticeOverlay(const NoticeList& notices, const QDate& today, const QString& sheetFolder = {},
                  const QLocale& locale = QLocale(), const OverlayLook& look = {},
                  int upcomingDays = 0);

    // Draws what DrawNoticeOverlay draws onto picture when today's notice in notices is the one
    // prepared in the same look (nothing when there is none now as then); false, with nothing
    // drawn, otherwise.
    bool DrawOnto(QImage& picture, const NoticeList& notices, const QDate& today,
                  const QLocale& locale = QLocale(), const OverlayLook& look = {},
                  int location = kNoticeMiddle, int upcomingDays = 0) const;

private:
    QDate today_;
    OverlayLook look_;
    TextInks inks_; // with keepReadable only
    bool noNotice_ = false;
    QString key_;
    QImage sheet_;
    int rowHeight_ = 1;
    int rowCount_ = 0;
    QString path_;
    mutable std::atomic<bool> unkept_ = false;
};

} // namespace calendar
