/*
 * Runs the wallpaper settings window: a picture-list page, a calendar-style page and a
 * daily-notice page, all built by the constructor. Picture commands change `entries_`, rebuild the
 * rows from it with refreshRows (so row i is always `entries_[i]`), then rewrite piclist.dat with
 * savePictureList. A failed save throws `std::runtime_error`, which the `guard` wrapper or
 * saveAndClose turns into an error box. OK first checks the calendar fields and only then writes
 * the style, the settings and the notices. Each showing puts the stored settings back into the
 * controls.
 */
#include "WallpaperSettingsDialog.h"

#include "CalendarPage.h"
#include "Composer.h"
#include "ErrorBox.h"
#include "FileDropFilter.h"
#include "NoticePage.h"
#include "PlannerMonthView.h"
#include "WorkBitmap.h"
#include "calendar/CalendarStyle.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shared/Picture.h"
#include "shared/PictureKind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>

namespace {

// The outcome of checking one path on a worker thread: `entry` is set for a usable picture;
// otherwise `error` may hold the message to show.
struct CheckedFile {
    std::optional<PictureEntry> entry;
    QString error;
};

// Runs on QtConcurrent worker threads, so it touches nothing of the dialog; MakePictureEntry fills
// `error` when it gives no entry.
CheckedFile CheckFile(const QString& path) {
    CheckedFile r;
    r.entry = MakePictureEntry(path, &r.error);
    return r;
}

// Sets the font's boldness either way, so a label asked for plain text is not bold even where the
// parent's font is.
QLabel* Heading(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

// Pages are built before loadNotices, which refreshes the notice page's month view, and before
// showSettingsInEffect, which writes into the pages' controls.
WallpaperSettingsDialog::WallpaperSettingsDialog(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("WallpaperSettingsDialog"));
    setWindowTitle(tr("Wallpaper Settings"));
    auto* layout = new QVBoxLayout(this);
    pageTabs = new QTabWidget(this);
    pageTabs->addTab(buildPicturePage(), tr("Wallpaper"));
    calendarPage = new CalendarPage(pageTabs);
    pageTabs->addTab(calendarPage, tr("Calendar"));
    noticePage = new NoticePage(notices_, pageTabs);
    pageTabs->addTab(noticePage, tr("Daily Notice"));
    layout->addWidget(pageTabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(tr("OK"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(calendarPage->showCalendarCheck, &QCheckBox::clicked, this,
            [this] { onCalendarCheckClicked(); });
    connect(noticePage->showNoticeCheck, &QCheckBox::clicked, this,
            [this] { onNoticeCheckClicked(); });

    // The month view starts at today; the font lists are filled when the page is first shown.
    loadNotices();
    // Fills `settings_` from the settings file before showSettingsInEffect copies them into the
    // controls.
    ReadSettings(settings_, platform::IniFile(SettingsFilePath()));
    loadPictureList();
    showSettingsInEffect();
    loadStylePage();
}

void WallpaperSettingsDialog::showSettingsInEffect() {
    // Only a stored 1 shows as checked; any other value shows unchecked, and OK then stores 0.
    calendarPage->showCalendarCheck->setChecked(settings_.CalendarChecked == 1);
    noticePage->showNoticeCheck->setChecked(settings_.NoticeChecked == 1);
    // A place outside the nine selects none, and OK keeps it.
    calendarPage->positionCombo->setCurrentIndex(settings_.CalendarLocation);
    noticePage->positionCombo->setCurrentIndex(settings_.NoticeLocation);
    calendarPage->keepReadableCheck->setChecked(settings_.KeepReadable == 1);
}

QWidget* WallpaperSettingsDialog::buildPicturePage() {
    auto* page = new QWidget;
    auto* grid = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    previewGroup = new QGroupBox(page);
    // The label's 256x192 at (2,7) fills the frame; showSelectedPicture moves the label to
    // ListPreviewRect for decoded pictures and restores this frame for flash files.
    previewGroup->setFixedSize(261, 203);
    previewLabel = new QLabel(previewGroup);
    previewLabel->setGeometry(2, 7, 256, 192);
    previewLabel->setScaledContents(true);
    previewLabel->hide();
    top->addWidget(previewGroup);

    auto* details = new QVBoxLayout;
    nameLabel = Heading(QString(), page, true);
    typeLabel = Heading(QString(), page);
    sizeLabel = Heading(QString(), page);
    locationLabel = Heading(QString(), page);
    locationLabel->setWordWrap(true);
    // Three text lines plus 2 pixels, so a long wrapped path shows at most three lines.
    locationLabel->setMaximumHeight(locationLabel->fontMetrics().lineSpacing() * 3 + 2);
    // QT_TR_NOOP only marks the captions for translation; `tr(caption)` in the loop translates
    // them when the page is built.
    const std::pair<const char*, QLabel*> rows[4] = {{QT_TR_NOOP("Name:"), nameLabel},
                                                     {QT_TR_NOOP("Type:"), typeLabel},
                                                     {QT_TR_NOOP("Size:"), sizeLabel},
                                                     {QT_TR_NOOP("File:"), locationLabel}};
    for (const auto& [caption, label] : rows) {
        auto* row = new QHBoxLayout;
        auto* h = Heading(tr(caption), page, true);
        // A fixed caption width puts the four values in one column.
        h->setFixedWidth(48);
        h->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        row->addWidget(h);
        row->addWidget(label, 1);
        details->addLayout(row);
    }
    details->addStretch();
    top->addLayout(details, 1);
    grid->addLayout(top);

    grid->addWidget(Heading(tr("Add or remove screenshot files:"), page));
    auto* listRow = new QHBoxLayout;
    pictureListView = new QTreeWidget(page);
    pictureListView->setColumnCount(3);
    pictureListView->setHeaderLabels({tr("Name"), tr("Size"), tr("Location")});
    pictureListView->setColumnWidth(0, 100);
    pictureListView->setColumnWidth(1, 80);
    pictureListView->setColumnWidth(2, 340);
    pictureListView->setRootIsDecorated(false);
    // Single whole-row selection: the delete, preview and double-click commands read the current
    // item and also require it to be selected.
    pictureListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    pictureListView->setSelectionMode(QAbstractItemView::SingleSelection);
    pictureListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks go to sortByColumn, which reorders `entries_` itself and rebuilds the rows, so
    // row indices keep matching `entries_`.
    pictureListView->header()->setSectionsClickable(true);
    pictureListView->setContextMenuPolicy(Qt::CustomContextMenu);
    listRow->addWidget(pictureListView, 1);
    auto* side = new QVBoxLayout;
    auto* addButton = new QPushButton(tr("Add"), page);
    addFolderButton = new QPushButton(tr("Add Folder"), page);
    addFolderButton->setObjectName(QStringLiteral("addFolderButton"));
    auto* deleteButton = new QPushButton(tr("Delete"), page);
    side->addWidget(addButton);
    side->addWidget(addFolderButton);
    side->addWidget(deleteButton);
    side->addStretch();
    listRow->addLayout(side);
    grid->addLayout(listRow, 1);

    pictureListMenu = new QMenu(this);
    // Wraps a command so that a `std::exception` it throws, such as a failed save, becomes an
    // error box and does not escape the Qt slot; the command is captured by copy.
    auto guard = [](auto f) {
        return [f] {
            try {
                f();
            } catch (const std::exception& e) {
                ShowApplicationError(QString::fromUtf8(e.what()));
            }
        };
    };
    pictureListMenu->addAction(tr("Add Picture"), this, guard([this] { addPictures(); }));
    pictureListMenu->addAction(tr("Add Folder"), this, guard([this] { addFolder(); }));
    pictureListMenu->addAction(tr("Delete"), this, guard([this] { deleteSelectedPicture(); }));
    pictureListMenu->addAction(tr("Delete All"), this, guard([this] { deleteAllPictures(); }));
    connect(pictureListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        pictureListMenu->popup(pictureListView->viewport()->mapToGlobal(p));
    });
    connect(addButton, &QPushButton::clicked, this, guard([this] { addPictures(); }));
    connect(addFolderButton, &QPushButton::clicked, this, guard([this] { addFolder(); }));
    // Files and folders dropped onto the list are added as "Add Folder" adds them.
    new FileDropFilter(pictureListView->viewport(), [this, guard](const QStringList& paths) {
        // The guarded command is built and run at once on each drop.
        guard([this, paths] { addDroppedPaths(paths); })();
    });
    connect(deleteButton, &QPushButton::clicked, this, guard([this] { deleteSelectedPicture(); }));
    connect(pictureListView, &QTreeWidget::itemSelectionChanged, this,
            guard([this] { showSelectedPicture(); }));
    connect(pictureListView, &QTreeWidget::itemDoubleClicked, this,
            guard([this] { makeSelectedPictureWallpaper(); }));
    connect(pictureListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
    resize(640, 520);
    return page;
}

// The blocker keeps clear() from emitting itemSelectionChanged, whose showSelectedPicture would
// index `entries_` while rows and entries differ; the selection is lost by the rebuild.
void WallpaperSettingsDialog::refreshRows() {
    QSignalBlocker block(pictureListView);
    pictureListView->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(entries_.size());
    for (const PictureEntry& e : entries_)
        items << new QTreeWidgetItem(QStringList{e.name, e.size, e.location});
    pictureListView->addTopLevelItems(items);
}

void WallpaperSettingsDialog::loadPictureList() {
    QString error, refused;
    // On a successful read the problem is what the reader refused (empty when nothing was); on
    // failure it is the read error.
    pictureListProblem_ =
        ReadPictureListFile(PictureListFilePath(), &entries_, &error, &refused) ? refused : error;
    refreshRows();
}

void WallpaperSettingsDialog::savePictureList() {
    QString error;
    // Thrown so that the `guard` wrapper or the caller shows the message.
    if (!WritePictureListFile(PictureListFilePath(), entries_, &error))
        throw std::runtime_error(error.toStdString());
}

void WallpaperSettingsDialog::addPictureFile(const QString& path) {
    addPictureFiles({path});
}

void WallpaperSettingsDialog::addPictureFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Pictures are decoded on worker threads; rows are appended and messages shown in the
    // order of the files once each is known.
    QFuture<CheckedFile> future = QtConcurrent::mapped(paths, CheckFile);
    // A single file is checked without a progress dialog.
    if (paths.size() > 1) {
        QProgressDialog progress(tr("Checking pictures..."), tr("Cancel"), 0,
                                 static_cast<int>(paths.size()), this);
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only if checking lasts longer than 300 ms.
        progress.setMinimumDuration(300);
        QFutureWatcher<CheckedFile> watcher;
        connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress,
                &QProgressDialog::setValue);
        // `finished` resets the dialog, which ends its exec.
        connect(&watcher, &QFutureWatcherBase::finished, &progress, &QProgressDialog::reset);
        connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcherBase::cancel);
        watcher.setFuture(future);
        // When the checks are already done, exec is skipped rather than waiting on a dialog that
        // may never be reset.
        if (!future.isFinished()) progress.exec();
        // Cancelling starts no new checks, but running ones go on; waiting here means none is
        // still running when the results are read.
        watcher.waitForFinished();
    } else {
        future.waitForFinished();
    }
    // After a cancel only the finished results count, and the loop stops at the first not ready;
    // e.g. 10 paths cancelled after 4 finished add at most those 4, still in file order.
    const int ready = future.isCanceled() ? future.resultCount() : static_cast<int>(paths.size());
    for (int i = 0; i < ready && future.isResultReadyAt(i); ++i) {
        const CheckedFile r = future.resultAt(i);
        // A result with neither entry nor message is dropped silently.
        if (r.entry)
            entries_ << *r.entry;
        else if (!r.error.isEmpty())
            ShowPlainMessage(r.error);
    }
    refreshRows();
}

void WallpaperSettingsDialog::addPictureFolder(const QString& folder) {
    addNewPictureFiles(PictureFolderFiles(folder));
}

void WallpaperSettingsDialog::addNewPictureFiles(const QStringList& paths) {
    int skipped = 0;
    // PathsNotListed drops the paths `entries_` already holds and counts them in `skipped`.
    addPictureFiles(PathsNotListed(paths, entries_, &skipped));
    if (skipped > 0) ShowPlainMessage(SkippedDuplicatesMessage(skipped));
}

void WallpaperSettingsDialog::addDroppedPaths(const QStringList& paths) {
    addNewPictureFiles(ExpandPictureFolders(paths));
    savePictureList();
}

void WallpaperSettingsDialog::addPictures() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(DialogNameFilters(kPictureOpenFilter));
    if (dialog.exec() == QDialog::Accepted) addPictureFiles(dialog.selectedFiles());
    // The list file is rewritten even when the file dialog was cancelled.
    savePictureList();
}

