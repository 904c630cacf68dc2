#pragma once
#include <QString>
#include <optional>

// Desktops that remember their background by file name do not reload a picture whose name they
// already show. Each change therefore hands them a copy under a name not used before,
// <base>-<n>.<suffix> beside the original (MorvaneWallpaper-7.bmp for MorvaneWallpaper.bmp), and
// only the newest copy is kept once the desktop has taken it.
namespace platform {

// Copies `path` to <base>-<n>.<suffix> in its folder, n one above the highest such copy there.
// The path of the copy, or nothing when the file cannot be read or the copy written.
std::optional<QString> MakeFreshWallpaperCopy(const QString& path);

// Removes every <base>-<n>.<suffix> copy of `path` in its folder except `keep`.
void RemoveWallpaperCopies(const QString& path, const QString& keep = QString());

} // namespace platform
