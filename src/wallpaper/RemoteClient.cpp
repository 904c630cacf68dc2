/*
 * Carries one command-line command to the resident program through replaceable hooks, and builds
 * the real hooks. RunRemoteCommandLine sends the command by name. When nothing answers and the
 * command moves the picture, it starts a resident copy and polls until the copy answers, exits, or
 * startWaitMs passes. The reply ends up as text on out or err and an exit status.
 */
#include "RemoteClient.h"

#include "platform/DetachedStart.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

// A change decodes, fits and saves a picture, which takes a while for a large one.
constexpr int kReplyTimeoutMs = 120000;

void Print(FILE* to, const QString& text) {
    // Text goes out in the local 8-bit encoding and is flushed at once, so it is written before
    // the process returns its status.
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

} // namespace

int RunRemoteCommandLine(RemoteCommand command, const RemoteClientHooks& hooks, FILE* out,
                         FILE* err) {
    const QString name = RemoteCommandName(command);
    std::optional<platform::ControlReply> reply = hooks.send(name);
    if (!reply && MovesPicture(command)) {
        const qint64 pid = hooks.startProgram();
        if (pid == 0) {
            Print(err, QCoreApplication::translate("RemoteClient",
                                                   "morvane: the program could not be started\n"));
            return 1;
        }
        QElapsedTimer waited;
        waited.start();
        // Each poll is a full send. Polling stops as soon as the started process is gone, so a
        // copy that cannot start fails at once instead of waiting out startWaitMs.
        while (!(reply = hooks.send(name))) {
            if (!hooks.running(pid)) {
                Print(err, QCoreApplication::translate(
                               "RemoteClient", "morvane: the program started for the command ended "
                                               "at once (is there a display?)\n"));
                return 1;
            }
            // When the wait runs out, reply is still empty and the not-running message follows
            // below.
            if (waited.elapsed() > hooks.startWaitMs) break;
            hooks.pause();
        }
    }
    if (!reply) {
        Print(err,
              QCoreApplication::translate("RemoteClient", "morvane: morvane is not running\n"));
        return 1;
    }
    if (!reply->ok) {
        Print(err, QStringLiteral("morvane: ") + reply->message + '\n');
        return 1;
    }
    Print(out, ReplyText(*reply));
    return 0;
}

RemoteClientHooks ProgramRemoteClientHooks(const QString& program) {
    RemoteClientHooks hooks;
    // The instance is held by a shared pointer that the send closure captures, so it lives as long
    // as any copy of the hooks.
    auto instance = std::make_shared<platform::SingleInstance>(kInstanceName);
    hooks.send = [instance](const QString& command) {
        return instance->SendCommand(command, kReplyTimeoutMs);
    };
    hooks.startProgram = [program] {
        return platform::StartDetachedProgram(program, {QStringLiteral("--no-change")});
    };
    hooks.running = platform::ProcessRuns;
    // pauseMs is captured by value when the hooks are built, so a later change to hooks.pauseMs
    // does not change the pause.
    hooks.pause = [ms = hooks.pauseMs] { QThread::msleep(ulong(ms)); };
    return hooks;
}
