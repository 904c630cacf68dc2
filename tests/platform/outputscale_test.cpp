/*
 * Checks how the output scale is chosen from an optional Wayland ratio and three texts, and how
 * the Xft.dpi value is taken from the text of an X resource database. Each test walks a table of
 * rows through one function and compares the result, naming the failing row.
 */
#include "platform/OutputScale.h"

#include <gtest/gtest.h>

using platform::ChooseOutputScale;
using platform::ScaleSources;

// Each source in its order, values that are not positive numbers passed over, and the bounds.
TEST(OutputScale, FirstSourceWithANumberDecides) {
    // Fields run in the order the function tries them: Wayland ratio, Xft.dpi, QT_SCALE_FACTOR,
    // GDK_SCALE. Xft.dpi is divided by 96, so 144 gives 1.5 and 120 gives 1.25, and the first
    // positive value wins.
    const struct {
        const char* what;
        ScaleSources sources;
        double scale;
    } cases[] = {
        {"nothing", {}, 1.0},
        {"Wayland ratio", {2.0, "96", "3", "3"}, 2.0},
        {"fractional Wayland ratio", {1.25, "", "", ""}, 1.25},
        {"zero ratio passed over", {0.0, "144", "", ""}, 1.5},
        {"Xft.dpi 96", {std::nullopt, "96", "2", "2"}, 1.0},
        {"Xft.dpi 192", {std::nullopt, "192", "", ""}, 2.0},
        {"Xft.dpi 120 with blanks", {std::nullopt, " 120 ", "", ""}, 1.25},
        {"Xft.dpi not a number", {std::nullopt, "high", "2", ""}, 2.0},
        {"Xft.dpi zero", {std::nullopt, "0", "", "2"}, 2.0},
        {"QT_SCALE_FACTOR", {std::nullopt, "", "1.5", "2"}, 1.5},
        {"negative QT_SCALE_FACTOR", {std::nullopt, "", "-2", "3"}, 3.0},
        {"GDK_SCALE", {std::nullopt, "", "", "2"}, 2.0},
        {"GDK_SCALE whole numbers only", {std::nullopt, "", "", "1.5"}, 1.0},
        {"bounded above", {std::nullopt, "9600", "", ""}, platform::kMaxOutputScale},
        {"bounded below", {std::nullopt, "10", "", ""}, platform::kMinOutputScale},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChooseOutputScale(c.sources), c.scale) << c.what;
}

// Only the last entry whose key is exactly Xft.dpi counts, with spaces around key and value
// trimmed and a leading * accepted; Xft.dpix does not match, and an empty result means none was
// found.
TEST(OutputScale, XftDpiFromTheResourceDatabase) {
    const struct {
        const char* resources;
        const char* dpi;
    } cases[] = {
        {"", ""},
        {"Xft.dpi:\t192\n", "192"},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", "144"},
        {"Xft.dpi: 96\nXft.dpi: 120\n", "120"}, // the last one wins
        {"  Xft.dpi  :  110  ", "110"},
        {"*Xft.dpi:\t168\n", "168"},
        {"Xft.dpix: 300\nXterm.dpi: 300\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::XftDpiResource(QString::fromLatin1(c.resources)),
                  QString::fromLatin1(c.dpi))
            << c.resources;
}
