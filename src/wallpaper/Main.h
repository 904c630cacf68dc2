#pragma once
#include "Composer.h"
#include "RemoteControl.h"
#include "Settings.h"

#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSessionManager;
class TWallpaperForm1;
class TOptionForm1;
class TfrmAbout;
class TImagePanel;
namespace platform {
class SessionBusControl;
class SystemTrayWatcher;
} // namespace platform

// The main window: a small borderless panel with the preview of the current picture, the index
// label, the status summary and the commands; the program lives in the tray beside it.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    TfrmMain(Settings& settings, bool quickMode);
    ~TfrmMain() override;
    // The secondary windows, created after this one.
    void SetForms(TWallpaperForm1* wallpaper, TOptionForm1* options, TfrmAbout* about);
    // How the desktop is told about a new wallpaper; set before the start-up sequence runs.
    void SetComposerServices(ComposerServices services);
    void SetComposer(std::unique_ptr<WallpaperComposer> composer);

    // Start-up sequence and change steps.
    void Timer2Timer();
    void LoadSettings();
    void LoadScreenSaverSummary();
    void UpdateSummary();
    void ChangeToNext();
    // True when the desktop was handed the new wallpaper.
    bool ShowCurrentPicture();
    void ShowPreview(const QString& location);
    bool ComposeWallpaper(const QString& location);
    void SaveCurrentIndex();

    // Rotation and navigation.
    void Timer1Timer();
    void ChangeWallpaper1Click();
    void Image14Click(int tag);
    void LbButton2Click();
    void LbButton5Click();
    void ApplyRotationAfterOptions();

    // Tray menu and launchers.
    void mnuRestoreClick();
    void mnuCloseClick();
    void GroupMainItems1Click();
    void GroupMainItems3Click();
    void GroupHelpItems2Click();
    void Website1Click();
    void About1Click();
    void TrayIconLButtonDblClick();
    // Brings the window forward when a second start asks for it; a hidden window stays hidden.
    void BringForward();
    // The show hot key: makes the window visible and brings it to the front.
    void ShowFromHotKey();
    // A request from outside to end (a signal from the session or the terminal): the close
    // sequence runs as on "Exit", and the program ends even when the index cannot be saved.
    void CloseOnRequest();
    // The session is saving its state before it ends: the index is stored.
    void CommitData(QSessionManager& manager);
    // The application is about to end by a way other than the close sequence (the session
    // manager's end): the index is stored and the hot key released.
    void ApplicationQuitting();
    // A tray came after the start: the icon is added where the settings want one.
    void TrayAppeared();

    // Commands from outside (a later start, the session bus): carried out once the start-up
    // sequence has run, as the navigation images, the rotation timer and the hot key do, and
    // answered with what happened. Errors go to the caller, not to a message box.
    void HandleRemoteCommand(const QString& name,
                             std::function<void(const platform::ControlReply&)> done);
    platform::ControlReply RunRemoteCommand(RemoteCommand command);
    // The start-up sequence leaves the wallpaper as it is (the start was made for a command
    // that moves it).
    void KeepWallpaperAtStart() { keepWallpaperAtStart_ = true; }
    bool RotationPaused() const { return paused_; }

    Settings& settings() { return settings_; }
    bool QuickMode() const { return quickMode_; }
    // The exit status the program ends with: 1 after a quick start that changed nothing.
    int ExitCode() const { return exitCode_; }

    QLabel* CaptionLabel = nullptr;
    QLabel* PreImage = nullptr;
    QLabel* Labelindex = nullptr;
    QLabel* Labelx[7] = {};
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void BuildTrayMenu();
    void SetTrayEnabled(bool enabled);
    void CreateTrayIcon();
    bool TrayShown() const;
    // Stores the index of the picture now showing; a refused write is left to the close
    // sequence, which reports it.
    void StoreIndexQuietly();
    // Stores the index where no window may ask anything: a refusal goes to standard error.
    void SaveIndexOnTerminal();
    // The end of the close sequence: the hot key goes, the icon leaves the tray, the loops end.
    void EndProgram();
    void MinimiseApplication();
    // The window opens centred on the screen the first time it is shown.
    void CentreOnScreen();
    // Runs a user command; an error reaches the standard error box and is returned ("" when
    // there was none).
    template <class F> QString Guarded(F&& f);
    int PictureCount() const;
    // Runs the rotation timer when the settings ask for timed changes and no pause holds it.
    void RestartRotationTimer();
    // The current entry's preview and label, its index made valid; the wallpaper stays.
    void ShowIndexWithoutChange();
    platform::ControlReply MoveByCommand(int tag);
    platform::ControlReply Status() const;
    // The session bus offers the commands once the program is resident.
    void OfferCommandsOnBus();

    Settings& settings_;
    bool quickMode_;
    bool minimisingDirectly_ = false;
    bool centred_ = false;
    bool trayWanted_ = false;    // the settings want a tray icon
    bool showForNoTray_ = false; // a start for the tray found none: the window opens instead
    bool closed_ = false;        // the close sequence has run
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
    TWallpaperForm1* wallpaperForm_ = nullptr;
    TOptionForm1* optionForm_ = nullptr;
    TfrmAbout* aboutForm_ = nullptr;
    std::unique_ptr<WallpaperComposer> composer_;
    WorkBitmap previewBitmap_; // used only before the composer is set up
};
