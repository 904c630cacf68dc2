#pragma once
#include "shared/Bitmap24.h"
#include "shared/ScaledPicture.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <memory>

// How the slideshow lays a picture out on the screen: where the picture goes and at what size,
// what lies behind it and the frame around it.
namespace transitions {

enum class BackgroundMode { None = 0, Tile = 1, Stretch = 2, Center = 3 };

struct Placement {
    bool center = true;       // centred, else at the top left corner
    bool stretch = false;     // scaled to the screen, up or down
    bool proportional = true; // scaling keeps the proportions
    // Unstretched, a picture larger than the screen is shrunk to fit it, proportions kept,
    // instead of being cut: the screen is another program's window, often a small one.
    bool shrinkToFit = false;
};

struct ScreenLayout {
    Placement placement;
    BackgroundMode backgroundMode = BackgroundMode::None;
    std::shared_ptr<const Bitmap24> background; // none: black behind the picture
    int frameWidth = 1;                         // pixels around the picture
    QRgb frameColor = qRgb(0, 0, 0);
};

// Where a picture of the given size lies on the screen.
QRect PictureRect(QSize screen, QSize picture, const Placement& placement);

// What of a picture the screen shows: the whole picture where it is shrunk, the part that falls
// on the screen where it is shown at its own size, and the whole picture at its own size where
// it is enlarged (the enlargement is left to ComposeScreen). Composing what the view decodes
// gives the same screen as composing the whole picture.
PictureView ShownView(QSize screen, QSize picture, const Placement& placement);

// Draws the screen for a picture (none: only what lies behind it) into out, an RGB32 image of
// the screen's size (its memory is reused when it has that size already). Scaled pictures and
// backgrounds are fitted with SmoothStretch.
void ComposeScreen(QSize screen, const Bitmap24* picture, const ScreenLayout& layout, QImage& out);

} // namespace transitions
