#pragma once
// Today's notice on the wallpaper: a translucent white box in the middle of the picture with
// today's date in red and the notice's text in black.
#include "calendar/NoticeList.h"
#include "calendar/OverlayLook.h"
#include "calendar/TextInks.h"

#include <QColor>
#include <QImage>
#include <QLocale>

#include <atomic>

namespace calendar {

// Blends a box of colour at opacity (0 ... 255) into picture: the box is clipped to the picture
// and centred on it (halves rounded to even); every channel becomes
// opacity * colour / 255 + (255 - opacity) * old / 255, each product divided separately.
// Returns the box's rectangle.
QRect BlendCentredBox(QImage& picture, int width, int height, const QColor& color, int opacity);

// Draws the notice of today, if there is one, onto picture (any size), in the look given. The
// text lines stand one under the other; the label is today's short date text and ": ". *drawn,
// when given, receives where its texts lie.
void DrawNoticeOverlay(QImage& picture, const NoticeList& notices, const QDate& today,
                       const QLocale& locale = QLocale(), const OverlayLook& look = {},
                       TextInks* drawn = nullptr);

// Today's notice drawn ahead of time (see CalendarOverlay): its text on a transparent sheet of
// the box's size, taken from sheetFolder when one is given, or kept there once it is laid.
class NoticeOverlay {
public:
    NoticeOverlay(const NoticeList& notices, const QDate& today, const QString& sheetFolder = {},
                  const QLocale& locale = QLocale(), const OverlayLook& look = {});

    // Draws what DrawNoticeOverlay draws onto picture when today's notice in notices is the one
    // prepared in the same look (nothing when there is none now as then); false, with nothing
    // drawn, otherwise.
    bool DrawOnto(QImage& picture, const NoticeList& notices, const QDate& today,
                  const QLocale& locale = QLocale(), const OverlayLook& look = {}) const;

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
