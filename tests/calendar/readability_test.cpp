#include "calendar/CalendarOverlay.h"
#include "calendar/NoticeOverlay.h"
#include "calendar/Readability.h"
#include "photos.h"
#include "sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace calendar;

namespace {

const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);
const QDate kToday(2024, 2, 14);

// The style the settings page writes by default.
const QByteArray kDefaultStyle =
    "[FONTS]\r\nYear.Name=Impact\r\nYear.Size=26\r\nYear.Color=#08700B\r\nYear.Style=Bold\r\n"
    "Week.Name=Impact\r\nWeek.Size=11\r\nWeek.Color=#B7F6B9\r\nWeek.Style=\r\n"
    "GL_l.Name=Impact\r\nGL_l.Size=20\r\nGL_l.Color=#035405\r\nGL_l.Style=\r\n"
    "[COLORS]\r\nSX=#889900\r\nWDS=#077509\r\n[SIZES]\r\nWnl.W=350\r\nWnl.H=340\r\n";

NoticeList TodaysNotice() {
    NoticeList notices;
    notices.Items() << DailyNotice{QDateTime(kToday, QTime(0, 0)),
                                   QDateTime(kToday, QTime(0, 0)),
                                   {"Dentist at 10:30", "bring the card"}};
    return notices;
}

double Worst(const std::vector<double>& contrasts) {
    return contrasts.empty() ? 21 : *std::min_element(contrasts.begin(), contrasts.end());
}

// The calendar (at the top centre) and the notice (centred) on picture; the lowest text
// contrast of each.
struct Drawn {
    QImage picture;
    double calendar = 0;
    double notice = 0;
    TextInks calendarInks, noticeInks;
};
Drawn DrawBoth(const QImage& photo, const QString& style, OverlayLook look) {
    Drawn d{photo, 0, 0, {}, {}};
    DrawCalendarOverlay(d.picture, 1, style, kToday, look, &d.calendarInks);
    DrawNoticeOverlay(d.picture, TodaysNotice(), kToday, kUk, look, &d.noticeInks);
    const int ring = RingWidth(look.scale);
    d.calendar = Worst(TextContrasts(d.picture, d.calendarInks.Origin(), d.calendarInks, ring));
    d.notice = Worst(TextContrasts(d.picture, d.noticeInks.Origin(), d.noticeInks, ring));
    return d;
}

// Whether every pixel that differs between a and b lies within reach of a glyph of one of inks.
bool ChangesStayNearTexts(const QImage& a, const QImage& b, std::vector<const TextInks*> inks,
                          int reach) {
    auto nearGlyph = [&](int x, int y) {
        for (const TextInks* i : inks) {
            const QRect around =
                QRect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1).translated(-i->Origin()) &
                i->Coverage().rect();
            for (int v = around.top(); v <= around.bottom(); ++v)
                for (int u = around.left(); u <= around.right(); ++u)
                    if (i->Coverage().constScanLine(v)[u]) return true;
        }
        return false;
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !nearGlyph(x, y)) return false;
    return true;
}

} // namespace

TEST(Contrast, WcagRatiosOfKnownPairs) {
    const struct {
        QRgb a, b;
        double ratio;
    } cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},
        {qRgb(255, 255, 255), qRgb(0, 0, 0), 21.0},
        {qRgb(90, 90, 90), qRgb(90, 90, 90), 1.0},
        {qRgb(118, 118, 118), qRgb(255, 255, 255), 4.54},
        {qRgb(255, 0, 0), qRgb(255, 255, 255), 4.0},
        {qRgb(0x88, 0x99, 0), qRgb(0, 0, 0), 6.60},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
    EXPECT_NEAR(RelativeLuminance(qRgb(255, 255, 255)), 1.0, 1e-9);
    EXPECT_EQ(RingWidth(1), 2);
    EXPECT_EQ(RingWidth(2), 4);
    EXPECT_EQ(RingWidth(0.25), 1);
}

// On every photo of the set, every text of the calendar and the notice reads at the readable
// contrast once the setting is on; the halos stay near the texts and the style's colours stay.
// With MORVANE_READABLE_PICTURES naming a folder, the pictures are written there.
TEST(KeepReadable, EveryTextReadsOnEveryPhoto) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", kDefaultStyle);
    const QString pictures = qEnvironmentVariable("MORVANE_READABLE_PICTURES");
    std::printf("%-8s %14s %14s %14s %14s\n", "photo", "calendar off", "calendar on", "notice off",
                "notice on");
    for (const Photo& photo : PhotoSet(1280, 800)) {
        const Drawn off = DrawBoth(photo.picture, style, {1.0, false});
        const Drawn on = DrawBoth(photo.picture, style, {1.0, true});
        // What the setting costs a change: the check and the halos on the composed picture.
        QImage again = off.picture;
        QElapsedTimer timer;
        timer.start();
        KeepReadable(again, off.calendarInks.Origin(), off.calendarInks, RingWidth(1));
        const qint64 ms = timer.elapsed();
        std::printf("%-8s %14.2f %14.2f %14.2f %14.2f   (calendar kept readable in %lld ms)\n",
                    qPrintable(photo.name), off.calendar, on.calendar, off.notice, on.notice,
                    static_cast<long long>(ms));
        EXPECT_GE(on.calendar, kReadableContrast) << photo.name.toStdString();
        EXPECT_GE(on.notice, kReadableContrast) << photo.name.toStdString();
        EXPECT_EQ(on.calendarInks.Texts().size(), off.calendarInks.Texts().size());

        // Recording the texts draws nothing: off is the picture drawn without the look.
        QImage plain = photo.picture;
        DrawCalendarOverlay(plain, 1, style, kToday);
        DrawNoticeOverlay(plain, TodaysNotice(), kToday, kUk);
        EXPECT_EQ(plain, off.picture) << photo.name.toStdString();

        // No panel or box: what changes lies within the halo of a text.
        EXPECT_TRUE(ChangesStayNearTexts(off.picture, on.picture,
                                         {&on.calendarInks, &on.noticeInks}, RingWidth(1) + 1))
            << photo.name.toStdString();
        // The weekday bar keeps the style's colour.
        const QPoint bar = on.calendarInks.Origin() + QPoint(3, 340 * 3 / 16 + 3);
        EXPECT_EQ(on.picture.pixel(bar), qRgb(0x07, 0x75, 0x09)) << photo.name.toStdString();

        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            off.picture.save(pictures + "/readable-" + photo.name + "-off.png");
            on.picture.save(pictures + "/readable-" + photo.name + "-on.png");
        }
    }
}

