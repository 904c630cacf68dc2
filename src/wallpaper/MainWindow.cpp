#include "MainWindow.h"

#include "Artwork.h"
#include "ChangeCycle.h"
#include "DesktopActions.h"
#include "FileDropFilter.h"
#include "ImageButton.h"
#include "OptionsDialog.h"
#include "ShowShortcut.h"
#include "WallpaperSettingsDialog.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SystemTrayWatcher.h"
#include "shared/PictureKind.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Morvane 4");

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

// A source text kept in a constant, in the session's language.
QString Translated(const QString& source) {
    return MainWindow::tr(source.toUtf8().constData());
}

} // namespace

MainWindow::MainWindow(Settings& settings, bool quickMode)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), settings_(settings),
      quickMode_(quickMode) {
    setObjectName(QStringLiteral("MainWindow"));
    // One-shot start-up timer: fires on the first pass of the event loop once all windows exist.
    startupTimer = new QTimer(this);
    startupTimer->setSingleShot(true);
    startupTimer->setInterval(1);
    connect(startupTimer, &QTimer::timeout, this, [this] { runStartupSequence(); });
    startupTimer->start();

    rotationTimer = new QTimer(this);
    connect(rotationTimer, &QTimer::timeout, this, [this] { onRotationTimeout(); });

    // A quick start builds the window only when it stays (see setQuickStart): setting a text
    // wakes the desktop's accessibility bridge, which reaches out to the session bus.
    if (!quickMode_) buildWindow();
}

void MainWindow::buildWindow() {
    if (windowBuilt_) return;
    windowBuilt_ = true;
    buildControls();
    setWindowTitle(kTitle);
    captionLabel->setText(kTitle);
    setWindowIcon(ProgramIcon());
    buildTrayMenu();
    // Files and folders dropped onto the window join the picture list.
    new FileDropFilter(this, [this](const QStringList& paths) { addDroppedPictures(paths); });
    trayWatcher_ = new platform::SystemTrayWatcher(this);
    connect(trayWatcher_, &platform::SystemTrayWatcher::appeared, this,
            &MainWindow::onTrayAppeared);
}

void MainWindow::setQuickStart(PictureEntries entries, std::function<void()> makeWindows) {
    quickEntries_ = std::move(entries);
    makeWindows_ = std::move(makeWindows);
}

const PictureEntries& MainWindow::pictureEntries() const {
    return wallpaperDialog_ ? wallpaperDialog_->entries() : quickEntries_;
}

MainWindow::~MainWindow() = default;

void MainWindow::setDialogs(WallpaperSettingsDialog* wallpaper, OptionsDialog* options,
                            AboutDialog* about) {
    wallpaperDialog_ = wallpaper;
    optionsDialog_ = options;
    aboutDialog_ = about;
}

void MainWindow::setComposerServices(ComposerServices services) {
    composer_ = std::make_unique<WallpaperComposer>(std::move(services));
}

void MainWindow::setComposer(std::unique_ptr<WallpaperComposer> composer) {
    composer_ = std::move(composer);
}

