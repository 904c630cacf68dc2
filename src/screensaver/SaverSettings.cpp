#include "SaverSettings.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <utility>

using platform::IniFile;

namespace {

bool ReadBool(const IniFile& ini, const QString& key, bool def) {
    return ini.ReadInteger(kSaverSection, key, def ? 1 : 0) != 0;
}

int ReadInt(const IniFile& ini, const QString& key, int def) {
    return ini.ReadInteger(kSaverSection, key, def);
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
    return qRgb(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}
quint32 ToBgr(QRgb c) {
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

} // namespace

QString SaverSettings::DefaultSlideShowFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QStringLiteral("/") : pictures;
}

SaverSettings ReadSaverSettings(const IniFile& ini) {
    const SaverSettings d;
    SaverSettings s;
    s.cbStyle = ReadInt(ini, QStringLiteral("cbStyle"), d.cbStyle);
    s.rgStyleControl = ReadInt(ini, QStringLiteral("rgStyleControl"), d.rgStyleControl);
    s.edtProgressStep = ReadInt(ini, QStringLiteral("edtProgressStep"), d.edtProgressStep);
    s.edtProgressDelay = ReadInt(ini, QStringLiteral("edtProgressDelay"), d.edtProgressDelay);
    s.ckExactTiming = ReadBool(ini, QStringLiteral("ckExactTiming"), d.ckExactTiming);
    s.ckThreaded = ReadBool(ini, QStringLiteral("ckThreaded"), d.ckThreaded);
    s.ckCenter = ReadBool(ini, QStringLiteral("ckCenter"), d.ckCenter);
    s.ckStretch = ReadBool(ini, QStringLiteral("ckStretch"), d.ckStretch);
    s.ckProportional = ReadBool(ini, QStringLiteral("ckProportional"), d.ckProportional);
    s.cbBackgroundMode = ReadInt(ini, QStringLiteral("cbBackgroundMode"), d.cbBackgroundMode);
    s.btnChangeBackground =
        ini.ReadString(kSaverSection, QStringLiteral("btnChangeBackground"), d.btnChangeBackground);
    s.edtFrameWidth = ReadInt(ini, QStringLiteral("edtFrameWidth"), d.edtFrameWidth);
    s.btnChangeFrameColor =
        ini.ReadString(kSaverSection, QStringLiteral("btnChangeFrameColor"), d.btnChangeFrameColor);
    s.usemorvane = ReadBool(ini, QStringLiteral("usemorvane"), d.usemorvane);
    s.chooseadirctory =
        ini.ReadString(kSaverSection, QStringLiteral("chooseadirctory"), d.chooseadirctory);
    s.ckOverDraw = ReadBool(ini, QStringLiteral("ckOverDraw"), d.ckOverDraw);
    s.tbDisplayInterval = ReadInt(ini, QStringLiteral("tbDisplayInterval"), d.tbDisplayInterval);
    return s;
}

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}

int EditFieldInteger(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw ConversionError(text);
    return v;
}

void WriteSaverSettings(IniFile& ini, const SaverSettingsEdits& edits) {
    const SaverSettings& s = edits.values;
    auto integer = [&](const char* key, int v) {
        ini.WriteInteger(kSaverSection, QString::fromLatin1(key), v);
    };
    auto boolean = [&](const char* key, bool v) { integer(key, v ? 1 : 0); };
    auto text = [&](const char* key, const QString& v) {
        ini.WriteString(kSaverSection, QString::fromLatin1(key), v);
    };
    integer("cbStyle", s.cbStyle);
    integer("rgStyleControl", s.rgStyleControl);
    integer("edtProgressStep", EditFieldInteger(edits.edtProgressStep));
    integer("edtProgressDelay", EditFieldInteger(edits.edtProgressDelay));
    boolean("ckExactTiming", s.ckExactTiming);
    boolean("ckThreaded", s.ckThreaded);
    boolean("ckCenter", s.ckCenter);
    boolean("ckStretch", s.ckStretch);
    boolean("ckProportional", s.ckProportional);
    integer("cbBackgroundMode", s.cbBackgroundMode);
    text("btnChangeBackground", s.btnChangeBackground);
    integer("edtFrameWidth", EditFieldInteger(edits.edtFrameWidth));
    text("btnChangeFrameColor", s.btnChangeFrameColor);
    boolean("usemorvane", s.usemorvane);
    text("chooseadirctory", s.chooseadirctory);
    boolean("ckOverDraw", s.ckOverDraw);
    integer("tbDisplayInterval", s.tbDisplayInterval);
}

std::optional<QRgb> ColorFromText(const QString& text) {
    const QString t = text.trimmed();
    for (const auto& [name, rgb] : kColours)
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith('$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xffffff) return std::nullopt;
    return FromBgr(quint32(v));
}

QString ColorToText(QRgb colour) {
    const QRgb rgb = colour & 0xffffff;
    for (const auto& [name, value] : kColours)
        if (value == rgb) return QString::fromLatin1(name);
    return QStringLiteral("$%1").arg(ToBgr(colour), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry) {
    return FindMainProgramDir(registry, platform::ProgramDirCandidates());
}

std::optional<QString> FindMainProgramDir(const platform::RegistryStore& registry,
                                          const QStringList& candidates) {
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
    if (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
    return dir;
}
