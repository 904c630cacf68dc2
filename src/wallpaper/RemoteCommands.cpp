// MainWindow: commands from outside, from a later start of the program or the session bus.
#include "MainWindow.h"

#include "ChangeCycle.h"
#include "WallpaperSettingsDialog.h"
#include "platform/SessionBusControl.h"

#include <utility>

void MainWindow::handleRemoteCommand(const QString& name,
                                     std::function<void(const platform::ControlReply&)> done) {
    // A command that arrives before startup finishes is queued with its reply callback in
    // pendingCommands_. Otherwise done is called once: with a failure for an unknown name or while
    // closing, else with the command's reply.
    if (!startupDone_) {
        pendingCommands_.emplace_back(name, std::move(done));
        return;
    }
    const std::optional<RemoteCommand> command = RemoteCommandFromName(name);
    if (!command) return done(platform::ControlReply::Failed(tr("unknown command: ") + name));
    if (closed_) return done(platform::ControlReply::Failed(tr("morvane is ending")));
    done(runRemoteCommand(*command));
}

platform::ControlReply MainWindow::runRemoteCommand(RemoteCommand command) {
    switch (command) {
    // Pause and Resume both restart the rotation timer. Any command not named in this switch is
    // taken as navigation.
    case RemoteCommand::Pause:
        paused_ = true;
        restartRotationTimer();
        return {};
    case RemoteCommand::Resume:
        paused_ = false;
        restartRotationTimer(); // a new period starts
        return {};
    case RemoteCommand::Show:
        showFromHotKey();
        return {};
    case RemoteCommand::Status:
        return statusReply();
    default:
        return moveByCommand(NavigationTagOf(command));
    }
}

platform::ControlReply MainWindow::moveByCommand(int tag) {
    const int n = pictureCount();
    if (n == 0)
        return platform::ControlReply::Failed(
            tr("the picture list is empty; add pictures in the Wallpaper window"));
    // The new index is stored before the picture is shown, so it stays moved even when showing
    // fails.
    settings_.CurrentImageIndex =
        RevalidateIndex(NavigateIndex(tag, settings_.CurrentImageIndex, n), n);
    try {
        // A false return and a thrown exception both become a failed reply; when the composer has
        // a last failure, it is appended after ": ".
        if (!showCurrentPicture()) {
            const QString location = pictureEntries().at(settings_.CurrentImageIndex).location;
            const QString why = composer_ ? composer_->LastFailure() : QString();
            return platform::ControlReply::Failed(
                tr("the wallpaper was not changed to %1%2")
                    .arg(location, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        }
    } catch (const std::exception& e) {
        return platform::ControlReply::Failed(QString::fromUtf8(e.what()));
    }
    return {};
}

platform::ControlReply MainWindow::statusReply() const {
    const int n = pictureCount();
    const int index = settings_.CurrentImageIndex;
    const QString location =
        index >= 0 && index < n ? pictureEntries().at(index).location : QString();
    RotationState rotation;
    rotation.timed = rotationTimed_;
    rotation.paused = paused_;
    rotation.minutes = settings_.OptionRotateHours;
    // remainingMs is -1 while the timer is stopped, which StatusReply reads as no timed change
    // coming.
    rotation.remainingMs = rotationTimer->isActive() ? rotationTimer->remainingTime() : -1;
    return StatusReply(location, index, n, rotation);
}

void MainWindow::offerCommandsOnBus() {
    // Registers at most once, however often this is called.
    if (bus_) return;
    bus_ = new platform::SessionBusControl(
        [this](const QString& name, std::function<void(const platform::ControlReply&)> done) {
            handleRemoteCommand(name, std::move(done));
        },
        this);
    bus_->Register(); // without a session bus the command line still reaches the program
}

void MainWindow::announceChange(const QString& location, int index) {
    // The announced index is 1-based, like the index in the status reply.
    if (bus_) bus_->AnnounceChanged(location, index + 1);
}