void MainWindow::buildControls() {
    setFixedSize(482, 330);
    auto* background = new QLabel(this);
    background->setPixmap(MainBackground(481, 329));
    background->setGeometry(0, 0, 481, 329);
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* iconImage = new QLabel(this);
    iconImage->setPixmap(ProgramIcon().pixmap(17, 17));
    iconImage->setGeometry(8, 5, 17, 17);
    iconImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    captionLabel = MakeLabel(this, kTitle, 30, 7, true);
    captionLabel->setStyleSheet(QStringLiteral("color: white"));
    new ImageButton(this, MinimiseGlyph(), QRect(461, 7, 13, 13),
                    [this] { minimiseApplication(); });

    previewLabel = new QLabel(this);
    previewLabel->setGeometry(16, 45, 256, 192);
    previewLabel->setScaledContents(true);
    previewLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    previewLabel->hide();

    MakeLabel(this, tr("Wallpaper:"), 297, 43, true);
    const int ys[7] = {61, 80, 98, 117, 172, 191, 228};
    for (int i = 0; i < 7; ++i) {
        summaryLabels[i] = MakeLabel(this, QString(), 297, ys[i]);
        QFont small = summaryLabels[i]->font();
        small.setPointSize(8);
        summaryLabels[i]->setFont(small);
        summaryLabels[i]->resize(180, 16);
    }
    MakeLabel(this, tr("Screensaver:"), 297, 154, true);
    summaryLabels[6]->setStyleSheet(QStringLiteral("color: olive; font-weight: bold"));
    summaryLabels[6]->hide();

    // Navigation row: first and previous at the left, next and last at the right.
    const char* hints[4] = {QT_TR_NOOP("First picture"), QT_TR_NOOP("Previous picture"),
                            QT_TR_NOOP("Next picture"), QT_TR_NOOP("Last picture")};
    const int xs[4] = {16, 36, 236, 256};
    for (int tag = 0; tag < 4; ++tag) {
        auto* arrow = new ImageButton(this, NavigationArrow(tag), QRect(xs[tag], 250, 16, 16),
                                      [this, tag] { navigate(tag); });
        arrow->setToolTip(tr(hints[tag]));
    }
    indexLabel = MakeLabel(this, Translated(kNoPictureLabel), 56, 250);
    indexLabel->setGeometry(56, 250, 176, 16);
    indexLabel->setAlignment(Qt::AlignCenter);

    auto* separatorLine = new QFrame(this);
    separatorLine->setGeometry(9, 281, 466, 2);
    separatorLine->setStyleSheet(QStringLiteral("background: #87ceeb"));
    separatorLine->setAttribute(Qt::WA_TransparentForMouseEvents);

    struct Button {
        const char* caption;
        int left;
        void (MainWindow::*handler)();
    } buttons[4] = {{QT_TR_NOOP("Wallpaper"), 8, &MainWindow::openWallpaperSettings},
                    {QT_TR_NOOP("Screensaver"), 102, &MainWindow::openScreenSaverSetup},
                    {QT_TR_NOOP("Downloader"), 197, &MainWindow::openDownloader},
                    {QT_TR_NOOP("Settings"), 292, &MainWindow::openOptions}};
    for (const Button& b : buttons) {
        auto* button = new QPushButton(tr(b.caption), this);
        button->setGeometry(b.left, 292, 88, 25);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #5da9e9; border-radius: 3px; background: #eef5fc; }"
            "QPushButton:hover { background: #d4e8fa; }"));
        connect(button, &QPushButton::clicked, this,
                [this, h = b.handler] { guarded([&] { (this->*h)(); }); });
    }
}

int MainWindow::pictureCount() const {
    return static_cast<int>(pictureEntries().size());
}

void MainWindow::runStartupSequence() {
    startupTimer->stop();
    const QString error = guarded([this] {
        loadSettings();
        loadScreenSaverSummary();
        updateSummary();
        if (keepWallpaperAtStart_) {
            if (pictureCount() > 0) showIndexWithoutChange();
        } else if (pictureCount() > 0)
            changeToNextPicture();
        else if (quickMode_)
            std::fputs(tr("morvane: the picture list is empty, so the wallpaper stays as it is; "
                          "add pictures in the Wallpaper window (start morvane without -Q)\n")
                           .toLocal8Bit()
                           .constData(),
                       stderr);
    });
    // Quick mode ends here whether the change worked or not (after the error box when it did
    // not), unless Ctrl or Shift keeps the program running.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    if (quickMode_ && !(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
        if (!error.isEmpty()) quickFailure_ = error;
        if (!quickFailure_.isEmpty()) {
            std::fprintf(stderr, "morvane: %s\n",
                         tr("the wallpaper was not changed: %1")
                             .arg(quickFailure_)
                             .toLocal8Bit()
                             .constData());
            exitCode_ = 1;
        }
        close();
    }
    if (quickMode_ && !closed_) stayAfterQuickStart();
    startupDone_ = true;
    for (auto& [name, done] : std::exchange(pendingCommands_, {}))
        handleRemoteCommand(name, std::move(done));
    if (closed_) return;
    // Told once the change has run on the entries that could be read.
    if (wallpaperDialog_)
        if (const QString problem = wallpaperDialog_->takePictureListProblem(); !problem.isEmpty())
            ShowApplicationError(problem);
    if (closed_) return;
    offerCommandsOnBus();
    // Resident from here on: a tray that starts later (as at log-in) gets the icon.
    if (trayWanted_) {
        trayWatcher_->Watch();
        if (!trayShown() && trayWatcher_->Available()) onTrayAppeared();
    }
    if (showForNoTray_ && !trayShown()) {
        centreOnScreen();
        show();
        raise();
        activateWindow();
    }
    showForNoTray_ = false;
}

