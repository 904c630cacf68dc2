/*
 * Exercises holiday data from file to pixels. It parses the shipped holidays.dat and hand-written
 * text into a HolidayCalendar, and picks the newest of several copies of the file. It turns a
 * calendar into per-day marks with MarkDays, then draws those marks in a month sheet and in a
 * prepared overlay. The pixel tests compare a marked drawing with an unmarked one on a grey
 * background, and count pixels close to a colour inside small parts of a cell.
 */
#include "calendar/CalendarOverlay.h"
#include "calendar/DayMarks.h"
#include "calendar/HolidayCalendar.h"
#include "calendar/NoticeList.h"
#include "sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// The macro supplies the source data folder as a string literal joined to the file name, so the
// test reads the data that ships.
const QString kShipped = QStringLiteral(MORVANE_DATA_SOURCE_DIR "/holidays.dat");

// Mid grey lets both white text and the coloured marks differ from the background.
QImage Grey(int w, int h) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(QColor(200, 200, 200));
    return image;
}

// Pixels of rect in image close to colour.
int CountNear(const QImage& image, const QRect& rect, const QColor& color) {
    // A pixel counts when each of red, green and blue is within 39 of color, which lets
    // antialiased edges count. rect's right and bottom are inclusive, as QRect defines them.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                 std::abs(c.blue() - color.blue()) < 40;
        }
    return n;
}

} // namespace

