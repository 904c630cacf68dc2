// MainWindow: the tray icon, its menu and the commands only the menu offers.
#include "MainWindow.h"

#include "AboutDialog.h"
#include "Artwork.h"
#include "DesktopActions.h"
#include "ErrorBox.h"
#include "platform/SystemTrayWatcher.h"

#include <QMenu>

void MainWindow::buildTrayMenu() {
    trayMenu = new QMenu(this);
    QAction* open = trayMenu->addAction(tr("Open Morvane"), this, [this] { restoreWindow(); });
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    trayMenu->addSeparator();
    trayMenu->addAction(tr("Change Wallpaper"), this,
                        [this] { guarded([&] { changeWallpaper(); }); });
    trayMenu->addAction(tr("ScreenSaver..."), this, [this] { openScreenSaverSetup(); });
    trayMenu->addAction(tr("Pictures Downloader..."), this, [this] { openDownloader(); });
    trayMenu->addSeparator();
    QMenu* settingsMenu = trayMenu->addMenu(tr("Settings"));
    settingsMenu->addAction(tr("General..."), this, [this] { guarded([&] { openOptions(); }); });
    settingsMenu->addAction(tr("Wallpaper..."), this,
                            [this] { guarded([&] { openWallpaperSettings(); }); });
    trayMenu->addSeparator();
    QMenu* help = trayMenu->addMenu(tr("Help"));
    help->addAction(tr("Help"), this, [this] { openHelp(); });
    help->addAction(tr("Homepage"), this, [this] { openHomePage(); });
    help->addAction(tr("About..."), this, [this] { openAbout(); });
    trayMenu->addSeparator();
    trayMenu->addAction(tr("Exit"), this, [this] { exitProgram(); });
}

void MainWindow::createTrayIcon() {
    // Made when first shown: asking for a tray reaches the session bus, which a start in hidden
    // mode never needs.
    trayIcon = new QSystemTrayIcon(ProgramIcon(), this);
    trayIcon->setToolTip(QStringLiteral("Morvane"));
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::onTrayIconActivated);
}

void MainWindow::restoreWindow() {
    centreOnScreen();
    if (!isVisible() || isMinimized()) showNormal();
    raise();
    activateWindow();
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::openHelp() {
    if (!OpenHelpFile()) ShowPlainMessage(tr("Can not find help file, please re-install Morvane!"));
}

void MainWindow::openHomePage() {
    OpenWebAddress(HomePageAddress());
}

void MainWindow::openAbout() {
    if (aboutDialog_) aboutDialog_->exec();
}

void MainWindow::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        restoreWindow();
}

void MainWindow::setTrayEnabled(bool enabled) {
    trayWanted_ = enabled;
    if (!enabled) {
        if (trayIcon) trayIcon->hide();
        return;
    }
    // The toolkit is asked only once a tray is known to exist: it settles on the kind of tray
    // it talks to the first time it is asked.
    if (!trayWatcher_->Available()) return; // the icon is added when a tray appears
    if (!trayIcon) createTrayIcon();
    trayIcon->show();
}

bool MainWindow::trayShown() const {
    return trayIcon && trayIcon->isVisible();
}

void MainWindow::onTrayAppeared() {
    if (!trayWanted_) return;
    if (!trayIcon) createTrayIcon();
    trayIcon->hide(); // registers afresh with the tray that came
    trayIcon->show();
}
