/*
 * Tests keeping, finding and drawing day notices: the comma text that holds a notice's lines,
 * locale date texts and their parsing, loading and saving a notice file, choosing a day's notice,
 * and drawing it as a translucent box on a picture. The drawing tests compare a picture with an
 * untouched copy and measure the bounding rectangle of the changed pixels, so placement and size
 * are checked without knowing the font. Each test builds its own list or sandbox file, and only
 * the UK locale and the helpers are shared.
 */
#include "calendar/NoticeList.h"
#include "calendar/NoticeOverlay.h"
#include "calendar/Readability.h"
#include "sandbox.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Day-first dates such as 25/12/2005, which the file lines written in these tests use.
const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);

// Notices of a whole day start and end at midnight, so tests build their dates with this.
QDateTime Midnight(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A uniform picture, so every pixel a drawing touches differs from the copy taken before it.
QImage Grey(int w, int h, int level) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(QColor(level, level, level));
    return image;
}

// Bounding rectangle of all differing pixels, built as a union of 1x1 rectangles; an empty QRect
// when nothing changed. Both pictures must have the same size.
QRect Changed(const QImage& image, const QImage& before) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// Each case gives a list and the exact text CommaText must write for it: an item with a blank, a
// comma or a quote is quoted, inner quotes are doubled, a lone empty item is written as "" but a
// trailing one as nothing after the comma, and an empty list as empty text.
TEST(Notices, CommaText) {
    const struct {
        QStringList items;
        const char* text;
    } cases[] = {
        {{"one two"}, "\"one two\""},
        {{"one,two"}, "\"one,two\""},
        {{"a", "b"}, "a,b"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
        {{"a", ""}, "a,"},
        {{QString::fromUtf8("看牙 10:30")}, "\"看牙 10:30\""},
        {{}, ""},
    };
    // Every case must also read back to the same list.
    for (const auto& c : cases) {
        EXPECT_EQ(CommaText(c.items), QString::fromUtf8(c.text));
        EXPECT_EQ(ParseCommaText(CommaText(c.items)), c.items) << c.text;
    }
    // Unquoted blanks separate items too; a quoted item may lack its closing quote.
    EXPECT_EQ(ParseCommaText(u"a b,c"), QStringList({"a", "b", "c"}));
    // Blanks before an item and before its comma are skipped.
    EXPECT_EQ(ParseCommaText(u"  \"x, y\" , z"), QStringList({"x, y", "z"}));
    // The text ends inside the quotes, yet the item is still read.
    EXPECT_EQ(ParseCommaText(u"\"open"), QStringList({"open"}));
}

// Midnight is written as the date alone; any other time adds hh:mm:ss, as the UK check below
// shows.
TEST(Notices, DateTextsOfTheLocaleReadBack) {
    const QDateTime withTime(QDate(2005, 12, 25), QTime(14, 5, 9));
    const struct {
        QLocale locale;
        const char* midnight;
    } cases[] = {
        {kUk, "25/12/2005"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/25/2005"}, // year widened
        {QLocale(QLocale::German, QLocale::Germany), "25.12.2005"},
        {QLocale::c(), "25 Dec 2005"},
        {QLocale(QLocale::Chinese, QLocale::China), "2005/12/25"},
    };
    // Both the midnight text and the timed text must parse back to the same value in their own
    // locale.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeText(Midnight(2005, 12, 25), c.locale), c.midnight);
        EXPECT_EQ(ParseDateTimeText(DateTimeText(Midnight(2005, 12, 25), c.locale), c.locale),
                  Midnight(2005, 12, 25));
        EXPECT_EQ(ParseDateTimeText(DateTimeText(withTime, c.locale), c.locale), withTime)
            << DateTimeText(withTime, c.locale).toStdString();
    }
    EXPECT_EQ(DateTimeText(withTime, kUk), "25/12/2005 14:05:09");
    // Read day first, this would be day 12 of month 25, so the UK locale gives no value.
    EXPECT_FALSE(ParseDateTimeText(u"12/25/2005", kUk));
    EXPECT_FALSE(ParseDateTimeText(u"", kUk));
}

// Lines hold start, end and text joined by the literal [separator], ended by CRLF. The second line
// has no separator, the third has dates the UK locale cannot read, the fourth is empty and the
// last has blank text.
TEST(Notices, LoadKeepsUnreadableLinesAndSaveWritesThemBack) {
    TestSandbox box;
    const QString path = box.WriteFile(
        "noticelist.dat",
        QString::fromUtf8("25/12/2005[separator]25/12/2005[separator]\"one two\"\r\n"
                          "no separator here\r\n"
                          "12-25-2005[separator]12-25-2005[separator]written elsewhere\r\n"
                          "\r\n"
                          "24/12/2005 09:30:00[separator]26/12/2005[separator]\"one,two\",三\r\n"
                          "01/01/2006[separator]01/01/2006[separator]\"   \"\r\n")
            .toUtf8());
    NoticeList list;
    // The file was read even though two lines were not; the empty line is listed as neither notice
    // nor unreadable.
    const NoticeList::LoadResult r = list.Load(path, kUk);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.unreadable,
              QStringList({"no separator here", "12-25-2005[separator]12-25-2005[separator]written "
                                                "elsewhere"}));
    // The blank-text notice is still held after loading; only saving drops it.
    ASSERT_EQ(list.Items().size(), 3);
    EXPECT_EQ(list.Items()[0],
              (DailyNotice{Midnight(2005, 12, 25), Midnight(2005, 12, 25), {"one two"}}));
    // A start with a time keeps it, and the text "one,two",三 splits into two items.
    EXPECT_EQ(list.Items()[1], (DailyNotice{QDateTime(QDate(2005, 12, 24), QTime(9, 30)),
                                            Midnight(2005, 12, 26),
                                            {"one,two", QString::fromUtf8("三")}}));

    // The blank notice is dropped; the unreadable lines follow the notices unchanged.
    QString error;
    // Notices are written first in list order, then the unreadable lines as they were read.
    ASSERT_TRUE(list.Save(path, &error, kUk)) << error.toStdString();
    EXPECT_EQ(
        TestSandbox::ReadFile(path),
        QString::fromUtf8("25/12/2005[separator]25/12/2005[separator]\"one two\"\r\n"
                          "24/12/2005 09:30:00[separator]26/12/2005[separator]\"one,two\",三\r\n"
                          "no separator here\r\n"
                          "12-25-2005[separator]12-25-2005[separator]written elsewhere\r\n")
            .toUtf8());
    NoticeList again;
    // Reading the saved file again gives the same two unreadable lines and only the two notices
    // with text.
    EXPECT_EQ(again.Load(path, kUk).unreadable.size(), 2);
    EXPECT_EQ(again.Items().size(), 2);

    NoticeList none;
    // A missing file counts as read and leaves the list empty.
    EXPECT_TRUE(none.Load(box.Path("missing.dat"), kUk).read);
    EXPECT_TRUE(none.Items().isEmpty());
    // A folder that does not exist makes saving fail with an error message.
    EXPECT_FALSE(list.Save(box.Path("no/such/folder/noticelist.dat"), &error, kUk));
    EXPECT_FALSE(error.isEmpty());
}

