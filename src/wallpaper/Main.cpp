/*
 * Builds the frameless main window, which previews the current picture, summarises the settings
 * and rotates the wallpaper on a timer. Its tray menu, navigation arrows and four buttons lead to
 * the other windows and helper programs. Start-up is deferred to a one-shot timer, whose handler
 * loads the settings, makes the first change and ends a quick-mode run; it then replays the remote
 * commands queued meanwhile and offers commands on the session bus. Every move goes through
 * settings_.CurrentImageIndex and ShowCurrentPicture. All ways out lead to EndProgram, and closed_
 * keeps later closes and quits from ending the program twice.
 */
#include "Main.h"

#include "Artwork.h"
#include "ChangeCycle.h"
#include "ErrorBox.h"
#include "OptionUnit.h"
#include "aboutForm.h"
#include "common.h"
#include "platform/SessionBusControl.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SystemTrayWatcher.h"
#include "shared/PictureKind.h"
#include "wallpaperform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QWindow>
#include <cstdio>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Morvane 4");

// The font is set before adjustSize, so the label is sized to its styled text.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    QFont f = l->font();
    f.setPointSize(9);
    f.setBold(bold);
    l->setFont(f);
    l->adjustSize();
    // Labels let presses through, so they drag the window like its background does.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// A clickable picture in a small borderless panel of its own.
class TImagePanel : public QFrame {
public:
    TImagePanel(QWidget* parent, const QPixmap& pm, const QRect& geometry,
                std::function<void()> onClick)
        : QFrame(parent), onClick_(std::move(onClick)) {
        setGeometry(geometry);
        auto* image = new QLabel(this);
        image->setPixmap(pm);
        image->setGeometry(0, 0, geometry.width(), geometry.height());
        image->setAlignment(Qt::AlignCenter);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the panel, as when the press is dragged off, does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }
    // Accepting the press keeps it from reaching the window, whose press handler would start a
    // drag.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    std::function<void()> onClick_;
};

TfrmMain::TfrmMain(Settings& settings, bool quickMode)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), settings_(settings),
      quickMode_(quickMode) {
    setObjectName(QStringLiteral("TfrmMain"));
    // One-shot start-up timer: fires on the first pass of the event loop once all windows exist.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(1);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    // Started before the controls are built, but it can only fire once the event loop runs, so
    // every control exists by then.
    Timer2->start();

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    BuildControls();
    setWindowTitle(kTitle);
    CaptionLabel->setText(kTitle);
    setWindowIcon(ProgramIcon());
    BuildTrayMenu();
    // SetTrayEnabled and Timer2Timer use trayWatcher_, so it has to exist before the start-up
    // timer fires.
    trayWatcher_ = new platform::SystemTrayWatcher(this);
    connect(trayWatcher_, &platform::SystemTrayWatcher::appeared, this, &TfrmMain::TrayAppeared);
}

TfrmMain::~TfrmMain() = default;

// These forms are not owned here; PictureCount treats a missing wallpaper form as an empty list.
void TfrmMain::SetForms(TWallpaperForm1* wallpaper, TOptionForm1* options, TfrmAbout* about) {
    wallpaperForm_ = wallpaper;
    optionForm_ = options;
    aboutForm_ = about;
}

void TfrmMain::SetComposerServices(ComposerServices services) {
    // This replaces any composer set before.
    composer_ = std::make_unique<WallpaperComposer>(std::move(services));
}

void TfrmMain::SetComposer(std::unique_ptr<WallpaperComposer> composer) {
    composer_ = std::move(composer);
}

