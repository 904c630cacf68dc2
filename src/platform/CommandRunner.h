#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Running the desktop's own command-line tools, and quoting what they are given.
namespace platform {

struct CommandOutcome {
    bool finished = false; // started and exited normally within the time limit
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool Succeeded() const { return finished && exitCode == 0; }
};

// Runs a program with an argument list; never through a shell.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandOutcome Run(const QString& program, const QStringList& arguments) = 0;
};

// Starts real processes, found on PATH, with the caller's environment and no standard input.
// A process still running after timeoutMs is killed and counts as failed.
class ProcessCommandRunner : public CommandRunner {
public:
    explicit ProcessCommandRunner(int timeoutMs = 5000) : timeoutMs_(timeoutMs) {}
    CommandOutcome Run(const QString& program, const QStringList& arguments) override;

private:
    int timeoutMs_;
};

// `text` as a GVariant text-format string literal ('...', with quote, backslash and control
// characters escaped), as gsettings expects a string value.
QString GVariantStringLiteral(const QString& text);

// `text` as a JavaScript string literal ("...", fully escaped).
QString JavaScriptStringLiteral(const QString& text);

// The file: URI of a local path, percent-encoded.
QString FileUri(const QString& path);

} // namespace platform
