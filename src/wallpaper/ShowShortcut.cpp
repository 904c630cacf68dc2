/*
 * Offers Ctrl+Alt+F as the show shortcut along the route chosen for the desktop. The routes are an
 * X11 key grab, a GNOME custom keybinding managed through a command runner, the KDE global
 * shortcuts portal, or a line for the user to copy for sway or any other desktop. Start links
 * presses to a callback for the grab and the portal. Refresh and AddToDesktop check or change the
 * GNOME binding, and Stop drops the grab, the portal and the callback. Status and PortalStatus
 * turn the route and the state those calls gathered into text, flags and a copy line.
 * statusChanged tells the window to ask again.
 */
#include "ShowShortcut.h"

#include "platform/CommandRunner.h"
#include "platform/GlobalShortcutsPortal.h"
#include "platform/GnomeShortcut.h"

#include <QCoreApplication>

using platform::ShortcutRoute;

namespace {

// The shared opening of the no-grab texts; Status appends the steps for each route to it.
QString NoGrabText() {
    return QCoreApplication::translate(
        "ShowShortcut",
        "Ctrl+Alt+F is not available on this desktop: under Wayland no program can take a key.");
}

// The final empty return is reached only for a value outside the listed cases.
QString GrabText(platform::HotKeyState state) {
    switch (state) {
    case platform::HotKeyState::Active:
        return QCoreApplication::translate("ShowShortcut",
                                           "Ctrl+Alt+F is active on this X11 display.");
    case platform::HotKeyState::NoX11Display:
        return QCoreApplication::translate(
            "ShowShortcut", "Ctrl+Alt+F is not active: there is no X11 display to take it on.");
    case platform::HotKeyState::NoKeyForF:
        return QCoreApplication::translate(
            "ShowShortcut", "Ctrl+Alt+F is not active: the keyboard layout has no F key.");
    case platform::HotKeyState::HeldByAnotherProgram:
        return QCoreApplication::translate(
            "ShowShortcut", "Ctrl+Alt+F is not active: another program already uses it.");
    }
    return QString();
}

} // namespace

// A null runner is replaced by a ProcessCommandRunner, and an empty factory by CreateGlobalHotKey.
ShowShortcut::ShowShortcut(ShortcutRoute route, QString programPath,
                           std::shared_ptr<platform::CommandRunner> runner,
                           HotKeyFactory createHotKey, QObject* parent)
    : QObject(parent), route_(route), programPath_(std::move(programPath)),
      runner_(runner ? std::move(runner) : std::make_shared<platform::ProcessCommandRunner>()),
      createHotKey_(createHotKey ? std::move(createHotKey) : platform::CreateGlobalHotKey) {}

ShowShortcut::~ShowShortcut() = default;

// The callback is stored before any grab or portal exists. The press lambdas read onPressed_ at
// press time, so clearing it in Stop silences later presses. started_ is set for every route, but
// only the X11 status reads it. The portal is created and connected once, with this as parent, so
// a second Start reuses it without doubling the connections. statusChanged is emitted for every
// route.
void ShowShortcut::Start(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    started_ = true;
    switch (route_) {
    case ShortcutRoute::X11Grab:
        hotKey_ = createHotKey_();
        grab_ = hotKey_->Register([this] {
            if (onPressed_) onPressed_();
        });
        break;
    case ShortcutRoute::GnomeKeybinding:
        break; // looked at when shown: gsettings is not run at every start
    case ShortcutRoute::KdePortal:
        if (!portal_) {
            portal_ = new platform::GlobalShortcutsPortal(this);
            connect(portal_, &platform::GlobalShortcutsPortal::stateChanged, this,
                    &ShowShortcut::statusChanged);
            connect(portal_, &platform::GlobalShortcutsPortal::activated, this, [this] {
                if (onPressed_) onPressed_();
            });
        }
        portal_->Start();
        break;
    case ShortcutRoute::WlrootsBindsym:
    case ShortcutRoute::None:
        break;
    }
    emit statusChanged();
}

// Only the GNOME route reacts, and each call runs the check through runner_ again.
void ShowShortcut::Refresh() {
    if (route_ != ShortcutRoute::GnomeKeybinding) return;
    desktopBindingInForce_ = platform::GnomeShortcut(runner_).IsInForce(programPath_);
    emit statusChanged();
}

// started_ and grab_ are left alone, so the X11 status keeps reporting the last grab. The portal
// pointer is nulled, so a later Start or AddToDesktop builds a new portal.
void ShowShortcut::Stop() {
    hotKey_.reset();
    delete portal_;
    portal_ = nullptr;
    onPressed_ = nullptr;
}

