#pragma once
#include "PictureList.h"

#include <QAbstractTableModel>

// The picture list as three columns (name, size, location) over the entries the settings window
// holds; a view asks only for the rows it shows, so a long list opens at once.
class PictureListModel : public QAbstractTableModel {
public:
    explicit PictureListModel(const PictureEntries& entries, QObject* parent = nullptr)
        : QAbstractTableModel(parent), entries_(entries) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // To be called after the entries changed in any way.
    void refresh() {
        beginResetModel();
        endResetModel();
    }

private:
    const PictureEntries& entries_;
};
