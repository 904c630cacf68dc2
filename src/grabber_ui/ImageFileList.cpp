#include "grabber_ui/ImageFileList.h"

#include "platform/FileNameBytes.h"
#include "shared/PictureKind.h"

#include <QDir>
#include <stdexcept>

QString FileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

void ImageFileList::ScanFolder(const QString& folder) {
    Clear();
    // The name decides, before the kind of entry: a folder named "old.jpg" is listed too, and
    // dropped later by whoever cannot read it.
    // Names that are not valid UTF-8 are listed too, with replacement characters.
    for (const QString& name :
         platform::EntryNames(folder.isEmpty() ? QStringLiteral("/") : folder))
        if (IsPictureFile(name)) Add(folder + u'/' + name);
}

void ImageFileList::Add(const QString& path) {
    items_.append(path);
}

void ImageFileList::Clear() {
    items_.clear();
    index_ = -1;
}

void ImageFileList::AssignFrom(const QStringList& paths) {
    items_ = paths;
}

QString ImageFileList::Current() const {
    if (index_ < 0 || index_ >= Count())
        throw std::out_of_range(
            QStringLiteral("List index out of bounds (%1)").arg(index_).toStdString());
    return items_.at(index_);
}

QString ImageFileList::CurrentName() const {
    return FileNamePart(Current());
}

QString ImageFileList::Next() {
    index_ = index_ + 1 == Count() ? 0 : index_ + 1;
    return Current();
}

QString ImageFileList::Previous() {
    index_ = index_ != 0 ? index_ - 1 : Count() - 1;
    return Current();
}
