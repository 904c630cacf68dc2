#pragma once
#include <QString>
#include <functional>

// The application's standard error box (title "Morvane 4") and the plain message box. Tests
// replace the handler so that no modal box waits for a click.
void ShowApplicationError(const QString& text);
void ShowPlainMessage(const QString& text);
// Asks a Yes/No question; true for Yes.
bool AskYesNo(const QString& text);

struct MessageBoxHooks {
    std::function<void(const QString&)> error;
    std::function<void(const QString&)> plain;
    std::function<bool(const QString&)> question;
};
// Installs hooks (empty members keep the real boxes); returns the previous ones.
MessageBoxHooks SetMessageBoxHooks(MessageBoxHooks hooks);
