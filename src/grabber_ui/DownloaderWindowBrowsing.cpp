// The main window as a browser of harvested pictures: listing a task's or a folder's pictures as
// thumbnails, the thumbnails of finished downloads, the preview pane and opening the viewer.
#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/PictureViewer.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/ThumbnailDecoder.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeView>
#include <QTreeWidget>

// What the browsing side keeps beside the window's controls.
class BrowseState {
public:
    ThumbnailBuilder builder;        // cells of a listing, drawn on worker threads
    ThumbnailDecoder downloadReader; // cells of finished downloads, on the window thread
    ThumbnailDecoder previewReader;  // the preview pane
    bool building = false;
    int next = 0;     // the next picture of the listing to add
    QStringList kept; // the listing's pictures that got a cell
    bool failed = false;
    QStringList arrivedDuringBuild; // finished downloads, added once the listing is complete
    // The status bar's count in the form the listing or selection chose; it follows the
    // thumbnails shown once a listing is complete and as downloads arrive.
    std::function<QString(int)> countText;
};

namespace {

// Decoded pixels over this many bytes are not kept for the next picture.
constexpr std::int64_t kKeptPixelBytes = std::int64_t(48) << 20;

void ReleaseIfLarge(Bitmap24& pixels) {
    if (std::int64_t(pixels.Stride()) * pixels.Height() > kKeptPixelBytes) pixels.Release();
}

QString WithoutTrailingSeparator(QString folder) {
    if (folder.endsWith(u'/') || folder.endsWith(u'\\')) folder.chop(1);
    return folder;
}

} // namespace

void DownloaderWindow::BrowseDeleter::operator()(BrowseState* browse) const {
    delete browse;
}

void DownloaderWindow::createBrowsing() {
    browse_.reset(new BrowseState);
    thumbnailList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for a name of two lines under the cell; a longer one is shortened in its middle.
    thumbnailList->setGridSize(
        QSize(112, 80 + 2 * thumbnailList->fontMetrics().lineSpacing() + 12));
    thumbnailList->setWordWrap(true);
    thumbnailList->setTextElideMode(Qt::ElideMiddle);
    connect(thumbnailList, &QListWidget::itemSelectionChanged, this,
            &DownloaderWindow::onThumbnailListSelectionChanged);
    connect(thumbnailList, &QListWidget::itemDoubleClicked, this,
            &DownloaderWindow::onThumbnailListItemDoubleClicked);
    thumbnailList->installEventFilter(this); // Enter opens the viewer
    viewer_ = new PictureViewer(BrowseList);
    connect(viewer_, &PictureViewer::browserRequested, this, [this](int index) {
        if (index >= 0 && index < thumbnailList->count()) thumbnailList->setCurrentRow(index);
        show();
        activateWindow();
    });
}

void DownloaderWindow::destroyBrowsing() {
    browse_.reset(); // the workers stop before the window goes
    delete viewer_;
    viewer_ = nullptr;
}

void DownloaderWindow::listTaskPictures(QTreeWidgetItem* node) {
    if (!node || node->parent() != taskTreeRoot()) return;
    const int k = taskTreeRoot()->indexOfChild(node);
    // A listing in progress gives way to the new selection.
    dropThumbnails();
    thumbnailList->repaint();
    const QString folder = tasks_.Lines().value(k * grabber::GrabberTask::kFieldCount + 3);
    if (!folder.isEmpty()) {
        BrowseList.ScanFolder(WithoutTrailingSeparator(folder));
        browse_->countText = [](int n) { return tr("%1 pictures are listed.").arg(n); };
        showPictureCount();
        buildThumbnails();
    }
    try {
        CurrentTask = tasks_.LoadTask(k);
        pictureGrid->clear();
        QList<QTreeWidgetItem*> rows;
        for (const grabber::GridRow& row : storage_.LoadGrid(CurrentTask.StorageFolder))
            rows << new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height});
        pictureGrid->addTopLevelItems(rows);
    } catch (const std::exception& e) {
        showMessage(QString::fromStdString(e.what()));
    }
}

void DownloaderWindow::dropThumbnails() {
    if (ThumbnailsBusy && browse_->building) {
        browse_->builder.Cancel();
        finishThumbnails();
    }
    thumbnailList->clear();
    ThumbnailCells.clear();
    BrowseList.Clear();
}

void DownloaderWindow::clearListing() {
    dropThumbnails();
    previewLabel->clear();
    previewLabel->hide();
    pictureGrid->clear();
    browse_->countText = nullptr;
    setStatusText(0, QString());
    setStatusText(1, QString());
}

void DownloaderWindow::showSelectionAfterRemoval(int k) {
    {
        const QSignalBlocker block(taskTree);
        selectTask(k);
    }
    QTreeWidgetItem* node = taskTree->currentItem();
    if (node && node->parent() == taskTreeRoot())
        listTaskPictures(node);
    else
        clearListing();
}

void DownloaderWindow::onFolderTreeCurrentChanged(const QModelIndex& folder) {
    const auto* model = qobject_cast<const QFileSystemModel*>(folder.model());
    listFolderPictures(model ? model->filePath(folder) : QString());
}

void DownloaderWindow::listFolderPictures(const QString& folder) {
    if (ThumbnailsBusy || folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    BrowseList.ScanFolder(WithoutTrailingSeparator(folder));
    browse_->countText = [](int n) { return tr("Total %1 pictures.").arg(n); };
    showPictureCount();
    buildThumbnails();
}

void DownloaderWindow::buildThumbnails() {
    BrowseState& b = *browse_;
    ThumbnailsBusy = true;
    b.building = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this); // the window takes no input until the listing is complete
    thumbnailProgressBar->setRange(0, BrowseList.Count());
    thumbnailProgressBar->setValue(0);
    thumbnailProgressBar->show();
    b.kept.clear();
    b.failed = false;
    b.next = 0;
    thumbnailList->clear();
    ThumbnailCells.clear();
    b.builder.Start(BrowseList.Items(), thumbnailList->palette().color(QPalette::Button), [this] {
        QMetaObject::invokeMethod(this, &DownloaderWindow::takeThumbnails, Qt::QueuedConnection);
    });
    takeThumbnails();
}

