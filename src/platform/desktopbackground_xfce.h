#pragma once
#include "desktopbackground.h"
#include "desktopbackground_command.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// The picture properties of the xfce4-desktop channel in an `xfconf-query -l` listing: one per
// screen, monitor and workspace (/backdrop/screenS/monitorM/workspaceW/last-image), and the
// older per-monitor form (/backdrop/screenS/monitorN/image-path).
QStringList XfceBackdropPictureProperties(const QString& listing);

// The connector names of the screens the running GUI application knows (empty without one).
QStringList ScreenConnectorNames();

// XFCE: every monitor and workspace of xfdesktop, through xfconf-query, image style centred.
// When the channel holds no backdrop yet, the properties of workspace 0 on each screen that
// `screenNames` reports are created.
class XfceDesktopBackground : public DesktopBackground {
public:
    explicit XfceDesktopBackground(std::shared_ptr<CommandRunner> runner,
                                   std::function<QStringList()> screenNames = ScreenConnectorNames);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;

private:
    std::shared_ptr<CommandRunner> runner_;
    std::function<QStringList()> screenNames_;
};

} // namespace platform
