#pragma once
#include "CommandRunner.h"
#include "DesktopBackground.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

// The program and arguments of a wallpaper command line, split as a desktop entry's Exec line
// is: words separated by blanks; double quotes keep blanks and take \" \` \$ \\ as the character
// after the backslash; outside quotes a backslash keeps the next character. %f (also %F, %u, %U)
// stands for `file`, whole and as part of its word, never split; %% is a percent sign. Nothing,
// with the reason in *error, for an empty or unbalanced line, another field code, a line
// without %f, or one longer than 4096 characters.
std::optional<QStringList> SplitWallpaperCommand(const QString& commandLine, const QString& file,
                                                 QString* error);

// The user's own wallpaper command (swww, hyprpaper through hyprctl, feh, ...), run without a
// shell with a fresh copy of the picture for %f: tools that remember pictures by name load it
// again. The newest copy is kept, since such tools may read it again later. It succeeds when the
// command exits with status 0 within kTimeoutMs.
class CommandDesktopBackground : public DesktopBackground {
public:
    static constexpr int kTimeoutMs = 20000;
    CommandDesktopBackground(QString commandLine, std::shared_ptr<CommandRunner> runner);
    bool SetCentredPicture(const QString& bmpPath, const QImage& picture) override;
    QString FailureReason() const override { return failure_; }

private:
    bool Fail(const QString& reason);

    QString commandLine_;
    std::shared_ptr<CommandRunner> runner_;
    QString failure_;
};

} // namespace platform
