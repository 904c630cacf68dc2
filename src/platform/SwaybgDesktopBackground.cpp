/*
 * Starts a detached swaybg that draws each output's picture centred on a background colour, and
 * then ends the swaybg it replaces. SetCentredPicture and SetMonitorPictures clear the last
 * failure, build (output, file) pairs and pass them to Show. Show checks the files, finds and
 * starts swaybg, waits settleMs, checks that it still lives, records its pid in the state file,
 * and only then stops the previous pid. The previous pid is stopped only when its command line
 * shows pictures from the same folder. Each failing step stores a reason through Fail for
 * FailureReason, and all system access goes through the SwaybgProcesses hooks.
 */
#include "SwaybgDesktopBackground.h"

#include "DetachedStart.h"
#include "Paths.h"
#include "SwayDesktopBackground.h"
#include "WallpaperFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <signal.h>
#include <utility>

namespace platform {
namespace {

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Reads at most 32 bytes and trims blanks, so "4321\n" gives 4321. A missing file, text that is
// not a number, or a pid of 0 or 1 all give 0, so such values never reach stop.
qint64 ReadPid(const QString& stateFile) {
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 1 ? pid : 0;
}

bool WritePid(const QString& stateFile, qint64 pid) {
    // Creates the state folder first. QSaveFile writes a temporary file that commit renames into
    // place, so a reader sees either the old pid or the new one whole.
    QDir().mkpath(FolderOf(stateFile));
    QSaveFile file(stateFile);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray::number(pid) + '\n');
    return file.commit();
}

// Whether the process runs and is not a zombie its new parent has not reaped yet.
bool ProcessLives(qint64 pid) {
    if (!ProcessRuns(pid)) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // When the stat file cannot be read, the answer of ProcessRuns stands.
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.read(4096);
    // The state letter sits two characters past the last ')'. For "123 (sway bg) Z 1 ..." it is
    // "Z", so the process counts as ended. Text with no ')' counts as living.
    const qsizetype end = text.lastIndexOf(')'); // after the program name, which may hold blanks
    return end < 0 || text.mid(end + 2, 1) != "Z";
}

QStringList ProcCommandLine(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList words;
    // The arguments are NUL-separated, and the last one ends with a NUL. "swaybg\0-i\0/a.bmp\0"
    // splits into swaybg, -i, /a.bmp and a trailing empty word, which the next line drops.
    for (const QByteArray& word : file.read(64 * 1024).split('\0'))
        words << QFile::decodeName(word);
    if (!words.isEmpty() && words.last().isEmpty()) words.removeLast();
    return words;
}

} // namespace

SwaybgProcesses SwaybgProcesses::System() {
    SwaybgProcesses p;
    p.find = [](const QString& program) { return QStandardPaths::findExecutable(program); };
    p.start = StartDetachedProgram;
    p.runs = ProcessLives;
    p.commandLine = ProcCommandLine;
    // SIGTERM lets swaybg end normally; the result of kill is not checked.
    p.stop = [](qint64 pid) { kill(pid_t(pid), SIGTERM); };
    return p;
}

QStringList SwaybgArguments(const std::vector<std::pair<QString, QString>>& outputFiles,
                            QRgb colour) {
    QStringList args;
    // Each pair adds eight arguments. ("*", "/r/w.bmp") gives -o * -i /r/w.bmp -m center -c
    // followed by the colour.
    for (const auto& [output, file] : outputFiles)
        args << QStringLiteral("-o") << output << QStringLiteral("-i") << file
             << QStringLiteral("-m") << QStringLiteral("center") << QStringLiteral("-c")
             << HexColour(colour);
    return args;
}

bool IsOurSwaybg(const QStringList& commandLine, const QString& folder) {
    // Only the program's base name is compared, so /usr/bin/swaybg and swaybg both match.
    if (commandLine.isEmpty() || QFileInfo(commandLine.first()).fileName() != "swaybg")
        return false;
    bool showsPicture = false;
    // The loop stops at i + 1 < size, so a "-i" in the last place has no value and is ignored. A
    // command line with no -i returns false.
    for (qsizetype i = 1; i + 1 < commandLine.size(); ++i) {
        if (commandLine[i] != QLatin1String("-i")) continue;
        if (FolderOf(commandLine[i + 1]) != QDir(folder).absolutePath()) return false;
        showsPicture = true;
    }
    return showsPicture;
}