void WallpaperSettingsDialog::addFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Please choose a picture folder"));
    if (!folder.isEmpty()) addPictureFolder(folder);
    savePictureList();
}

void WallpaperSettingsDialog::deleteSelectedPicture() {
    const int row = pictureListView->indexOfTopLevelItem(pictureListView->currentItem());
    // With no current item the row is -1, so the check stops before currentItem() is dereferenced;
    // a current item that is not selected deletes nothing.
    if (row >= 0 && pictureListView->currentItem()->isSelected()) {
        entries_.removeAt(row);
        refreshRows();
    }
    savePictureList();
}

void WallpaperSettingsDialog::deleteAllPictures() {
    if (AskYesNo(tr("Are you sure to delete all pictures?"))) {
        entries_.clear();
        refreshRows();
    }
    savePictureList();
}

void WallpaperSettingsDialog::showSelectedPicture() {
    QTreeWidgetItem* item = pictureListView->currentItem();
    if (!item || !item->isSelected()) return;
    // The row index is valid in `entries_` because refreshRows builds rows in the same order.
    const PictureEntry& e = entries_.at(pictureListView->indexOfTopLevelItem(item));
    nameLabel->setText(e.name);
    // The type shown is what PictureExtension returns, without its first character.
    typeLabel->setText(PictureExtension(e.name).mid(1));
    sizeLabel->setText(e.size);
    locationLabel->setText(e.location);
    previewLabel->hide();
    // Flash files are not decoded: the shipped flash.bmp is shown in the full frame, when it
    // exists.
    if (IsFlashFile(e.location)) {
        const QString flash = platform::ShippedFile(QStringLiteral("flash.bmp"));
        if (QFileInfo::exists(flash)) {
            previewLabel->setGeometry(2, 7, 256, 192);
            previewLabel->setPixmap(QPixmap(flash));
        }
        previewLabel->show();
        return;
    }
    // The picture is decoded into `previewBitmap_`, scaled to the preview rectangle's size, and
    // the full bitmap is released at once, so it is not kept between selections.
    LoadPicture(e.location, previewBitmap_);
    const QRect r = ListPreviewRect(previewBitmap_.Width(), previewBitmap_.Height());
    previewLabel->setPixmap(QPixmap::fromImage(ScaledPreview(previewBitmap_, r.size())));
    previewBitmap_.Release();
    previewLabel->setGeometry(r);
    previewLabel->show();
}

