#include "calendar/CalendarSheet.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using namespace calendar;

namespace {

const QColor kNumber(0, 0, 255);  // day numbers and today's outline
const QColor kWeekend(255, 0, 0); // weekend numbers
const QColor kFestival(0, 160, 0);

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(Qt::white);
    return image;
}

// The view of the settings page's default size on a white picture, with colours that tell the
// parts apart.
struct Sheet {
    QImage image = White(400, 400);
    CalendarSheet view;
    explicit Sheet(const QDate& today) : view(&image, today) {
        view.Left = 20;
        view.Top = 10;
        view.Width = 350;
        view.Height = 340;
        SheetFont number = view.Fonts(3);
        number.Size = 20;
        number.Color = kNumber;
        view.SetFonts(3, number);
        view.SetColors(0, kWeekend);
        view.SetColors(1, kFestival);
        view.Ready = true;
    }
    // Pixels of the cell of the day (on the picture) that are close to colour.
    int Count(int dayIndex, const QColor& color, bool lowerPart = false) const {
        QRect cell = view.CellRect(dayIndex).translated(view.Left, 0);
        if (lowerPart) cell.setTop(cell.top() + cell.height() * 3 / 4);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) < 60 &&
                    std::abs(c.green() - color.green()) < 60 &&
                    std::abs(c.blue() - color.blue()) < 60)
                    ++n;
            }
        return n;
    }
};

int IndexOf(const CalendarSheet& view, const QDate& date) {
    for (int i = 0; i < view.Month().DayCount(); ++i)
        if (view.Day(i).Date == date) return i;
    return -1;
}

} // namespace

TEST(CalendarSheet, DefaultsAndRangeErrors) {
    QImage image = White(10, 10);
    CalendarSheet view(&image, QDate(2024, 2, 14));
    EXPECT_EQ(view.Width, 200);
    EXPECT_EQ(view.Height, 160);
    EXPECT_FALSE(view.Ready);
    EXPECT_EQ(view.ViewStyle(), TwnlViewStyle::wsEn);
    EXPECT_EQ(view.Month().DayCount(), 29); // built for today's month at once
    const struct {
        int size;
        bool bold;
        QColor color;
    } fonts[7] = {{32, true, Qt::black},  {12, true, Qt::black}, {12, false, Qt::white},
                  {28, false, Qt::black}, {0, false, Qt::black}, {0, true, Qt::black},
                  {0, true, Qt::black}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(view.Fonts(i).Name, "Impact") << i;
        EXPECT_EQ(view.Fonts(i).Size, fonts[i].size) << i;
        EXPECT_EQ(view.Fonts(i).Bold, fonts[i].bold) << i;
        EXPECT_EQ(view.Fonts(i).Color, fonts[i].color) << i;
    }
    const QRgb colors[6] = {0xFF0000, 0x008000, 0xFFFF00, 0x808080, 0x008000, 0x808080};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(view.Colors(i).rgb() & 0xFFFFFF, colors[i]) << i;

    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::out_of_range& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(message([&] { view.Colors(6); }), "Colors Index:6 is out of the valid range of 0..5");
    EXPECT_EQ(message([&] { view.SetColors(-1, Qt::blue); }),
              "Colors Index:-1 is out of the valid range of 0..5");
    EXPECT_EQ(message([&] { view.Fonts(7); }), "Fonts Index:7 is out of the valid range of 0..6");
    EXPECT_EQ(message([&] { view.SetFonts(7, SheetFont{}); }),
              "Fonts Index:7 is out of the valid range of 0..6");
    view.SetColors(5, Qt::blue);
    EXPECT_EQ(view.Colors(5), QColor(Qt::blue));
}

