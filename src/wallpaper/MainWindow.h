#pragma once
#include "Composer.h"
#include "ErrorBox.h"
#include "PictureList.h"
#include "RemoteControl.h"
#include "Settings.h"

#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSessionManager;

// The question "Change Wallpaper" asks on an empty picture list.
inline const QString kEmptyListQuestion = QStringLiteral(
    QT_TRANSLATE_NOOP("MainWindow", "The picture list is empty, so there is no picture to "
                                    "change to.\n\nDo you want to add pictures now?"));
class WallpaperSettingsDialog;
class OptionsDialog;
class AboutDialog;
class ShowShortcut;
namespace platform {
class SessionBusControl;
class SystemTrayWatcher;
} // namespace platform

// The main window: a small borderless panel with the preview of the current picture, the index
// label, the status summary and the commands; the program lives in the tray beside it.
//
// Its members are kept in four files by subject: MainWindow.cpp (the window, the start-up
// sequence and the picture changes), TrayIcon.cpp (the tray icon, its menu and the commands
// only the menu offers), RemoteCommands.cpp (commands from a later start or the session bus)
// and SessionEnd.cpp (the close sequence and the session's end).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Settings& settings, bool quickMode);
    ~MainWindow() override;
    // The secondary windows, created after this one.
    void setDialogs(WallpaperSettingsDialog* wallpaper, OptionsDialog* options, AboutDialog* about);
    // The show key, started with the settings and let go at the end; none when null.
    void setShowShortcut(ShowShortcut* shortcut) { showShortcut_ = shortcut; }
    // How the desktop is told about a new wallpaper; set before the start-up sequence runs.
    void setComposerServices(ComposerServices services);
    void setComposer(std::unique_ptr<WallpaperComposer> composer);
    // A quick start builds no window it may never show: the window's controls, its tray icon
    // and the secondary windows wait until the program stays (Ctrl or Shift held at the end of
    // the start, or a close that failed); makeWindows then builds the secondary windows and
    // calls setDialogs. Until then the change works on entries, the picture list as read at the
    // start. Without this call, a quick start takes the list from the settings window it is
    // given.
    void setQuickStart(PictureEntries entries, std::function<void()> makeWindows);
    // Whether the window's controls exist (a quick start that ends never builds them).
    bool windowBuilt() const { return windowBuilt_; }

    // Start-up sequence and change steps.
    void runStartupSequence();
    void loadSettings();
    void loadScreenSaverSummary();
    void updateSummary();
    void changeToNextPicture();
    // True when the desktop was handed the new wallpaper.
    bool showCurrentPicture();
    void showPreview(const QString& location);
    bool composeWallpaper(const QString& location);
    void saveCurrentIndex();

    // Rotation, navigation and the window's buttons.
    void onRotationTimeout();
    // "Change Wallpaper": on an empty list it says so and offers to add pictures.
    void changeWallpaper();
    // Says that the list is empty; on Yes opens the wallpaper settings window and, when pictures
    // were added, makes the first of them the wallpaper.
    void offerToAddPictures();
    // Files and folders dropped onto the window, added to the list as "Add Folder" adds them.
    void addDroppedPictures(const QStringList& paths);
    // Moves to the first, previous, next or last picture (a navigation tag of ChangeCycle.h).
    void navigate(int tag);
    void openWallpaperSettings();
    void openOptions();
    void applyRotationAfterOptions();
    // The launchers; a program that cannot be started is reported with the reason.
    void openScreenSaverSetup();
    void openDownloader();
    // Brings the window forward when a second start asks for it; a hidden window stays hidden.
    void bringForward();
    // The show hot key: makes the window visible and brings it to the front.
    void showFromHotKey();

    // The tray menu (TrayIcon.cpp).
    void restoreWindow();
    void exitProgram();
    void openHelp();
    void openHomePage();
    void openAbout();
    // A tray came after the start: the icon is added where the settings want one.
    void onTrayAppeared();

    // The end (SessionEnd.cpp).
    // A request from outside to end (a signal from the session or the terminal): the close
    // sequence runs as on "Exit", and the program ends even when the index cannot be saved.
    void closeOnRequest();
    // The session is saving its state before it ends: the index is stored.
    void commitData(QSessionManager& manager);
    // The application is about to end by a way other than the close sequence (the session
    // manager's end): the index is stored and the hot key released.
    void onApplicationAboutToQuit();

    // Commands from outside (RemoteCommands.cpp): a later start or the session bus. Carried
    // out once the start-up sequence has run, as the navigation images, the rotation timer and
    // the hot key do, and answered with what happened. Errors go to the caller, not to a
    // message box.
    void handleRemoteCommand(const QString& name,
                             std::function<void(const platform::ControlReply&)> done);
    platform::ControlReply runRemoteCommand(RemoteCommand command);
    // The start-up sequence leaves the wallpaper as it is (the start was made for a command
    // that moves it).
    void keepWallpaperAtStart() { keepWallpaperAtStart_ = true; }
    bool rotationPaused() const { return paused_; }

    Settings& settings() { return settings_; }
    bool quickMode() const { return quickMode_; }
    // The exit status the program ends with: 1 after a quick start that changed nothing.
    int exitCode() const { return exitCode_; }

    QLabel* captionLabel = nullptr;
    QLabel* previewLabel = nullptr;
    QLabel* indexLabel = nullptr;
    QLabel* summaryLabels[7] = {};
    QTimer* rotationTimer = nullptr;
    QTimer* startupTimer = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window.
    void buildWindow();
    void buildControls();
    // The settings' rule for the window, the tray icon and the show key at the start.
    void applyStartVisibility();
    // A quick start that does not end becomes the resident program: its window is built and
    // shown as the settings say, with the current picture.
    void stayAfterQuickStart();
    const PictureEntries& pictureEntries() const;
    void minimiseApplication();
    // The window opens centred on the screen the first time it is shown.
    void centreOnScreen();
    // Runs a user command; an error reaches the standard error box and is returned ("" when
    // there was none).
    template <class F> QString guarded(F&& f);
    int pictureCount() const;
    // Runs the rotation timer when the settings ask for timed changes and no pause holds it.
    void restartRotationTimer();
    // The current entry's preview and label, its index made valid; the wallpaper stays.
    void showIndexWithoutChange();
    // Stores the index of the picture now showing; a refused write is left to the close
    // sequence, which reports it.
    void storeIndexQuietly();

    // The tray.
    void buildTrayMenu();
    void setTrayEnabled(bool enabled);
    void createTrayIcon();
    bool trayShown() const;
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);

    // The end.
    // Stores the index where no window may ask anything: a refusal goes to standard error.
    void saveIndexOnTerminal();
    // The end of the close sequence: the hot key goes, the icon leaves the tray, the loops end.
    void endProgram();

    // Commands from outside.
    platform::ControlReply moveByCommand(int tag);
    platform::ControlReply statusReply() const;
    // The session bus offers the commands once the program is resident.
    void offerCommandsOnBus();
    // Tells the session bus that the wallpaper is now the picture at index (from 0).
    void announceChange(const QString& location, int index);

    Settings& settings_;
    bool quickMode_;
    bool minimisingDirectly_ = false;
    bool centred_ = false;
    bool trayWanted_ = false;    // the settings want a tray icon
    bool showForNoTray_ = false; // a start for the tray found none: the window opens instead
    bool closed_ = false;        // the close sequence has run
    bool windowBuilt_ = false;   // the controls, the tray menu and the tray watcher exist
    bool startupDone_ = false;   // the start-up sequence has run
    bool keepWallpaperAtStart_ = false;
    bool rotationTimed_ = false; // the settings ask for a change every few minutes
    bool paused_ = false;        // a pause command holds the rotation timer
    std::vector<std::pair<QString, std::function<void(const platform::ControlReply&)>>>
        pendingCommands_; // arrived before the start-up sequence ran
    platform::SessionBusControl* bus_ = nullptr;
    QString quickFailure_; // why the last composition failed, told when quick mode ends
    int exitCode_ = 0;     // the program's exit status: 1 when a quick start failed
    platform::SystemTrayWatcher* trayWatcher_ = nullptr;
    WallpaperSettingsDialog* wallpaperDialog_ = nullptr;
    OptionsDialog* optionsDialog_ = nullptr;
    ShowShortcut* showShortcut_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    PictureEntries quickEntries_;       // a quick start's list while no settings window exists
    std::function<void()> makeWindows_; // builds the secondary windows of a quick start
    std::unique_ptr<WallpaperComposer> composer_;
    WorkBitmap previewBitmap_; // used only before the composer is set up
};

template <class F> QString MainWindow::guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        ShowApplicationError(error);
        return error;
    }
    return QString();
}