void WallpaperSettingsDialog::sortByColumn(int column) {
    sorter_.SortBy(entries_, column);
    refreshRows();
}

void WallpaperSettingsDialog::makeSelectedPictureWallpaper() {
    QTreeWidgetItem* item = pictureListView->currentItem();
    if (!item || !item->isSelected()) return;
    // The row index becomes the current picture's index; the callback, when one is set, shows it.
    settings_.CurrentImageIndex = pictureListView->indexOfTopLevelItem(item);
    if (showCurrentPicture_) showCurrentPicture_();
}

void WallpaperSettingsDialog::loadNotices() {
    const calendar::NoticeList::LoadResult r = notices_.Load(calendar::NoticeFilePath());
    if (!r.read) {
        noticeProblem_ = r.error;
    } else if (!r.unreadable.isEmpty()) {
        // At most ten unreadable lines are listed; e.g. 14 give ten lines plus "(and 4 more)".
        QStringList shown = r.unreadable.mid(0, 10);
        if (r.unreadable.size() > shown.size())
            shown << tr("(and %1 more)").arg(r.unreadable.size() - shown.size());
        noticeProblem_ = tr("These lines of noticelist.dat could not be read. They are kept in the "
                            "file unchanged:\n\n") +
                         shown.join(u'\n');
    }
    // Redraws the month view with the notices just loaded.
    noticePage->monthView->refresh();
}

