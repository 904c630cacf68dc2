/*
 * Reads, writes, checks and sorts the picture list, and builds entries from paths the user picks.
 * ParsePictureList splits each line into name, size and location and drops lines whose fields pass
 * the system limits, using RefusalOf. ReadPictureListFile turns those refusals into one capped
 * message; FormatPictureList and WritePictureListFile go the other way. For adding paths,
 * ExpandPictureFolders replaces each folder with its files, PathsNotListed drops paths already
 * held, and MakePictureEntry decodes pictures to get their size text. PictureListSorter keeps one
 * direction flag per column, so repeated sorts by the same column alternate.
 */
#include "PictureList.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/Bitmap24.h"
#include "shared/Picture.h"
#include "shared/PictureKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>

QString PictureListFilePath() {
    return platform::JoinPath(platform::ProgramDir(), "piclist.dat");
}

// With PATH_MAX at 4096, for example, a location may take up to 4095 UTF-8 bytes before RefusalOf
// refuses it.
qsizetype MaxPictureLocationBytes() {
    return PATH_MAX - 1; // the limit counts the terminating zero
}

qsizetype MaxPictureNameBytes() {
    return NAME_MAX;
}

namespace {
// True when text is longer than maxBytes in UTF-8; a UTF-8 form is never shorter than the
// UTF-16 one, so an overlong text is never converted whole.
bool LongerThan(const QString& text, qsizetype maxBytes) {
    // The first test needs no encoding: a 5000-character text is refused at once, while 3000
    // copies of "é" pass it (3000 ≤ 4095) but fail the second, at 6000 UTF-8 bytes.
    return text.size() > maxBytes || text.toUtf8().size() > maxBytes;
}

// Why an entry is not valid, or "" when it is.
QString RefusalOf(const PictureEntry& e) {
    // The tests run location, then name, then size, so a line with several overlong fields reports
    // only the first one found.
    if (LongerThan(e.location, MaxPictureLocationBytes()))
        return QCoreApplication::translate(
                   "PictureList", "the path is longer than %1 bytes, the longest the system opens")
            .arg(MaxPictureLocationBytes());
    if (LongerThan(e.name, MaxPictureNameBytes()))
        return QCoreApplication::translate(
                   "PictureList", "the name is longer than %1 bytes, the longest file name")
            .arg(MaxPictureNameBytes());
    // Unlike the two fields above, the size text is counted in UTF-16 characters, not UTF-8 bytes.
    if (e.size.size() > kMaxSizeTextLength)
        return QCoreApplication::translate("PictureList",
                                           "the size text is longer than %1 characters")
            .arg(kMaxSizeTextLength);
    return QString();
}
} // namespace

// A refused line is skipped without stopping the parse, and lineNumber counts every line
// SplitLines yields, refused ones included, so each message points at the line as stored.
PictureEntries ParsePictureList(const QString& text, QStringList* refused) {
    PictureEntries entries;
    int lineNumber = 0;
    for (const QString& line : platform::SplitLines(text)) {
        ++lineNumber;
        PictureEntry e;
        // Only the first two semicolons split: "a.jpg;800*600;C:\x;y.jpg" gives name "a.jpg", size
        // "800*600" and location "C:\x;y.jpg". A line with no semicolon is all location, and one
        // with a single semicolon has no size text.
        const qsizetype first = line.indexOf(';');
        if (first < 0) {
            e.location = line;
        } else {
            e.name = line.left(first);
            const qsizetype second = line.indexOf(';', first + 1);
            if (second < 0) {
                e.location = line.mid(first + 1);
            } else {
                e.size = line.mid(first + 1, second - first - 1);
                e.location = line.mid(second + 1);
            }
        }
        if (const QString why = RefusalOf(e); !why.isEmpty()) {
            if (refused)
                *refused << QCoreApplication::translate("PictureList", "line %1: %2")
                                .arg(lineNumber)
                                .arg(why);
            continue;
        }
        entries << e;
    }
    return entries;
}

