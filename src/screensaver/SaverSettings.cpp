/*
 * Maps the screen saver's settings between an IniFile and SaverSettings, converts colour texts,
 * and finds the main program's folder. Reading clamps each number to its range and falls back to
 * the struct's defaults. Writing converts the three edit texts first, so a ConversionError leaves
 * the file untouched, and then sets every key inside one ModifyIniDocument call. Colours are
 * stored with red in the low byte, either as a table name or as "$" followed by hexadecimal
 * digits.
 */
#include "SaverSettings.h"

#include "platform/IniDocument.h"
#include "platform/Paths.h"
#include "transitions/TransitionStyles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <utility>

using platform::IniFile;

namespace {

bool ReadBool(const IniFile& ini, const QString& key, bool def) {
    // Booleans are stored as integers. The default goes into the lookup as 1 or 0, and any
    // non-zero value reads as true.
    return ini.ReadInteger(kSaverSection, key, def ? 1 : 0) != 0;
}

int ReadInt(const IniFile& ini, const QString& key, int def, SaverRange range) {
    // Stored values out of range are pulled to the nearer bound, so a progress step of 250 becomes
    // 100 and 0 becomes 1.
    return std::clamp(ini.ReadInteger(kSaverSection, key, def), range.min, range.max);
}

// The named colours with their red, green and blue.
constexpr std::array<std::pair<const char*, QRgb>, 20> kColours = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x800000},     {"clGreen", 0x008000},
    {"clOlive", 0x808000}, {"clNavy", 0x000080},       {"clPurple", 0x800080},
    {"clTeal", 0x008080},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},   {"clLime", 0x00FF00},       {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
}};

// 0x00BBGGRR and back.
QRgb FromBgr(quint32 v) {
    // Red comes from the low byte: 0x0000FF gives qRgb(255, 0, 0).
    return qRgb(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}
quint32 ToBgr(QRgb c) {
    // The inverse of FromBgr; alpha is dropped.
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

} // namespace

QString SaverSettings::DefaultSlideShowFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to "/" when the platform reports no pictures folder.
    return pictures.isEmpty() ? QStringLiteral("/") : pictures;
}

SaverSettings ReadSaverSettings(const IniFile& ini) {
    // A default-constructed instance supplies each key's fallback value.
    const SaverSettings d;
    SaverSettings s;
    s.styleIndex =
        ReadInt(ini, QStringLiteral("cbStyle"), d.styleIndex, {0, transitions::kStyleCount - 1});
    s.styleChange =
        ReadInt(ini, QStringLiteral("rgStyleControl"), d.styleChange, kStyleChangeRange);
    s.progressStep =
        ReadInt(ini, QStringLiteral("edtProgressStep"), d.progressStep, kProgressStepRange);
    s.progressDelay =
        ReadInt(ini, QStringLiteral("edtProgressDelay"), d.progressDelay, kProgressDelayRange);
    s.exactTiming = ReadBool(ini, QStringLiteral("ckExactTiming"), d.exactTiming);
    s.threaded = ReadBool(ini, QStringLiteral("ckThreaded"), d.threaded);
    s.center = ReadBool(ini, QStringLiteral("ckCenter"), d.center);
    s.stretch = ReadBool(ini, QStringLiteral("ckStretch"), d.stretch);
    s.proportional = ReadBool(ini, QStringLiteral("ckProportional"), d.proportional);
    s.backgroundMode =
        ReadInt(ini, QStringLiteral("cbBackgroundMode"), d.backgroundMode, kBackgroundModeRange);
    s.backgroundPicture =
        ini.ReadString(kSaverSection, QStringLiteral("btnChangeBackground"), d.backgroundPicture);
    s.frameWidth = ReadInt(ini, QStringLiteral("edtFrameWidth"), d.frameWidth, kFrameWidthRange);
    s.frameColor =
        ini.ReadString(kSaverSection, QStringLiteral("btnChangeFrameColor"), d.frameColor);
    s.useMorvaneImages = ReadBool(ini, QStringLiteral("usemorvane"), d.useMorvaneImages);
    s.imageFolder = ini.ReadString(kSaverSection, QStringLiteral("chooseadirctory"), d.imageFolder);
    s.overDraw = ReadBool(ini, QStringLiteral("ckOverDraw"), d.overDraw);
    s.displayInterval =
        ReadInt(ini, QStringLiteral("tbDisplayInterval"), d.displayInterval, kDisplayIntervalRange);
    return s;
}

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(
          QCoreApplication::translate("SaverSettings", "'%1' is not a valid integer value")
              .arg(text)
              .toStdString()) {}

