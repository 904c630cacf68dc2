#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One row of the picture list: the file name, the size text ("1024*768", "N/A" for Flash
// movies) and the full path, which every wallpaper change uses.
struct PictureEntry {
    QString name;
    QString size;
    QString location;
    bool operator==(const PictureEntry&) const = default;
};
using PictureEntries = QList<PictureEntry>;

// piclist.dat in the program folder.
QString PictureListFilePath();

// One entry a line: name ";" size ";" location, where the location is the rest of the line.
// Lines end in CR LF, LF or CR; there is no escaping. A line whose field is longer than any
// valid one (a location past the system's path limit, a name past its file-name limit, a size
// text past kMaxSizeTextLength) is not a valid entry: it is left out, and *refused, when given,
// gets a line saying so ("line 3: the path is longer than 4095 bytes").
PictureEntries ParsePictureList(const QString& text, QStringList* refused = nullptr);
QByteArray FormatPictureList(const PictureEntries& entries);
// A missing file is an empty list. False, with a message, when the file cannot be read. When
// lines are left out as not valid, *refused (when given) gets a message naming them.
bool ReadPictureListFile(const QString& path, PictureEntries* entries, QString* error,
                         QString* refused = nullptr);

// A picture list as stored: the UTF-8 text of piclist.dat and where each valid entry's line lies
// in it, found in one pass. An entry is decoded when it is asked for, so a start that needs one
// entry of a long list pays neither for the others' strings nor for a list of lines.
class StoredPictureList {
public:
    StoredPictureList() = default;
    // Indexes the lines of text as ParsePictureList reads them; *refused (when given) gets a
    // line for each that is left out.
    explicit StoredPictureList(QByteArray text, QStringList* refused = nullptr);
    qsizetype size() const { return qsizetype(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    PictureEntry at(qsizetype index) const;
    PictureEntries Entries() const;

private:
    struct Line {
        qsizetype start, length;
    };
    QByteArray text_;
    std::vector<Line> lines_;
};
// As ReadPictureListFile, into the stored form.
bool ReadStoredPictureList(const QString& path, StoredPictureList* list, QString* error,
                           QString* refused = nullptr);

// The locations of a picture list, however it is held: how many, and the location of one. It
// refers to the list it was made from, which must outlive it.
struct PictureLocations {
    PictureLocations() = default;
    PictureLocations(qsizetype n, std::function<QString(qsizetype)> location)
        : count(n), at(std::move(location)) {}
    // Implicit: a list of entries serves wherever locations are asked for.
    PictureLocations(const PictureEntries& entries);
    qsizetype count = 0;
    std::function<QString(qsizetype)> at;
};
PictureLocations LocationsOf(const StoredPictureList& list);

// The longest valid fields of an entry, in bytes of their UTF-8 form: a path the system can
// open, a file name it can hold, and a size text.
qsizetype MaxPictureLocationBytes();
qsizetype MaxPictureNameBytes();
inline constexpr qsizetype kMaxSizeTextLength = 64;
// Replaces the file atomically.
bool WritePictureListFile(const QString& path, const PictureEntries& entries, QString* error);

// The part of a path after its last "\", ":" or "/".
QString ExtractFileName(const QString& path);

// Text comparison of the column sort: letters a-z compare as A-Z, all else by character code.
int ComparePictureText(const QString& a, const QString& b);

// The column sort: one direction flag a column, all ascending at first; each sort by a column
// uses its flag, then flips it.
class PictureListSorter {
public:
    enum Column { Name = 0, Size = 1, Location = 2 };
    void SortBy(PictureEntries& entries, int column);
    bool Ascending(int column) const { return ascending_[column]; }

private:
    bool ascending_[3] = {true, true, true};
};

// The validity test for one path added to the list: a picture name (IsPictureFile) is decoded
// whole, a Flash name listed unopened. Returns the entry to append; nullopt with an
// empty *error for an extension that is ignored silently; nullopt with the message
// "File: <path>\n\ris not a valid picture file." when a picture cannot be decoded.
std::optional<PictureEntry> MakePictureEntry(const QString& path, QString* error);

// The message shown for a file that is not a valid picture.
QString InvalidPictureMessage(const QString& path);

// The files of a folder (not its subfolders), in the order the file system lists them, as the
// folder text with a separator added and each name appended.
QStringList PictureFolderFiles(const QString& folder);

// The resolved form of a path, by which list entries are told apart: its canonical path when the
// file is there (links followed), else its cleaned absolute path.
QString ResolvedPicturePath(const QString& path);

// The paths of `paths` that neither the list nor an earlier path of them holds, compared by
// resolved path, in their order; *skipped (when given) gets how many were left out.
QStringList PathsNotListed(const QStringList& paths, const PictureEntries& list,
                           int* skipped = nullptr);
// What is said after duplicates were left out ("" for none).
QString SkippedDuplicatesMessage(int skipped);

// Files and folders dropped or chosen together: each folder stands for its own files (not its
// subfolders, as PictureFolderFiles gives them), each file for itself; paths that are neither
// are dropped.
QStringList ExpandPictureFolders(const QStringList& paths);

// The open dialog's filter in its stored form ("description|patterns|..."), and the same filter
// as Qt file-dialog name filters ("description (*.a *.b)").
inline const QString kPictureOpenFilter = QStringLiteral(
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.png;*.webp;*.avif;*.heic;*.heif;*.swf)|"
    "*.gif;*.jpg;*.jpeg;*.bmp;*.png;*.webp;*.avif;*.heic;*.heif;*.swf|GIF Image (*.gif)|*.gif|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "PNG Image (*.png)|*.png|WebP Image (*.webp)|*.webp|AVIF Image (*.avif)|*.avif|"
    "HEIC Image (*.heic;*.heif)|*.heic;*.heif|Flash (*.swf)|*.swf|Any File(*.*)|*.*");
QStringList DialogNameFilters(const QString& filter);
