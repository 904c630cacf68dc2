#pragma once
#include "CommandRunner.h"
#include "DesktopBackground.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// The picture properties of the xfce4-desktop channel in an `xfconf-query -l` listing: one per
// screen, monitor and workspace (/backdrop/screenS/monitorM/workspaceW/last-image), and the
// older per-monitor form (/backdrop/screenS/monitorN/image-path).
QStringList XfceBackdropPictureProperties(const QString& listing);

// Which monitor (an index into monitors) a picture property belongs to: the one whose name the
// property names (/backdrop/screen0/monitorHDMI-1/...), the numbered one of the older form
// (/backdrop/screen0/monitor1/...), else the first.
int XfceMonitorOfProperty(const QString& property, const std::vector<Monitor>& monitors);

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
    // Each monitor's properties take that monitor's picture.
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;

private:
    // Writes fresh copies of `files` to the picture properties, the file of index
    // fileOf(property) to each, with the centred style; when the channel holds none, the
    // properties of workspace 0 of the monitors named fallbackNames are created. A failure
    // puts back what was written.
    bool Apply(const QStringList& files, const QStringList& fallbackNames,
               const std::function<int(const QString&)>& fileOf);

    std::shared_ptr<CommandRunner> runner_;
    std::function<QStringList()> screenNames_;
};

} // namespace platform