void WallpaperSettingsDialog::saveNotices() {
    QString error;
    if (!notices_.Save(calendar::NoticeFilePath(), &error))
        throw std::runtime_error(error.toStdString());
}

void WallpaperSettingsDialog::loadStylePage() {
    // The style is read from StyleReadPath, while saveStylePage writes to StyleFilePath.
    calendarPage->loadStylePage(
        calendar::LoadStylePage(calendar::StyleFile(calendar::StyleReadPath())));
}

void WallpaperSettingsDialog::saveStylePage() {
    platform::IniFile style(calendar::StyleFilePath());
    calendar::SaveStylePage(calendarPage->pageState(), style);
}

void WallpaperSettingsDialog::onCalendarCheckClicked() {
    // Written to the settings at once, so Cancel does not undo it.
    settings_.CalendarChecked = calendarPage->showCalendarCheck->isChecked() ? 1 : 0;
}

void WallpaperSettingsDialog::onNoticeCheckClicked() {
    settings_.NoticeChecked = noticePage->showNoticeCheck->isChecked() ? 1 : 0;
}

void WallpaperSettingsDialog::saveAndClose() {
    // The calendar fields are checked before anything is written, so a bad field leaves every file
    // as it was.
    if (const auto invalid = calendarPage->firstInvalidField()) {
        pageTabs->setCurrentWidget(calendarPage);
        ShowPlainMessage(invalid->message);
        invalid->field->setFocus();
        return;
    }
    try {
        saveStylePage();
        settings_.CalendarChecked = calendarPage->showCalendarCheck->isChecked() ? 1 : 0;
        settings_.NoticeChecked = noticePage->showNoticeCheck->isChecked() ? 1 : 0;
        // A combo showing no place gives -1, which keeps the stored place.
        if (const int place = calendarPage->positionCombo->currentIndex(); place >= 0)
            settings_.CalendarLocation = place;
        if (const int place = noticePage->positionCombo->currentIndex(); place >= 0)
            settings_.NoticeLocation = place;
        settings_.KeepReadable = calendarPage->keepReadableCheck->isChecked() ? 1 : 0;
        // Files are written in the order style, settings, notices; an exception stops the rest,
        // leaves the earlier ones written and keeps the window open.
        platform::IniFile ini(SettingsFilePath());
        WriteWallpaperWindowSettings(settings_, ini);
        saveNotices();
    } catch (const std::exception& e) {
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

void WallpaperSettingsDialog::cancel() {
    reject();
}

void WallpaperSettingsDialog::showEvent(QShowEvent* event) {
    // Each showing starts from what is in effect: what a Cancel left in the controls is gone.
    showSettingsInEffect();
    loadStylePage();
    pageTabs->setCurrentIndex(0);
    QDialog::showEvent(event);
    if (!noticeProblem_.isEmpty()) {
        // Told once, after the window is up.
        QTimer::singleShot(0, this, [this, text = noticeProblem_] { ShowPlainMessage(text); });
        noticeProblem_.clear();
    }
}
