#pragma once
#include <QString>

namespace platform {

// Why the file at `path` cannot be handed to a desktop as its wallpaper, in words for the user;
// empty when it can: it exists, can be read, and holds a picture of a kind the toolkit knows
// whose size is given. Desktops that load the file themselves answer success even for a file
// they cannot show, so this is asked first.
QString WallpaperFileProblem(const QString& path);

} // namespace platform
