#include "SlideShow.h"

#include "shared/Picture.h"
#include "transitions/TransitionStyles.h"
#include "wallpaper/PictureList.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

using transitions::kStyleCount;

bool NamesSlideShowPicture(const QString& text) {
    static const char* const kEndings[] = {".jpg",  ".jpeg", ".bmp",  ".png",
                                           ".webp", ".avif", ".heic", ".heif"};
    const QString lower = text.toLower();
    return std::any_of(std::begin(kEndings), std::end(kEndings),
                       [&](const char* e) { return lower.contains(QLatin1String(e)); });
}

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

QStringList PicturesInFolder(const QString& folder) {
    QStringList pictures;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return pictures;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (NamesSlideShowPicture(f.fileName())) pictures << f.filePath();
    return pictures;
}

int NextStyleIndex(int index, int control, const std::function<int(int)>& random) {
    switch (control) {
    case 0:
        return index < 0 || index + 1 >= kStyleCount ? 0 : index + 1;
    case 1:
        return random(kStyleCount);
    default:
        return index;
    }
}

bool MovedFarEnoughToEnd(QPoint start, QPoint now) {
    return std::abs(now.x() - start.x()) >= 6 || std::abs(now.y() - start.y()) >= 6;
}

SlideShow::SlideShow(transitions::PicShow& show, QObject* parent)
    : QObject(parent), Timer(new QTimer(this)), show_(show),
      random_([](int n) { return int(QRandomGenerator::global()->bounded(n)); }) {
    Timer->setSingleShot(false);
    connect(Timer, &QTimer::timeout, this, [this] { NextTransition(); });
    connect(&show_, &transitions::PicShow::started, this, [this] { PicShowStart(); });
    connect(&show_, &transitions::PicShow::stopped, this, [this] { PicShowStop(); });
}

void SlideShow::Start(const std::optional<QString>& mainDir) {
    if (mainDir) {
        const platform::IniFile ini(*mainDir + QStringLiteral("/settings.ini"));
        settings_ = ReadSaverSettings(ini);
        pictures_ = settings_.usemorvane
                        ? PicturesFromPictureList(*mainDir + QStringLiteral("/piclist.dat"))
                        : PicturesInFolder(settings_.chooseadirctory);
    }
    Configure();
    PickNextPicture();
    NextTransition();
}

void SlideShow::Configure() {
    const SaverSettings& s = settings_;
    StyleIndex = s.cbStyle;
    show_.SetStyle(StyleIndex + 1); // refused outside the styles
    show_.SetStep(s.edtProgressStep);
    show_.SetDelay(s.edtProgressDelay);
    show_.SetExactTiming(s.ckExactTiming);
    show_.SetThreaded(s.ckThreaded);
    show_.SetOverDraw(s.ckOverDraw);
    transitions::ScreenLayout layout;
    layout.placement = {s.ckCenter, s.ckStretch, s.ckProportional};
    layout.backgroundMode = transitions::BackgroundMode(std::clamp(s.cbBackgroundMode, 0, 3));
    if (!s.btnChangeBackground.isEmpty() && QFileInfo(s.btnChangeBackground).isFile()) {
        auto background = std::make_shared<Bitmap24>();
        try {
            LoadPicture(s.btnChangeBackground, *background);
            layout.background = std::move(background);
        } catch (const PictureError&) {
            // A background that cannot be read is not used, like a missing one.
        }
    }
    layout.frameWidth = std::clamp(s.edtFrameWidth, 0, 1000);
    layout.frameColor = ColorFromText(s.btnChangeFrameColor).value_or(qRgb(0, 0, 0));
    show_.SetLayout(layout);
    Timer->setInterval(std::max(0, s.tbDisplayInterval));
}

void SlideShow::PickNextPicture() {
    if (pictures_.isEmpty()) return;
    int i = random_(int(pictures_.size()));
    // No immediate repeat, where the list holds another picture at all.
    const bool another = std::any_of(pictures_.begin(), pictures_.end(),
                                     [&](const QString& p) { return p != PreviousPicture; });
    if (pictures_.size() >= 2 && another)
        while (pictures_[i] == PreviousPicture)
            i = random_(int(pictures_.size()));
    CurrentPicture = pictures_[i];
    show_.LoadPicture(CurrentPicture);
}

void SlideShow::NextTransition() {
    Timer->stop();
    if (pictures_.isEmpty()) return;
    if (show_.Busy()) show_.Stop();
    StyleIndex = NextStyleIndex(StyleIndex, settings_.rgStyleControl, random_);
    show_.SetStyle(StyleIndex + 1);
    PreviousPicture = CurrentPicture;
    // A picture that cannot be read leaves the list, and another one is shown in its place.
    while (!show_.Execute()) {
        pictures_.removeAll(CurrentPicture);
        if (pictures_.isEmpty()) return;
        PickNextPicture();
        PreviousPicture = CurrentPicture;
    }
}

void SlideShow::PicShowStart() {
    Timer->stop();
    PickNextPicture();
}

void SlideShow::PicShowStop() {
    if (!show_.Busy() && !pictures_.isEmpty()) Timer->start();
}