int EditFieldInteger(const QString& text) {
    bool ok = false;
    // Blanks around the number are allowed, so " 12 " gives 12, while "12a" or an empty text
    // throws.
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw ConversionError(text);
    return v;
}

void WriteSaverSettings(IniFile& ini, const SaverSettingsEdits& edits) {
    const SaverSettings& s = edits.values;
    // Every edit field is converted before anything is written.
    const int progressStep = EditFieldInteger(edits.progressStep);
    const int progressDelay = EditFieldInteger(edits.progressDelay);
    const int frameWidth = EditFieldInteger(edits.frameWidth);
    const auto number = [](int v) { return QString::number(v); };
    const auto boolean = [](bool v) { return QString::number(v ? 1 : 0); };
    // Line breaks become spaces, because a value spanning lines would split its INI line.
    const auto text = [](QString v) { return v.replace('\r', ' ').replace('\n', ' '); };
    // Keys missing from the file are added in this order.
    const std::pair<const char*, QString> values[] = {
        {"cbStyle", number(s.styleIndex)},
        {"rgStyleControl", number(s.styleChange)},
        {"edtProgressStep", number(progressStep)},
        {"edtProgressDelay", number(progressDelay)},
        {"ckExactTiming", boolean(s.exactTiming)},
        {"ckThreaded", boolean(s.threaded)},
        {"ckCenter", boolean(s.center)},
        {"ckStretch", boolean(s.stretch)},
        {"ckProportional", boolean(s.proportional)},
        {"cbBackgroundMode", number(s.backgroundMode)},
        {"btnChangeBackground", text(s.backgroundPicture)},
        {"edtFrameWidth", number(frameWidth)},
        {"btnChangeFrameColor", text(s.frameColor)},
        {"usemorvane", boolean(s.useMorvaneImages)},
        {"chooseadirctory", text(s.imageFolder)},
        {"ckOverDraw", boolean(s.overDraw)},
        {"tbDisplayInterval", number(s.displayInterval)},
    };
    // A relative file name is resolved against the current folder here.
    const QString path = QFileInfo(ini.FileName()).absoluteFilePath();
    QString error;
    const bool written = platform::ModifyIniDocument(
        path,
        [&](platform::IniDocument& doc) {
            for (const auto& [key, value] : values)
                doc.SetValue(kSaverSection, QString::fromLatin1(key), value);
            return true;
        },
        &error);
    // The message gathered in error is not passed on; the thrown error carries only the path.
    if (!written) throw platform::IniWriteError(path);
}

std::optional<QRgb> ColorFromText(const QString& text) {
    const QString t = text.trimmed();
    // Names are tried first and ignore case, so "CLRED" gives red.
    for (const auto& [name, rgb] : kColours)
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    bool ok = false;
    qlonglong v = 0;
    // "$" and "0x" both mean hexadecimal, and anything else is read as decimal. Because the layout
    // is 00BBGGRR, "255" gives red and "$FF0000" gives blue.
    if (t.startsWith('$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Negative values and values above 24 bits are rejected.
    if (!ok || v < 0 || v > 0xffffff) return std::nullopt;
    return FromBgr(quint32(v));
}

QString ColorToText(QRgb colour) {
    // Alpha is masked off before comparing with the table.
    const QRgb rgb = colour & 0xffffff;
    for (const auto& [name, value] : kColours)
        if (value == rgb) return QString::fromLatin1(name);
    // Unnamed colours become "$" plus 8 upper-case hex digits, so qRgb(1, 2, 3) gives "$00030201".
    return QStringLiteral("$%1").arg(ToBgr(colour), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry) {
    return FindMainProgramDir(registry, platform::ProgramDirCandidates());
}

std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry,
                                          const QStringList& candidates) {
    // The registry value wins over every candidate, even when that folder does not exist.
    QString dir = registry
                      .ReadString(platform::kLocalMachine + QStringLiteral("\\SOFTWARE\\Morvane"),
                                  QStringLiteral("InstalledDir"))
                      .value_or(QString());
    if (dir.isEmpty()) {
        for (const QString& candidate : candidates)
            if (QFileInfo(candidate).isDir()) {
                dir = candidate;
                break;
            }
    }
    if (dir.isEmpty()) return std::nullopt;
    // A lone "/" is kept, while "/opt/x/" becomes "/opt/x".
    if (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
    return dir;
}
