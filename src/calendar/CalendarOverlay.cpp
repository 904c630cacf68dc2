#include "calendar/CalendarOverlay.h"

#include "calendar/NoticeOverlay.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace calendar {

QPoint CalendarPosition(QSize picture, QSize view, int location) {
    const int pw = picture.width(), ph = picture.height();
    const int w = view.width(), h = view.height();
    // Wide arithmetic: a stored location of any size cannot overflow.
    qint64 x = (pw / 3 - w) / 2 + qint64(location % 3) * (pw / 3);
    qint64 y = (ph / 3 - h) / 2 + qint64(location / 3) * (ph / 3);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x + w > pw && w < pw) x = pw - w;
    if (y + h > ph && h < ph) y = ph - h;
    return QPoint(int(std::min<qint64>(x, INT_MAX)), int(std::min<qint64>(y, INT_MAX)));
}

MainWindowSize DrawCalendarOverlay(QImage& picture, int location, const QString& stylePath,
                                   const QDate& today) {
    MainWindowSize mainWindow;
    try {
        TWnl view(&picture, today);
        view.SetViewStyle(TwnlViewStyle::wsEn);
        const StyleFile style(stylePath);
        mainWindow = ReadMainWindowSize(style);
        ApplyViewSize(style, view);
        const QPoint corner =
            CalendarPosition(picture.size(), QSize(view.Width, view.Height), location);
        view.Left = corner.x();
        view.Top = corner.y();
        ApplyStyle(style, view);
        const bool lunarMonth = ReadViewLunar(style);
        view.Ready = true;
        view.ShowMonth(!lunarMonth, today);
    } catch (const std::exception&) {
        // The composition goes on with whatever was drawn.
    }
    return mainWindow;
}

void WarmUpOverlayFonts(const QString& stylePath, bool notice, const QDate& today) {
    // A picture of the view's size holds the whole sheet, so that every glyph is drawn.
    QImage scratch(200, 160, QImage::Format_BGR888);
    {
        TWnl view(&scratch, today);
        ApplyViewSize(StyleFile(stylePath), view);
        scratch = QImage(std::clamp(view.Width, 1, 2000), std::clamp(view.Height, 1, 2000),
                         QImage::Format_BGR888);
    }
    DrawCalendarOverlay(scratch, 0, stylePath, today);
    if (notice) {
        TNoticeList sample;
        const QDateTime midnight(today, QTime(0, 0));
        sample.Items() << TNotice{midnight, midnight, {QStringLiteral("0123456789")}};
        DrawNoticeOverlay(scratch, sample, today);
    }
}

} // namespace calendar
