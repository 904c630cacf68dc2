#pragma once
#include "grabber/TaskStorage.h"

#include <QSet>
#include <QString>
#include <optional>

namespace grabber {

// The state of the one crawl a downloader runs: the lists that make it resumable (kept in the
// storage record, index-aligned pictures, names and grid rows), the positions and the flags.
// Only the window thread touches it.
struct CrawlState {
    TaskStorageData Lists; // grid rows, the five lists, CurrentLevel, CurrentPage, DownloadPosition
    QString ScopeBase;     // the running task's StartAddress
    QString CurrentPicturesFolder; // the running task's PicturesFolder, no trailing separator
    QString StorageFolder;         // the running task's StorageFolder
    int NextToDispatch = 0;
    int MaxDownloads = 3;
    bool TaskRunning = false;
    bool CancelRequested = false;
    bool ResumeMode = false;
    bool DownloadsFinished = false;

    // Look-up sets kept beside the lists so that the duplicate tests of the harvest stay fast on
    // long lists. Reindex() rebuilds them after the lists were replaced wholesale.
    QSet<QString> TempSet;
    QSet<QString> VisitedSet;
    QSet<QString> PictureSet;        // exact entries of PictureUrls
    QSet<QString> PictureTrimmedSet; // the same entries with surrounding spaces trimmed
    QSet<QString> SavedSet;          // exact entries of SavedNames
    // The paths in CurrentPicturesFolder when the crawl began ("folder/name"), so that naming a
    // new picture asks the file system nothing. Unset (a crawl not begun by the driver), names
    // are checked on disk.
    std::optional<QSet<QString>> FilesOnDisk;
    // Indexes of pictures handed out before a stop that never arrived; the scheduler hands
    // these out again, first, without moving DownloadPosition.
    QList<int> Redownload;
    // On a resume: the files in CurrentPicturesFolder that no entry of the loaded lists names,
    // saved by an earlier run after its lists were last saved. A picture the walk then names
    // with one of these paths takes that file as its download (see Adopted).
    QSet<QString> Adoptable;
    // Saved names whose picture is already on disk: the scheduler passes them over, counting them
    // as handed out, instead of fetching them again.
    QSet<QString> Adopted;
    // The addresses this run walked that answered with a picture: followed picture links, which
    // the page counts leave out.
    QSet<QString> PictureAnswers;

    void Reindex();
};

inline void CrawlState::Reindex() {
    TempSet = QSet<QString>(Lists.TempUrls.begin(), Lists.TempUrls.end());
    VisitedSet = QSet<QString>(Lists.VisitedUrls.begin(), Lists.VisitedUrls.end());
    PictureSet = QSet<QString>(Lists.PictureUrls.begin(), Lists.PictureUrls.end());
    PictureTrimmedSet.clear();
    for (const QString& url : Lists.PictureUrls)
        PictureTrimmedSet.insert(url.trimmed());
    SavedSet = QSet<QString>(Lists.SavedNames.begin(), Lists.SavedNames.end());
}

} // namespace grabber
