#pragma once
#include "desktopbackground.h"

#include <functional>

namespace platform {

// Sends a script to the Plasma shell's scripting interface; true when it ran without error.
using PlasmaScriptSender = std::function<bool(const QString& script)>;

// The script that makes `fileUri` the centred picture of every Plasma desktop. It fails (throws)
// when there is no desktop to change.
QString PlasmaWallpaperScript(const QString& fileUri);

// The session bus call org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript.
bool SendPlasmaScriptOverSessionBus(const QString& script);

// KDE Plasma: the image wallpaper plug-in on every desktop, fill mode centred (no scaling).
class KdeDesktopBackground : public DesktopBackground {
public:
    explicit KdeDesktopBackground(PlasmaScriptSender sender = SendPlasmaScriptOverSessionBus);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;

private:
    PlasmaScriptSender sender_;
};

} // namespace platform
