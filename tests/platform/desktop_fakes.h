/*
 * A command runner for tests that keeps, in order, each program and argument list it is asked to
 * run, and answers through an optional callback. With no callback, each command counts as finished
 * with exit code 0 and no output. Ok and Failed build finished outcomes with exit code 0 or 1 for
 * callbacks to return.
 */
#pragma once
#include "platform/CommandRunner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Records every command a backend runs and answers with `respond` (success, no output, when
// unset).
class RecordingRunner : public platform::CommandRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };
    std::function<platform::CommandOutcome(const Call&)> respond;
    std::vector<Call> calls;

    // The call is stored before respond runs, so respond can read it through calls.back().
    platform::CommandOutcome Run(const QString& program, const QStringList& arguments) override {
        calls.push_back({program, arguments});
        if (respond) return respond(calls.back());
        return Ok();
    }

    static platform::CommandOutcome Ok(const QByteArray& output = QByteArray()) {
        platform::CommandOutcome outcome;
        outcome.finished = true;
        outcome.exitCode = 0;
        outcome.standardOutput = output;
        return outcome;
    }
    static platform::CommandOutcome Failed() {
        platform::CommandOutcome outcome;
        outcome.finished = true;
        outcome.exitCode = 1;
        return outcome;
    }
};
