#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

// Commands a running program takes from outside (the command line of a later start, the session
// bus) and what it answers.
namespace platform {

struct ControlReply {
    bool ok = true;
    QString message; // why the command failed
    // What a query answers, in the order it is shown.
    QList<std::pair<QString, QVariant>> values;

    static ControlReply Failed(const QString& why) { return {false, why, {}}; }
};

// Handles one command by name; calls `done` once with the answer, at once or later.
using ControlHandler =
    std::function<void(const QString& command, std::function<void(const ControlReply&)> done)>;

} // namespace platform
