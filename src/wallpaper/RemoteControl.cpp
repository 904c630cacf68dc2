/*
 * Maps command names to RemoteCommand values and back through one table, sorts commands into
 * moving and other, and builds and prints status replies. The same names serve the control channel
 * and, with a "--" prefix, command-line options. StatusReply fills an ordered list of keys and
 * values. Minute values are stored as doubles, so ReplyText can tell them from the rest and print
 * them with one decimal.
 */
#include "RemoteControl.h"

#include "ChangeCycle.h"

#include <QLocale>
#include <array>

namespace {

struct Named {
    RemoteCommand command;
    const char* name;
};
// Both directions search this table in order, so a command left out of it has an empty name, and a
// name left out is unknown.
constexpr std::array<Named, 8> kCommands{{{RemoteCommand::Next, "next"},
                                          {RemoteCommand::Previous, "previous"},
                                          {RemoteCommand::First, "first"},
                                          {RemoteCommand::Last, "last"},
                                          {RemoteCommand::Pause, "pause"},
                                          {RemoteCommand::Resume, "resume"},
                                          {RemoteCommand::Show, "show"},
                                          {RemoteCommand::Status, "status"}}};

QString MinutesText(double minutes) {
    // The C locale always uses "." as the decimal point, whatever the user's locale, so 2.5
    // minutes prints as "2.5".
    return QLocale::c().toString(minutes, 'f', 1);
}

} // namespace

std::optional<RemoteCommand> RemoteCommandFromName(const QString& name) {
    for (const Named& n : kCommands)
        if (name == QLatin1String(n.name)) return n.command;
    return std::nullopt;
}

std::optional<RemoteCommand> RemoteCommandFromOption(const QString& argument) {
    if (!argument.startsWith(QLatin1String("--"))) return std::nullopt;
    // "--next" gives Next; "next" and "-next" give nothing.
    return RemoteCommandFromName(argument.mid(2));
}

QString RemoteCommandName(RemoteCommand command) {
    for (const Named& n : kCommands)
        if (n.command == command) return QString::fromLatin1(n.name);
    return {};
}

bool MovesPicture(RemoteCommand command) {
    return command == RemoteCommand::Next || command == RemoteCommand::Previous ||
           command == RemoteCommand::First || command == RemoteCommand::Last;
}

int NavigationTagOf(RemoteCommand command) {
    switch (command) {
    case RemoteCommand::First:
        return NavFirst;
    case RemoteCommand::Previous:
        return NavPrevious;
    case RemoteCommand::Last:
        return NavLast;
    // Every command not listed, the non-moving ones included, maps to NavNext.
    default:
        return NavNext;
    }
}

platform::ControlReply StatusReply(const QString& location, int index, int count,
                                   const RotationState& rotation) {
    platform::ControlReply reply;
    // An index outside 0..count-1 reports an empty picture and index 0; a valid index is shown
    // 1-based, so index 4 of 10 reports 5.
    const bool any = count > 0 && index >= 0 && index < count;
    reply.values.append({QStringLiteral("picture"), any ? location : QString()});
    reply.values.append({QStringLiteral("index"), any ? index + 1 : 0});
    reply.values.append({QStringLiteral("count"), count});
    QString how = QStringLiteral("at start");
    if (rotation.timed)
        how = QStringLiteral("%1every %2 minutes")
                  .arg(rotation.paused ? QStringLiteral("paused, ") : QString(),
                       QLocale::c().toString(rotation.minutes, 'g', 15));
    reply.values.append({QStringLiteral("rotation"), how});
    double next = -1; // no timed change coming
    if (rotation.timed && !rotation.paused && rotation.remainingMs >= 0)
        next = MinutesText(double(rotation.remainingMs) / 60000.0).toDouble();
    reply.values.append({QStringLiteral("minutes-to-next"), next});
    return reply;
}

QString ReplyText(const platform::ControlReply& reply) {
    QString text;
    for (const auto& [key, value] : reply.values) {
        // Only double values are treated as minutes: a negative one prints as "-1", and any other
        // with one decimal.
        const bool minutes = value.typeId() == QMetaType::Double;
        const QString shown = !minutes               ? value.toString()
                              : value.toDouble() < 0 ? QStringLiteral("-1")
                                                     : MinutesText(value.toDouble());
        text += key + QStringLiteral(": ") + shown + '\n';
    }
    return text;
}
