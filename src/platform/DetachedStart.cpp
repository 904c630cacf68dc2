/*
 * Starts programs detached from the caller's session with their standard channels on the null
 * device, and checks whether a process id is still alive.
 */
#include "DetachedStart.h"

#include <QProcess>
#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace platform {

qint64 StartDetachedProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // setsid runs in the child before the program starts, giving it a session of its own with no
    // controlling terminal.
    process.setChildProcessModifier([] { setsid(); });
    qint64 pid = 0;
    // pid stays 0 when the start fails, which matches the documented failure value.
    return process.startDetached(&pid) ? pid : 0;
}

bool ProcessRuns(qint64 pid) {
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to someone
    // else. A pid of 0 or below is refused because kill would aim at process groups.
    return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace platform
