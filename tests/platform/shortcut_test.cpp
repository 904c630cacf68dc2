// The show key's route, the shell and GVariant texts it writes, and the GNOME custom key binding
// through gsettings: argument lists against a recording runner, and the real gsettings on a
// keyfile backend in the sandbox's configuration folder.
#include "desktop_fakes.h"
#include "platform/CommandRunner.h"
#include "platform/GnomeShortcut.h"
#include "platform/ShortcutRoute.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform;

// gtest prints a failed value through a PrintTo found by argument-dependent lookup, so it has to
// sit beside QString; without it, failed comparisons of QString show unreadable bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// kList is the schema that holds the list; kEntry is the relocatable entry schema joined to its
// path by ':' as gsettings takes it; kEntryPath is that path alone, as it appears in the list.
const QString kList = "org.gnome.settings-daemon.plugins.media-keys";
const QString kEntry = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"
                       "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/morvane/";
const QString kEntryPath =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/morvane/";

// Rows give the desktop names, whether WAYLAND_DISPLAY is set and Qt's platform, and one row adds
// a sway socket flag; GNOME counts anywhere in a colon-separated list such as ubuntu:GNOME.
TEST(ShortcutRoute, ChosenFromTheSessionAndDesktop) {
    const struct {
        ShortcutSession session;
        ShortcutRoute route;
    } cases[] = {
        // An X11 session keeps the grab, whatever the desktop.
        {{"GNOME", false, "xcb"}, ShortcutRoute::X11Grab},
        {{"KDE", false, "xcb"}, ShortcutRoute::X11Grab},
        {{"", false, "xcb"}, ShortcutRoute::X11Grab},
        {{"", false, "offscreen"}, ShortcutRoute::X11Grab},
        // Xwayland (WAYLAND_DISPLAY set, Qt on xcb) grabs for X clients only.
        {{"ubuntu:GNOME", true, "xcb"}, ShortcutRoute::GnomeKeybinding},
        {{"GNOME", false, "wayland"}, ShortcutRoute::GnomeKeybinding},
        {{"Budgie:GNOME", true, "wayland"}, ShortcutRoute::GnomeKeybinding},
        {{"KDE", true, "wayland"}, ShortcutRoute::KdePortal},
        {{"KDE", true, "xcb"}, ShortcutRoute::KdePortal},
        {{"sway", true, "wayland"}, ShortcutRoute::WlrootsBindsym},
        // Debian's sway session names no desktop; its socket tells.
        {{"", true, "xcb", true}, ShortcutRoute::WlrootsBindsym},
        {{"", true, "wayland"}, ShortcutRoute::None},
        {{"Hyprland", true, "wayland"}, ShortcutRoute::None},
        {{"XFCE", true, "wayland"}, ShortcutRoute::None},
    };
    // SCOPED_TRACE tags any failure inside the loop with the row's session.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session.desktopNames.toStdString() +
                     " wayland=" + std::to_string(c.session.waylandDisplay) + " " +
                     c.session.qtPlatform.toStdString());
        EXPECT_EQ(ChooseShortcutRoute(c.session), c.route);
    }
}

// Names match without regard to case, as 'KDE' shows, and a refused name leaves route as it was,
// which the last check confirms.
TEST(ShortcutRoute, NamesChooseByHandAndUnknownNamesAreRefused) {
    ShortcutRoute route = ShortcutRoute::None;
    EXPECT_TRUE(ShortcutRouteFromName("x11", &route));
    EXPECT_EQ(route, ShortcutRoute::X11Grab);
    EXPECT_TRUE(ShortcutRouteFromName("KDE", &route));
    EXPECT_EQ(route, ShortcutRoute::KdePortal);
    EXPECT_TRUE(ShortcutRouteFromName("sway", &route));
    EXPECT_EQ(route, ShortcutRoute::WlrootsBindsym);
    EXPECT_FALSE(ShortcutRouteFromName("", &route));
    EXPECT_FALSE(ShortcutRouteFromName("wayland", &route));
    EXPECT_EQ(route, ShortcutRoute::WlrootsBindsym);
}

