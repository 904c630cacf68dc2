/*
 * Checks the pure helpers that pick and label the wallpaper on show: the quick-mode argument,
 * wrapping and clamping of list indexes, the position label and the rotation timer.
 */
#include "ChangeCycle.h"

#include <gtest/gtest.h>

TEST(ChangeCycle, QuickModeArgument) {
    // The cases accept q or Q, bare or after one slash or dash; a blank or any other first
    // character is rejected.
    for (const char* yes : {"/q", "-Q", "Q", "quick", "/Quit", "q"})
        EXPECT_TRUE(IsQuickModeArgument(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"x-Q", "/X", "", "-", " Q"})
        EXPECT_FALSE(IsQuickModeArgument(QString::fromLatin1(no))) << no;
}

TEST(ChangeCycle, NextIndexWrapsAndRepairs) {
    // An index past the end or below zero restarts at 0; otherwise it steps and wraps, and INT_MAX
    // does not overflow.
    EXPECT_EQ(NextIndex(5, 3), 0);
    EXPECT_EQ(NextIndex(-4, 3), 0);
    EXPECT_EQ(NextIndex(1, 3), 2);
    EXPECT_EQ(NextIndex(2, 3), 0);
    EXPECT_EQ(NextIndex(INT_MAX, 3), 0);
}

TEST(ChangeCycle, NavigationDoesNotWrap) {
    struct Case {
        int tag, index, count, expected;
    } cases[] = {{NavFirst, 2, 3, 0}, {NavPrevious, 0, 3, 0}, {NavPrevious, 2, 3, 1},
                 {NavNext, 2, 3, 2},  {NavNext, 0, 3, 1},     {NavLast, 0, 3, 2},
                 {NavLast, 0, 0, -1}, {NavNext, 7, 3, 2},     {NavPrevious, -5, 3, 0}};
    // First and Last jump to the ends, Previous and Next stop there, an empty list gives -1, and
    // out-of-range indexes are clamped.
    for (const Case& c : cases)
        EXPECT_EQ(NavigateIndex(c.tag, c.index, c.count), c.expected) << c.tag << " " << c.index;
    EXPECT_EQ(RevalidateIndex(5, 3), 0);
    EXPECT_EQ(RevalidateIndex(-1, 3), 0);
    EXPECT_EQ(RevalidateIndex(2, 3), 2);
}

TEST(ChangeCycle, LabelsAndTimer) {
    // Positions are shown 1-based: index 2 of 12 reads (3/12).
    EXPECT_EQ(IndexLabelText("sunset.jpg", 2, 12), "sunset.jpg(3/12)");
    // Minutes become milliseconds, 30 × 60000; zero or less gives 0, and huge values clamp to
    // INT_MAX.
    EXPECT_EQ(RotationIntervalMs(30), 1800000);
    EXPECT_EQ(RotationIntervalMs(0.5), 30000);
    EXPECT_EQ(RotationIntervalMs(0), 0);
    EXPECT_EQ(RotationIntervalMs(-3), 0);
    EXPECT_EQ(RotationIntervalMs(1e12), INT_MAX);
}
