#pragma once
#include "grabber/CrawlState.h"
#include "grabber/GrabberTask.h"
#include "grabber/WebBrowser.h"

#include <QList>
#include <QSize>
#include <functional>

namespace grabber {

// What the harvest needs besides the task and the crawl state.
struct HarvestHooks {
    // True once the user asked the crawl to stop; the harvest ends at the next element.
    std::function<bool()> cancelled;
    // A row was added to the grid (the grid mirrors CrawlState::Lists.Rows).
    std::function<void(const GridRow&)> rowAdded;
    // The real pixel sizes of pictures whose page declares none, read from their headers; an
    // invalid size where none could be read. Asked only when the task has a size limit.
    std::function<QList<QSize>(const QStringList& addresses)> probeSizes;
    // The image search engine's host name, compared as a lower-case part of link addresses.
    QString searchEngineHost;
};

// The length of the document's links collection.
int CountLinks(const DocumentSnapshot& document);

// Queues address in TempUrls when it passes the task's page-location, unwanted-address,
// unwanted-extension, searching-URL and not-seen-before tests, in that order. Returns whether it
// was queued.
bool AcceptLink(const QString& address, const GrabberTask& task, CrawlState& state);

// AcceptLink for every link of the document, in document order.
void CollectLinks(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state);

// Adds the document's qualifying pictures to PictureUrls, SavedNames and the grid: from its
// images, or from its links for an Advanced task that grabs from links.
void HarvestPictures(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state,
                     const HarvestHooks& hooks);

// True when an image passes the task's size limits and address tests, as the harvest of a page's
// images judges it.
bool ImagePasses(const ImageElement& image, const GrabberTask& task);

// The pictures the harvest would take from a picture document (a followed link that answered with
// a picture), for the browser to read them whole; empty when it takes none (a task that grabs
// from links).
WebBrowser::PictureWanted PictureDocumentsWanted(const GrabberTask& task);

// True when the picture at address is saved under its own name (its last segment): the address
// ends in .bmp, .jpg, .gif or jpeg, or in .png, .webp, .avif, .heic or .heif, letter case
// ignored, and that segment makes a plain file name. Other pictures get a name made from the
// whole address, ending in ".jpg" until the download shows their kind (RenameByKind).
bool KeepsOwnName(const QString& address);

// After a picture's download: a picture named from its address (not KeepsOwnName) whose saved
// file's first bytes show a kind other than JPEG gets that kind's extension in place of ".jpg"
// (".png", ".gif", ".bmp", ".webp", ".avif", ".heic"), numbered "(n)" when that name is taken
// on disk or in taken (the paths other pictures are to be saved at). Returns the path the
// picture now has: savePath itself when nothing changes or the file cannot be renamed.
QString RenameByKind(const QString& savePath, const QString& address,
                     const QSet<QString>& taken = {});

// The local path for picture address A inside folder: its own name when KeepsOwnName, else a
// name made from the whole address; numbered
// "(n)" when that file already exists or its path is one of queued (the pictures already listed
// to be saved, so that same-named pictures of different folders never share a file). Always a
// file directly inside folder. When onDisk is given, it stands for the paths the folder holds
// and the file system is not asked.
QString LocalPathFor(const QString& folder, const QString& address,
                     const QSet<QString>& queued = {}, const QSet<QString>* onDisk = nullptr);

// A declared pixel size: a width/height attribute ("120", "120px") or, when it has none, an
// inline style value in pixels ("120px"). -1 when neither declares whole pixels.
int DeclaredPixels(const QString& attribute, const QString& styleValue);

// The text after the first key ("w=", "h=") in text up to the next "&" (or the end), when it is
// a decimal number; empty otherwise. Keys are searched in lower-cased text.
QString SearchLinkValue(const QString& text, const QString& key);

} // namespace grabber