void MainWindow::loadSettings() {
    platform::IniFile ini(SettingsFilePath());
    ReadSettings(settings_, ini);
    if (windowBuilt_) applyStartVisibility(); // a quick start applies it if it stays
    rotationTimed_ = RotationTimerAtStartup(settings_.OptionRotateType);
    restartRotationTimer();
}

void MainWindow::stayAfterQuickStart() {
    if (windowBuilt_) return;
    buildWindow();
    // The settings as the start read them stay, as when the windows come before the start.
    const Settings read = settings_;
    if (makeWindows_) makeWindows_();
    settings_ = read;
    applyStartVisibility();
    updateSummary();
    if (pictureCount() > 0) guarded([this] { showIndexWithoutChange(); });
}

void MainWindow::applyStartVisibility() {
    if (showShortcut_) showShortcut_->Start([this] { showFromHotKey(); });
    // Visibility: hidden mode shows nothing; a minimised start lives in the tray; else the
    // window opens.
    if (settings_.OptionShowIcon == 1) {
        setTrayEnabled(false);
        hide();
    }
    rotationTimer->stop();
    if (settings_.OptionShowIcon != 1) setTrayEnabled(true);
    if (settings_.OptionStartMin == 1) {
        // Without a tray to live in, the window opens once the start is over (a quick start
        // that ends there shows nothing).
        if (settings_.OptionShowIcon == 0) {
            if (trayShown())
                minimiseApplication();
            else
                showForNoTray_ = true;
        }
    } else if (settings_.OptionShowIcon == 0) {
        centreOnScreen();
        show();
        raise();
        activateWindow();
    }
}

void MainWindow::restartRotationTimer() {
    const int ms = RotationIntervalMs(settings_.OptionRotateHours);
    if (rotationTimed_ && !paused_ && ms > 0)
        rotationTimer->start(ms); // a period of 0 makes no timed changes
    else
        rotationTimer->stop();
}

void MainWindow::loadScreenSaverSummary() {
    ReadScreenSaverSummary(settings_, platform::IniFile(SettingsFilePath()));
}

void MainWindow::updateSummary() {
    if (!windowBuilt_) return;
    const Summary s = BuildSummary(settings_, pictureCount());
    for (int i = 0; i < 7; ++i) {
        summaryLabels[i]->setText(s.lines[i]);
        summaryLabels[i]->adjustSize();
    }
    summaryLabels[6]->setVisible(s.quitLineVisible);
}

void MainWindow::changeToNextPicture() {
    settings_.CurrentImageIndex = NextIndex(settings_.CurrentImageIndex, pictureCount());
    showCurrentPicture();
}

bool MainWindow::showCurrentPicture() {
    const PictureEntry& e = pictureEntries().at(settings_.CurrentImageIndex);
    const QString location = e.location; // the entry may go while the preview reports an error
    showPreview(location);
    if (windowBuilt_)
        indexLabel->setText(IndexLabelText(e.name, settings_.CurrentImageIndex, pictureCount()));
    storeIndexQuietly();
    const bool changed = composeWallpaper(location);
    if (changed) announceChange(location, settings_.CurrentImageIndex);
    return changed;
}

void MainWindow::showPreview(const QString& location) {
    if (location.size() <= 3) return;
    if (!windowBuilt_) {
        // Nothing to show, but a picture that cannot be read is still reported here.
        if (composer_ && !IsFlashFile(location)) composer_->Decoder().PictureSize(location);
        return;
    }
    previewLabel->hide();
    if (IsFlashFile(location)) {
        const QString flash = platform::ShippedFile(QStringLiteral("flash.bmp"));
        if (QFileInfo::exists(flash)) previewLabel->setPixmap(QPixmap(flash));
        previewLabel->show();
        return;
    }
    // Decoded into the composer's work bitmap, which the composition that follows reuses; a
    // start may have decoded it straight into the preview's size.
    WorkBitmap& decoder = composer_ ? composer_->Decoder() : previewBitmap_;
    const QSize size = decoder.PictureSize(location);
    const QRect r = MainPreviewRect(size.width(), size.height());
    const Bitmap24 ready = decoder.TakeScaled(location, r.size());
    previewLabel->setPixmap(QPixmap::fromImage(
        ready.IsEmpty() ? ScaledPreview(decoder.Load(location), r.size()) : ready.ToImage()));
    previewBitmap_.Release();
    previewLabel->setGeometry(r);
    previewLabel->show();
}

