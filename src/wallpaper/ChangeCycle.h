#pragma once
#include "PictureList.h"

#include <QString>

// Arithmetic of the wallpaper change steps, shared by start-up, rotation and navigation.

// Quick mode: the first argument, upper-cased, begins with "/Q" or "-Q", or with "Q".
bool IsQuickModeArgument(const QString& firstArgument);

// ChangeToNext: one step on, wrapping past the end (and from a negative index) to 0.
int NextIndex(int index, int count);

// The navigation images' tags.
enum NavigationTag { NavFirst = 0, NavPrevious = 1, NavNext = 2, NavLast = 3 };
// Moves by the tag without wrapping; with an empty list the result may be -1.
int NavigateIndex(int tag, int index, int count);
// An index outside 0 ... count - 1 becomes 0.
int RevalidateIndex(int index, int count);

// "sunset.jpg(3/12)": the name, the one-based index and the count.
QString IndexLabelText(const QString& name, int index, int count);
inline const QString kNoPictureLabel =
    QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "No picture (0/0)"));

// The rotation timer's period: minutes * 60000, halves to even, clamped to the timer's range.
int RotationIntervalMs(double minutes);
// Whether the start-up read starts the rotation timer: any type but 1 and 2.
inline bool RotationTimerAtStartup(int rotateType) {
    return rotateType != 1 && rotateType != 2;
}

// The location the start-up sequence will move to, read from settings.ini and piclist.dat the
// way the start-up reads them; empty when the list is empty or the entry is a Flash movie.
QString StartPictureLocation();
// The same for a picture list already read.
QString StartPictureLocation(const PictureEntries& entries);

// piclist.dat as a start reads it: the entries that are valid. *problem gets what was not read
// (the file, or the lines left out), and is empty when everything was.
PictureEntries ReadStartPictureList(QString* problem);
