#pragma once
#include "DesktopBackground.h"

#include <QRgb>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The swaybg arguments that show each output's file centred on `colour`: -o NAME -i FILE -m
// center -c #RRGGBB for each; the output "*" stands for every output.
QStringList SwaybgArguments(const std::vector<std::pair<QString, QString>>& outputFiles,
                            QRgb colour);

// Whether a process command line (its arguments as /proc/PID/cmdline holds them) is a swaybg
// of ours: the program is swaybg and every picture it shows lies in `folder`.
bool IsOurSwaybg(const QStringList& commandLine, const QString& folder);

// Where the process id of our swaybg is kept: in XDG_RUNTIME_DIR (else the system folder), one
// file per Wayland display.
QString SwaybgStateFile();

// What the swaybg backend asks of the system; tests give their own.
struct SwaybgProcesses {
    std::function<QString(const QString& program)> find;                          // "" if none
    std::function<qint64(const QString& program, const QStringList& args)> start; // 0 if not
    std::function<bool(qint64 pid)> runs;
    std::function<QStringList(qint64 pid)> commandLine; // empty when it cannot be read
    std::function<void(qint64 pid)> stop;
    int settleMs = 300; // how long a new swaybg must live to count as started
    static SwaybgProcesses System();
};

// Other layer-shell compositors (river, Hyprland, wayfire, labwc, niri, ...): one swaybg of
// ours, started detached, draws every output's picture. Each change starts a new one and then
// ends the previous, found by the process id kept in a state file and ended only when its
// command line shows it is our swaybg.
class SwaybgDesktopBackground : public DesktopBackground {
public:
    explicit SwaybgDesktopBackground(QString stateFile, QRgb desktopColour = qRgb(0, 0, 0),
                                     SwaybgProcesses processes = SwaybgProcesses::System());
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    // Each monitor's picture on the output of its name; every monitor must have a name.
    bool SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                            const QString& spanningBmpPath, const QImage& spanning,
                            const std::function<bool()>& filesWritten) override;
    QString FailureReason() const override { return failure_; }

private:
    bool Show(const std::vector<std::pair<QString, QString>>& outputFiles);
    bool Fail(const QString& reason);

    QString stateFile_;
    QRgb colour_;
    SwaybgProcesses processes_;
    QString failure_;
};

} // namespace platform
