// The main window as a browser of harvested pictures: listing a task's or a folder's pictures as
// thumbnails, the thumbnails of finished downloads, the preview pane and opening the viewer.
#include "grabber_ui/BrowseLayout.h"
#include "grabber_ui/MainForm.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "grabber_ui/ThumbnailCell.h"
#include "grabber_ui/UnitFormView.h"
#include "grabber_ui/thumbnaildecode.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>

// What the browsing side keeps beside the window's controls.
class MainFormBrowse {
public:
    ThumbnailBuilder builder;        // cells of a listing, drawn on worker threads
    ThumbnailDecoder downloadReader; // cells of finished downloads, on the window thread
    ThumbnailDecoder previewReader;  // the preview pane
    bool building = false;
    int next = 0;     // the next picture of the listing to add
    QStringList kept; // the listing's pictures that got a cell
    bool failed = false;
    QStringList arrivedDuringBuild; // finished downloads, added once the listing is complete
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

void TMainForm::BrowseDeleter::operator()(MainFormBrowse* browse) const {
    delete browse;
}

void TMainForm::CreateBrowsing() {
    browse_.reset(new MainFormBrowse);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for a name of two lines under the cell; a longer one is shortened in its middle.
    ListView1->setGridSize(QSize(112, 80 + 2 * ListView1->fontMetrics().lineSpacing() + 12));
    ListView1->setWordWrap(true);
    ListView1->setTextElideMode(Qt::ElideMiddle);
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TMainForm::ListView1SelectItem);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TMainForm::ListView1DblClick);
    ListView1->installEventFilter(this); // ListView1KeyDown
    formView_ = new TFormView(BrowseList);
    connect(formView_, &TFormView::BrowserRequested, this, [this](int index) {
        if (index >= 0 && index < ListView1->count()) ListView1->setCurrentRow(index);
        show();
        activateWindow();
    });
}

void TMainForm::DestroyBrowsing() {
    browse_.reset(); // the workers stop before the window goes
    delete formView_;
    formView_ = nullptr;
}

void TMainForm::ListTaskPictures(QTreeWidgetItem* node) {
    if (!node || node->parent() != Root()) return;
    const int k = Root()->indexOfChild(node);
    // A listing in progress gives way to the new selection.
    if (ThumbnailsBusy && browse_->building) {
        browse_->builder.Cancel();
        FinishThumbnails();
    }
    ListView1->clear();
    ImageList1.clear();
    BrowseList.Clear();
    ListView1->repaint();
    const QString folder = tasks_.Lines().value(k * grabber::GrabberTask::kFieldCount + 3);
    if (!folder.isEmpty()) {
        BrowseList.ScanFolder(WithoutTrailingSeparator(folder));
        SetStatusText(0, QString::number(BrowseList.Count()) + " pictures are listed.");
        BuildThumbnails();
    }
    try {
        CurrentTask = tasks_.LoadTask(k);
        ListView2->clear();
        QList<QTreeWidgetItem*> rows;
        for (const grabber::GridRow& row : storage_.LoadGrid(CurrentTask.StorageFolder))
            rows << new QTreeWidgetItem({row.Name, row.Link, row.Width, row.Height});
        ListView2->addTopLevelItems(rows);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromStdString(e.what()));
    }
}

void TMainForm::ShellTreeView1Change(const QModelIndex& folder) {
    const auto* model = qobject_cast<const QFileSystemModel*>(folder.model());
    ListFolderPictures(model ? model->filePath(folder) : QString());
}

void TMainForm::ListFolderPictures(const QString& folder) {
    if (ThumbnailsBusy || folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    BrowseList.ScanFolder(WithoutTrailingSeparator(folder));
    SetStatusText(0, QStringLiteral("Total %1 pictures.").arg(BrowseList.Count()));
    BuildThumbnails();
}

void TMainForm::BuildThumbnails() {
    MainFormBrowse& b = *browse_;
    ThumbnailsBusy = true;
    b.building = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this); // the window takes no input until the listing is complete
    ProgressBar1->setRange(0, BrowseList.Count());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    b.kept.clear();
    b.failed = false;
    b.next = 0;
    ListView1->clear();
    ImageList1.clear();
    b.builder.Start(BrowseList.Items(), ListView1->palette().color(QPalette::Button), [this] {
        QMetaObject::invokeMethod(this, &TMainForm::TakeThumbnails, Qt::QueuedConnection);
    });
    TakeThumbnails();
}

