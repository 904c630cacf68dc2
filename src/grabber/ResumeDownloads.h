#pragma once
#include "grabber/TaskStorage.h"

#include <QList>
#include <QString>
#include <functional>

namespace grabber {

// The pictures a stopped run handed out but never saved: the indexes below DownloadPosition
// (bounded by the lists) whose saved name lies in folder and names no file there, in list order.
// A resumed run downloads these again before the rest. Paths inUse names (downloads of this
// process still running) are left out.
using PathInUse = std::function<bool(const QString& path)>;
QList<int> MissingHandedOut(const TaskStorageData& lists, const QString& folder,
                            const PathInUse& inUse = {});

// Removes the temporary files that downloads left in folder when their process ended
// mid-transfer, whether or not stored lists name their pictures (the lists may have been saved
// before those downloads began); files inUse names are kept. Returns how many were removed.
int RemoveLeftoverParts(const QString& folder, const PathInUse& inUse = {});

} // namespace grabber