QString SwaybgStateFile() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    // Keeps only the last path component, cut to 64 characters, so the display name cannot move
    // the file out of the folder. WAYLAND_DISPLAY=wayland-1 gives a file named after wayland-1.
    display = QFileInfo(display).fileName().left(64);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty() ? SystemDir() : runtime;
    return JoinPath(folder, QStringLiteral("morvane-swaybg-%1.pid").arg(display));
}

SwaybgDesktopBackground::SwaybgDesktopBackground(QString stateFile, QRgb desktopColour,
                                                 SwaybgProcesses processes)
    : stateFile_(std::move(stateFile)), colour_(desktopColour), processes_(std::move(processes)) {}

bool SwaybgDesktopBackground::Fail(const QString& reason) {
    // Returns false so that callers can write return Fail(...).
    failure_ = reason;
    return false;
}

// Needs a non-empty outputFiles, because front() is used below. SetCentredPicture passes one pair,
// and SetMonitorPictures returns before calling when there is none.
bool SwaybgDesktopBackground::Show(const std::vector<std::pair<QString, QString>>& outputFiles) {
    for (const auto& shown : outputFiles)
        if (const QString problem = WallpaperFileProblem(shown.second); !problem.isEmpty())
            return Fail(problem);
    const QString swaybg = processes_.find(QStringLiteral("swaybg"));
    if (swaybg.isEmpty())
        return Fail(
            QCoreApplication::translate("SwaybgDesktopBackground",
                                        "swaybg, which draws the wallpaper on this desktop, is not "
                                        "installed; install it, or set %1 in settings.ini")
                .arg(QLatin1String(kWallpaperCommandKey)));
    // The old pid is read before the new swaybg starts. If any later step fails, the previous
    // swaybg keeps drawing untouched.
    const qint64 previous = ReadPid(stateFile_);
    const qint64 pid = processes_.start(swaybg, SwaybgArguments(outputFiles, colour_));
    if (pid <= 0)
        return Fail(
            QCoreApplication::translate("SwaybgDesktopBackground", "swaybg could not be started"));
    // A negative settleMs is clamped to 0, which means no wait.
    QThread::msleep(std::max(processes_.settleMs, 0));
    if (!processes_.runs(pid))
        return Fail(QCoreApplication::translate(
                        "SwaybgDesktopBackground",
                        "swaybg ended at once: the compositor may not let it draw the "
                        "background; set %1 in settings.ini to a command that does")
                        .arg(QLatin1String(kWallpaperCommandKey)));
    if (!WritePid(stateFile_, pid)) {
        // A swaybg whose pid cannot be recorded is stopped here; otherwise no later call could
        // find and end it.
        processes_.stop(pid);
        return Fail(
            QCoreApplication::translate("SwaybgDesktopBackground", "%1 could not be written")
                .arg(stateFile_));
    }
    const QString folder = FolderOf(outputFiles.front().second);
    // The previous pid is stopped only when it differs from the new one, still lives, and passes
    // IsOurSwaybg against the folder of the first file. A pid reused by an unrelated program is
    // left alone.
    if (previous > 0 && previous != pid && processes_.runs(previous) &&
        IsOurSwaybg(processes_.commandLine(previous), folder))
        processes_.stop(previous);
    return true;
}

bool SwaybgDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    failure_.clear();
    // The picture is not used: swaybg reads the file itself, and "*" shows it on every output.
    return Show({{QStringLiteral("*"), bmpPath}});
}

bool SwaybgDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                                                 const QString&, const QImage&,
                                                 const std::function<bool()>& filesWritten) {
    failure_.clear();
    // filesWritten runs before any other check; the spanning path and picture are not used.
    if (!filesWritten())
        return Fail(QCoreApplication::translate("SwaybgDesktopBackground",
                                                "the monitors' wallpaper files were not written"));
    std::vector<std::pair<QString, QString>> shown;
    for (const MonitorPicture& m : monitors) {
        // Each name becomes a swaybg -o value, so an unnamed monitor fails the whole call.
        if (m.monitor.name.isEmpty())
            return Fail(QCoreApplication::translate("SwaybgDesktopBackground",
                                                    "a monitor has no output name to give swaybg"));
        shown.emplace_back(m.monitor.name, m.bmpPath);
    }
    if (shown.empty())
        return Fail(QCoreApplication::translate("SwaybgDesktopBackground", "there is no monitor"));
    return Show(shown);
}

} // namespace platform