void TMainForm::TakeThumbnails() {
    MainFormBrowse& b = *browse_;
    if (!b.building) return;
    QImage cell;
    while (b.next < BrowseList.Count() && b.builder.TryTake(b.next, &cell)) {
        BrowseList.SetIndex(b.next);
        if (cell.isNull()) {
            b.failed = true;
        } else {
            b.kept << BrowseList.Current();
            AddThumbnail(cell, BrowseList.Current());
        }
        ProgressBar1->setValue(b.next);
        ++b.next;
    }
    if (b.next >= BrowseList.Count()) FinishThumbnails();
}

void TMainForm::FinishThumbnails() {
    MainFormBrowse& b = *browse_;
    b.building = false;
    ProgressBar1->hide();
    // The list keeps only the pictures that got a cell, so list, cells and view stay aligned.
    if (b.failed) BrowseList.AssignFrom(b.kept);
    b.kept.clear();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    ThumbnailsBusy = false;
    const QStringList arrived = std::exchange(b.arrivedDuringBuild, {});
    for (const QString& path : arrived)
        ShowDownloadedPicture(path);
}

void TMainForm::AddThumbnail(const QImage& cell, const QString& path) {
    ImageList1 << cell;
    ListView1->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(cell)), FileNamePart(path)));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress && !ThumbnailsBusy) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListView1KeyDown();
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

void TMainForm::ShowDownloadedPicture(const QString& path) {
    MainFormBrowse& b = *browse_;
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
                          ListView1->palette().color(QPalette::Button), cell);
        BrowseList.Add(path);
        AddThumbnail(cell, path);
    } catch (...) {
        // A download that cannot be shown (failed, empty, not a picture) gets no thumbnail.
    }
    ReleaseIfLarge(b.downloadReader.Pixels());
    ThumbnailsBusy = false;
}

void TMainForm::ListView1SelectItem() {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty() || BrowseList.Count() == 0) return;
    try {
        BrowseList.SetIndex(ListView1->row(selected.first()));
        SetStatusText(0, SelectionCountText(BrowseList.Count()));
        SetStatusText(1, MainWindowTimeText(QFileInfo(BrowseList.Current()).lastModified()));
        ShowPanePreview(BrowseList.Current());
    } catch (...) {
        // The preview stays empty.
    }
}

void TMainForm::ShowPanePreview(const QString& path) {
    Image1->hide();
    const QRect inner = Left_Bottom_Panel->contentsRect();
    ThumbnailDecoder& reader = browse_->previewReader;
    const QSize picture = reader.Decode(path, std::max(inner.width(), inner.height()));
    const QRect place = PanePreviewRect(inner.size(), picture);
    QImage pixels = reader.Pixels().View();
    const QImage shown =
        pixels.size() == place.size()
            ? pixels.copy()
            : pixels.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ReleaseIfLarge(reader.Pixels());
    Image1->setPixmap(QPixmap::fromImage(shown));
    Image1->setGeometry(place.translated(inner.topLeft()));
    Image1->show();
}

void TMainForm::ListView1KeyDown() {
    OpenViewer();
}

void TMainForm::ListView1DblClick() {
    OpenViewer();
}

void TMainForm::ViewMode1Click() {
    if (ListView1->count() == 0) ShowMessage(QStringLiteral("No picture is selected!"));
    OpenViewer();
}

void TMainForm::ToolButton20Click() {
    ViewMode1Click();
}

void TMainForm::OpenViewer() {
    if (ListView1->count() == 0) return;
    if (ListView1->selectedItems().isEmpty()) {
        ListView1->setCurrentRow(0);
        BrowseList.SetIndex(0);
    }
    try {
        formView_->LoadCurrent();
        if (QScreen* screen = this->screen()) formView_->setGeometry(screen->availableGeometry());
        formView_->ShowViewer();
        formView_->ToolButtonZoomOriginClick();
        hide();
    } catch (...) {
        formView_->hide();
        ShowMessage(QStringLiteral("Error to browse pictures."));
    }
}
