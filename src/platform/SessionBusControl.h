#pragma once
#include "ControlReply.h"

#include <QObject>

namespace platform {

class ControlBusObject;

// The program's commands on the session bus: the service org.morvane.Wallpaper offers, on the
// object /org/morvane/Wallpaper and the interface of the same name, the methods Next, Previous,
// First, Last, Pause, Resume and Show (no arguments, no result) and Status (a dictionary a{sv}),
// and the signal Changed(s picture, i index) after every change of the wallpaper, so that panels
// and scripts follow it without asking. A command that fails answers with the error
// org.morvane.Wallpaper.Error.Failed and its reason.
// The session bus serves the user's own session only, so every caller there is the user's.
class SessionBusControl : public QObject {
    Q_OBJECT
public:
    explicit SessionBusControl(ControlHandler handler, QObject* parent = nullptr);
    ~SessionBusControl() override;

    // Takes the name and offers the object; false without a session bus or when another
    // program holds the name.
    bool Register();
    void Unregister();

    // Sends Changed(picture, index), index counted from 1; nothing while not registered.
    void AnnounceChanged(const QString& picture, int index);

    static const char* const kService;
    static const char* const kPath;

private:
    ControlBusObject* object_ = nullptr;
    bool registered_ = false;
};

} // namespace platform
