#include "calendar/CalendarMonth.h"
#include "calendar/CalendarSheet.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <set>

using namespace calendar;

namespace {

// Every text the calendar can show under a day: lunar day and month names, solar terms,
// festival words of the three tables, English month names.
QStringList CalendarTexts() {
    QStringList texts;
    for (int day = 1; day <= 30; ++day)
        texts << LunarDayName(LunarDate{2024, 1, day, false});
    for (int month = 1; month <= 12; ++month)
        for (bool leap : {false, true})
            texts << LunarMonthName(LunarDate{2024, month, 1, leap});
    for (QStringView name : SolarTermNames)
        texts << name.toString();
    auto words = [&](auto& table) {
        for (QStringView row : table) {
            QStringList jr;
            int counter = 1;
            AddFestivalWords(jr, row.mid(4), counter);
            for (const QString& entry : jr)
                texts << entry.mid(2);
        }
    };
    words(SolarFestivals);
    words(WeekdayFestivals);
    words(LunarFestivals);
    for (QStringView m : SheetMonthNames)
        texts << m.toString();
    for (QStringView w : SheetWeekdayNames)
        texts << w.toString();
    texts << QStringLiteral("0123456789, ");
    return texts;
}

// The characters of text that no font Qt falls back to has a glyph for, and the runs drawn with
// a symbol font (a pictograph font has "glyphs" for letters too).
QString MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            missing += QStringLiteral("[%1 drawn with symbols of %2]").arg(text, family);
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) missing += QStringLiteral("[%1 in %2]").arg(text, family);
    }
    return missing;
}

} // namespace

TEST(CalendarGlyphs, EveryCalendarTextHasRealGlyphs) {
    const QStringList texts = CalendarTexts();
    EXPECT_GT(texts.size(), 230);
    // The faces the default style names, as the lunar and number fonts draw them.
    for (const char* family : {"Impact", "Verdana", "Sans Serif"})
        for (bool bold : {false, true}) {
            QFont font = TextFont(QString::fromLatin1(family));
            font.setPixelSize(13);
            font.setBold(bold);
            for (const QString& text : texts)
                EXPECT_EQ(MissingGlyphs(text, font), QString()) << family;
        }
}