// Many notices share their date texts; each keeps its own dates, and a text that does not
// parse is not mistaken for one read before it.
TEST(Notices, NoticesSharingDateTextsKeepTheirOwnDates) {
    // Fifty lines swap which text is start and which is end; for even i the start (25 Dec
    // 10:30:05) is later than the end, and loading keeps that order.
    TestSandbox box;
    const QDateTime withTime(QDate(2005, 12, 25), QTime(10, 30, 5));
    const QString a = DateTimeText(Midnight(2005, 12, 24), kUk);
    const QString b = DateTimeText(withTime, kUk);
    const QString sep = NoticeSeparator.toString();
    QString text;
    for (int i = 0; i < 50; ++i)
        text += (i % 2 ? a + sep + b : b + sep + a) + sep + QString::number(i) + "\r\n";
    // "a" plus "x" does not parse, so this line is unreadable although its second text equals one
    // already read; "last" after it is read normally.
    text += a + "x" + sep + a + sep + "bad\r\n" + a + sep + a + sep + "last\r\n";
    NoticeList list;
    const auto r = list.Load(box.WriteFile("n.dat", text.toUtf8()), kUk);
    ASSERT_EQ(list.Items().size(), 51);
    for (int i = 0; i < 50; ++i) {
        const DailyNotice& n = list.Items()[i];
        EXPECT_EQ(n.Start, i % 2 ? Midnight(2005, 12, 24) : withTime) << i;
        EXPECT_EQ(n.End, i % 2 ? withTime : Midnight(2005, 12, 24)) << i;
        EXPECT_EQ(n.Text, QStringList{QString::number(i)});
    }
    EXPECT_EQ(list.Items()[50].Text, QStringList{"last"});
    EXPECT_EQ(r.unreadable.size(), 1);
}

