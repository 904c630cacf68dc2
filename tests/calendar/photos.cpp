/*
 * Builds five photo-like test pictures from a two-colour diagonal gradient or a flat fill of
 * random rectangles, then soft round blobs, then per-channel grain. Every random step uses its own
 * fixed seed, so a given size gives the same pictures on every run. Grain comes last so that it
 * covers the blobs as well.
 */
#include "photos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Adds grain of up to `amount` to every channel.
void AddNoise(QImage& image, int amount, quint32 seed) {
    // Walks width * 3 bytes per scan line, so the picture must be Format_BGR888. The upper bound
    // is exclusive, giving -amount to amount; e.g. 250 + 12 clamps to 255.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) {
            const int v = p[x] + random.bounded(-amount, amount + 1);
            p[x] = uchar(std::clamp(v, 0, 255));
        }
    }
}

QImage Gradient(int w, int h, QColor top, QColor bottom) {
    QImage image(w, h, QImage::Format_BGR888);
    QPainter p(&image);
    // The axis runs from the top left to (0.3 w, h): mostly top to bottom with a slight slant.
    QLinearGradient g(0, 0, w * 0.3, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

// Soft round blobs (lights, leaves, clouds) of the given colours.
void AddBlobs(QImage& image, const std::vector<QColor>& colors, int count, quint32 seed) {
    QRandomGenerator random(seed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Draws are taken in a fixed order (x, y, radius, colour); reordering them changes every
        // picture.
        const QPointF c(random.bounded(image.width()), random.bounded(image.height()));
        // Radius runs from 10 to 9 + w / 8.
        const qreal r = 10 + random.bounded(image.width() / 8);
        QColor inner = colors[size_t(random.bounded(int(colors.size())))];
        // The rim fades to the same colour fully transparent, so blobs gain no dark fringe.
        QColor outer = inner;
        outer.setAlpha(0);
        QRadialGradient g(c, r);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

} // namespace

std::vector<Photo> PhotoSet(int w, int h) {
    std::vector<Photo> set;
    // A sunset over a field: orange to brown, warm lights.
    QImage warm = Gradient(w, h, QColor(250, 170, 70), QColor(120, 60, 20));
    AddBlobs(warm, {QColor(255, 210, 120), QColor(200, 90, 30), QColor(90, 50, 15)}, 60, 1);
    AddNoise(warm, 12, 2);
    set.push_back({QStringLiteral("warm"), warm});
    // Lavender fields at dusk: violet to magenta with darker rows.
    QImage purple = Gradient(w, h, QColor(120, 80, 170), QColor(170, 60, 140));
    {
        QPainter p(&purple);
        // Translucent dark rows 5 pixels high every 14 pixels, from a third of the way down.
        for (int y = h / 3; y < h; y += 14)
            p.fillRect(0, y, w, 5, QColor(70, 30, 90, 120));
    }
    AddBlobs(purple, {QColor(200, 150, 230), QColor(60, 20, 80)}, 50, 3);
    AddNoise(purple, 14, 4);
    set.push_back({QStringLiteral("purple"), purple});
    // A market stall: small shapes of every colour.
    QImage busy(w, h, QImage::Format_BGR888);
    {
        QRandomGenerator random(5);
        QPainter p(&busy);
        p.fillRect(busy.rect(), QColor(90, 110, 80));
        // One rectangle per 150 pixels, e.g. 1600 on 600x400, each side 3 to 27 pixels.
        for (int i = 0; i < w * h / 150; ++i)
            p.fillRect(random.bounded(w), random.bounded(h), 3 + random.bounded(25),
                       3 + random.bounded(25),
                       QColor(random.bounded(256), random.bounded(256), random.bounded(256)));
    }
    AddNoise(busy, 20, 6);
    set.push_back({QStringLiteral("busy"), busy});
    // Snow under a pale sky.
    QImage white = Gradient(w, h, QColor(235, 240, 250), QColor(252, 252, 252));
    AddBlobs(white, {QColor(210, 220, 235), QColor(255, 255, 255)}, 40, 7);
    AddNoise(white, 4, 8);
    set.push_back({QStringLiteral("white"), white});
    // A night sky with a few lights.
    QImage black = Gradient(w, h, QColor(5, 8, 20), QColor(0, 0, 0));
    AddBlobs(black, {QColor(40, 40, 60), QColor(230, 220, 160)}, 25, 9);
    AddNoise(black, 5, 10);
    set.push_back({QStringLiteral("black"), black});
    return set;
}
