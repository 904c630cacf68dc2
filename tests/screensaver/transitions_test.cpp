/*
 * Tests the 171 transition styles and the Transition that runs one. It checks the style table's
 * numbering and names, and that each style moves from the old picture to the new one through
 * frames of its own. It also checks that bad inputs throw, and that one large step gives the same
 * frame as many small ones.
 */
#include "screensaver/transitions/Transition.h"
#include "screensaver/transitions/TransitionStyles.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace transitions;

namespace {

// Noise pictures: any move, mask or blend of them shows in the pixels.
QImage Noise(QSize size, unsigned seed) {
    QImage image(size, QImage::Format_RGB32);
    // Alpha is forced opaque and the low 24 bits are random, so the seed alone fixes the picture.
    std::mt19937 random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
    return image;
}

// Counts matching positions over a's size, so b must be at least that large.
int PixelsEqualTo(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) == b.pixel(x, y);
    return n;
}

} // namespace

TEST(TransitionStyles, NumberedNamedAndGrouped) {
    ASSERT_EQ(Styles().size(), std::size_t(kStyleCount));
    ASSERT_EQ(kStyleCount, 171);
    const QStringList names = StyleNames();
    EXPECT_EQ(names.mid(0, 5),
              QStringList({"Expand from right", "Expand from left", "Slide in from right",
                           "Slide in from left", "Reveal from left"}));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), kStyleCount);
    for (const Style& s : Styles()) {
        EXPECT_FALSE(QString(s.name).isEmpty());
        EXPECT_FALSE(QString(s.family).isEmpty());
    }
    EXPECT_STREQ(StyleNumber(171).name, Styles().back().name);
    // StyleNumber counts from 1 and throws std::out_of_range outside 1 to 171.
    EXPECT_THROW(StyleNumber(0), std::out_of_range);
    EXPECT_THROW(StyleNumber(172), std::out_of_range);
}

// Every style starts at the old picture, ends exactly at the new one, shows something of its
// own on the way, and no two styles look alike at 25, 50 and 75 per cent.
TEST(Transition, EveryStyleRunsFromOldToNewAndIsDistinct) {
    const QSize size(160, 100);
    const QImage from = Noise(size, 1), to = Noise(size, 2);
    QHash<QByteArray, int> signatures; // style number by its frames
    Transition t;
    for (int n = 1; n <= kStyleCount; ++n) {
        SCOPED_TRACE(StyleNumber(n).name);
        t.Begin(n, from, to);
        EXPECT_EQ(t.Frame(), from);
        t.Step(0);
        EXPECT_EQ(t.Frame(), from);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        int previousNew = 0;
        for (double p : {0.25, 0.5, 0.75}) {
            t.Step(p);
            EXPECT_NE(t.Frame(), to) << p;
            if (p == 0.5) {
                EXPECT_NE(t.Frame(), from);
            }
            // Styles that draw whole frames or have a soft edge are left out of this count.
            if (!DrawsWholeFrames(StyleNumber(n).effect) && StyleNumber(n).soft == 0) {
                // A hard mask only ever turns more pixels.
                const int turned = PixelsEqualTo(t.Frame(), to);
                EXPECT_GE(turned, previousNew);
                previousNew = turned;
            }
            // The raw bytes of the three middle frames form the style's signature, so an equal
            // hash means two styles look alike at every checked point.
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.Frame().constBits()),
                                        t.Frame().sizeInBytes()));
        }
        t.Step(0.4); // progress never goes back
        EXPECT_EQ(t.Progress(), 0.75);
        t.Step(1);
        EXPECT_EQ(t.Frame(), to);
        EXPECT_TRUE(t.Done());
        const int alike = signatures.value(hash.result(), 0);
        // On a clash, the message names the earlier style holding that signature.
        EXPECT_EQ(alike, 0) << "looks like " << StyleNumber(alike ? alike : n).name;
        signatures.insert(hash.result(), n);
    }
    // 171 distinct signatures means no two styles matched.
    EXPECT_EQ(signatures.size(), kStyleCount);
}

TEST(Transition, RefusesFramesOfDifferentSizesAndConvertsFormats) {
    Transition t;
    EXPECT_THROW(t.Begin(1, Noise({10, 10}, 1), Noise({10, 11}, 2)), std::invalid_argument);
    EXPECT_THROW(t.Begin(1, QImage(), QImage()), std::invalid_argument);
    // Unequal sizes and null pictures throw std::invalid_argument, and a style outside the table
    // throws std::out_of_range.
    EXPECT_THROW(t.Begin(999, Noise({10, 10}, 1), Noise({10, 10}, 2)), std::out_of_range);
    const QImage to = Noise({33, 17}, 3);
    t.Begin(99, Noise({33, 17}, 4).convertToFormat(QImage::Format_RGB888),
            to.convertToFormat(QImage::Format_ARGB32));
    t.Step(1);
    // The RGB888 and ARGB32 inputs are accepted, and the last frame still equals the RGB32
    // picture.
    EXPECT_EQ(t.Frame(), to);
}

// A step that jumps (a late frame with exact timing) lands where stepping slowly does.
TEST(Transition, LargeStepsReachTheSameFrames) {
    const QSize size(97, 61);
    const QImage from = Noise(size, 5), to = Noise(size, 6);
    for (int n : {31, 39, 98, 102, 110}) {
        SCOPED_TRACE(n);
        Transition slow(n, from, to), fast(n, from, to);
        // Sixty steps of 0.01 reach 0.6, and a single Step(0.6) must give the identical frame.
        for (int i = 1; i <= 60; ++i)
            slow.Step(i / 100.0);
        fast.Step(0.6);
        EXPECT_EQ(slow.Frame(), fast.Frame());
    }
}