// The day's notice read alone is the one the whole list gives for that day: lines for other
// days, blank notices of the day and lines that do not parse are passed over.
TEST(Notices, TheDaysNoticeReadAloneIsTheOneOfTheWholeList) {
    // Builds one file line in the form Load reads.
    TestSandbox box;
    const QString sep = NoticeSeparator.toString();
    const auto line = [&](const QDateTime& start, const QDateTime& end, const QString& text) {
        return DateTimeText(start, kUk) + sep + DateTimeText(end, kUk) + sep + text + "\r\n";
    };
    const QDateTime d24 = Midnight(2005, 12, 24), d25 = Midnight(2005, 12, 25),
                    d26 = Midnight(2005, 12, 26);
    // A garbage line, a notice on the 24th, a blank notice on the 25th, a span from the 24th to
    // the 26th, one ending at 01:00 on the 25th, and a later notice on the 25th.
    const QString text = "garbage line\r\n" + line(d24, d24, "before") + line(d25, d25, "\" \"") +
                         line(d24, d26, "between") + line(d24, d25.addSecs(3600), "ends,today") +
                         line(d25, d25, "later");
    const QString path = box.WriteFile("n.dat", text.toUtf8());
    NoticeList whole;
    whole.Load(path, kUk);
    // LoadNoticeForDay on a fresh list must succeed exactly when the whole list has a notice for
    // that day and then hold that one alone; the 27th has none.
    for (const QDate day : {d24.date(), d25.date(), d26.date(), QDate(2005, 12, 27)}) {
        NoticeList alone;
        const DailyNotice* expected = whole.NoticeForDay(day);
        EXPECT_EQ(alone.LoadNoticeForDay(path, day, kUk), expected != nullptr);
        ASSERT_EQ(alone.Items().size(), expected ? 1 : 0) << day.toString().toStdString();
        if (expected) {
            EXPECT_EQ(alone.Items()[0], *expected);
        }
    }
    // The blank notice and the span, which holds the 25th only inside it, are passed over;
    // "ends,today" matches by its end date and comes before "later".
    EXPECT_EQ(whole.NoticeForDay(d25.date())->Text, QStringList({"ends", "today"}));
    // A missing file gives no notice.
    EXPECT_FALSE(NoticeList().LoadNoticeForDay(box.Path("none.dat"), d25.date(), kUk));
}

// AddNoticeForDay returns the index of a new notice, or -1 when the list already holds one for
// that day.
TEST(Notices, ClickingDaysAndFindingTodaysNotice) {
    NoticeList list;
    EXPECT_EQ(list.AddNoticeForDay(QDate(2005, 12, 20)), 0);
    EXPECT_EQ(list.AddNoticeForDay(QDate(2005, 12, 20)), -1); // already holds one
    // After these three the list holds four notices, so the next new one lands at index 4, then 5.
    list.Items() << DailyNotice{Midnight(2005, 12, 24), Midnight(2005, 12, 26), {"trip"}}
                 << DailyNotice{Midnight(2005, 12, 26), Midnight(2005, 12, 26), {"second"}}
                 << DailyNotice{QDateTime(QDate(2005, 12, 27), QTime(10, 0)),
                                QDateTime(QDate(2005, 12, 27), QTime(10, 0)),
                                {"late"}};
    // "trip" ends and "second" starts and ends at midnight of the 26th, so no new notice is added.
    EXPECT_EQ(list.AddNoticeForDay(QDate(2005, 12, 26)), -1);
    EXPECT_EQ(list.AddNoticeForDay(QDate(2005, 12, 25)), 4); // inside a span: a new one
    EXPECT_EQ(list.AddNoticeForDay(QDate(2005, 12, 27)), 5); // 10:00 is not midnight

    EXPECT_EQ(list.NoticeForDay(QDate(2005, 12, 24))->Text, QStringList({"trip"}));
    // "trip" (by its end) and "second" both match the 26th; the earlier in the list wins.
    EXPECT_EQ(list.NoticeForDay(QDate(2005, 12, 26))->Text, QStringList({"trip"})); // first
    EXPECT_EQ(list.NoticeForDay(QDate(2005, 12, 25)), nullptr); // between start and end; blank
    // The notice added for the 20th has no text and so is never found.
    EXPECT_EQ(list.NoticeForDay(QDate(2005, 12, 20)), nullptr); // blank text
    EXPECT_EQ(list.NoticeForDay(QDate(2005, 12, 27))->Text, QStringList({"late"}));
}

