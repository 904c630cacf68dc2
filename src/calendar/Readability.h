#pragma once
// Text contrast on a picture, by the WCAG rules: the relative luminance of sRGB colours and the
// contrast ratio (L1 + 0.05) / (L2 + 0.05), from 1 (none) to 21 (black on white). A text reads
// when its ink reaches the readable contrast against every pixel of a small ring around its
// glyphs: the pixels no glyph covers within the ring's width of its glyphs and nearer to them
// than to another text's (where two texts nearly touch, each is surrounded by its own side).
#include "calendar/TextInks.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <vector>

namespace calendar {

inline constexpr double kReadableContrast = 4.5;

double RelativeLuminance(QRgb color);
double ContrastRatio(QRgb a, QRgb b);

// The width in pixels of the ring around a text's glyphs that is measured (and that a
// strengthened halo covers) at an output scale: two pixels at 96 dpi.
int RingWidth(double scale);

// The contrast of each text of inks (in their order) when inks' coverage lies with its corner at
// `at` on picture: the lowest contrast between the text's ink and a pixel of its ring, `ring`
// pixels wide. A text with no such pixel on the picture counts 21.
std::vector<double> TextContrasts(const QImage& picture, QPoint at, const TextInks& inks, int ring);

// Lays a halo of black or white (the one that contrasts more with the ink) under each text of
// inks whose contrast on picture is below the readable contrast, just opaque enough to lift every
// pixel of its ring to it. Texts that read already are left as they are. Picture must hold what
// was drawn with inks; 24-bit and 32-bit pictures are handled.
void KeepReadable(QImage& picture, QPoint at, const TextInks& inks, int ring);

} // namespace calendar
