#pragma once
#include "CommandRunner.h"
#include "DesktopBackground.h"

#include <QRect>
#include <QRgb>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// An active output as sway lists it.
struct SwayOutput {
    QString name;
    QRect area; // where it lies on the desktop, in device pixels
};

// The active outputs in the JSON `swaymsg -t get_outputs -r` prints; nothing when it is not such
// a list.
std::optional<std::vector<SwayOutput>> SwayOutputs(const QByteArray& json);

// Whether sway passes `text` on unchanged as one argument of a command: sway splits commands at
// ; and , and blanks, takes quotes and backslashes, replaces $variables, and expands the
// picture's path as a shell word would. Letters, digits, "/._-+@%=:" and single inner blanks
// are passed on as they are.
bool IsPlainSwayArgument(const QString& text);

// The swaymsg arguments that give `output` the picture `file`, centred on `colour`.
QStringList SwaymsgBackgroundArguments(const QString& output, const QString& file, QRgb colour);

// The colour as sway and swaybg write it: #RRGGBB.
QString HexColour(QRgb colour);

// sway: `swaymsg output NAME bg FILE center #RRGGBB`, once for each output sway lists, FILE a
// fresh copy of the picture (sway does not reload a file name it shows). The file is checked
// first, since sway answers success for a file it cannot show.
class SwayDesktopBackground : public DesktopBackground {
public:
    SwayDesktopBackground(std::shared_ptr<CommandRunner> runner, QRgb desktopColour);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    // Each monitor's picture on the output of its name, or else (Xwayland names its monitors
    // itself) on the output of its area; every monitor must be one of sway's.
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;
    QString FailureReason() const override { return failure_; }

private:
    using OutputFile = std::pair<QString, QString>; // output name, picture file
    // The outputs sway lists; nothing, with the reason kept, when it cannot be asked.
    std::optional<std::vector<SwayOutput>> Outputs();
    bool Show(const std::vector<OutputFile>& shown);
    bool Fail(const QString& reason);

    std::shared_ptr<CommandRunner> runner_;
    QRgb colour_;
    QString failure_;
};

} // namespace platform
