/*
 * Builds the slideshow's picture list from a picture-list file or a folder, and drives a
 * transition player through a repeating cycle. Start reads the settings, configures the player,
 * preloads a picture and runs NextTransition. When the player reports it started, the next picture
 * is picked and loaded while the current transition plays. When it stops and is idle, DisplayTimer
 * starts, and its timeout runs NextTransition again. PreviousPicture, CurrentPicture and
 * StyleIndex carry state between these steps.
 */
#include "SlideShow.h"

#include "shared/Picture.h"
#include "transitions/TransitionStyles.h"
#include "wallpaper/PictureList.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

using transitions::kStyleCount;

// Matches an ending anywhere in the text, not only at its end, and ignores case: "Photo.JPG" and
// "a.png.txt" both match.
bool NamesSlideShowPicture(const QString& text) {
    static const char* const kEndings[] = {".jpg",  ".jpeg", ".bmp",  ".png",
                                           ".webp", ".avif", ".heic", ".heif"};
    const QString lower = text.toLower();
    return std::any_of(std::begin(kEndings), std::end(kEndings),
                       [&](const char* e) { return lower.contains(QLatin1String(e)); });
}

// A missing or unreadable list gives an empty list. Each entry is tested on its name, size and
// location joined with ';', so the ending may come from any of the three. The entry is kept only
// when its location is an existing file.
QStringList PicturesFromPictureList(const QString& piclistPath) {
    PictureEntries entries;
    QString error;
    if (!QFileInfo::exists(piclistPath) || !ReadPictureListFile(piclistPath, &entries, &error))
        return {};
    QStringList pictures;
    for (const PictureEntry& e : entries) {
        const QString line = e.name + ';' + e.size + ';' + e.location;
        if (NamesSlideShowPicture(line) && QFileInfo(e.location).isFile()) pictures << e.location;
    }
    return pictures;
}

// Hidden files are included and entries are sorted by name, each joined to the folder path; an
// empty or missing folder gives an empty list.
QStringList PicturesInFolder(const QString& folder) {
    QStringList pictures;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return pictures;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (NamesSlideShowPicture(f.fileName())) pictures << f.filePath();
    return pictures;
}

// Case 0 wraps: index kStyleCount - 1 gives 0, and a negative index also restarts at 0. Case 1
// ignores index and returns whatever random draws.
int NextStyleIndex(int index, int styleChange, const std::function<int(int)>& random) {
    switch (styleChange) {
    case 0:
        return index < 0 || index + 1 >= kStyleCount ? 0 : index + 1;
    case 1:
        return random(kStyleCount);
    default:
        return index;
    }
}

// Example: start (100, 100) and now (105, 94) give dx 5 and dy 6, so it ends; (105, 95) does not.
bool MovedFarEnoughToEnd(QPoint start, QPoint now) {
    return std::abs(now.x() - start.x()) >= 6 || std::abs(now.y() - start.y()) >= 6;
}

// The timer repeats, but NextTransition stops it first, and OnPlayerStopped restarts it; the
// player's started and stopped signals drive picking and timing.
SlideShow::SlideShow(transitions::TransitionPlayer& player, QObject* parent)
    : QObject(parent), DisplayTimer(new QTimer(this)), player_(player),
      random_([](int n) { return int(QRandomGenerator::global()->bounded(n)); }) {
    DisplayTimer->setSingleShot(false);
    connect(DisplayTimer, &QTimer::timeout, this, [this] { NextTransition(); });
    connect(&player_, &transitions::TransitionPlayer::started, this, [this] { OnPlayerStarted(); });
    connect(&player_, &transitions::TransitionPlayer::stopped, this, [this] { OnPlayerStopped(); });
}