TEST(CalendarSheet, LayoutAndCellsOfSixRowMonths) {
    QImage image = White(10, 10);
    CalendarSheet view(&image, QDate(2025, 3, 10));
    view.Width = 350;
    view.Height = 340;
    const CalendarSheet::Layout l = view.ComputeLayout();
    EXPECT_EQ(l.titleTop, 17);
    EXPECT_EQ(l.weekBarTop, 64);
    EXPECT_EQ(l.gridTop, 86);
    EXPECT_EQ(l.cellWidth, 50);
    EXPECT_EQ(l.cellHeight, 42);
    // March 2025 starts on a Saturday: day 1 in column 6, day 31 in the sixth row.
    EXPECT_EQ(view.CellRect(0), QRect(300, 86, 50, 42));
    EXPECT_EQ(view.CellRect(1), QRect(0, 128, 50, 42));
    EXPECT_EQ(view.CellRect(30), QRect(50, 86 + 5 * 42, 50, 42));
    EXPECT_LE(view.CellRect(30).bottom(), 340);
    // August 2025 starts on a Friday: its last day is also in the sixth row. Top moves the grid.
    view.Top = 100;
    view.ShowMonth(true, QDate(2025, 8, 1));
    EXPECT_EQ(view.CellRect(30), QRect(0, 186 + 5 * 42, 50, 42));
}

TEST(CalendarSheet, PaintsOnlyWhenReadyAndInsideItsRectangle) {
    Sheet s(QDate(2024, 2, 14));
    s.view.Ready = false;
    s.view.DrawCalendar();
    EXPECT_EQ(s.image, White(400, 400));
    s.view.Ready = true;
    s.view.DrawCalendar();
    const QRect rect(20, 10, 350, 340);
    int inside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (s.image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            ASSERT_TRUE(rect.contains(x, y)) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 5000);
}

TEST(CalendarSheet, TodayOutlineWeekendColourAndFestivalText) {
    Sheet s(QDate(2024, 2, 14)); // a Wednesday
    s.view.DrawCalendar();
    const int today = IndexOf(s.view, QDate(2024, 2, 14));
    const QRect cell = s.view.CellRect(today).translated(20, 0);
    // A 2-pixel outline in the number colour on the cell's edges, nothing just inside it.
    for (const QPoint p :
         {QPoint(cell.left(), cell.center().y()), QPoint(cell.left() + 1, cell.center().y()),
          QPoint(cell.right(), cell.center().y()), QPoint(cell.center().x(), cell.top() + 1),
          QPoint(cell.center().x(), cell.bottom())})
        EXPECT_EQ(s.image.pixelColor(p), kNumber) << p.x() << "," << p.y();
    EXPECT_EQ(s.image.pixelColor(cell.left() + 2, cell.center().y()), QColor(Qt::white));
    // No other cell is outlined.
    const QRect other = s.view.CellRect(today + 1).translated(20, 0);
    EXPECT_EQ(s.image.pixelColor(other.left() + 1, other.center().y()), QColor(Qt::white));

    // Saturday 3 and Sunday 4 have weekend numbers, Monday 5 does not: the weekday counter
    // goes from 7 to 1 and on.
    for (int day : {3, 4, 5, 9, 10, 11}) {
        const int i = IndexOf(s.view, QDate(2024, 2, day));
        const bool weekend = day == 3 || day == 4 || day == 10 || day == 11;
        EXPECT_EQ(s.Count(i, kWeekend) > 20, weekend) << day;
        EXPECT_EQ(s.Count(i, kNumber) > 20, !weekend) << day;
    }
    // Festivals and solar terms appear under the number in the festival colour: 4 February
    // is the term "立春", 24 February the holiday "元宵节"; 14 February is a plain day.
    EXPECT_GT(s.Count(IndexOf(s.view, QDate(2024, 2, 4)), kFestival, true), 5);
    EXPECT_GT(s.Count(IndexOf(s.view, QDate(2024, 2, 24)), kFestival, true), 5);
    EXPECT_EQ(s.Count(IndexOf(s.view, QDate(2024, 2, 15)), kFestival, true), 0);
}

