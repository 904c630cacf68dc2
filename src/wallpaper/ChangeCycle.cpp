#include "ChangeCycle.h"

#include "PictureList.h"
#include "Settings.h"
#include "shared/PictureKind.h"

#include <climits>

bool IsQuickModeArgument(const QString& firstArgument) {
    const QString a = firstArgument.toUpper();
    return a.startsWith(QLatin1String("/Q")) || a.startsWith(QLatin1String("-Q")) ||
           a.startsWith('Q');
}

int NextIndex(int index, int count) {
    long long next = static_cast<long long>(index) + 1;
    if (next < 0) next = 0;
    if (next > count - 1) next = 0;
    return static_cast<int>(next);
}

int NavigateIndex(int tag, int index, int count) {
    switch (tag) {
    case NavFirst:
        index = 0;
        break;
    case NavPrevious:
        index = index - 1 < 0 ? 0 : index - 1;
        break;
    case NavNext:
        index = index >= count - 1 ? count - 1 : index + 1;
        break;
    case NavLast:
        index = count - 1;
        break;
    default:
        break;
    }
    return index;
}

int RevalidateIndex(int index, int count) {
    return index < 0 || index > count - 1 ? 0 : index;
}

QString IndexLabelText(const QString& name, int index, int count) {
    return name + '(' + QString::number(static_cast<long long>(index) + 1) + '/' +
           QString::number(count) + ')';
}

int RotationIntervalMs(double minutes) {
    const int ms = RoundHalfEven(minutes * 60.0 * 1000.0);
    return ms < 0 ? 0 : ms;
}

QString StartPictureLocation() {
    PictureEntries entries;
    QString error;
    if (!ReadPictureListFile(PictureListFilePath(), &entries, &error)) return QString();
    return StartPictureLocation(entries);
}

PictureEntries ReadStartPictureList(QString* problem) {
    PictureEntries entries;
    QString error;
    if (!ReadPictureListFile(PictureListFilePath(), &entries, &error, problem)) *problem = error;
    return entries;
}

QString StartPictureLocation(const PictureEntries& entries) {
    if (entries.isEmpty()) return QString();
    const int index = platform::IniFile(SettingsFilePath())
                          .ReadInteger(SettingsSection::General, "CurrentImageIndex", 0);
    const QString location =
        entries.at(NextIndex(index, static_cast<int>(entries.size()))).location;
    return IsFlashFile(location) ? QString() : location;
}