// A 301x21 box centred on 1024x768 at opacity 80 of 255, blended with white over grey 100.
TEST(NoticeOverlay, BoxBlendingArithmetic) {
    QImage image = Grey(1024, 768, 100);
    const QImage before = image;
    // 1024 - 301 = 723 and 768 - 21 = 747 are odd: halves go to the even neighbour.
    const QRect box = BlendCentredBox(image, 301, 21, Qt::white, 80);
    // 723 / 2 = 361.5 rounds to 362 and 747 / 2 = 373.5 to 374, the even neighbours.
    EXPECT_EQ(box, QRect(362, 374, 301, 21));
    EXPECT_EQ(Changed(image, before), box);
    // White gives 255 * 80 / 255 = 80 and the grey keeps 175 / 255 of its 100, about 68.6,
    // together 148.
    EXPECT_EQ(image.pixelColor(400, 380), QColor(148, 148, 148)); // 80 + 175 * 100 / 255

    // Wider than the picture: clipped to it.
    QImage narrow = Grey(100, 50, 255);
    // Clipped to the 100 pixel width; vertically (50 - 10) / 2 = 20.
    EXPECT_EQ(BlendCentredBox(narrow, 300, 10, Qt::white, 80), QRect(0, 20, 100, 10));
    EXPECT_EQ(narrow.pixelColor(0, 20), QColor(255, 255, 255)); // 80 + 175 * 255 / 255
    // Other formats blend alike.
    QImage rgb = Grey(10, 10, 0).convertToFormat(QImage::Format_RGB32);
    // At opacity 255 the box colour replaces the pixel in RGB32 as well.
    BlendCentredBox(rgb, 4, 4, QColor(255, 0, 0), 255);
    EXPECT_EQ(rgb.pixelColor(5, 5), QColor(255, 0, 0));
}

TEST(NoticeOverlay, DrawsTodaysNoticeCentredAndNothingElse) {
    NoticeList list;
    list.Items() << DailyNotice{
        Midnight(2005, 12, 25), Midnight(2005, 12, 25), {"Dentist at 10:30"}};
    QImage image = Grey(1024, 768, 100);
    const QImage before = image;
    // No notice falls on the 24th, so the picture stays as it was.
    DrawNoticeOverlay(image, list, QDate(2005, 12, 24), kUk);
    EXPECT_EQ(image, before);

    DrawNoticeOverlay(image, list, QDate(2005, 12, 25), kUk);
    const QRect changed = Changed(image, before);
    // The changed area is centred within a pixel and is one line high (under 30 pixels) and over
    // 100 pixels wide.
    EXPECT_NEAR(changed.center().x(), 512, 1);
    EXPECT_NEAR(changed.center().y(), 384, 1);
    EXPECT_GT(changed.width(), 100);
    EXPECT_LT(changed.height(), 30);
    // Counts strongly red pixels (the date label) and nearly black ones (the text) inside the box;
    // both must exceed 20.
    int red = 0, black = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 140 && c.green() < 60 && c.blue() < 60;
            black += c.red() < 40 && c.green() < 40 && c.blue() < 40;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(black, 20);

    // Two lines stand one under the other; a text wider than the picture is clipped to it.
    list.Items()[0].Text = QStringList({"first", "second", ""});
    QImage two = Grey(1024, 768, 100);
    DrawNoticeOverlay(two, list, QDate(2005, 12, 25), kUk);
    EXPECT_GT(Changed(two, before).height(), changed.height() + 10);
    // 400 W characters are wider than 1024 pixels, so the changed area spans every column.
    list.Items()[0].Text = QStringList({QString(400, u'W')});
    QImage wide = Grey(1024, 768, 100);
    DrawNoticeOverlay(wide, list, QDate(2005, 12, 25), kUk);
    EXPECT_EQ(Changed(wide, before).left(), 0);
    EXPECT_EQ(Changed(wide, before).right(), 1023);
}

