/*
 * Serves the picture list to a Qt view as a flat three-column table read straight from a
 * referenced entry list, which must outlive the model; only display text is given.
 */
#include "PictureListModel.h"

#include <QCoreApplication>

int PictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(entries_.size());
}

int PictureListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end of the list answer empty, so a view that asks before refresh after the
    // list shrank gets no data.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= entries_.size()) return {};
    const PictureEntry& e = entries_.at(index.row());
    switch (index.column()) {
    case 0:
        return e.name;
    case 1:
        return e.size;
    case 2:
        return e.location;
    default:
        return {};
    }
}

QVariant PictureListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The captions use the settings dialog's translation context, so they share its translations.
    static const char* const kCaptions[3] = {
        QT_TRANSLATE_NOOP("WallpaperSettingsDialog", "Name"),
        QT_TRANSLATE_NOOP("WallpaperSettingsDialog", "Size"),
        QT_TRANSLATE_NOOP("WallpaperSettingsDialog", "Location")};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 2)
        return {};
    return QCoreApplication::translate("WallpaperSettingsDialog", kCaptions[section]);
}
