#pragma once
#include <QObject>
#include <memory>

namespace platform {

// Whether the desktop has a notification area ("tray") that can show a program's icon, and word
// when one appears: a panel may start after the program (as at log-in) or be restarted. Two kinds
// are known: the X11 tray (the owner of the _NET_SYSTEM_TRAY_S<screen> selection, which
// announces itself with a MANAGER message on the root window) and a StatusNotifierWatcher with a
// registered host on the session bus.
class SystemTrayWatcher : public QObject {
    Q_OBJECT
public:
    explicit SystemTrayWatcher(QObject* parent = nullptr);
    ~SystemTrayWatcher() override;

    // Asks the display and the bus now.
    bool Available();
    // From now on emits appeared() each time a tray comes.
    void Watch();

signals:
    void appeared();

private slots:
    void BusHostRegistered();

private:
    struct X11;
    bool X11Available();
    bool BusAvailable();
    void WatchBus();

    std::unique_ptr<X11> x11_;
    bool watching_ = false;
};

} // namespace platform