void TfrmMain::BuildControls() {
    // The window is one pixel wider and taller than the background picture placed at 0,0.
    setFixedSize(482, 330);
    auto* Image1 = new QLabel(this);
    Image1->setPixmap(MainBackground(481, 329));
    Image1->setGeometry(0, 0, 481, 329);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* Image12 = new QLabel(this);
    Image12->setPixmap(ProgramIcon().pixmap(17, 17));
    Image12->setGeometry(8, 5, 17, 17);
    Image12->setAttribute(Qt::WA_TransparentForMouseEvents);
    CaptionLabel = MakeLabel(this, kTitle, 30, 7, true);
    CaptionLabel->setStyleSheet(QStringLiteral("color: white"));
    new TImagePanel(this, MinimiseGlyph(), QRect(461, 7, 13, 13),
                    [this] { MinimiseApplication(); });

    PreImage = new QLabel(this);
    PreImage->setGeometry(16, 45, 256, 192);
    PreImage->setScaledContents(true);
    PreImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    PreImage->hide();

    MakeLabel(this, QStringLiteral("Wallpaper:"), 297, 43, true);
    // The gap between 117 and 172 leaves room for the "Screensaver:" heading at 154.
    const int ys[7] = {61, 80, 98, 117, 172, 191, 228};
    for (int i = 0; i < 7; ++i) {
        Labelx[i] = MakeLabel(this, QString(), 297, ys[i]);
        QFont small = Labelx[i]->font();
        small.setPointSize(8);
        Labelx[i]->setFont(small);
        Labelx[i]->resize(180, 16);
    }
    MakeLabel(this, QStringLiteral("Screensaver:"), 297, 154, true);
    Labelx[6]->setStyleSheet(QStringLiteral("color: olive; font-weight: bold"));
    // The seventh line stays hidden until UpdateSummary says it should show.
    Labelx[6]->hide();

    // Navigation row: first and previous at the left, next and last at the right.
    const char* hints[4] = {"First picture", "Previous picture", "Next picture", "Last picture"};
    const int xs[4] = {16, 36, 236, 256};
    // Tags 0 to 3 stand for first, previous, next and last, and Image14Click hands them on to
    // NavigateIndex.
    for (int tag = 0; tag < 4; ++tag) {
        auto* panel = new TImagePanel(this, NavigationArrow(tag), QRect(xs[tag], 250, 16, 16),
                                      [this, tag] { Image14Click(tag); });
        panel->setToolTip(QString::fromLatin1(hints[tag]));
    }
    Labelindex = MakeLabel(this, kNoPictureLabel, 56, 250);
    Labelindex->setGeometry(56, 250, 176, 16);
    Labelindex->setAlignment(Qt::AlignCenter);

    auto* Panel6 = new QFrame(this);
    Panel6->setGeometry(9, 281, 466, 2);
    Panel6->setStyleSheet(QStringLiteral("background: #87ceeb"));
    Panel6->setAttribute(Qt::WA_TransparentForMouseEvents);

    struct Button {
        const char* caption;
        int left;
        void (TfrmMain::*handler)();
    } buttons[4] = {{"Wallpaper", 8, &TfrmMain::LbButton2Click},
                    {"Screensaver", 102, &TfrmMain::GroupMainItems1Click},
                    {"Downloader", 197, &TfrmMain::GroupMainItems3Click},
                    {"Settings", 292, &TfrmMain::LbButton5Click}};
    for (const Button& b : buttons) {
        auto* btn = new QPushButton(QString::fromLatin1(b.caption), this);
        btn->setGeometry(b.left, 292, 88, 25);
        btn->setFlat(true);
        btn->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #5da9e9; border-radius: 3px; background: #eef5fc; }"
            "QPushButton:hover { background: #d4e8fa; }"));
        connect(btn, &QPushButton::clicked, this,
                [this, h = b.handler] { Guarded([&] { (this->*h)(); }); });
    }
}

