#pragma once
#include <QString>
#include <functional>

// The screen saver's message boxes, titled "Morvane Screen Saver". Tests replace them so
// that no modal box waits for a click.
void ShowSaverMessage(const QString& text); // a plain message
void ShowSaverError(const QString& text);   // the standard error box

struct SaverMessageHooks {
    std::function<void(const QString&)> message;
    std::function<void(const QString&)> error;
};
// Installs hooks (empty members keep the real boxes); returns the previous ones.
SaverMessageHooks SetSaverMessageHooks(SaverMessageHooks hooks);
