#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own artwork: the program icon (that of its menu entry), and drawn in code the main
// window's background and the navigation arrows.
QIcon ProgramIcon();
QPixmap MainBackground(int width, int height);
// direction: 0 first, 1 previous, 2 next, 3 last.
QPixmap NavigationArrow(int direction);
QPixmap MinimiseGlyph();
