#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Starts a program that outlives the caller: in a session of its own, so that the terminal's
// hang-up does not reach it, with its standard channels on the null device, so that a caller
// whose output is read through a pipe is not held open by it. Its process id, or 0 when it
// could not be started.
qint64 StartDetachedProgram(const QString& program, const QStringList& arguments);

// Whether the process with that id still runs.
bool ProcessRuns(qint64 pid);

} // namespace platform
