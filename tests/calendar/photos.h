#pragma once
// Pictures that look like photos (gradients, noise and shapes) for measuring how texts read.
#include <QImage>
#include <QString>

#include <vector>

struct Photo {
    QString name;
    QImage picture; // Format_BGR888, as wallpapers are composed
};

// "warm", "purple", "busy", "white" and "black", each w x h, the same on every run.
std::vector<Photo> PhotoSet(int w, int h);
