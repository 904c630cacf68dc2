#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// The folder whose data files the programs keep "beside the program": MORVANE_HOME when set,
// else ProgramDirBeside(the executable's folder).
QString ProgramDir();
// The folders ProgramDir would choose from, in its order, without creating any: MORVANE_HOME
// when set, the executable's folder when ProgramDirBeside keeps the files there,
// $XDG_DATA_HOME/morvane.
QStringList ProgramDirCandidates();

// The program folder for programs in executableDir: that folder when it is writable and not an
// installed prefix's bin folder (a build tree or a portable copy), else $XDG_DATA_HOME/morvane
// (created). An installed prefix is told by its share folder (bin/../share/morvane), so that
// programs installed where the user may write (root, a private prefix) still keep the user's
// files out of it.
QString ProgramDirBeside(const QString& executableDir);

// The shipped files' folder of a prefix whose programs are in executableDir
// (executableDir/../share/morvane); the folder need not exist.
QString InstalledShareDir(const QString& executableDir);

// Where the wallpaper bitmap and pages for the desktop are written: MORVANE_SYSTEM_DIR when set,
// else $XDG_DATA_HOME/morvane/system (created on demand).
QString SystemDir();
// The same folder, not created.
QString SystemDirPath();

// A file shipped with the programs (blank.bmp, templet.htm, ...): the program folder first, then
// the executable's folder, then the share folder of the prefix the programs run from, then the
// share folder of the configured install prefix. Returns the program-folder path when
// none exists, so that callers report the path users expect.
QString ShippedFile(const QString& name);
// Every existing copy of a shipped file, in ShippedFile's order.
QStringList ShippedFileCandidates(const QString& name);

// The folder of the running program, with or without an application object.
QString ExecutableDir();

// dir + "/" + name, without doubling a separator that dir already ends in.
QString JoinPath(const QString& dir, const QString& name);

// $XDG_CONFIG_HOME or ~/.config; $XDG_DATA_HOME or ~/.local/share.
QString ConfigHome();
QString DataHome();

} // namespace platform
