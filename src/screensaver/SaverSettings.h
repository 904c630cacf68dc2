#pragma once
#include "platform/IniFile.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QRgb>
#include <QString>
#include <optional>
#include <stdexcept>

// The screen saver's settings: the section "ScreenSaver" of the main program's settings.ini.
// The keys (see ReadSaverSettings) are names in stored files and keep their spelling.

inline const QString kSaverSection = QStringLiteral("ScreenSaver");

struct SaverSettings {
    int styleIndex = 0;     // index of the transition style; style number = index + 1
    int styleChange = 1;    // 0 sequential, 1 random, 2 disabled style change
    int progressStep = 1;   // per cent of a transition per step
    int progressDelay = 30; // milliseconds between steps
    bool exactTiming = true;
    bool threaded = true;
    bool center = true;
    bool stretch = false;
    bool proportional = true;
    int backgroundMode = 0; // 0 none, 1 tile, 2 stretch, 3 centre
    QString backgroundPicture;
    int frameWidth = 1;
    QString frameColor = QStringLiteral("clBlack");
    bool useMorvaneImages = true;
    QString imageFolder = DefaultSlideShowFolder();
    bool overDraw = true;
    int displayInterval = 8000; // milliseconds between transitions

    // The folder a new setting shows pictures from: the user's pictures folder.
    static QString DefaultSlideShowFolder();

    bool operator==(const SaverSettings&) const = default;
};

// The range each number has a meaning in. The dialog offers narrower ones (step 1 ... 25,
// delay 5 ... 1000, frame 0 ... 10, display 1 ... 30 seconds) but keeps what the file holds
// within these.
struct SaverRange {
    int min, max;
};
inline constexpr SaverRange kStyleChangeRange{0, 2};
inline constexpr SaverRange kProgressStepRange{1, 100};    // per cent
inline constexpr SaverRange kProgressDelayRange{1, 10000}; // milliseconds
inline constexpr SaverRange kBackgroundModeRange{0, 3};
inline constexpr SaverRange kFrameWidthRange{0, 100};          // pixels
inline constexpr SaverRange kDisplayIntervalRange{1, 3600000}; // milliseconds
// The style index runs from 0 to the transition styles' count - 1.

// Every key with its default, each number clamped to its range (the style index to the
// styles); a value other than 0 reads as true.
SaverSettings ReadSaverSettings(const platform::IniFile& ini);

// The settings as the dialog holds them: the three edit fields as their texts.
struct SaverSettingsEdits {
    SaverSettings values;
    QString progressStep, progressDelay, frameWidth;
};

// A text that is not a whole number; what() is "'text' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    QString Message() const { return QString::fromUtf8(what()); }
};
// The whole number of an edit field's text; throws ConversionError.
int EditFieldInteger(const QString& text);

// Writes every key, in the dialog's order, as one replace of the file under its lock, so that a
// save stopped at any moment leaves the section whole, before or after; other sections and
// lines are kept. An edit field that is not a whole number throws ConversionError and nothing is
// written; a refused write throws platform::IniWriteError.
void WriteSaverSettings(platform::IniFile& ini, const SaverSettingsEdits& edits);

// Colour texts: a colour name ("clBlack" ... "clMedGray") or "$" and eight hexadecimal digits
// 00BBGGRR; reading also takes decimal numbers of that value. Unreadable texts give nullopt.
std::optional<QRgb> ColorFromText(const QString& text);
// The name when the colour has one, else the hexadecimal form.
QString ColorToText(QRgb colour);

// The main program's folder, where settings.ini and piclist.dat lie: the registry store's
// "InstalledDir" under HKEY_LOCAL_MACHINE\SOFTWARE\Morvane when set, else the first existing
// folder among the candidates (by default those the main program keeps its files in:
// platform::ProgramDirCandidates). One trailing "/" is removed.
std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry);
std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry,
                                          const QStringList& candidates);
inline const QString kNoMainProgramDirMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "SaverSettings", "Can't find Morvane installed directory, please re-install Morvane."));
// kNoMainProgramDirMessage in the session's language.
inline QString NoMainProgramDirMessage() {
    return QCoreApplication::translate("SaverSettings",
                                       kNoMainProgramDirMessage.toUtf8().constData());
}
