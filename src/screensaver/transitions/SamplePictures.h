#pragma once
#include <QImage>
#include <QSize>

// Two pictures that make every transition easy to judge: a cool one with a grid and the letter
// A, a warm one with rings and the letter B. Used by the contact sheet and the benchmark.
namespace transitions {
QImage SamplePicture(QSize size, bool second);
}
