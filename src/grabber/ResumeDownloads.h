#pragma once
#include "grabber/TaskStorage.h"

#include <QList>
#include <QString>

namespace grabber {

// The pictures a stopped run handed out but never saved: the indexes below DownloadPosition
// (bounded by the lists) whose saved name lies in folder and names no file there, in list order.
// A resumed run downloads these again before the rest.
QList<int> MissingHandedOut(const TaskStorageData& lists, const QString& folder);

// Removes the temporary files that downloads of the listed pictures left in folder when their
// process ended mid-transfer. Returns how many were removed.
int RemoveLeftoverParts(const TaskStorageData& lists, const QString& folder);

} // namespace grabber
