// MainWindow: the close sequence, and the program's end when the session or the terminal asks
// for it.
#include "MainWindow.h"
#include "ShowShortcut.h"

#include "DesktopActions.h"
#include "ErrorBox.h"
#include "platform/SessionBusControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSessionManager>
#include <cstdio>

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closed_) return event->accept(); // the application's quit closes what is still open
    try {
        saveCurrentIndex();
    } catch (const std::exception& e) {
        event->ignore();
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    event->accept();
    endProgram();
}

void MainWindow::closeOnRequest() {
    if (!closed_) saveIndexOnTerminal();
    hide();
    endProgram();
}

void MainWindow::commitData(QSessionManager&) {
    saveIndexOnTerminal();
}

void MainWindow::saveIndexOnTerminal() {
    try {
        saveCurrentIndex();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvane: %s\n", e.what());
    }
}

void MainWindow::onApplicationAboutToQuit() {
    if (closed_) return;
    // The session ended the program without a close of its own (its window was in the tray).
    closed_ = true;
    saveIndexOnTerminal();
    if (showShortcut_) showShortcut_->Stop();
}

void MainWindow::endProgram() {
    closed_ = true;
    if (bus_) bus_->Unregister();
    if (showShortcut_) showShortcut_->Stop();
    if (trayIcon) trayIcon->hide();
    // Open modal windows close and every event loop ends.
    QApplication::quit();
}
