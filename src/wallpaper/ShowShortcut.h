#pragma once
#include "platform/GlobalHotKey.h"
#include "platform/ShortcutRoute.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class CommandRunner;
class GlobalShortcutsPortal;
} // namespace platform

// What the options window shows about the show key.
struct ShowShortcutStatus {
    bool active = false; // Ctrl+Alt+F (or the desktop's binding for it) shows the program
    QString text;        // one or two sentences for the user
    bool canAdd = false; // "Add the shortcut to this desktop" applies
    QString lineToCopy;  // a line the user adds to the desktop's settings by hand, if any
};

// The show key Ctrl+Alt+F on the running desktop, by its route: the X11 grab, or the desktop's
// own shortcut on Wayland, where no program can grab a key. It keeps what registering came to,
// so that the options window can say whether the key works and how to make it work.
class ShowShortcut : public QObject {
    Q_OBJECT
public:
    using HotKeyFactory = std::function<std::unique_ptr<platform::GlobalHotKey>()>;

    // `programPath` is what the desktop's shortcut runs (with --show). The runner runs gsettings
    // (real processes when null); the factory makes the X11 grab (the display's when null).
    ShowShortcut(platform::ShortcutRoute route, QString programPath,
                 std::shared_ptr<platform::CommandRunner> runner = nullptr,
                 HotKeyFactory createHotKey = nullptr, QObject* parent = nullptr);
    ~ShowShortcut() override;

    // Takes the key where a program can (X11), or opens the portal session that reports the
    // desktop's shortcut (KDE); `onPressed` runs each time either is pressed.
    void Start(std::function<void()> onPressed);
    // Looks again whether the desktop's GNOME shortcut is in force (it is kept in the desktop's
    // settings, which the user may change at any time); a window calls it before showing.
    void Refresh();
    // Lets go of the key; the desktop's shortcut stays (it starts the program when needed).
    void Stop();
    // Adds the desktop's shortcut (GNOME, KDE); does nothing on other routes.
    void AddToDesktop();

    platform::ShortcutRoute Route() const { return route_; }
    ShowShortcutStatus Status() const;

signals:
    void statusChanged();

private:
    ShowShortcutStatus PortalStatus() const;

    platform::ShortcutRoute route_;
    QString programPath_;
    std::shared_ptr<platform::CommandRunner> runner_;
    HotKeyFactory createHotKey_;
    std::function<void()> onPressed_;
    std::unique_ptr<platform::GlobalHotKey> hotKey_;
    platform::GlobalShortcutsPortal* portal_ = nullptr;
    bool started_ = false;
    platform::HotKeyState grab_ = platform::HotKeyState::NoX11Display;
    bool desktopBindingInForce_ = false;
    QString addProblem_;
};