// Without mainDir the settings and pictures keep whatever they held. With no pictures,
// PickNextPicture and NextTransition return at once, so nothing is shown and the timer never
// starts.
void SlideShow::Start(const std::optional<QString>& mainDir) {
    if (mainDir) {
        const platform::IniFile ini(*mainDir + QStringLiteral("/settings.ini"));
        settings_ = ReadSaverSettings(ini);
        pictures_ = settings_.useMorvaneImages
                        ? PicturesFromPictureList(*mainDir + QStringLiteral("/piclist.dat"))
                        : PicturesInFolder(settings_.imageFolder);
    }
    Configure();
    PickNextPicture();
    NextTransition();
}

void SlideShow::Configure() {
    const SaverSettings& s = settings_;
    // StyleIndex restarts from the stored style on each call.
    StyleIndex = s.styleIndex;
    player_.SetStyle(StyleIndex + 1); // refused outside the styles
    player_.SetStep(s.progressStep);
    player_.SetDelay(s.progressDelay);
    player_.SetExactTiming(s.exactTiming);
    player_.SetThreaded(s.threaded);
    player_.SetOverDraw(s.overDraw);
    transitions::ScreenLayout layout;
    layout.placement = {s.center, s.stretch, s.proportional, shrinkToFit_};
    // Modes outside 0 ... 3 are clamped: a stored 7 becomes 3 and -1 becomes 0.
    layout.backgroundMode = transitions::BackgroundMode(std::clamp(s.backgroundMode, 0, 3));
    if (!s.backgroundPicture.isEmpty() && QFileInfo(s.backgroundPicture).isFile()) {
        auto background = std::make_shared<Bitmap24>();
        try {
            LoadPicture(s.backgroundPicture, *background);
            layout.background = std::move(background);
        } catch (const PictureError&) {
            // A background that cannot be read is not used, like a missing one.
        }
    }
    layout.frameWidth = std::clamp(s.frameWidth, 0, 1000);
    // A frame colour text that cannot be read gives black.
    layout.frameColor = ColorFromText(s.frameColor).value_or(qRgb(0, 0, 0));
    player_.SetLayout(layout);
    // A negative interval becomes 0.
    DisplayTimer->setInterval(std::max(0, s.displayInterval));
}

void SlideShow::PickNextPicture() {
    if (pictures_.isEmpty()) return;
    int i = random_(int(pictures_.size()));
    // No immediate repeat, where the list holds another picture at all.
    const bool another = std::any_of(pictures_.begin(), pictures_.end(),
                                     [&](const QString& p) { return p != PreviousPicture; });
    // The loop ends because another picture exists. Example: list {a, b} with previous a repeats
    // draws until b. With one picture, or all equal to the previous one, the first draw stands.
    if (pictures_.size() >= 2 && another)
        while (pictures_[i] == PreviousPicture)
            i = random_(int(pictures_.size()));
    CurrentPicture = pictures_[i];
    player_.LoadPicture(CurrentPicture);
}

void SlideShow::NextTransition() {
    // The repeating timer is stopped here so it cannot fire again until the player has finished
    // and OnPlayerStopped restarts it.
    DisplayTimer->stop();
    if (pictures_.isEmpty()) return;
    if (player_.Busy()) player_.Stop();
    StyleIndex = NextStyleIndex(StyleIndex, settings_.styleChange, random_);
    player_.SetStyle(StyleIndex + 1);
    PreviousPicture = CurrentPicture;
    // A picture that cannot be read leaves the list, and another one is shown in its place.
    while (!player_.Execute()) {
        pictures_.removeAll(CurrentPicture);
        if (pictures_.isEmpty()) return;
        PickNextPicture();
        // The replacement becomes PreviousPicture, so the picture preloaded once the transition
        // starts differs from it.
        PreviousPicture = CurrentPicture;
    }
}

void SlideShow::OnPlayerStarted() {
    // Picks and loads the picture for the following transition while this one plays; the display
    // interval is not counted during a transition.
    DisplayTimer->stop();
    PickNextPicture();
}

void SlideShow::OnPlayerStopped() {
    // The display interval is counted only from when the player is idle again.
    if (!player_.Busy() && !pictures_.isEmpty()) DisplayTimer->start();
}
