#include "calendar/CalendarOverlay.h"
#include "calendar/NoticeOverlay.h"
#include "calendar/SheetCache.h"
#include "sandbox.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace calendar;

namespace {

const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);
const QDate kToday(2024, 2, 14);

// A picture with a different colour in every pixel, so that any drawing shows.
QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 200));
    return image;
}

// Where b differs from a, and the largest difference of a channel there.
struct Difference {
    QRect where;
    int most = 0;
};
Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            d.where |= QRect(x, y, 1, 1);
            d.most = std::max({d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))});
        }
    return d;
}

const QByteArray kStyle = "[FONTS]\r\nYear.Size=26\r\nGL_l.Size=20\r\n[COLORS]\r\nWDS=#077509\r\n"
                          "[SIZES]\r\nWnl.W=350\r\nWnl.H=340\r\n";

} // namespace

// A sheet drawn ahead of time, fresh or kept from an earlier start, lays onto a picture what
// drawing there directly draws; a changed style or day is drawn directly instead.
TEST(PreparedOverlays, CalendarSheetDrawsWhatTheOverlayDraws) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", kStyle);
    const QString folder = box.Path("sheets");
    const QImage plain = Pattern(1280, 720);
    for (int location : {0, 4, 8}) {
        QImage direct = plain;
        DrawCalendarOverlay(direct, location, style, kToday);
        // Drawn, kept once laid, then read from the folder.
        for (int round = 0; round < 2; ++round) {
            const CalendarOverlay prepared(style, kToday, folder);
            QImage laid = plain;
            MainWindowSize main{1, 1};
            ASSERT_TRUE(prepared.DrawOnto(laid, location, style, kToday, &main));
            EXPECT_FALSE(main.width || main.height);
            const Difference d = Compare(direct, laid);
            EXPECT_LE(d.most, 2) << location; // the same text, blended in another order
            EXPECT_EQ(Compare(plain, laid).where, Compare(plain, direct).where) << location;
        }
    }
    const QString kept = folder + "/calendar.sheet";
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sheet = file.readAll();
    file.close();
    QFile::remove(kept);
    {
        const CalendarOverlay unused(style, kToday, folder);
        EXPECT_FALSE(QFile::exists(kept)); // nothing kept before it serves
    }

    QImage untouched = plain;
    MainWindowSize main;
    const CalendarOverlay prepared(style, kToday, folder);
    EXPECT_FALSE(prepared.DrawOnto(untouched, 0, style, kToday.addDays(1), &main));
    box.WriteFile("style.ini", kStyle + "[OTHERS]\r\nViewNL=1\r\n");
    EXPECT_FALSE(prepared.DrawOnto(untouched, 0, style, kToday, &main));
    EXPECT_EQ(untouched, plain);

    // A damaged, foreign or oversized kept sheet is drawn afresh and replaced.
    QByteArray unpremultiplied = sheet, wide = sheet;
    unpremultiplied.replace(sheet.size() - 4, 4, QByteArray("\xff\xff\xff\x00", 4));
    wide.replace(8, 4, QByteArray("\x88\x13\x00\x00", 4)); // 5000 pixels
    for (const QByteArray& content : {QByteArray("not a picture"), QByteArray(), sheet.chopped(1),
                                      sheet + 'x', unpremultiplied, wide}) {
        box.WriteFile("sheets/calendar.sheet", content);
        QImage direct = plain, laid = plain;
        DrawCalendarOverlay(direct, 4, style, kToday);
        ASSERT_TRUE(CalendarOverlay(style, kToday, folder).DrawOnto(laid, 4, style, kToday, &main));
        EXPECT_LE(Compare(direct, laid).most, 2);
        EXPECT_EQ(QFile(kept).size(), sheet.size());
    }
}

