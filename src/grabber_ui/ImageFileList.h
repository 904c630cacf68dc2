#pragma once
#include <QString>
#include <QStringList>

// The browse list: full picture paths in the order they were added, with a current position
// that stepping wraps around. It does not check that its entries exist or can be read, and Index
// is not kept inside the bounds: reading or stepping with an Index outside 0..Count-1 (an empty
// list included) throws std::out_of_range with the list's index error.
class ImageFileList {
public:
    // Replaces the contents with the pictures of folder (given without a trailing separator; ""
    // is the root), in the order the file system returns them, without descending: every entry
    // whose name IsPictureFile takes (a picture kind the shared reader reads, by its extension
    // ignoring case), hidden files and folders so named included.
    // A folder that cannot be read gives an empty list. Index becomes -1.
    void ScanFolder(const QString& folder);
    void Add(const QString& path);
    void Clear();
    // Replaces the entries; Index is unchanged.
    void AssignFrom(const QStringList& paths);

    int Count() const { return int(items_.size()); }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    const QStringList& Items() const { return items_; }

    QString Current() const;
    // The file-name part of Current (FileNamePart).
    QString CurrentName() const;
    // Steps forward (from the last entry, and from -1, to the first) and returns the new entry.
    QString Next();
    // Steps back (from the first entry to the last) and returns the new entry.
    QString Previous();

private:
    QStringList items_;
    int index_ = -1;
};

// The file-name part of a path: the text after its last "/" (all of it without one). "\" and
// ":" are characters of a file name here, as in "photo 12:30.jpg".
QString FileNamePart(const QString& path);
