#pragma once
// Messages to the user's desktop notification service (the notification bubbles of the
// session), for reminders the programs give without a window.
#include <QString>

#include <memory>

namespace platform {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Shows a notification with a one-line summary and a plain-text body (line breaks kept; no
    // markup is read from it). False, with nothing shown, when no notification service answers.
    virtual bool Notify(const QString& summary, const QString& body) = 0;
};

// The session's notification service: org.freedesktop.Notifications on the session bus.
std::unique_ptr<DesktopNotifier> CreateDesktopNotifier(const QString& appName,
                                                       const QString& iconName);

} // namespace platform
