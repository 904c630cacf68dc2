#pragma once
#include <QByteArray>
#include <QSize>
#include <vector>

// HEIC and AVIF files whose primary picture is assembled from others, built around the one coded
// picture of a file MakeHeic or MakeAvif wrote (its turns and mirrors left out). Grids and
// overlays are what the decoders must bound: a few hundred bytes can ask for gigabytes.

// One level of assembly: a grid of rows x columns references (or, as an overlay, rows x columns
// layers all at the top left) to the level below it, on a canvas of the given size. The last
// level's parts are the coded picture itself.
struct Assembly {
    int columns = 1, rows = 1;
    QSize canvas;
    bool overlay = false;
    // For the last level: every reference names one coded item, rather than an item each over
    // the same bytes (libavif needs the latter; libheif takes both).
    bool oneCodedItem = false;
};

// The file whose primary picture is levels[0], each level's parts being levels[k + 1], the last
// one's the coded picture, every part the same item. Empty when `single` is not a file with one
// coded picture as the encoders write it.
QByteArray MakeAssembledFile(const QByteArray& single, const std::vector<Assembly>& levels);
