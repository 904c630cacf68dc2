/*
 * Holds the index arithmetic for stepping through the picture list, and the start-up lookup of
 * which entry will be shown. The lookup reads the stored picture list and the stored
 * CurrentImageIndex, then takes the entry one past that index with NextIndex.
 */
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
    // The index is widened so that INT_MAX + 1 cannot overflow. For example, index 11 of 12 gives
    // 12 > 11, so 0; a count of 0 always gives 0.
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
        // Next is clamped, not wrapped: NavNext from 11 of 12 stays at 11.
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
    // The index is widened before adding 1 so that INT_MAX still prints as a positive number.
    return name + '(' + QString::number(static_cast<long long>(index) + 1) + '/' +
           QString::number(count) + ')';
}

int RotationIntervalMs(double minutes) {
    // 0.5 minutes becomes 30000 ms, and any negative result ends as 0.
    const int ms = RoundHalfEven(minutes * 60.0 * 1000.0);
    return ms < 0 ? 0 : ms;
}

QString StartPictureLocation() {
    StoredPictureList list;
    QString error;
    if (!ReadStoredPictureList(PictureListFilePath(), &list, &error)) return QString();
    return StartPictureLocation(list);
}

StoredPictureList ReadStartPictureList(QString* problem) {
    StoredPictureList list;
    QString error;
    // problem must not be null; when the read fails, it is overwritten with the read's error.
    if (!ReadStoredPictureList(PictureListFilePath(), &list, &error, problem)) *problem = error;
    return list;
}

QString StartPictureLocation(const StoredPictureList& list) {
    if (list.isEmpty()) return QString();
    const int index = platform::IniFile(SettingsFilePath())
                          .ReadInteger(SettingsSection::General, "CurrentImageIndex", 0);
    // Start-up moves one past the stored index: index 4 in a list of 5 gives entry 0, and an index
    // beyond the list also gives 0.
    const QString location = list.at(NextIndex(index, static_cast<int>(list.size()))).location;
    return IsFlashFile(location) ? QString() : location;
}
