#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own artwork, drawn in code: the program icon, the main window's background and
// the navigation arrows.
QIcon ProgramIcon();
QPixmap MainBackground(int width, int height);
// direction: 0 first, 1 previous, 2 next, 3 last.
QPixmap NavigationArrow(int direction);
QPixmap MinimiseGlyph();
