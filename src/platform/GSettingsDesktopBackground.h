#pragma once
#include "CommandRunner.h"
#include "DesktopBackground.h"

#include <QStringList>
#include <memory>

namespace platform {

// The GSettings keys through which a desktop of the GNOME family takes its background.
struct GSettingsWallpaperKeys {
    QString schema;
    QString pictureKey; // required: the picture's URI, or its path when !pictureIsUri
    bool pictureIsUri = true;
    QStringList alsoUriKeys; // written too when the installed schema has them
    QString optionsKey = QStringLiteral("picture-options"); // 'centered', or 'spanned'

    static GSettingsWallpaperKeys Gnome(); // GNOME, Unity, Budgie: with the dark-style key
    static GSettingsWallpaperKeys Cinnamon();
    static GSettingsWallpaperKeys Mate();
};

// Sets the background with the gsettings tool. A schema that is not installed, or a tool that
// fails, leaves every key as it was.
class GSettingsDesktopBackground : public DesktopBackground {
public:
    GSettingsDesktopBackground(GSettingsWallpaperKeys keys, std::shared_ptr<CommandRunner> runner);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    // The spanning picture, placed across every monitor ('spanned').
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;

private:
    // Makes a fresh copy of bmpPath the picture, with `options` (a GVariant text) for the
    // picture options key.
    bool Apply(const QString& bmpPath, const QString& options);

    GSettingsWallpaperKeys keys_;
    std::shared_ptr<CommandRunner> runner_;
};

} // namespace platform
