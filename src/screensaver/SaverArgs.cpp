/*
 * Turns the screen saver's command line and the daemon's window variable into one SaverStart, and
 * parses window-id texts. DecideSaverMode tests its cases in a fixed order. Preview, a start
 * without arguments, and configure are settled by the first argument before any -window-id option
 * elsewhere on the line is looked at.
 */
#include "SaverArgs.h"

namespace {

bool Begins(const QString& a1, QChar letter) {
    // a1 arrives upper-cased, so the letter must be upper-case. The bare-letter test matches any
    // word starting with it, so "CONFIG" counts as configure.
    return a1.startsWith(QStringLiteral("/") + letter) ||
           a1.startsWith(QStringLiteral("-") + letter) || a1.startsWith(letter);
}

// The value of -window-id (or --window-id, also as --window-id=ID), when given.
std::optional<QString> WindowIdArgument(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args[i].toLower();
        // Option names are compared lower-cased, but the value is taken from the original
        // argument.
        if (a == QLatin1String("-window-id") || a == QLatin1String("--window-id"))
            return args.value(i + 1);
        if (a.startsWith(QLatin1String("--window-id=")) ||
            a.startsWith(QLatin1String("-window-id=")))
            return args[i].section('=', 1);
    }
    return std::nullopt;
}

} // namespace

SaverStart DecideSaverMode(const QStringList& args, const QString& xscreensaverWindow) {
    const QString a1 = args.value(0).toUpper(), a2 = args.value(1).toUpper();
    // The handle is the upper-cased second argument, which is empty when missing.
    if (!args.isEmpty() && Begins(a1, 'P')) return {SaverMode::Preview, a2};
    // With no arguments, a window from the environment means the daemon started us inside it.
    if (args.isEmpty() && !xscreensaverWindow.isEmpty())
        return {SaverMode::ShowInWindow, xscreensaverWindow};
    if (args.isEmpty() || Begins(a1, 'C')) return {SaverMode::Configure, {}};
    if (const std::optional<QString> id = WindowIdArgument(args))
        return {SaverMode::ShowInWindow, *id};
    // The environment window is used only when no -window-id option was found.
    if (!xscreensaverWindow.isEmpty()) return {SaverMode::ShowInWindow, xscreensaverWindow};
    // An empty window id means the root window.
    if (args.contains(QStringLiteral("-root"), Qt::CaseInsensitive) ||
        args.contains(QStringLiteral("--root"), Qt::CaseInsensitive))
        return {SaverMode::ShowInWindow, {}};
    return {SaverMode::Show, {}};
}

std::optional<quint64> ParseWindowId(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // The prefix test ignores case, so "0X1F" reads as hexadecimal 31, while "1f" without a prefix
    // fails as a decimal.
    const quint64 id = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                           ? t.mid(2).toULongLong(&ok, 16)
                           : t.toULongLong(&ok, 10);
    // Zero is rejected along with unreadable text.
    if (!ok || id == 0) return std::nullopt;
    return id;
}