TEST(CalendarSheet, SecondaryTexts) {
    QImage image = White(10, 10);
    CalendarSheet view(&image, QDate(2024, 2, 14));
    auto text = [&](const QDate& d) { return view.SecondaryText(IndexOf(view, d)); };
    EXPECT_EQ(text(QDate(2024, 2, 4)).text, QString::fromUtf8("立春"));
    EXPECT_TRUE(text(QDate(2024, 2, 4)).festival);
    // Lunar day 1 shows the lunar month's name even on the holiday "春节".
    EXPECT_EQ(text(QDate(2024, 2, 10)).text, QString::fromUtf8("一月"));
    EXPECT_FALSE(text(QDate(2024, 2, 10)).festival);
    EXPECT_EQ(text(QDate(2024, 2, 24)).text, QString::fromUtf8("元宵节"));
    EXPECT_EQ(text(QDate(2024, 2, 15)).text, QString::fromUtf8("初六"));
    // Ordinary festivals ("??") are not shown: 14 February is "西方情人节".
    EXPECT_EQ(text(QDate(2024, 2, 14)).text, QString::fromUtf8("初五"));

    // The lunar sheet: the first Gregorian day of a month shows the month's English name.
    view.ShowMonth(false, QDate(2024, 2, 20));
    EXPECT_EQ(view.Day(0).Lunar.Day, 1);
    EXPECT_EQ(text(QDate(2024, 3, 1)).text, "March");
}

TEST(CalendarSheet, NumberMakesRoomForHalfTheFirstLunarCharacter) {
    // The number's ink moves left by half the width the first lunar character gains.
    auto numberInkLeft = [](int lunarPoints) {
        Sheet s(QDate(2024, 2, 14));
        s.image = White(520, 400);
        s.view.Width = 490; // cells wide enough that the number never leaves them
        SheetFont lunar = s.view.Fonts(6);
        lunar.Size = lunarPoints;
        s.view.SetFonts(6, lunar);
        s.view.DrawCalendar();
        const int i = IndexOf(s.view, QDate(2024, 2, 15));
        const QRect cell = s.view.CellRect(i).translated(20, 0);
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y < cell.top() + cell.height() / 2; ++y)
                if (s.image.pixelColor(x, y).blue() > 200 && s.image.pixelColor(x, y).red() < 100)
                    return x;
        return -1;
    };
    QImage probe = White(10, 10);
    auto width = [&](int points) {
        QFont f(QStringLiteral("Impact"));
        f.setPixelSize(PointsToPixels(points));
        f.setBold(true);
        return QFontMetrics(f, &probe).horizontalAdvance(QString::fromUtf8("初"));
    };
    const int shift = numberInkLeft(8) - numberInkLeft(24);
    EXPECT_NEAR(shift, (width(24) - width(8)) / 2, 1);
}

TEST(CalendarSheet, PointsToPixelsAtNinetySixDotsPerInch) {
    EXPECT_EQ(PointsToPixels(10), 13);
    EXPECT_EQ(PointsToPixels(20), 27);
    EXPECT_EQ(PointsToPixels(26), 35);
    EXPECT_EQ(PointsToPixels(9), 12);
    EXPECT_EQ(PointsToPixels(100000), 1000); // bounded
}

TEST(CalendarSheet, ChineseHeaderChangesTheTitleAndWeekdayBarOnly) {
    Sheet english(QDate(2026, 12, 17));
    Sheet chinese(QDate(2026, 12, 17));
    chinese.view.ChineseHeader = true;
    EXPECT_EQ(english.view.Title(), "December, 2026");
    EXPECT_EQ(chinese.view.Title(), QString::fromUtf8("2026年12月"));
    english.view.DrawCalendar();
    chinese.view.DrawCalendar();
    // The header rows differ; the day cells below them are the same pixels.
    const int gridTop = english.view.CellRect(0).top();
    EXPECT_NE(english.image.copy(0, 0, 400, gridTop), chinese.image.copy(0, 0, 400, gridTop));
    EXPECT_EQ(english.image.copy(0, gridTop, 400, 400 - gridTop),
              chinese.image.copy(0, gridTop, 400, 400 - gridTop));
    // Nothing of the Chinese header leaves the view.
    const QRect rect(20, 10, 350, 340);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (chinese.image.pixel(x, y) != qRgb(255, 255, 255)) {
                ASSERT_TRUE(rect.contains(x, y)) << x << "," << y;
            }
        }
}
