#pragma once
// Commands that drive the running program from outside: later starts with a command option and
// the session bus. Plain logic; the main window carries them out.
#include "platform/ControlReply.h"

#include <QString>
#include <optional>

enum class RemoteCommand { Next, Previous, First, Last, Pause, Resume, Show, Status };

// "--next" ... "--status"; nothing for any other argument.
std::optional<RemoteCommand> RemoteCommandFromOption(const QString& argument);
// "next" ... "status", as the channel and the bus name them.
std::optional<RemoteCommand> RemoteCommandFromName(const QString& name);
QString RemoteCommandName(RemoteCommand command);

// The commands that move to another picture; they start the program when none runs.
bool MovesPicture(RemoteCommand command);
// The navigation image a moving command clicks (NavFirst ... NavLast).
int NavigationTagOf(RemoteCommand command);

// Where the rotation timer stands.
struct RotationState {
    bool timed = false;      // the settings ask for a change every few minutes
    bool paused = false;     // held by a pause command
    double minutes = 0;      // the period
    qint64 remainingMs = -1; // until the timer fires; negative when it is not running
};

// What a status query answers: the current picture's location, its index (from 1) and the
// count, how the wallpaper rotates and the minutes to the next change, in that order. The
// minutes are always a number (a double on the session bus): -1 when no timed change is coming.
platform::ControlReply StatusReply(const QString& location, int index, int count,
                                   const RotationState& rotation);

// A reply as the command line prints it: "key: value" lines for values; minutes with one
// decimal, and -1 as "-1".
QString ReplyText(const platform::ControlReply& reply);