void TfrmMain::BuildTrayMenu() {
    PopupMenu = new QMenu(this);
    QAction* open =
        PopupMenu->addAction(QStringLiteral("Open Morvane"), this, [this] { mnuRestoreClick(); });
    QFont bold = open->font();
    bold.setBold(true);
    // The bold entry marks the action that double-clicking the tray icon also performs.
    open->setFont(bold);
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Change Wallpaper"), this,
                         [this] { Guarded([&] { ChangeWallpaper1Click(); }); });
    PopupMenu->addAction(QStringLiteral("ScreenSaver..."), this,
                         [this] { GroupMainItems1Click(); });
    PopupMenu->addAction(QStringLiteral("Pictures Downloader..."), this,
                         [this] { GroupMainItems3Click(); });
    PopupMenu->addSeparator();
    QMenu* settingsMenu = PopupMenu->addMenu(QStringLiteral("Settings"));
    settingsMenu->addAction(QStringLiteral("General..."), this,
                            [this] { Guarded([&] { LbButton5Click(); }); });
    settingsMenu->addAction(QStringLiteral("Wallpaper..."), this,
                            [this] { Guarded([&] { LbButton2Click(); }); });
    PopupMenu->addSeparator();
    QMenu* help = PopupMenu->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [this] { GroupHelpItems2Click(); });
    help->addAction(QStringLiteral("Homepage"), this, [this] { Website1Click(); });
    help->addAction(QStringLiteral("About..."), this, [this] { About1Click(); });
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Exit"), this, [this] { mnuCloseClick(); });
}

void TfrmMain::CreateTrayIcon() {
    // Made when first shown: asking for a tray reaches the session bus, which a start in hidden
    // mode never needs.
    TrayIcon = new QSystemTrayIcon(ProgramIcon(), this);
    TrayIcon->setToolTip(QStringLiteral("Morvane"));
    TrayIcon->setContextMenu(PopupMenu);
    connect(TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) {
                // Both a single click (Trigger) and a double click restore the window.
                if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
                    TrayIconLButtonDblClick();
            });
}

// Only std::exception is caught; the message goes back to the caller, so Timer2Timer can report it
// on leaving.
template <class F> QString TfrmMain::Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        ShowApplicationError(error);
        return error;
    }
    return QString();
}

int TfrmMain::PictureCount() const {
    return wallpaperForm_ ? static_cast<int>(wallpaperForm_->Entries().size()) : 0;
}