// A text that reads already keeps its pixels; one that does not gets a halo of the brightness
// that contrasts with its ink: on a white picture the calendar's weekend days (#889900, about
// 3:1 against white) get dark halos and its other texts stay as they are.
TEST(KeepReadable, OnlyTextsBelowTheContrastChange) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", kDefaultStyle);
    QImage white(600, 400, QImage::Format_BGR888);
    white.fill(Qt::white);
    QImage off = white, on = white;
    TextInks offInks, inks;
    DrawCalendarOverlay(off, 0, style, kToday, {1.0, false}, &offInks);
    DrawCalendarOverlay(on, 0, style, kToday, {1.0, true}, &inks);
    ASSERT_EQ(inks.Texts().size(), offInks.Texts().size());
    const std::vector<double> before = TextContrasts(off, offInks.Origin(), offInks, RingWidth(1));
    std::vector<QRect> failing;
    for (size_t k = 0; k < before.size(); ++k)
        if (before[k] < kReadableContrast)
            failing.push_back(inks.Texts()[k].box.translated(inks.Origin()).adjusted(-3, -3, 3, 3));
    ASSERT_FALSE(failing.empty());
    ASSERT_LT(failing.size(), before.size());
    int darkened = 0, elsewhere = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y)) {
                darkened += qGray(on.pixel(x, y)) < qGray(off.pixel(x, y));
                elsewhere += std::none_of(failing.begin(), failing.end(),
                                          [&](const QRect& r) { return r.contains(x, y); });
            }
    EXPECT_EQ(elsewhere, 0);
    EXPECT_GT(darkened, 20);
    for (double c : TextContrasts(on, inks.Origin(), inks, RingWidth(1)))
        EXPECT_GE(c, kReadableContrast);
}

// At scale 2 the calendar and the notice cover the same share of the picture as at scale 1;
// their texts are twice as tall.
TEST(OverlayScale, SameShareOfTheScreenAtEveryScale) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", kDefaultStyle);
    struct Case {
        QSize screen;
        double scale;
    };
    const Case cases[] = {{{1280, 800}, 1.0},
                          {{2560, 1600}, 2.0},
                          {{1920, 1080}, 1.0},
                          {{3840, 2160}, 2.0},
                          {{1920, 1200}, 1.5}};
    auto extent = [](const QImage& a, const QImage& b) {
        QRect r;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
        return r;
    };
    double firstShare = 0;
    int firstTitle = 0, firstHeight = 0;
    for (const Case& c : cases) {
        QImage plain(c.screen, QImage::Format_BGR888);
        plain.fill(QColor(40, 90, 160));
        QImage drawn = plain;
        TextInks inks;
        DrawCalendarOverlay(drawn, 1, style, kToday, {c.scale, false}, &inks);
        const QRect calendar = extent(plain, drawn);
        const double share = double(calendar.width()) / c.screen.width();
        const int title = inks.Texts().at(0).box.height();
        std::printf("%dx%d scale %.1f: calendar %dx%d, %.1f%% of the width, title %d px\n",
                    c.screen.width(), c.screen.height(), c.scale, calendar.width(),
                    calendar.height(), 100 * share, title);
        if (c.scale == 1.0 && c.screen.width() == 1280) {
            firstShare = share;
            firstTitle = title;
            firstHeight = calendar.height();
        } else if (c.screen.width() == 2 * 1280) {
            EXPECT_NEAR(share, firstShare, 0.02 * firstShare);
            EXPECT_NEAR(title, 2 * firstTitle, 2);
        }
        // The month's five rows leave the sheet's last row empty.
        EXPECT_NEAR(calendar.width(), 350 * c.scale, 2 * c.scale);
        EXPECT_NEAR(calendar.height(), firstHeight * c.scale, 3 * c.scale);

        QImage notice = plain;
        DrawNoticeOverlay(notice, TodaysNotice(), kToday, kUk, {c.scale, false});
        const QRect noticeBox = extent(plain, notice);
        QImage unscaled = plain;
        DrawNoticeOverlay(unscaled, TodaysNotice(), kToday, kUk);
        EXPECT_NEAR(noticeBox.height(), extent(plain, unscaled).height() * c.scale, 3 * c.scale);
    }
}