// On GNOME the binding is added and then checked again. addProblem_ holds the add's problem when
// it failed. When the add reported success but the binding is not in force, it holds a fixed text
// instead. It is empty only when both steps held. On KDE a missing portal is started first with
// the stored callback. Other routes do nothing.
void ShowShortcut::AddToDesktop() {
    if (route_ == ShortcutRoute::GnomeKeybinding) {
        const platform::ShortcutChange change = platform::GnomeShortcut(runner_).Add(programPath_);
        addProblem_ = change.ok ? QString() : change.problem;
        desktopBindingInForce_ = platform::GnomeShortcut(runner_).IsInForce(programPath_);
        if (change.ok && !desktopBindingInForce_)
            addProblem_ = QCoreApplication::translate("ShowShortcut",
                                                      "the desktop did not keep the shortcut");
        emit statusChanged();
    } else if (route_ == ShortcutRoute::KdePortal) {
        if (!portal_) Start(onPressed_);
        portal_->Bind();
    }
}

// X11 counts as active only after Start with an Active grab. GNOME offers canAdd whenever the
// binding is not in force, showing either the invitation or the last add problem. Sway and other
// desktops return a line to copy instead. The last return is reached only for a value outside the
// listed routes.
ShowShortcutStatus ShowShortcut::Status() const {
    ShowShortcutStatus status;
    switch (route_) {
    case ShortcutRoute::X11Grab:
        status.active = started_ && grab_ == platform::HotKeyState::Active;
        status.text =
            started_ ? GrabText(grab_)
                     : QCoreApplication::translate("ShowShortcut", "Ctrl+Alt+F is not active yet.");
        return status;
    case ShortcutRoute::GnomeKeybinding:
        status.active = desktopBindingInForce_;
        if (desktopBindingInForce_) {
            status.text = QCoreApplication::translate(
                "ShowShortcut", "Ctrl+Alt+F is active through this desktop's shortcut "
                                "(Settings, Keyboard, Custom Shortcuts).");
            return status;
        }
        status.canAdd = true;
        status.text =
            addProblem_.isEmpty()
                ? NoGrabText() + QCoreApplication::translate(
                                     "ShowShortcut", " Add the shortcut to this desktop to use it.")
                : QCoreApplication::translate("ShowShortcut",
                                              "The shortcut could not be added: %1.")
                      .arg(addProblem_);
        return status;
    case ShortcutRoute::KdePortal:
        return PortalStatus();
    case ShortcutRoute::WlrootsBindsym:
        status.text = NoGrabText() + QCoreApplication::translate(
                                         "ShowShortcut", " Add this line to the sway configuration "
                                                         "(~/.config/sway/config) and reload it:");
        status.lineToCopy = platform::SwayBindingLine(programPath_);
        return status;
    case ShortcutRoute::None:
        status.text = NoGrabText() + QCoreApplication::translate(
                                         "ShowShortcut", " Bind Ctrl+Alt+F to this command in the "
                                                         "desktop's keyboard settings:");
        status.lineToCopy = platform::ShowCommandLine(programPath_);
        return status;
    }
    return status;
}

// With no portal, before Start or after Stop, the state reads as Idle and shows the asking text.
// Bound is active and adds the portal's trigger in parentheses when it gives one. Unbound and
// Failed both set canAdd, and Failed also gives the command line to copy.
ShowShortcutStatus ShowShortcut::PortalStatus() const {
    using State = platform::GlobalShortcutsPortal::State;
    ShowShortcutStatus status;
    const State state = portal_ ? portal_->CurrentState() : State::Idle;
    switch (state) {
    case State::Idle:
    case State::Starting:
        status.text =
            QCoreApplication::translate("ShowShortcut", "Asking the desktop's shortcut service...");
        return status;
    case State::Binding:
        status.text = QCoreApplication::translate("ShowShortcut",
                                                  "Waiting for the desktop to add the shortcut...");
        return status;
    case State::Bound: {
        status.active = true;
        const QString trigger = portal_->Trigger();
        status.text =
            trigger.isEmpty()
                ? QCoreApplication::translate(
                      "ShowShortcut", "Ctrl+Alt+F is active through this desktop's shortcut.")
                : QCoreApplication::translate(
                      "ShowShortcut", "Ctrl+Alt+F is active through this desktop's shortcut (%1).")
                      .arg(trigger);
        return status;
    }
    case State::Unbound:
        status.canAdd = true;
        status.text = NoGrabText() +
                      QCoreApplication::translate("ShowShortcut",
                                                  " Add the shortcut to this desktop to use it.");
        return status;
    case State::Failed:
        status.canAdd = true;
        status.text =
            QCoreApplication::translate("ShowShortcut",
                                        "The shortcut cannot be added here: %1. Bind Ctrl+Alt+F to "
                                        "this command in the desktop's settings:")
                .arg(portal_->Problem());
        status.lineToCopy = platform::ShowCommandLine(programPath_);
        return status;
    }
    return status;
}
