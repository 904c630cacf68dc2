#pragma once
#include "SaverSettings.h"
#include "transitions/TransitionPlayer.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

// The slideshow's pictures: from the main program's piclist.dat, each line whose text names a
// picture kind the slideshow shows, its path after the second ";", when that file exists.
QStringList PicturesFromPictureList(const QString& piclistPath);
// The files directly in a folder (not its subfolders) whose names name such a kind, by name.
QStringList PicturesInFolder(const QString& folder);
// Whether a text, lower-cased, contains ".jpg", ".jpeg" or ".bmp", or the ending of one of the
// kinds the picture reader has learnt since (".png", ".webp", ".avif", ".heic", ".heif").
bool NamesSlideShowPicture(const QString& text);

// The automatic style change of SaverSettings::styleChange: 0 the next style (after the last,
// the first), 1 a random one (random(n) draws 0 ... n - 1), 2 (or any other value) no change.
int NextStyleIndex(int index, int styleChange, const std::function<int(int)>& random);

// Whether a pointer at `now` has moved far enough from `start` to end the slideshow: 6 pixels
// or more on either axis.
bool MovedFarEnoughToEnd(QPoint start, QPoint now);

// The slideshow: picks the pictures, paces the transitions of the player and changes their
// style. The window it runs in owns the player and the ending events.
class SlideShow : public QObject {
    Q_OBJECT
public:
    SlideShow(transitions::TransitionPlayer& player, QObject* parent = nullptr);

    // Reads the settings and the pictures from the main program's folder (none: nothing is
    // read and the screen stays black), configures the player and starts the first
    // transition.
    void Start(const std::optional<QString>& mainDir);

    void PickNextPicture();
    void NextTransition();
    void OnPlayerStarted();
    void OnPlayerStopped();

    // Whether pictures larger than the screen shrink to fit it instead of being cut, as they do
    // in another program's window; before Start.
    void SetShrinkToFit(bool on) { shrinkToFit_ = on; }

    // Draws an index 0 ... n - 1; random unless a test sets it.
    void SetRandom(std::function<int(int)> random) { random_ = std::move(random); }

    const SaverSettings& Settings() const { return settings_; }
    const QStringList& Pictures() const { return pictures_; }
    QString CurrentPicture, PreviousPicture;
    int StyleIndex = 0;
    QTimer* DisplayTimer;

private:
    void Configure();

    transitions::TransitionPlayer& player_;
    SaverSettings settings_;
    QStringList pictures_;
    std::function<int(int)> random_;
    bool shrinkToFit_ = false;
};
