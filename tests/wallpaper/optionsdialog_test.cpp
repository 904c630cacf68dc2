// The options window's show-key status: what it says on each route, the add command and the
// line to copy. MORVANE_SCREENSHOT_DIR, when set, receives pictures of the window.
#include "../platform/desktop_fakes.h"
#include "OptionsDialog.h"
#include "ShowShortcut.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::HotKeyState;
using platform::ShortcutRoute;

namespace {

// The path holds a space, so the expected lines below quote it as '/opt/My Apps/morvane'.
const QString kProgram = "/opt/My Apps/morvane";

// Register ignores the callback it is given and returns the state chosen at construction, so each
// case can pick a grab outcome without a real display.
class FakeHotKey : public platform::GlobalHotKey {
public:
    explicit FakeHotKey(HotKeyState state) : state_(state) {}
    HotKeyState Register(std::function<void()>) override { return state_; }

private:
    HotKeyState state_;
};

// Answers gsettings as the real one does: `set` stores a value, `get` returns it ("@as []" for a
// list never set).
std::shared_ptr<RecordingRunner> FakeGsettings() {
    auto runner = std::make_shared<RecordingRunner>();
    auto values = std::make_shared<QMap<QString, QByteArray>>();
    // The key is arguments 1 and 2 joined by a space. A "set" stores argument 3 under it. Every
    // call, a "set" included, answers with the stored value plus a newline, or "@as []" when
    // nothing was stored. The map is shared through the captured pointer, so it lives as long as
    // this responder.
    runner->respond = [values](const RecordingRunner::Call& call) {
        const QString key = call.arguments.value(1) + " " + call.arguments.value(2);
        if (call.arguments.value(0) == "set") values->insert(key, call.arguments.value(3).toUtf8());
        return RecordingRunner::Ok(values->value(key, "@as []") + "\n");
    };
    return runner;
}

// Members are built in declaration order, so settings and runner exist before shortcut and dialog
// use them; moving them below would hand over unbuilt objects.
struct Window {
    Settings settings;
    std::shared_ptr<RecordingRunner> runner = FakeGsettings();
    ShowShortcut shortcut;
    OptionsDialog dialog;

    Window(ShortcutRoute route, HotKeyState grab = HotKeyState::Active)
        : shortcut(route, kProgram, runner, [grab] { return std::make_unique<FakeHotKey>(grab); }),
          dialog(settings, nullptr, &shortcut) {
        // The shortcut is started before the dialog shows; processEvents then handles the events
        // queued by show() before any label is read.
        shortcut.Start([] {});
        dialog.show();
        QApplication::processEvents();
    }
    QString Status() const { return dialog.hotKeyStatusLabel->text(); }
    bool CanAdd() const { return dialog.addShortcutButton->isVisible(); }
    // A hidden line box reads as an empty string, so an expected "" covers every route that shows
    // no line.
    QString Line() const {
        return dialog.shortcutLineBox->isVisible() ? dialog.shortcutLineBox->text() : QString();
    }
    void SaveScreenshot(const QString& name) {
        const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
        // With the variable unset, no picture is written.
        if (!folder.isEmpty()) dialog.grab().save(folder + "/" + name);
    }
};

// Each row names a route, the grab result, a fragment of the status text, whether the add button
// shows and the line offered; only X11Grab with Active counts as active in the shortcut's own
// status.
TEST(OptionsDialogShortcut, StatusAndCommandsFollowTheRoute) {
    const struct {
        ShortcutRoute route;
        HotKeyState grab;
        const char* status;
        bool canAdd;
        QString line;
    } cases[] = {
        {ShortcutRoute::X11Grab, HotKeyState::Active, "active on this X11 display", false, ""},
        {ShortcutRoute::X11Grab, HotKeyState::HeldByAnotherProgram,
         "another program already uses it", false, ""},
        {ShortcutRoute::X11Grab, HotKeyState::NoX11Display, "no X11 display", false, ""},
        {ShortcutRoute::GnomeKeybinding, HotKeyState::Active, "Add the shortcut to this desktop",
         true, ""},
        {ShortcutRoute::WlrootsBindsym, HotKeyState::Active, "sway configuration", false,
         "bindsym Ctrl+Alt+f exec '/opt/My Apps/morvane' --show"},
        {ShortcutRoute::None, HotKeyState::Active, "desktop's keyboard settings", false,
         "'/opt/My Apps/morvane' --show"},
    };
    for (const auto& c : cases) {
        // Failures inside the loop are tagged with the row's status fragment.
        SCOPED_TRACE(c.status);
        Window window(c.route, c.grab);
        EXPECT_TRUE(window.Status().startsWith("Ctrl+Alt+F is "));
        EXPECT_TRUE(window.Status().contains(c.status)) << window.Status().toStdString();
        EXPECT_EQ(window.CanAdd(), c.canAdd);
        EXPECT_EQ(window.Line(), c.line);
        EXPECT_EQ(window.shortcut.Status().active,
                  c.route == ShortcutRoute::X11Grab && c.grab == HotKeyState::Active);
    }
    // These windows use the default grab, Active, and exist only for the optional screenshots.
    Window x11(ShortcutRoute::X11Grab);
    x11.SaveScreenshot("options-x11.png");
    Window sway(ShortcutRoute::WlrootsBindsym);
    sway.SaveScreenshot("options-wayland-sway.png");
}

TEST(OptionsDialogShortcut, AddingTheGnomeShortcutMakesItActive) {
    Window window(ShortcutRoute::GnomeKeybinding);
    window.SaveScreenshot("options-wayland.png");
    window.dialog.addShortcutButton->click();
    EXPECT_TRUE(window.Status().contains("is active through this desktop's shortcut"))
        << window.Status().toStdString();
    EXPECT_FALSE(window.CanAdd());
    window.SaveScreenshot("options-wayland-added.png");
    // A shortcut removed in the desktop's settings is seen when the window opens again.
    window.dialog.hide();
    // After the add, every gsettings call now answers with an empty list, as if the binding had
    // been removed; showing the window again brings the add button back.
    window.runner->respond = [](const RecordingRunner::Call&) {
        return RecordingRunner::Ok("@as []\n");
    };
    window.dialog.show();
    EXPECT_TRUE(window.CanAdd());
}

TEST(OptionsDialogShortcut, AFailedAddSaysWhy) {
    Window window(ShortcutRoute::GnomeKeybinding);
    // Every command fails, and its standard error should appear after "could not be added: " while
    // the add button stays offered.
    window.runner->respond = [](const RecordingRunner::Call&) {
        platform::CommandOutcome outcome = RecordingRunner::Failed();
        outcome.standardError = "No such schema \"org.gnome.settings-daemon.plugins.media-keys\"";
        return outcome;
    };
    window.dialog.addShortcutButton->click();
    EXPECT_TRUE(window.Status().contains("could not be added: No such schema"))
        << window.Status().toStdString();
    EXPECT_TRUE(window.CanAdd());
}

TEST(OptionsDialogShortcut, CopyPutsTheLineOnTheClipboard) {
    Window window(ShortcutRoute::WlrootsBindsym);
    window.dialog.copyLineButton->click();
    // The clipboard must hold exactly the text shown in the line box.
    EXPECT_EQ(QApplication::clipboard()->text(), window.Line());
}

} // namespace