// The notice stands in the middle of one of the calendar's nine places, row by row from the top
// left; the middle unless set, and for a place outside the nine. At scale 2 it is twice as tall
// and stands at the same places.
TEST(NoticeOverlay, StandsAtEachOfTheNinePlaces) {
    // The 1200x900 picture splits into ninths of 400x300; place p is centred at (p % 3 * 400 +
    // 200, p / 3 * 300 + 150), e.g. place 5 at (1000, 450).
    NoticeList list;
    list.Items() << DailyNotice{Midnight(2005, 12, 25), Midnight(2005, 12, 25), {"Dentist"}};
    const QDate day(2005, 12, 25);
    const QImage plain = Grey(1200, 900, 230);
    QImage middle = plain;
    DrawNoticeOverlay(middle, list, day, kUk);
    const QRect centred = Changed(middle, plain);
    EXPECT_NEAR(centred.center().x(), 600, 1);
    EXPECT_NEAR(centred.center().y(), 450, 1);
    for (const double scale : {1.0, 2.0})
        for (int place = 0; place < 9; ++place) {
            QImage image = plain;
            // The look is {scale, false}; nullptr asks for no record of the drawn texts.
            DrawNoticeOverlay(image, list, day, kUk, {scale, false}, nullptr, place);
            const QRect box = Changed(image, plain);
            EXPECT_NEAR(box.center().x(), place % 3 * 400 + 200, 1) << place << " " << scale;
            EXPECT_NEAR(box.center().y(), place / 3 * 300 + 150, 1) << place << " " << scale;
            EXPECT_NEAR(box.height(), centred.height() * scale, 2 * scale) << place;
            // Without a place the box equals the one drawn at kNoticeMiddle.
            if (scale == 1.0 && place == kNoticeMiddle) {
                EXPECT_EQ(box, centred);
            }
            // Pictures are saved only when the environment variable names a folder, and only for
            // place 8.
            if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
                !shots.isEmpty() && place == 8)
                image.save(shots + QStringLiteral("/notice-right-bottom-scale-%1.png").arg(scale));
        }
    // Places outside 0 to 8 draw the same box as no place at all.
    for (const int outside : {-1, 9, 1000}) {
        QImage image = plain;
        DrawNoticeOverlay(image, list, day, kUk, {}, nullptr, outside);
        EXPECT_EQ(Changed(image, plain), centred) << outside;
    }
    // A box larger than its ninth stays on the picture.
    QImage small = Grey(120, 60, 230);
    const QImage smallPlain = small;
    DrawNoticeOverlay(small, list, day, kUk, {}, nullptr, 8);
    const QRect box = Changed(small, smallPlain);
    EXPECT_EQ(box.right(), 119);
    EXPECT_TRUE(small.rect().contains(box));
    EXPECT_GE(box.top(), 40);
}

// The red date label and the black lines read on the box whatever lies under it: the box is
// lifted from its translucent white just as far as the label needs.
TEST(NoticeOverlay, LabelAndLinesReadOnTheBoxOverAnyPicture) {
    // For each grey level the texts the overlay drew are recorded with their inks: the red date
    // label first, then the two lines.
    NoticeList list;
    list.Items() << DailyNotice{
        Midnight(2005, 12, 25), Midnight(2005, 12, 25), {"Dentist at 10:30", "bring the card"}};
    const QDate day(2005, 12, 25);
    for (const int level : {0, 60, 128, 200, 255}) {
        QImage image = Grey(600, 200, level);
        TextInks inks;
        DrawNoticeOverlay(image, list, day, kUk, {}, &inks);
        ASSERT_EQ(inks.Texts().size(), 3u);
        EXPECT_EQ(inks.Texts()[0].ink, kNoticeLabelRed);
        // Every recorded text must reach the readable contrast against what surrounds it in the
        // finished picture.
        for (const double contrast : TextContrasts(image, inks.Origin(), inks, RingWidth(1)))
            EXPECT_GE(contrast, kReadableContrast) << level;
        if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !shots.isEmpty())
            image.save(shots + QStringLiteral("/notice-on-grey-%1.png").arg(level));
    }
    // Over white the box keeps its least opacity; over black it is as opaque as the label needs
    // and no more.
    const QRect all(0, 0, 40, 20);
    // Over white the box needs nothing more than its least opacity.
    EXPECT_EQ(NoticeBoxOpacity(Grey(40, 20, 255), all), kNoticeBoxOpacity);
    // Over black a box of opacity o gives grey o; o is the least value at which the red label
    // reads, as o - 1 fails below.
    const int o = NoticeBoxOpacity(Grey(40, 20, 0), all);
    EXPECT_GT(o, kNoticeBoxOpacity);
    EXPECT_LT(o, 255);
    const QRgb red = kNoticeLabelRed.rgb();
    EXPECT_GE(ContrastRatio(red, qRgb(o, o, o)), kReadableContrast);
    EXPECT_LT(ContrastRatio(red, qRgb(o - 1, o - 1, o - 1)), kReadableContrast);
    // One dark pixel under the box lifts the whole box.
    QImage spotted = Grey(40, 20, 255);
    spotted.setPixelColor(30, 10, Qt::black);
    EXPECT_EQ(NoticeBoxOpacity(spotted, all), o);
    EXPECT_EQ(NoticeBoxOpacity(spotted, QRect(0, 0, 20, 20)), kNoticeBoxOpacity);
}