// A path with no shell-special character goes through bare; otherwise it is wrapped in single
// quotes and each quote inside becomes '"'"', so it's turns into 'it'"'"'s', and $ and ; stay
// literal.
TEST(ShortcutRoute, CommandLinesQuoteThePathAsOneShellWord) {
    const struct {
        QString path;
        QString command;
    } cases[] = {
        {"/usr/bin/morvane", "/usr/bin/morvane --show"},
        {"/opt/My Apps/morvane", "'/opt/My Apps/morvane' --show"},
        {"/home/jo/it's/morvane", "'/home/jo/it'\"'\"'s/morvane' --show"},
        {"/tmp/$HOME;rm/morvane", "'/tmp/$HOME;rm/morvane' --show"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowCommandLine(c.path), c.command);
        EXPECT_EQ(SwayBindingLine(c.path), "bindsym Ctrl+Alt+f exec " + c.command);
    }
}

// Arrays are read as gsettings prints them: an optional @as prefix, a trailing newline, items in
// single or double quotes with backslash escapes. Items with no comma between them, an unclosed
// list or plain text are refused.
TEST(GVariantText, StringArraysAndStringsAsGsettingsPrintsThem) {
    const struct {
        QString text;
        bool ok;
        QStringList strings;
    } arrays[] = {
        {"@as []", true, {}},
        {"[]\n", true, {}},
        {"['/a/']", true, {"/a/"}},
        {"['/a/', \"/it's/\", '/c\\\\d/']", true, {"/a/", "/it's/", "/c\\d/"}},
        {"['/a/' '/b/']", false, {}},
        {"['/a/", false, {}},
        {"nothing", false, {}},
    };
    for (const auto& c : arrays) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList strings;
        EXPECT_EQ(ParseGVariantStringArray(c.text, &strings), c.ok);
        if (c.ok) {
            EXPECT_EQ(strings, c.strings);
        }
    }
    QString string;
    EXPECT_TRUE(ParseGVariantString("'a \\'b\\' \\u00e9'\n", &string));
    EXPECT_EQ(string, QString::fromUtf8("a 'b' \u00e9"));
    EXPECT_FALSE(ParseGVariantString("'a' 'b'", &string));
    // What GVariantStringLiteral writes reads back as the same string.
    const QString odd = "/x y/it's \\ \"q\"\t";
    EXPECT_TRUE(ParseGVariantString(GVariantStringLiteral(odd), &string));
    EXPECT_EQ(string, odd);
}

// A runner that answers `gsettings get` of the list with `list`, and every other call with
// success.
std::shared_ptr<RecordingRunner> RunnerWithList(const QByteArray& list) {
    auto runner = std::make_shared<RecordingRunner>();
    // Only a get of custom-keybindings returns the list; any other get and every set simply
    // succeed.
    runner->respond = [list](const RecordingRunner::Call& call) {
        if (call.arguments.value(0) == "get" && call.arguments.value(2) == "custom-keybindings")
            return RecordingRunner::Ok(list);
        return RecordingRunner::Ok();
    };
    return runner;
}

// Add sets the entry's name, command and binding, then reads the list and writes it back with the
// entry's path appended: five gsettings calls in that order.
TEST(GnomeShortcut, SetsTheEntryThenAppendsItToTheList) {
    auto runner = RunnerWithList("['/org/gnome/settings-daemon/plugins/media-keys/"
                                 "custom-keybindings/custom0/']\n");
    const ShortcutChange change = GnomeShortcut(runner).Add("/opt/My Apps/it's/morvane");
    ASSERT_TRUE(change.ok) << change.problem.toStdString();
    ASSERT_EQ(runner->calls.size(), 5u);
    for (const auto& call : runner->calls)
        EXPECT_EQ(call.program, "gsettings");
    EXPECT_EQ(runner->calls[0].arguments, QStringList({"set", kEntry, "name", "'Show Morvane'"}));
    // The command is a shell word for the desktop, then a GVariant string for gsettings.
    EXPECT_EQ(runner->calls[1].arguments,
              QStringList({"set", kEntry, "command",
                           "'\\'/opt/My Apps/it\\'\"\\'\"\\'s/morvane\\' --show'"}));
    // The binding is an accelerator text, <Control><Alt>f, quoted as a GVariant string.
    EXPECT_EQ(runner->calls[2].arguments,
              QStringList({"set", kEntry, "binding", "'<Control><Alt>f'"}));
    // The list is read only after the entry is fully set, so a failure partway through never
    // touches the list.
    EXPECT_EQ(runner->calls[3].arguments, QStringList({"get", kList, "custom-keybindings"}));
    // The existing custom0 entry stays ahead of the new path.
    EXPECT_EQ(runner->calls[4].arguments,
              QStringList({"set", kList, "custom-keybindings",
                           "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
                           "custom0/', '" +
                               kEntryPath + "']"}));
}