TEST(PreparedOverlays, NoticeSheetDrawsWhatTheOverlayDraws) {
    TestSandbox box;
    const QString folder = box.Path("sheets");
    NoticeList notices;
    notices.Items() << DailyNotice{QDateTime(kToday, QTime(0, 0)),
                                   QDateTime(kToday, QTime(0, 0)),
                                   {"Dentist at 10:30", "bring the card", ""}};
    const QImage plain = Pattern(900, 500);
    QImage direct = plain;
    DrawNoticeOverlay(direct, notices, kToday, kUk);
    for (int round = 0; round < 2; ++round) { // drawn, then read from the folder
        const NoticeOverlay prepared(notices, kToday, folder, kUk);
        QImage laid = plain;
        ASSERT_TRUE(prepared.DrawOnto(laid, notices, kToday, kUk)) << round;
        EXPECT_LE(Compare(direct, laid).most, 2);
        EXPECT_EQ(Compare(plain, laid).where, Compare(plain, direct).where);

        // A picture too low for both lines shows one of them: drawn directly.
        QImage low = Pattern(900, 20);
        EXPECT_FALSE(prepared.DrawOnto(low, notices, kToday, kUk));
        EXPECT_FALSE(prepared.DrawOnto(laid, notices, kToday.addDays(1), kUk));
    }

    // An edited notice is no longer the one prepared; no notice then and now draws nothing.
    const NoticeOverlay prepared(notices, kToday, folder, kUk);
    // The sheet is laid at any of the nine places as the overlay draws there.
    for (const int place : {0, 8}) {
        QImage placed = plain, laid = plain;
        DrawNoticeOverlay(placed, notices, kToday, kUk, {}, nullptr, place);
        ASSERT_TRUE(prepared.DrawOnto(laid, notices, kToday, kUk, {}, place));
        EXPECT_LE(Compare(placed, laid).most, 2) << place;
        EXPECT_EQ(Compare(plain, laid).where, Compare(plain, placed).where) << place;
    }
    NoticeList edited = notices;
    edited.Items()[0].Text[0] = "Dentist at 11:00";
    QImage untouched = plain;
    EXPECT_FALSE(prepared.DrawOnto(untouched, edited, kToday, kUk));
    const NoticeList none;
    EXPECT_FALSE(prepared.DrawOnto(untouched, none, kToday, kUk));
    const NoticeOverlay nothing(none, kToday, folder, kUk);
    EXPECT_TRUE(nothing.DrawOnto(untouched, none, kToday, kUk));
    EXPECT_FALSE(nothing.DrawOnto(untouched, notices, kToday, kUk));
    EXPECT_EQ(untouched, plain);
}

// A sheet laid onto a 24-bit picture gives exactly what a painter draws there, at every alpha
// and clipped on every side.
TEST(PreparedOverlays, LaidSheetIsWhatAPainterDraws) {
    QImage sheet(300, 260, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const int a = (x + 7 * y) % 256;
            sheet.setPixel(x, y, qRgba(a * (x % 5) / 4, a * (y % 3) / 2, a * ((x ^ y) % 7) / 6, a));
        }
    for (QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB888})
        for (const QPoint at : {QPoint(10, 20), QPoint(-50, -40), QPoint(200, 150)}) {
            const QImage plain = Pattern(400, 300).convertToFormat(format);
            QImage painted = plain, laid = plain;
            QPainter(&painted).drawImage(at, sheet);
            LaySheet(laid, at, sheet);
            EXPECT_EQ(laid, painted) << format << " at " << at.x() << "," << at.y();
        }
}

// At another scale, or with the texts kept readable, a prepared sheet (fresh or kept) lays what
// drawing directly draws in the same look, and is not laid for another look.
TEST(PreparedOverlays, SheetsFollowTheLook) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", kStyle);
    NoticeList notices;
    notices.Items() << DailyNotice{
        QDateTime(kToday, QTime(0, 0)), QDateTime(kToday, QTime(0, 0)), {"Dentist at 10:30"}};
    const QImage plain = Pattern(2560, 1600);
    for (const OverlayLook look :
         {OverlayLook{2.0, false}, OverlayLook{1.0, true}, OverlayLook{2.0, true}}) {
        const QString folder =
            box.Path(QStringLiteral("sheets-%1-%2").arg(look.scale).arg(look.keepReadable));
        QImage direct = plain;
        DrawCalendarOverlay(direct, 4, style, kToday, look);
        DrawNoticeOverlay(direct, notices, kToday, kUk, look);
        for (int round = 0; round < 2; ++round) { // drawn, then read from the folder
            const CalendarOverlay calendar(style, kToday, folder, look);
            const NoticeOverlay notice(notices, kToday, folder, kUk, look);
            QImage laid = plain;
            MainWindowSize main;
            ASSERT_TRUE(calendar.DrawOnto(laid, 4, style, kToday, &main, look));
            ASSERT_TRUE(notice.DrawOnto(laid, notices, kToday, kUk, look));
            // The same text blended in another order (at scale 2 each halo is drawn eight times,
            // each rounded); a strengthened halo's opacity may follow by a step.
            const int tolerance = look.scale == 1.0 ? (look.keepReadable ? 6 : 2) : 10;
            EXPECT_LE(Compare(direct, laid).most, tolerance) << look.scale << " " << round;
            EXPECT_EQ(Compare(plain, laid).where, Compare(plain, direct).where) << look.scale;

            QImage untouched = plain;
            const OverlayLook other{look.scale, !look.keepReadable};
            EXPECT_FALSE(calendar.DrawOnto(untouched, 4, style, kToday, &main, other));
            EXPECT_FALSE(notice.DrawOnto(untouched, notices, kToday, kUk, other));
            EXPECT_FALSE(calendar.DrawOnto(untouched, 4, style, kToday, &main));
            EXPECT_EQ(untouched, plain);
        }
    }
}
