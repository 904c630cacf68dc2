/*
 * Turns a user's wallpaper command line into a program and its arguments and runs it on a fresh
 * copy of the picture. SetCentredPicture checks the file, then checks the command with the
 * picture's own path before writing any copy. It then makes the copy, splits the line again with
 * the copy's path, and runs the result through the shared CommandRunner. On failure the copy is
 * removed, and on success the older copies are. Each call clears failure_ first, and each failing
 * step stores its reason through Fail, which FailureReason returns.
 */
#include "CommandDesktopBackground.h"

#include "DesktopBackground.h"
#include "WallpaperCopies.h"
#include "WallpaperFileCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <utility>

namespace platform {
namespace {

constexpr int kMaxCommandLength = 4096;

// Only these four characters separate words; any other whitespace stays inside a word.
bool IsBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The first line of a tool's error output, bounded, for a reason.
QString FirstLine(const QByteArray& output) {
    // At most 2000 bytes are decoded and one line of at most 300 characters is kept, so a verbose
    // tool cannot flood the reason; trimming first skips leading blank lines.
    const QString text = QString::fromLocal8Bit(output.left(2000)).trimmed();
    return text.section('\n', 0, 0).left(300);
}

} // namespace

std::optional<QStringList> SplitWallpaperCommand(const QString& commandLine, const QString& file,
                                                 QString* error) {
    // The reason is stored only when the caller gave somewhere to put it.
    auto fail = [error](const QString& reason) -> std::optional<QStringList> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (commandLine.size() > kMaxCommandLength)
        return fail(QCoreApplication::translate("CommandDesktopBackground",
                                                "the command is longer than %1 characters")
                        .arg(kMaxCommandLength));
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    bool hasFile = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        // Blanks inside quotes are kept; a run of blanks ends at most one word because inWord is
        // reset.
        if (!quoted && IsBlank(c)) {
            if (inWord) words << std::exchange(word, QString());
            inWord = false;
            continue;
        }
        // Any character that is not a separating blank starts a word, so a bare pair of quotes
        // yields an empty argument.
        inWord = true;
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\') {
            if (i + 1 >= commandLine.size())
                return fail(QCoreApplication::translate("CommandDesktopBackground",
                                                        "the command ends with a backslash"));
            const QChar next = commandLine[++i];
            // Inside quotes only these four characters can be escaped; before any other the
            // backslash is kept, so "a\b" gives a\b while a\b unquoted gives ab.
            const bool escapable =
                !quoted || next == '"' || next == '`' || next == '$' || next == '\\';
            if (!escapable) word += c;
            word += next;
        } else if (c == '%') {
            const QChar code = i + 1 < commandLine.size() ? commandLine[i + 1] : QChar();
            // The index skips the code even past the end, so a trailing % ends the loop with a
            // null code and a message naming no character.
            ++i;
            if (code == '%') {
                word += '%';
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                // The file goes in whole, blanks and quotes included: feh --bg-center %f with
                // /tmp/a b.bmp gives feh, --bg-center and /tmp/a b.bmp.
                word += file;
                hasFile = true;
            } else {
                return fail(
                    QCoreApplication::translate("CommandDesktopBackground", "the command holds %") +
                    (code.isNull() ? QString() : QString(code)) +
                    QCoreApplication::translate("CommandDesktopBackground",
                                                ", which is not %f or %%"));
            }
        } else {
            word += c;
        }
    }
    if (quoted)
        return fail(QCoreApplication::translate(
            "CommandDesktopBackground", "the command has a double quote that is not closed"));
    if (inWord) words << word;
    if (words.isEmpty())
        return fail(
            QCoreApplication::translate("CommandDesktopBackground", "the command is empty"));
    if (!hasFile)
        return fail(QCoreApplication::translate("CommandDesktopBackground",
                                                "the command has no %f for the picture file"));
    return words;
}

CommandDesktopBackground::CommandDesktopBackground(QString commandLine,
                                                   std::shared_ptr<CommandRunner> runner)
    : commandLine_(std::move(commandLine)), runner_(std::move(runner)) {}

bool CommandDesktopBackground::Fail(const QString& reason) {
    failure_ = reason;
    return false;
}

bool CommandDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    failure_.clear();
    if (const QString problem = WallpaperFileProblem(bmpPath); !problem.isEmpty())
        return Fail(problem);
    const QString setting = QLatin1String(kWallpaperCommandKey);
    QString error;
    // This first split only checks the line, before any copy is written, so a bad command leaves
    // no copy behind.
    if (!SplitWallpaperCommand(commandLine_, bmpPath, &error))
        return Fail(QCoreApplication::translate("CommandDesktopBackground",
                                                "%1 in settings.ini cannot be run: %2")
                        .arg(setting, error));
    const std::optional<QString> copy = MakeFreshWallpaperCopy(bmpPath);
    if (!copy)
        return Fail(QCoreApplication::translate("CommandDesktopBackground",
                                                "a copy of %1 could not be written")
                        .arg(bmpPath));
    // Same line as the check above with only the file differing, and no check depends on the file,
    // so this split yields words and at least one.
    QStringList words = *SplitWallpaperCommand(commandLine_, *copy, &error);
    const QString program = words.takeFirst();
    const CommandOutcome outcome = runner_->Run(program, words);
    if (!outcome.Succeeded()) {
        // A copy whose command failed is removed at once, so only copies of successful runs
        // remain.
        QFile::remove(*copy);
        // Not finished covers a program not found, one that never started, a timeout and a crash;
        // kTimeoutMs of 20000 shows as 20 seconds.
        if (!outcome.finished)
            return Fail(QCoreApplication::translate(
                            "CommandDesktopBackground",
                            "the wallpaper command of %1 (%2) could not be run, or did "
                            "not finish within %3 seconds")
                            .arg(setting, program)
                            .arg(kTimeoutMs / 1000));
        const QString said = FirstLine(outcome.standardError);
        return Fail(
            QCoreApplication::translate("CommandDesktopBackground",
                                        "the wallpaper command of %1 (%2) failed with status %3%4")
                .arg(setting, program)
                .arg(outcome.exitCode)
                .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
    }
    // The new copy is the one kept; the older copies of the same picture go.
    RemoveWallpaperCopies(bmpPath, *copy);
    return true;
}

} // namespace platform