void DownloaderWindow::takeThumbnails() {
    BrowseState& b = *browse_;
    if (!b.building) return;
    QImage cell;
    while (b.next < BrowseList.Count() && b.builder.TryTake(b.next, &cell)) {
        BrowseList.SetIndex(b.next);
        if (cell.isNull()) {
            b.failed = true;
        } else {
            b.kept << BrowseList.Current();
            addThumbnail(cell, BrowseList.Current());
        }
        thumbnailProgressBar->setValue(b.next);
        ++b.next;
    }
    if (b.next >= BrowseList.Count()) finishThumbnails();
}

void DownloaderWindow::finishThumbnails() {
    BrowseState& b = *browse_;
    b.building = false;
    thumbnailProgressBar->hide();
    // The list keeps only the pictures that got a cell, so list, cells and view stay aligned.
    if (b.failed) BrowseList.AssignFrom(b.kept);
    b.kept.clear();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    ThumbnailsBusy = false;
    const QStringList arrived = std::exchange(b.arrivedDuringBuild, {});
    showPictureCount();
    for (const QString& path : arrived)
        showDownloadedPicture(path);
}

void DownloaderWindow::showPictureCount() {
    if (browse_->countText) setStatusText(0, browse_->countText(BrowseList.Count()));
}

void DownloaderWindow::addThumbnail(const QImage& cell, const QString& path) {
    ThumbnailCells << cell;
    thumbnailList->addItem(
        new QListWidgetItem(QIcon(QPixmap::fromImage(cell)), FileNamePart(path)));
}

bool DownloaderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == thumbnailList && event->type() == QEvent::KeyPress && !ThumbnailsBusy) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onThumbnailListEnterPressed();
            return true;
        }
    }
    // The event's type is looked at before the object: every object of the program passes here,
    // the embedded browser's internal ones too, which may not be asked anything.
    if (ThumbnailsBusy) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
                return true;
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DownloaderWindow::showDownloadedPicture(const QString& path) {
    BrowseState& b = *browse_;
    // A listing in progress owns the view; the picture joins it once the listing is complete.
    if (b.building) {
        b.arrivedDuringBuild << path;
        return;
    }
    ThumbnailsBusy = true;
    try {
        const QSize picture = b.downloadReader.Decode(path, kThumbnailLongSide);
        QImage cell;
        DrawThumbnailCell(b.downloadReader.Pixels().View(), picture,
                          thumbnailList->palette().color(QPalette::Button), cell);
        BrowseList.Add(path);
        addThumbnail(cell, path);
        showPictureCount();
    } catch (...) {
        // A download that cannot be shown (failed, empty, not a picture) gets no thumbnail.
    }
    ReleaseIfLarge(b.downloadReader.Pixels());
    ThumbnailsBusy = false;
}

void DownloaderWindow::onThumbnailListSelectionChanged() {
    const QList<QListWidgetItem*> selected = thumbnailList->selectedItems();
    if (selected.isEmpty() || BrowseList.Count() == 0) return;
    try {
        BrowseList.SetIndex(thumbnailList->row(selected.first()));
        browse_->countText = SelectionCountText;
        showPictureCount();
        setStatusText(1, MainWindowTimeText(QFileInfo(BrowseList.Current()).lastModified()));
        showPanePreview(BrowseList.Current());
    } catch (...) {
        // The preview stays empty.
    }
}

void DownloaderWindow::showPanePreview(const QString& path) {
    previewLabel->hide();
    const QRect inner = previewPanel->contentsRect();
    ThumbnailDecoder& reader = browse_->previewReader;
    const QSize picture = reader.Decode(path, std::max(inner.width(), inner.height()));
    const QRect place = PanePreviewRect(inner.size(), picture);
    QImage pixels = reader.Pixels().View();
    const QImage shown =
        pixels.size() == place.size()
            ? pixels.copy()
            : pixels.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ReleaseIfLarge(reader.Pixels());
    previewLabel->setPixmap(QPixmap::fromImage(shown));
    previewLabel->setGeometry(place.translated(inner.topLeft()));
    previewLabel->show();
}

void DownloaderWindow::onThumbnailListEnterPressed() {
    openViewer();
}

void DownloaderWindow::onThumbnailListItemDoubleClicked() {
    openViewer();
}

void DownloaderWindow::browsePictures() {
    if (thumbnailList->count() == 0) showMessage(tr("No picture is selected!"));
    openViewer();
}

void DownloaderWindow::onBrowseButtonTriggered() {
    browsePictures();
}

void DownloaderWindow::openViewer() {
    if (thumbnailList->count() == 0) return;
    if (thumbnailList->selectedItems().isEmpty()) {
        thumbnailList->setCurrentRow(0);
        BrowseList.SetIndex(0);
    }
    try {
        viewer_->loadCurrent();
        if (QScreen* screen = this->screen()) viewer_->setGeometry(screen->availableGeometry());
        viewer_->showViewer();
        // At 100 %, or fitted when the viewer was left in full screen.
        viewer_->showAtZoom(true, 1.0);
        hide();
    } catch (...) {
        viewer_->hide();
        showMessage(tr("Error to browse pictures."));
    }
}