void TfrmMain::Timer2Timer() {
    Timer2->stop();
    const QString error = Guarded([this] {
        LoadSettings();
        LoadScreenSaverSummary();
        UpdateSummary();
        // When the wallpaper should be kept at start, only the preview and index label are
        // refreshed; otherwise the next picture is applied.
        if (keepWallpaperAtStart_) {
            if (PictureCount() > 0) ShowIndexWithoutChange();
        } else if (PictureCount() > 0)
            ChangeToNext();
        else if (quickMode_)
            std::fputs("morvane: the picture list is empty, so the wallpaper stays as it is; "
                       "add pictures in the Wallpaper window (start morvane without -Q)\n",
                       stderr);
    });
    // Quick mode ends here whether the change worked or not (after the error box when it did
    // not), unless Ctrl or Shift keeps the program running.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    // queryKeyboardModifiers reads the keys held right now, not those of an earlier event.
    if (quickMode_ && !(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // An exception's message replaces quickFailure_, which otherwise holds the composer's last
        // failure.
        if (!error.isEmpty()) quickFailure_ = error;
        if (!quickFailure_.isEmpty()) {
            std::fprintf(stderr, "morvane: the wallpaper was not changed: %s\n",
                         quickFailure_.toLocal8Bit().constData());
            exitCode_ = 1;
        }
        // close runs closeEvent, which saves the index and calls EndProgram; if saving fails, the
        // close is refused and the program stays resident.
        close();
    }
    startupDone_ = true;
    // The queue is emptied before the loop and startupDone_ is already set, so each command runs
    // now instead of being queued again; after a quick close each one is answered "morvane is
    // ending".
    for (auto& [name, done] : std::exchange(pendingCommands_, {}))
        HandleRemoteCommand(name, std::move(done));
    // An ended program offers nothing on the bus and shows no tray icon.
    if (closed_) return;
    OfferCommandsOnBus();
    // Resident from here on: a tray that starts later (as at log-in) gets the icon.
    if (trayWanted_) {
        trayWatcher_->Watch();
        // A tray already present is used at once rather than waiting for its appeared signal.
        if (!TrayShown() && trayWatcher_->Available()) TrayAppeared();
    }
    // showForNoTray_ is set by LoadSettings for a minimised start that found no tray.
    if (showForNoTray_ && !TrayShown()) {
        CentreOnScreen();
        show();
        raise();
        activateWindow();
    }
    showForNoTray_ = false;
}

void TfrmMain::LoadSettings() {
    platform::IniFile ini(SettingsFilePath());
    ReadSettings(settings_, SettingsReader::MainWindow, ini);
    RegisterShowHotKey([this] { ShowFromHotKey(); });
    // Visibility: hidden mode shows nothing; a minimised start lives in the tray; else the
    // window opens.
    if (settings_.OptionShowIcon == 1) {
        SetTrayEnabled(false);
        hide();
    }
    // The timer is stopped first so that RestartRotationTimer decides afresh from the settings
    // just read.
    Timer1->stop();
    if (settings_.OptionShowIcon != 1) SetTrayEnabled(true);
    if (settings_.OptionStartMin == 1) {
        // Without a tray to live in, the window opens once the start is over (a quick start
        // that ends there shows nothing).
        if (settings_.OptionShowIcon == 0) {
            // A minimised start goes to the tray when its icon is shown; otherwise the window is
            // shown once start-up is over.
            if (TrayShown())
                MinimiseApplication();
            else
                showForNoTray_ = true;
        }
    } else if (settings_.OptionShowIcon == 0) {
        CentreOnScreen();
        show();
        raise();
        activateWindow();
    }
    rotationTimed_ = RotationTimerAtStartup(settings_.OptionRotateType);
    RestartRotationTimer();
}

void TfrmMain::RestartRotationTimer() {
    const int ms = RotationIntervalMs(settings_.OptionRotateHours);
    // The timer is restarted, so each call begins a full new period, and a stopped or paused state
    // keeps it off.
    if (rotationTimed_ && !paused_ && ms > 0)
        Timer1->start(ms); // a period of 0 makes no timed changes
    else
        Timer1->stop();
}

void TfrmMain::LoadScreenSaverSummary() {
    ReadScreenSaverSummary(settings_, platform::IniFile(SettingsFilePath()));
}

void TfrmMain::UpdateSummary() {
    const Summary s = BuildSummary(settings_, PictureCount());
    for (int i = 0; i < 7; ++i) {
        Labelx[i]->setText(s.lines[i]);
        Labelx[i]->adjustSize();
    }
    Labelx[6]->setVisible(s.line7Visible);
}

void TfrmMain::ChangeToNext() {
    // NextIndex takes the count, so the move is based on the current list.
    settings_.CurrentImageIndex = NextIndex(settings_.CurrentImageIndex, PictureCount());
    ShowCurrentPicture();
}

bool TfrmMain::ShowCurrentPicture() {
    // at() throws std::out_of_range for a bad index, which Guarded reports; wallpaperForm_ must be
    // set here.
    const PictureEntry& e = wallpaperForm_->Entries().at(settings_.CurrentImageIndex);
    const QString location = e.location; // the entry may go while the preview reports an error
    ShowPreview(location);
    Labelindex->setText(IndexLabelText(e.name, settings_.CurrentImageIndex, PictureCount()));
    // The index is stored before composing, so a failed composition still keeps the new position.
    StoreIndexQuietly();
    return ComposeWallpaper(location);
}

void TfrmMain::ShowPreview(const QString& location) {
    if (location.size() <= 3) return;
    PreImage->hide();
    if (IsFlashFile(location)) {
        const QString flash = platform::ShippedFile(QStringLiteral("flash.bmp"));
        // A flash entry shows the shipped placeholder when it exists and otherwise keeps the
        // previous pixmap.
        if (QFileInfo::exists(flash)) PreImage->setPixmap(QPixmap(flash));
        PreImage->show();
        return;
    }
    // Decoded into the composer's work bitmap, which the composition that follows reuses; a
    // start may have decoded it straight into the preview's size.
    WorkBitmap& decoder = composer_ ? composer_->Decoder() : previewBitmap_;
    const QSize size = decoder.PictureSize(location);
    const QRect r = MainPreviewRect(size.width(), size.height());
    // An empty result means nothing was decoded ahead at this size, so the picture is loaded and
    // scaled here.
    const Bitmap24 ready = decoder.TakeScaled(location, r.size());
    PreImage->setPixmap(QPixmap::fromImage(
        ready.IsEmpty() ? ScaledPreview(decoder.Load(location), r.size()) : ready.ToImage()));
    // The preview's own bitmap is released after each preview, however the picture was obtained.
    previewBitmap_.Release();
    PreImage->setGeometry(r);
    PreImage->show();
}

bool TfrmMain::ComposeWallpaper(const QString& location) {
    // Without a composer this returns false and leaves quickFailure_ as it was.
    if (!composer_) return false;
    // A failure is silent, but a quick start reports it on leaving.
    const bool done = composer_->ComposeWallpaper(location, wallpaperForm_->Entries(), settings_);
    // quickFailure_ always follows the latest composition.
    quickFailure_ = composer_->LastFailure();
    return done;
}

void TfrmMain::SaveCurrentIndex() {
    platform::IniFile ini(SettingsFilePath());
    WriteCurrentIndex(settings_, ini);
}

void TfrmMain::StoreIndexQuietly() {
    // A save failure is ignored so that navigation goes on.
    try {
        SaveCurrentIndex();
    } catch (const std::exception&) {
    }
}

void TfrmMain::Timer1Timer() {
    // With an empty list a tick does nothing, so no error box repeats on each period.
    if (PictureCount() == 0) return;
    Guarded([this] { ChangeToNext(); });
}

void TfrmMain::ChangeWallpaper1Click() {
    // The menu item takes the timer's path, so it also does nothing while the list is empty.
    Timer1Timer();
}

void TfrmMain::Image14Click(int tag) {
    Guarded([&] {
        const int n = PictureCount();
        // Navigation runs even with no pictures, so the index it resets to is still stored.
        settings_.CurrentImageIndex = NavigateIndex(tag, settings_.CurrentImageIndex, n);
        if (n == 0) {
            StoreIndexQuietly();
            return;
        }
        settings_.CurrentImageIndex = RevalidateIndex(settings_.CurrentImageIndex, n);
        ShowCurrentPicture();
    });
}

void TfrmMain::LbButton2Click() {
    // exec is modal; the list may have changed by the time it returns, hence the refresh below.
    if (wallpaperForm_) wallpaperForm_->exec();
    UpdateSummary();
    const int n = PictureCount();
    if (n == 0) {
        settings_.CurrentImageIndex = 0;
        StoreIndexQuietly();
        PreImage->hide();
        Labelindex->setText(kNoPictureLabel);
        return;
    }
    ShowIndexWithoutChange();
}

void TfrmMain::ShowIndexWithoutChange() {
    const int n = PictureCount();
    settings_.CurrentImageIndex = RevalidateIndex(settings_.CurrentImageIndex, n);
    StoreIndexQuietly();
    const PictureEntry& e = wallpaperForm_->Entries().at(settings_.CurrentImageIndex);
    Labelindex->setText(IndexLabelText(e.name, settings_.CurrentImageIndex, n));
    ShowPreview(e.location);
    // The decoder's bitmap is released because no composition follows.
    if (composer_) composer_->Decoder().Release(); // no composition follows this preview
}

void TfrmMain::LbButton5Click() {
    if (optionForm_) optionForm_->exec();
    ApplyRotationAfterOptions();
}

void TfrmMain::ApplyRotationAfterOptions() {
    UpdateSummary();
    // After the options dialog, only rotation type 3 runs on the timer; at start,
    // RotationTimerAtStartup decides.
    rotationTimed_ = settings_.OptionRotateType == 3;
    RestartRotationTimer();
}

void TfrmMain::CentreOnScreen() {
    // The window is centred only on its first showing, so later restores keep the place the user
    // dragged it to.
    if (centred_) return;
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMain::mnuRestoreClick() {
    CentreOnScreen();
    if (!isVisible() || isMinimized()) showNormal();
    raise();
    activateWindow();
}

void TfrmMain::mnuCloseClick() {
    close();
}
void TfrmMain::GroupMainItems1Click() {
    StartScreenSaverSetup();
}
void TfrmMain::GroupMainItems3Click() {
    StartDownloader();
}
void TfrmMain::GroupHelpItems2Click() {
    if (!OpenHelpFile())
        ShowPlainMessage(QStringLiteral("Can not find help file, please re-install Morvane!"));
}
void TfrmMain::Website1Click() {
    OpenWebAddress(HomePageAddress());
}
void TfrmMain::About1Click() {
    if (aboutForm_) aboutForm_->exec();
}
void TfrmMain::TrayIconLButtonDblClick() {
    mnuRestoreClick();
}

void TfrmMain::BringForward() {
    if (!isVisible()) return; // a hidden window stays hidden
    raise();
    activateWindow();
}

void TfrmMain::ShowFromHotKey() {
    CentreOnScreen();
    // Unlike BringForward, this shows even a hidden window.
    showNormal();
    raise();
    activateWindow();
}

void TfrmMain::SetTrayEnabled(bool enabled) {
    // trayWanted_ is remembered so that TrayAppeared knows whether to add the icon.
    trayWanted_ = enabled;
    if (!enabled) {
        if (TrayIcon) TrayIcon->hide();
        return;
    }
    // The toolkit is asked only once a tray is known to exist: it settles on the kind of tray
    // it talks to the first time it is asked.
    if (!trayWatcher_->Available()) return; // the icon is added when a tray appears
    if (!TrayIcon) CreateTrayIcon();
    TrayIcon->show();
}

bool TfrmMain::TrayShown() const {
    return TrayIcon && TrayIcon->isVisible();
}

void TfrmMain::TrayAppeared() {
    if (!trayWanted_) return;
    if (!TrayIcon) CreateTrayIcon();
    // Hiding and showing the icon again registers it with the tray that just appeared.
    TrayIcon->hide(); // registers afresh with the tray that came
    TrayIcon->show();
}

void TfrmMain::MinimiseApplication() {
    // With the tray icon shown the program lives in the tray only; without one (hidden mode, or
    // a desktop with no tray) the window is minimised to the task bar.
    if (TrayShown() && trayWatcher_->Available()) {
        hide();
        return;
    }
    // The flag tells changeEvent that this minimise is the program's own, so hidden mode does not
    // also hide the window.
    minimisingDirectly_ = true;
    showMinimized();
    minimisingDirectly_ = false;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Once ended, the close is only accepted: no second save and no second EndProgram.
    if (closed_) return event->accept(); // the application's quit closes what is still open
    try {
        SaveCurrentIndex();
    } catch (const std::exception& e) {
        // A failed save keeps the window open and the program running, after the error box.
        event->ignore();
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    event->accept();
    EndProgram();
}

void TfrmMain::CloseOnRequest() {
    // The index is saved only if the program has not already ended.
    if (!closed_) SaveIndexOnTerminal();
    hide();
    EndProgram();
}

void TfrmMain::CommitData(QSessionManager&) {
    // Called when the session saves its state, so the index is stored even if the program is then
    // killed.
    SaveIndexOnTerminal();
}

void TfrmMain::SaveIndexOnTerminal() {
    try {
        SaveCurrentIndex();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvane: %s\n", e.what());
    }
}

void TfrmMain::ApplicationQuitting() {
    if (closed_) return;
    // The session ended the program without a close of its own (its window was in the tray).
    closed_ = true;
    SaveIndexOnTerminal();
    // The hot key is released here because EndProgram is not reached on this path.
    UnregisterShowHotKey();
}

void TfrmMain::EndProgram() {
    closed_ = true;
    // The bus registration is withdrawn so that no remote command reaches an ending program.
    if (bus_) bus_->Unregister();
    UnregisterShowHotKey();
    if (TrayIcon) TrayIcon->hide();
    // Open modal windows close and every event loop ends.
    QApplication::quit();
}

void TfrmMain::mousePressEvent(QMouseEvent* event) {
    // Every point of the window outside its buttons and image panels drags it.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void TfrmMain::changeEvent(QEvent* event) {
    // Hidden mode: minimising hides the window completely; only the hot key brings it back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        settings_.OptionShowIcon == 1 && !minimisingDirectly_) {
        SetTrayEnabled(false);
        // The hide is deferred until the state change has been handled.
        QTimer::singleShot(0, this, [this] { hide(); });
    }
    QWidget::changeEvent(event);
}

void TfrmMain::HandleRemoteCommand(const QString& name,
                                   std::function<void(const platform::ControlReply&)> done) {
    if (!startupDone_) {
        // Commands that arrive before start-up ends are queued in order and replayed by
        // Timer2Timer.
        pendingCommands_.emplace_back(name, std::move(done));
        return;
    }
    const std::optional<RemoteCommand> command = RemoteCommandFromName(name);
    if (!command)
        return done(platform::ControlReply::Failed(QStringLiteral("unknown command: ") + name));
    if (closed_) return done(platform::ControlReply::Failed(QStringLiteral("morvane is ending")));
    done(RunRemoteCommand(*command));
}

platform::ControlReply TfrmMain::RunRemoteCommand(RemoteCommand command) {
    switch (command) {
    case RemoteCommand::Pause:
        paused_ = true;
        RestartRotationTimer();
        // A default-constructed reply stands for success.
        return {};
    case RemoteCommand::Resume:
        paused_ = false;
        RestartRotationTimer(); // a new period starts
        return {};
    case RemoteCommand::Show:
        ShowFromHotKey();
        return {};
    case RemoteCommand::Status:
        return Status();
    default:
        // Every other command is a move, turned by NavigationTagOf into a tag of the same kind the
        // arrow buttons use.
        return MoveByCommand(NavigationTagOf(command));
    }
}

platform::ControlReply TfrmMain::MoveByCommand(int tag) {
    const int n = PictureCount();
    if (n == 0)
        return platform::ControlReply::Failed(
            QStringLiteral("the picture list is empty; add pictures in the Wallpaper window"));
    settings_.CurrentImageIndex =
        RevalidateIndex(NavigateIndex(tag, settings_.CurrentImageIndex, n), n);
    try {
        // Example: location "/pics/a.jpg" with the failure "too big" gives "the wallpaper was not
        // changed to /pics/a.jpg: too big"; with no failure text the colon part is left out.
        if (!ShowCurrentPicture()) {
            const QString location =
                wallpaperForm_->Entries().at(settings_.CurrentImageIndex).location;
            const QString why = composer_ ? composer_->LastFailure() : QString();
            return platform::ControlReply::Failed(
                QStringLiteral("the wallpaper was not changed to %1%2")
                    .arg(location, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        }
    } catch (const std::exception& e) {
        return platform::ControlReply::Failed(QString::fromUtf8(e.what()));
    }
    return {};
}

platform::ControlReply TfrmMain::Status() const {
    const int n = PictureCount();
    const int index = settings_.CurrentImageIndex;
    // An index outside the list gives an empty location rather than throwing.
    const QString location =
        index >= 0 && index < n ? wallpaperForm_->Entries().at(index).location : QString();
    RotationState rotation;
    rotation.timed = rotationTimed_;
    rotation.paused = paused_;
    rotation.minutes = settings_.OptionRotateHours;
    // -1 tells the caller that no timed change is pending.
    rotation.remainingMs = Timer1->isActive() ? Timer1->remainingTime() : -1;
    return StatusReply(location, index, n, rotation);
}

void TfrmMain::OfferCommandsOnBus() {
    // The bus object is made at most once per run.
    if (bus_) return;
    bus_ = new platform::SessionBusControl(
        [this](const QString& name, std::function<void(const platform::ControlReply&)> done) {
            HandleRemoteCommand(name, std::move(done));
        },
        this);
    bus_->Register(); // without a session bus the command line still reaches the program
}