// When the list already holds the entry's path, the write back is skipped, so the get is the last
// of four calls.
TEST(GnomeShortcut, AnEntryAlreadyListedIsNotListedTwice) {
    auto runner = RunnerWithList(("['/x/', '" + kEntryPath + "']\n").toUtf8());
    ASSERT_TRUE(GnomeShortcut(runner).Add("/usr/bin/morvane").ok);
    ASSERT_EQ(runner->calls.size(), 4u);
    EXPECT_EQ(runner->calls.back().arguments.value(0), "get");
}

// Every call fails here: the first set's standard error, without its trailing newline, becomes the
// problem text, and Add stops there.
TEST(GnomeShortcut, FailuresSayWhy) {
    auto runner = std::make_shared<RecordingRunner>();
    runner->respond = [](const RecordingRunner::Call&) {
        CommandOutcome outcome = RecordingRunner::Failed();
        outcome.standardError = "No such schema \xe2\x80\x9corg.gnome.x\xe2\x80\x9d\n";
        return outcome;
    };
    const ShortcutChange refused = GnomeShortcut(runner).Add("/usr/bin/morvane");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.problem, QString::fromUtf8("No such schema \u201corg.gnome.x\u201d"));
    EXPECT_EQ(runner->calls.size(), 1u); // nothing after the first refusal

    // The sets succeed but the list text cannot be parsed; the problem quotes that text, and no
    // set follows the get, so a list that cannot be read is never replaced.
    auto garbled = RunnerWithList("not a list");
    const ShortcutChange unread = GnomeShortcut(garbled).Add("/usr/bin/morvane");
    EXPECT_FALSE(unread.ok);
    EXPECT_TRUE(unread.problem.contains("not a list"));
    EXPECT_EQ(garbled->calls.size(), 4u); // the list is not overwritten
}

// Runs the real gsettings; a failed run, or a schema list without kList, means the real-gsettings
// test cannot run.
bool HasMediaKeysSchema() {
    ProcessCommandRunner runner;
    const CommandOutcome schemas = runner.Run("gsettings", {"list-schemas"});
    return schemas.Succeeded() &&
           QString::fromUtf8(schemas.standardOutput).split('\n').contains(kList);
}

// gsettings keeps its keyfile in XDG_CONFIG_HOME, which the sandbox points into a temporary
// folder; GSETTINGS_BACKEND=keyfile is set for this suite.
TEST(GnomeShortcut, RealGsettingsKeepsOneEntryWithTheQuotedCommand) {
    if (!HasMediaKeysSchema())
        GTEST_SKIP() << "the media-keys schema (gnome-settings-daemon-common) is not installed";
    ASSERT_EQ(qEnvironmentVariable("GSETTINGS_BACKEND"), "keyfile");
    auto runner = std::make_shared<ProcessCommandRunner>();
    // Seeding the list with another entry checks that Add keeps entries that are not its own.
    ASSERT_TRUE(
        runner->Run("gsettings", {"set", kList, "custom-keybindings", "['/other/']"}).Succeeded());
    const QString program = "/opt/My Apps/it's/morvane";
    GnomeShortcut shortcut(runner);
    EXPECT_FALSE(shortcut.IsInForce(program));
    // Adding twice must still leave one entry, since the second Add finds its path already listed.
    for (int i = 0; i < 2; ++i) {
        const ShortcutChange change = shortcut.Add(program);
        ASSERT_TRUE(change.ok) << change.problem.toStdString();
    }
    // IsInForce holds only for the program path whose command is stored, so any other path reads
    // as not in force.
    EXPECT_TRUE(shortcut.IsInForce(program));
    EXPECT_FALSE(shortcut.IsInForce("/usr/bin/morvane"));
    QStringList entries;
    ASSERT_TRUE(ParseGVariantStringArray(
        runner->Run("gsettings", {"get", kList, "custom-keybindings"}).standardOutput, &entries));
    EXPECT_EQ(entries, QStringList({"/other/", kEntryPath}));
    QString command;
    ASSERT_TRUE(ParseGVariantString(
        runner->Run("gsettings", {"get", kEntry, "command"}).standardOutput, &command));
    // Once gsettings' GVariant quoting is removed, the stored command is the shell-quoted line
    // itself.
    EXPECT_EQ(command, "'/opt/My Apps/it'\"'\"'s/morvane' --show");
}

} // namespace