bool MainWindow::composeWallpaper(const QString& location) {
    if (!composer_) return false;
    // A failure is silent, but a quick start reports it on leaving.
    const bool done = composer_->ComposeWallpaper(location, pictureEntries(), settings_);
    quickFailure_ = composer_->LastFailure();
    return done;
}

void MainWindow::saveCurrentIndex() {
    platform::IniFile ini(SettingsFilePath());
    WriteCurrentIndex(settings_, ini);
}

void MainWindow::storeIndexQuietly() {
    try {
        saveCurrentIndex();
    } catch (const std::exception&) {
    }
}

void MainWindow::onRotationTimeout() {
    if (pictureCount() == 0) return;
    guarded([this] { changeToNextPicture(); });
}

void MainWindow::changeWallpaper() {
    if (pictureCount() == 0 && wallpaperDialog_) {
        offerToAddPictures();
        return;
    }
    onRotationTimeout();
}

void MainWindow::offerToAddPictures() {
    if (!AskYesNo(Translated(kEmptyListQuestion))) return;
    openWallpaperSettings();
    // The change asked for is made with the first of the pictures added.
    if (pictureCount() > 0) showCurrentPicture();
}

void MainWindow::addDroppedPictures(const QStringList& paths) {
    if (!wallpaperDialog_) return;
    const bool wasEmpty = pictureCount() == 0;
    guarded([&] { wallpaperDialog_->addDroppedPaths(paths); });
    updateSummary();
    // A list that was empty shows its first picture, as the window's arrows would.
    if (wasEmpty && pictureCount() > 0) showIndexWithoutChange();
}

void MainWindow::navigate(int tag) {
    guarded([&] {
        const int n = pictureCount();
        settings_.CurrentImageIndex = NavigateIndex(tag, settings_.CurrentImageIndex, n);
        if (n == 0) {
            storeIndexQuietly();
            return;
        }
        settings_.CurrentImageIndex = RevalidateIndex(settings_.CurrentImageIndex, n);
        showCurrentPicture();
    });
}

void MainWindow::openWallpaperSettings() {
    if (wallpaperDialog_) wallpaperDialog_->exec();
    updateSummary();
    const int n = pictureCount();
    if (n == 0) {
        settings_.CurrentImageIndex = 0;
        storeIndexQuietly();
        previewLabel->hide();
        indexLabel->setText(Translated(kNoPictureLabel));
        return;
    }
    showIndexWithoutChange();
}

void MainWindow::showIndexWithoutChange() {
    const int n = pictureCount();
    settings_.CurrentImageIndex = RevalidateIndex(settings_.CurrentImageIndex, n);
    storeIndexQuietly();
    const PictureEntry& e = pictureEntries().at(settings_.CurrentImageIndex);
    indexLabel->setText(IndexLabelText(e.name, settings_.CurrentImageIndex, n));
    showPreview(e.location);
    if (composer_) composer_->Decoder().Release(); // no composition follows this preview
}

void MainWindow::openOptions() {
    if (optionsDialog_) optionsDialog_->exec();
    applyRotationAfterOptions();
}

void MainWindow::applyRotationAfterOptions() {
    updateSummary();
    rotationTimed_ = settings_.OptionRotateType == 3;
    restartRotationTimer();
}

void MainWindow::centreOnScreen() {
    if (centred_) return;
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::openScreenSaverSetup() {
    if (const QString why = StartScreenSaverSetup(); !why.isEmpty()) ShowApplicationError(why);
}

void MainWindow::openDownloader() {
    if (const QString why = StartDownloader(); !why.isEmpty()) ShowApplicationError(why);
}

void MainWindow::bringForward() {
    if (!isVisible()) return; // a hidden window stays hidden
    raise();
    activateWindow();
}

void MainWindow::showFromHotKey() {
    centreOnScreen();
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::minimiseApplication() {
    // With the tray icon shown the program lives in the tray only; without one (hidden mode, or
    // a desktop with no tray) the window is minimised to the task bar.
    if (trayShown() && trayWatcher_->Available()) {
        hide();
        return;
    }
    minimisingDirectly_ = true;
    showMinimized();
    minimisingDirectly_ = false;
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Every point of the window outside its buttons and image panels drags it.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // Hidden mode: minimising hides the window completely; only the hot key brings it back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        settings_.OptionShowIcon == 1 && !minimisingDirectly_) {
        setTrayEnabled(false);
        QTimer::singleShot(0, this, [this] { hide(); });
    }
    QWidget::changeEvent(event);
}
