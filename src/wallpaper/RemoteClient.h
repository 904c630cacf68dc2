#pragma once
#include "RemoteControl.h"

#include <QString>
#include <cstdio>
#include <functional>
#include <optional>

// The identity under which the main program runs once per user and display.
inline const QString kInstanceName = QStringLiteral("TfrmMain/Morvane 4");

// How a command line reaches the running program, and starts one when it must.
struct RemoteClientHooks {
    // Sends a command to the running program; nothing when none runs.
    std::function<std::optional<platform::ControlReply>(const QString& command)> send;
    // Starts a resident copy that keeps the wallpaper at its start; its process id, 0 on failure.
    std::function<qint64()> startProgram;
    // Whether that copy still runs.
    std::function<bool(qint64 pid)> running;
    // Waits a little before asking again.
    std::function<void()> pause;
    int startWaitMs = 30000;
    int pauseMs = 100;
};

// Carries out `command` against the running program for the command line: prints the answer's
// values to `out` or the reason it failed to `err` ("morvane: ..."), and returns the exit status
// (0 done, 1 failed). A moving command starts the program when none runs.
int RunRemoteCommandLine(RemoteCommand command, const RemoteClientHooks& hooks, FILE* out,
                         FILE* err);

// The hooks of the real program: the single-instance channel and `program --no-change`.
RemoteClientHooks ProgramRemoteClientHooks(const QString& program);
