/*
 * Shows the application's error, information and Yes/No boxes over the active window, each first
 * giving its text to a replaceable hook when one is set. All three functions and
 * SetMessageBoxHooks share one function-local static set of hooks.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageBoxHooks& Hooks() {
    // Built on first use, so no static initialisation order across files matters.
    static MessageBoxHooks hooks;
    return hooks;
}
const QString kTitle = QStringLiteral("Morvane 4");
} // namespace

void ShowApplicationError(const QString& text) {
    // An empty std::function tests false, so each box falls back to the real one on its own.
    if (Hooks().error) return Hooks().error(text);
    QMessageBox::critical(QApplication::activeWindow(), kTitle, text);
}

void ShowPlainMessage(const QString& text) {
    if (Hooks().plain) return Hooks().plain(text);
    QMessageBox::information(QApplication::activeWindow(), kTitle, text);
}

bool AskYesNo(const QString& text) {
    if (Hooks().question) return Hooks().question(text);
    // Only Yes gives true; any other result counts as No.
    return QMessageBox::question(QApplication::activeWindow(), kTitle, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

MessageBoxHooks SetMessageBoxHooks(MessageBoxHooks hooks) {
    // The old set is copied before the move so the caller can put it back later.
    MessageBoxHooks old = Hooks();
    Hooks() = std::move(hooks);
    return old;
}