// The shipped data: the announced days of every year it covers, and nothing for the others.
TEST(Holidays, ShippedDataMarksAnnouncedYearsOnly) {
    // The shipped file must parse with no error and no skipped lines, carry a version and hold
    // only region CN. It must cover each year from 2004 to 2026 but not 2003. The cases show that
    // a Sunday can be a Work day and a weekday can be Ordinary.
    QString error;
    const HolidayCalendar cn = HolidayCalendar::Load(kShipped, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(cn.SkippedLines(), 0);
    EXPECT_TRUE(cn.Version().isValid());
    EXPECT_EQ(cn.Regions(), QStringList{"CN"});
    for (int year = 2004; year <= 2026; ++year)
        EXPECT_TRUE(cn.Covers(u"CN", year)) << year;
    EXPECT_FALSE(cn.Covers(u"CN", 2003));
    EXPECT_FALSE(cn.Covers(u"HK", 2025));
    EXPECT_EQ(cn.CoveredYearsText(u"CN").left(5), QStringLiteral("2004–"));
    struct Case {
        QDate day;
        DayKind kind;
    } cases[] = {
        {QDate(2025, 10, 1), DayKind::Off},  {QDate(2025, 9, 28), DayKind::Work}, // a Sunday
        {QDate(2024, 2, 10), DayKind::Off},  {QDate(2024, 2, 4), DayKind::Work},
        {QDate(2026, 2, 14), DayKind::Work}, {QDate(2025, 10, 9), DayKind::Ordinary},
        {QDate(2005, 5, 1), DayKind::Off},   {QDate(2026, 12, 25), DayKind::Ordinary},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cn.Kind(u"CN", c.day), c.kind) << c.day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(cn.Name(u"CN", QDate(2025, 10, 1)), QString::fromUtf8("国庆节"));

    // Marks: the days of a covered month; none for a year outside the data, or without region.
    const DayMarks october = MarkDays(QDate(2025, 10, 1), QDate(2025, 10, 31), nullptr, &cn, u"CN");
    EXPECT_EQ(october.value(QDate(2025, 10, 8)).holiday, DayKind::Off);
    EXPECT_EQ(october.value(QDate(2025, 10, 11)).holiday, DayKind::Work);
    EXPECT_TRUE(MarkDays(QDate(2030, 10, 1), QDate(2030, 10, 31), nullptr, &cn, u"CN").isEmpty());
    EXPECT_TRUE(MarkDays(QDate(2025, 10, 1), QDate(2025, 10, 31), nullptr, &cn, u"").isEmpty());
}

// Five lines are skipped and counted: an impossible date, a lower-case region, an unknown kind, a
// region with non-letters and a line with no kind. The comment and version lines are not counted,
// CRLF and LF both end lines, and the name after the kind is optional. CoveredYearsText joins
// separate years with a comma.
TEST(Holidays, HandEditedLinesAreCheckedAndBounded) {
    const HolidayCalendar c = HolidayCalendar::Parse(u"# comment\r\n"
                                                     u"version 2030-01-02\n"
                                                     u"XX 2010-01-01 off New\n"
                                                     u"XX 2012-02-30 off bad day\n"
                                                     u"xx 2012-02-03 off lower case\n"
                                                     u"XX 2012-02-03 holiday unknown kind\n"
                                                     u"XX 2012-02-04 work\n"
                                                     u"../etc 2012-02-05 off\n"
                                                     u"XX 2011-02-04\n");
    EXPECT_EQ(c.Version(), QDate(2030, 1, 2));
    EXPECT_EQ(c.SkippedLines(), 5);
    EXPECT_EQ(c.Kind(u"XX", QDate(2010, 1, 1)), DayKind::Off);
    EXPECT_EQ(c.Kind(u"XX", QDate(2012, 2, 4)), DayKind::Work);
    EXPECT_EQ(c.CoveredYearsText(u"XX"), QStringLiteral("2010, 2012"));

    TestSandbox box;
    // One byte past kMaxHolidayFileBytes makes Load return an empty calendar and set error.
    const QString big = box.WriteFile("big.dat", QByteArray(kMaxHolidayFileBytes + 1, '#'));
    QString error;
    EXPECT_TRUE(HolidayCalendar::Load(big, &error).Regions().isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// A copy in the program folder replaces the shipped data when it is as new or newer.
TEST(Holidays, TheNewestCopyIsRead) {
    // NewestHolidayFile keeps the later version line, and the first of two equal ones. It ranks a
    // file without a version line below any versioned file, even when a comment line comes first,
    // and returns an empty string when given no files.
    TestSandbox box;
    QFile shipped(kShipped);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QDate shippedVersion = HolidayCalendar::Load(kShipped).Version();
    // Only the program folder's copy exists in the sandbox, whatever its version.
    box.WriteFile("home/holidays.dat", "version 2000-01-01\nCN 2030-01-01 off X\n");
    EXPECT_EQ(HolidayFilePath(), box.Home() + "/holidays.dat");
    EXPECT_TRUE(ProgramHolidays()->Covers(u"CN", 2030));
    // Of two copies, the later version; the first on a tie.
    const QString older = box.WriteFile("a/holidays.dat", "version 2025-01-01\n");
    const QString newer = box.WriteFile("b/holidays.dat", "# x\nversion 2026-12-01\n");
    const QString unversioned = box.WriteFile("c/holidays.dat", "CN 2025-01-01 off\n");
    EXPECT_EQ(NewestHolidayFile({older, newer}), newer);
    EXPECT_EQ(NewestHolidayFile({newer, older}), newer);
    EXPECT_EQ(NewestHolidayFile({newer, box.WriteFile("d/holidays.dat", "version 2026-12-01\n")}),
              newer);
    EXPECT_EQ(NewestHolidayFile({unversioned, older}), older);
    EXPECT_EQ(NewestHolidayFile({}), QString());
    // Changed: read again.
    box.WriteFile("home/holidays.dat",
                  "version " + shippedVersion.addDays(1).toString(Qt::ISODate).toUtf8() +
                      "\nCN 2031-01-01 work X\nCN 2031-01-02 off Y\n");
    // The home copy now carries a version one day past the shipped one, and ProgramHolidays
    // returns the rewritten data, so a changed file is read again.
    EXPECT_EQ(ProgramHolidays()->Kind(u"CN", QDate(2031, 1, 1)), DayKind::Work);
}

// The marks in their cells: 休 and 班 at the top right in their colours, a dot at the top left
// for a notice; a work day on a Saturday has a weekday number. Nothing else changes.
TEST(Holidays, MarksStandInTheirCells) {
    // Draws the same October 2025 sheet without and with marks, and requires every differing pixel
    // to lie in the three marked cells. Cell index is day minus one. probe has no image but the
    // same size and month, so its CellRect gives any day's rectangle.
    const QDate today(2025, 10, 15);
    DayMarks marks;
    marks[QDate(2025, 10, 1)].holiday = DayKind::Off;
    marks[QDate(2025, 10, 11)].holiday = DayKind::Work; // a Saturday
    marks[QDate(2025, 10, 20)].notice = true;
    const auto draw = [&](const DayMarks* m) {
        QImage image = Grey(400, 400);
        CalendarSheet view(&image, today);
        view.Width = 350;
        view.Height = 340;
        view.SetColors(0, QColor(255, 0, 0));
        // The mark colours go Off, Work, notice, as the counts below check. Off shares red with
        // colour 0, which paints the plain Saturday 11.
        view.MarkColors = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0)};
        view.Marks = m;
        view.Ready = true;
        view.ShowMonth(true, today);
        return std::pair(image, view.CellRect(0));
    };
    const auto [plain, first] = draw(nullptr);
    const auto [marked, unused] = draw(&marks);
    CalendarSheet probe(nullptr, today);
    probe.Width = 350;
    probe.Height = 340;
    probe.ShowMonth(true, today);
    const auto cell = [&](int day) { return probe.CellRect(day - 1); };
    QRect changed;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    const QRect cells = cell(1) | cell(11) | cell(20);
    EXPECT_TRUE(cells.contains(changed)) << changed.x() << "," << changed.y();
    // topRight is the right half of the top half of a cell; topLeft is its top-left third by
    // third.
    const auto topRight = [](QRect r) {
        return QRect(r.center().x(), r.top(), r.width() / 2, r.height() / 2);
    };
    const auto topLeft = [](QRect r) {
        return QRect(r.left(), r.top(), r.width() / 3, r.height() / 3);
    };
    EXPECT_GT(CountNear(marked, topRight(cell(1)), QColor(255, 0, 0)), 5);
    EXPECT_GT(CountNear(marked, topRight(cell(11)), QColor(0, 0, 255)), 5);
    EXPECT_GT(CountNear(marked, topLeft(cell(20)), QColor(0, 160, 0)), 5);
    EXPECT_EQ(CountNear(plain, topLeft(cell(20)), QColor(0, 160, 0)), 0);
    // Saturday 11 October: weekend red without the mark, none with it.
    EXPECT_GT(CountNear(plain, cell(11), QColor(255, 0, 0)), 20);
    EXPECT_EQ(CountNear(marked, cell(11), QColor(255, 0, 0)), 0);
}

// A calendar drawn ahead of time serves only the marks it was drawn with.
TEST(Holidays, PreparedCalendarKeepsItsMarks) {
    TestSandbox box;
    const QString style = box.WriteFile("style.ini", "[SIZES]\r\nWnl.W=350\r\nWnl.H=340\r\n"
                                                     "[FONTS]\r\nGL_l.Size=14\r\n");
    const QDate today(2025, 10, 15);
    DayMarks marks;
    marks[QDate(2025, 10, 1)].holiday = DayKind::Off;
    // Built with marks on 1 October, the overlay draws only when DrawOnto is given those same
    // marks. Given empty marks it returns false.
    const CalendarOverlay prepared(style, today, {}, {}, marks);
    QImage a = Grey(1024, 768), b = Grey(1024, 768);
    MainWindowSize size;
    EXPECT_FALSE(prepared.DrawOnto(a, 2, style, today, &size, {}, {}));
    ASSERT_TRUE(prepared.DrawOnto(a, 2, style, today, &size, {}, marks));
    DrawCalendarOverlay(b, 2, style, today, {}, nullptr, &marks);
    // The same texts, blended in another order.
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            most = std::max({most, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())});
        }
    EXPECT_LE(most, 2);
    QImage unmarked = Grey(1024, 768);
    DrawCalendarOverlay(unmarked, 2, style, today);
    // The marks must reach the picture, or b would equal the unmarked drawing.
    EXPECT_NE(unmarked, b);
}