// Fields are written in the order ParsePictureList reads them, with no escaping, so only the
// location may hold ";" and still read back unchanged.
QByteArray FormatPictureList(const PictureEntries& entries) {
    QStringList lines;
    lines.reserve(entries.size());
    for (const PictureEntry& e : entries)
        lines << e.name + ';' + e.size + ';' + e.location;
    return platform::JoinLinesCrLf(lines);
}

// entries and *refused are cleared first, so after any return, a failed read included, they hold
// nothing from an earlier call.
bool ReadPictureListFile(const QString& path, PictureEntries* entries, QString* error,
                         QString* refused) {
    entries->clear();
    if (refused) refused->clear();
    // A list that was never saved reads as empty and counts as success, with *error left as it
    // was.
    if (!QFileInfo::exists(path)) return true;
    QString text;
    if (!platform::ReadTextFile(path, &text, error)) return false;
    QStringList lines;
    *entries = ParsePictureList(text, &lines);
    if (refused && !lines.isEmpty()) {
        // At most ten refusal lines are listed: with 13 refused lines the message shows the first
        // 10 and then "(and 3 more)".
        constexpr qsizetype kShown = 10;
        *refused = QCoreApplication::translate(
                       "PictureList", "Some entries of %1 are not valid and are left out of the "
                                      "picture list:")
                       .arg(path);
        for (qsizetype i = 0; i < std::min(kShown, lines.size()); ++i)
            *refused += '\n' + lines[i];
        if (lines.size() > kShown)
            *refused += QCoreApplication::translate("PictureList", "\n(and %1 more)")
                            .arg(lines.size() - kShown);
    }
    return true;
}

bool WritePictureListFile(const QString& path, const PictureEntries& entries, QString* error) {
    return platform::WriteFileAtomically(path, FormatPictureList(entries), error);
}

// Scans back from the end to the last "\", ":" or "/": "C:pic.bmp" gives "pic.bmp", and a path
// that ends in a separator gives an empty name.
QString ExtractFileName(const QString& path) {
    qsizetype i = path.size();
    while (i > 0 && path[i - 1] != '\\' && path[i - 1] != ':' && path[i - 1] != '/')
        --i;
    return path.mid(i);
}

// Only ASCII a-z are folded, by subtracting 32, so "b" sorts before "C" while "é" compares by its
// code. When one text is a prefix of the other, the shorter comes first: "ab" sorts before "ABC".
int ComparePictureText(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void PictureListSorter::SortBy(PictureEntries& entries, int column) {
    // A column outside 0-2 sorts nothing and flips no flag.
    if (column < 0 || column > 2) return;
    auto field = [column](const PictureEntry& e) -> const QString& {
        return column == Name ? e.name : column == Size ? e.size : e.location;
    };
    // The flag is read before the sort and flipped after it, so the first sort by Size is
    // ascending and the second descending. stable_sort keeps the order the last sort left among
    // rows with equal keys.
    const bool up = ascending_[column];
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const PictureEntry& l, const PictureEntry& r) {
                         const int c = ComparePictureText(field(l), field(r));
                         return up ? c < 0 : c > 0;
                     });
    ascending_[column] = !ascending_[column];
}

