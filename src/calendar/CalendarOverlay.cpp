/*
 * Draws the desktop calendar onto a wallpaper picture, either straight onto it or by laying a
 * sheet drawn earlier. CalendarPosition picks the view's corner, and DrawStyledCalendar sets up a
 * CalendarSheet from a style file and paints it. DrawCalendarOverlay paints directly onto the
 * picture. CalendarOverlay's constructor either loads a stored sheet by key or paints one on a
 * transparent image of the view's size. DrawOnto lays that sheet only while the style text, day
 * and look still match, and it saves a newly drawn sheet after its first successful lay.
 */
#include "calendar/CalendarOverlay.h"

#include "calendar/Readability.h"
#include "calendar/SheetCache.h"
#include "platform/Paths.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <exception>

namespace calendar {

QPoint CalendarPosition(QSize picture, QSize view, int location) {
    // Example: a 1920x1080 picture, a 300x240 view and location 5 give column 2 and row 1, so x =
    // (640-300)/2 + 2*640 = 1450 and y = (360-240)/2 + 360 = 420.
    const int pw = picture.width(), ph = picture.height();
    const int w = view.width(), h = view.height();
    // Wide arithmetic: a stored location of any size cannot overflow.
    qint64 x = (pw / 3 - w) / 2 + qint64(location % 3) * (pw / 3);
    qint64 y = (ph / 3 - h) / 2 + qint64(location / 3) * (ph / 3);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // Only a view narrower than the picture is pulled back inside it; a wider one stays at 0.
    if (x + w > pw && w < pw) x = pw - w;
    if (y + h > ph && h < ph) y = ph - h;
    // A huge location can push x or y past int, so both are capped at INT_MAX.
    return QPoint(int(std::min<qint64>(x, INT_MAX)), int(std::min<qint64>(y, INT_MAX)));
}

namespace {

// Views larger than this are not drawn ahead of time.
constexpr int kMaxPreparedSide = 4096;

// The header follows the session's language unless the style keeps it English.
bool SessionChineseHeader(const StyleFile& style) {
    return UseChineseHeader(style, QLocale::system().uiLanguages());
}

// Draws the sheet the style describes at scale with its corner at the place location gives on
// picture; records its texts in *inks when asked.
MainWindowSize DrawStyledCalendar(QImage& picture, int location, const StyleFile& style,
                                  const QDate& today, double scale, TextInks* inks = nullptr) {
    // If ReadMainWindowSize throws, the default-constructed size is returned.
    MainWindowSize mainWindow;
    try {
        CalendarSheet view(&picture, today);
        view.Scale = scale;
        view.SetViewStyle(TwnlViewStyle::wsEn);
        view.ChineseHeader = SessionChineseHeader(style);
        mainWindow = ReadMainWindowSize(style);
        // The view's size must be set before CalendarPosition, because the corner depends on Width
        // and Height.
        ApplyViewSize(style, view);
        const QPoint corner =
            CalendarPosition(picture.size(), QSize(view.Width, view.Height), location);
        view.Left = corner.x();
        view.Top = corner.y();
        ApplyStyle(style, view);
        const bool lunarMonth = ReadViewLunar(style);
        if (inks) {
            *inks = TextInks(QRect(corner, QSize(view.Width, view.Height)) & picture.rect());
            view.Inks = inks;
        }
        // Ready is set last, so nothing is painted until size, place and style are in place;
        // ShowMonth then paints once.
        view.Ready = true;
        view.ShowMonth(!lunarMonth, today);
    } catch (const std::exception&) {
        // The composition goes on with whatever was drawn.
    }
    return mainWindow;
}

} // namespace

MainWindowSize DrawCalendarOverlay(QImage& picture, int location, const QString& stylePath,
                                   const QDate& today, const OverlayLook& look, TextInks* drawn) {
    if (!look.keepReadable && !drawn)
        return DrawStyledCalendar(picture, location, StyleFile(stylePath), today, look.scale);
    TextInks inks;
    const MainWindowSize size =
        DrawStyledCalendar(picture, location, StyleFile(stylePath), today, look.scale, &inks);
    if (look.keepReadable) KeepReadable(picture, inks.Origin(), inks, RingWidth(look.scale));
    if (drawn) *drawn = std::move(inks);
    return size;
}

CalendarOverlay::CalendarOverlay(const QString& stylePath, const QDate& today,
                                 const QString& sheetFolder, const OverlayLook& look)
    : today_(today), look_(look) {
    const StyleFile style(stylePath);
    style_ = style.Text();
    mainWindow_ = ReadMainWindowSize(style);
    if (!sheetFolder.isEmpty())
        path_ = platform::JoinPath(sheetFolder, QStringLiteral("calendar.sheet"));
    // The key covers the day, the whole style text and the scale, plus "zh" for a Chinese header,
    // so a change of session language misses the stored sheet.
    QStringList keyParts = {QStringLiteral("calendar"), today.toString(Qt::ISODate), style_,
                            QString::number(look.scale)};
    if (SessionChineseHeader(style)) keyParts << QStringLiteral("zh");
    key_ = SheetKey(keyParts);
    if (!path_.isEmpty()) {
        sheet_ = LoadSheet(path_, key_, kMaxPreparedSide);
        // A readable look needs the stored inks too; without them the loaded sheet is dropped and
        // drawn again.
        if (!sheet_.isNull() && look.keepReadable) {
            const std::optional<TextInks> inks = TextInks::Kept(path_, key_, kMaxPreparedSide);
            if (inks)
                inks_ = *inks;
            else
                sheet_ = QImage();
        }
        if (!sheet_.isNull()) return;
    }
    // A 1x1 probe lets ApplyViewSize compute the view's size without painting, since Ready stays
    // false.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    CalendarSheet view(&probe, today);
    view.Scale = look.scale;
    ApplyViewSize(style, view);
    // With no usable size, sheet_ stays null and DrawOnto returns false for every call.
    if (view.Width < 1 || view.Height < 1 || view.Width > kMaxPreparedSide ||
        view.Height > kMaxPreparedSide)
        return;
    // On a picture of exactly the view's size the view's corner is the picture's.
    sheet_ = QImage(view.Width, view.Height, QImage::Format_ARGB32_Premultiplied);
    if (sheet_.isNull()) return;
    sheet_.fill(Qt::transparent);
    DrawStyledCalendar(sheet_, 0, style, today, look.scale, look.keepReadable ? &inks_ : nullptr);
    unkept_ = !path_.isEmpty();
}

bool CalendarOverlay::DrawOnto(QImage& picture, int location, const QString& stylePath,
                               const QDate& today, MainWindowSize* mainWindow,
                               const OverlayLook& look) const {
    if (sheet_.isNull() || picture.isNull() || today != today_ || look != look_ ||
        StyleFile(stylePath).Text() != style_)
        return false;
    // The ink origins were recorded with the sheet's corner at 0,0, so they are shifted by the
    // corner the sheet is laid at.
    const QPoint corner = CalendarPosition(picture.size(), sheet_.size(), location);
    LaySheet(picture, corner, sheet_);
    if (look.keepReadable)
        KeepReadable(picture, corner + inks_.Origin(), inks_, RingWidth(look.scale));
    *mainWindow = mainWindow_;
    // Kept once it has served, so that a start that draws no wallpaper leaves no file.
    if (unkept_.exchange(false)) {
        // The atomic exchange lets only one call save, even when several threads lay the sheet at
        // once.
        SaveSheet(path_, key_, sheet_);
        if (look.keepReadable) inks_.Keep(path_, key_);
    }
    return true;
}

} // namespace calendar
