/*
 * Runs external programs under a time limit and builds quoted literals for what those programs are
 * given. ProcessCommandRunner::Run resolves the program on PATH, starts it with no standard input
 * and waits for it, collecting its output only when it finished in time. The literal builders copy
 * text character by character, escaping quotes, backslashes and control characters.
 */
#include "CommandRunner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// Appends c as \uXXXX (both GVariant text and JavaScript understand the form).
void AppendUnicodeEscape(QString* out, QChar c) {
    *out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
}

} // namespace

CommandOutcome ProcessCommandRunner::Run(const QString& program, const QStringList& arguments) {
    CommandOutcome outcome;
    const QString executable = QStandardPaths::findExecutable(program);
    // A program not on PATH returns the default outcome: not finished, exit code -1.
    if (executable.isEmpty()) return outcome;
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs_)) return outcome;
    // Starting and finishing each get up to timeoutMs; a process still running is killed and given
    // a second to be reaped.
    if (!process.waitForFinished(timeoutMs_)) {
        process.kill();
        process.waitForFinished(1000);
        return outcome;
    }
    // A crash counts as not finished, though its exit code and output are still recorded.
    outcome.finished = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

QString GVariantStringLiteral(const QString& text) {
    QString out = QStringLiteral("'");
    for (QChar c : text) {
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            AppendUnicodeEscape(&out, c);
        } else {
            out += c;
        }
    }
    return out + '\'';
}

QString JavaScriptStringLiteral(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029) {
            AppendUnicodeEscape(&out, c);
        } else {
            out += c;
        }
    }
    return out + '"';
}

QString FileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

} // namespace platform