namespace {
// The validity test decodes the whole picture, so a damaged file is refused when it is added
// rather than when it is first shown.
bool ProbePicture(const QString& path, QSize* size) {
    // Any std::exception from LoadPicture counts as not valid, and *size is written only on
    // success.
    try {
        Bitmap24 picture;
        LoadPicture(path, picture);
        *size = QSize(picture.Width(), picture.Height());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

QString InvalidPictureMessage(const QString& path) {
    return QCoreApplication::translate("PictureList", "File: %1\n\ris not a valid picture file.")
        .arg(path);
}

std::optional<PictureEntry> MakePictureEntry(const QString& path, QString* error) {
    error->clear();
    // Picture names are tested before Flash names, so a path that both tests accept is decoded.
    if (IsPictureFile(path)) {
        QSize size;
        if (!ProbePicture(path, &size)) {
            *error = InvalidPictureMessage(path);
            return std::nullopt;
        }
        // The size text joins width and height with "*": a decoded 800 by 600 picture gives
        // "800*600".
        return PictureEntry{ExtractFileName(path),
                            QString::number(size.width()) + '*' + QString::number(size.height()),
                            path};
    }
    if (IsFlashFile(path)) // Flash movies are listed without being opened.
        return PictureEntry{ExtractFileName(path), QStringLiteral("N/A"), path};
    return std::nullopt;
}

QStringList PictureFolderFiles(const QString& folder) {
    QStringList files;
    // An empty folder text gives no files instead of being handed to QDirIterator.
    if (folder.isEmpty()) return files;
    // The separator is added only when it is missing, so "pics" and "pics/" both give
    // "pics/a.jpg".
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    // Hidden and system files are listed too; subfolders are not entered.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isDir()) files << prefix + it.fileName();
    }
    return files;
}

QString ResolvedPicturePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that is not there, so a removed picture still resolves
    // to a comparable cleaned absolute path.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QStringList PathsNotListed(const QStringList& paths, const PictureEntries& list, int* skipped) {
    QSet<QString> known;
    known.reserve(list.size() + paths.size());
    for (const PictureEntry& e : list)
        known.insert(ResolvedPicturePath(e.location));
    QStringList out;
    int left = 0;
    for (const QString& path : paths) {
        // known holds every listed location and grows with each accepted path, so a repeat within
        // paths is kept once and counted. With list {x} and paths {x, y, y}, the result is {y} and
        // skipped is 2.
        if (known.contains(ResolvedPicturePath(path))) {
            ++left;
            continue;
        }
        known.insert(ResolvedPicturePath(path));
        out << path;
    }
    if (skipped) *skipped = left;
    return out;
}

QString SkippedDuplicatesMessage(int skipped) {
    if (skipped <= 0) return QString();
    if (skipped == 1)
        return QCoreApplication::translate("PictureList",
                                           "1 file is already in the list and was skipped.");
    return QCoreApplication::translate("PictureList",
                                       "%1 files are already in the list and were skipped.")
        .arg(skipped);
}

QStringList ExpandPictureFolders(const QStringList& paths) {
    QStringList out;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            out << PictureFolderFiles(path);
        else if (info.exists())
            out << path;
    }
    return out;
}

// The descriptions of kPictureOpenFilter, for the translators.
[[maybe_unused]] const char* const kFilterDescriptions[] = {
    QT_TRANSLATE_NOOP("PictureList", "All"),
    QT_TRANSLATE_NOOP("PictureList", "GIF Image"),
    QT_TRANSLATE_NOOP("PictureList", "JPEG Image File"),
    QT_TRANSLATE_NOOP("PictureList", "Bitmaps"),
    QT_TRANSLATE_NOOP("PictureList", "PNG Image"),
    QT_TRANSLATE_NOOP("PictureList", "WebP Image"),
    QT_TRANSLATE_NOOP("PictureList", "AVIF Image"),
    QT_TRANSLATE_NOOP("PictureList", "HEIC Image"),
    QT_TRANSLATE_NOOP("PictureList", "Flash"),
    QT_TRANSLATE_NOOP("PictureList", "Any File")};

// Walks the "|"-separated parts in pairs of description and patterns; a trailing unpaired part is
// ignored. "Any File(*.*)|*.*" gives the description "Any File" and the pattern "*", which make
// "Any File (*)".
QStringList DialogNameFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype paren = description.lastIndexOf('(');
        if (paren >= 0) description = description.left(paren).trimmed();
        // The trimmed description is the text kFilterDescriptions registers, so the lookup finds a
        // translation only when the two match exactly.
        description = QCoreApplication::translate("PictureList", description.toUtf8().constData());
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << description + QStringLiteral(" (") + patterns.join(' ') + ')';
    }
    return out;
}
