#pragma once
#include "DesktopBackground.h"

#include <QStringList>
#include <functional>

namespace platform {

// Sends a script to the Plasma shell's scripting interface; true when it ran without error.
using PlasmaScriptSender = std::function<bool(const QString& script)>;

// The script that makes `fileUri` the centred picture of every Plasma desktop. It fails (throws)
// when there is no desktop to change.
QString PlasmaWallpaperScript(const QString& fileUri);

// The script that gives each screen's desktops their own picture: the screens ordered left to
// right by their geometry take fileUris in that order (starting over when there are more
// screens than pictures). It fails when there is no desktop on a screen.
QString PlasmaMonitorWallpapersScript(const QStringList& fileUris);

// The session bus call org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript.
bool SendPlasmaScriptOverSessionBus(const QString& script);

// KDE Plasma: the image wallpaper plug-in on every desktop, fill mode centred (no scaling).
class KdeDesktopBackground : public DesktopBackground {
public:
    explicit KdeDesktopBackground(PlasmaScriptSender sender = SendPlasmaScriptOverSessionBus);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    // Each screen's desktops take their monitor's picture, centred.
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;

private:
    PlasmaScriptSender sender_;
};

} // namespace platform
