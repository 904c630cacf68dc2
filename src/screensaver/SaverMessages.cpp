/*
 * Sends the screen saver's message and error boxes through replaceable hooks, kept in one
 * function-local static. An empty hook falls back to a modal QMessageBox, parented to the active
 * window.
 */
#include "SaverMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
SaverMessageHooks& Hooks() {
    // Created on first use and shared by all three functions.
    static SaverMessageHooks hooks;
    return hooks;
}
// The application's title.
QString Title() {
    return QCoreApplication::translate("SlideshowWindow", "Morvane Screen Saver");
}
} // namespace

void ShowSaverMessage(const QString& text) {
    if (Hooks().message) return Hooks().message(text);
    QMessageBox::information(QApplication::activeWindow(), Title(), text);
}

void ShowSaverError(const QString& text) {
    if (Hooks().error) return Hooks().error(text);
    QMessageBox::critical(QApplication::activeWindow(), Title(), text);
}

SaverMessageHooks SetSaverMessageHooks(SaverMessageHooks hooks) {
    SaverMessageHooks old = Hooks();
    // The old hooks are returned so a caller can put them back later.
    Hooks() = std::move(hooks);
    return old;
}
