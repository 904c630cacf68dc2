/*
 * A three-tab dialog that edits the picture list with a preview of the selected picture, the
 * calendar style and the daily notices. entries_ holds the list, and RefreshRows mirrors it into
 * the tree in the same order, so a row index is an index into entries_. Every list edit writes the
 * list file at once. OK checks the calendar fields, then writes the style file, the settings and
 * the notices before closing; Cancel only closes. Notice-reading problems found in the constructor
 * are kept and shown once the window appears.
 */
#include "wallpaperform.h"

#include "CalendarPage.h"
#include "Composer.h"
#include "ErrorBox.h"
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

// The result of checking one file on a worker thread: an entry or an error text. When both are
// empty, the file is skipped without a message.
struct CheckedFile {
    std::optional<PictureEntry> entry;
    QString error;
};

// Runs on QtConcurrent worker threads, so it touches no widget.
CheckedFile CheckFile(const QString& path) {
    CheckedFile r;
    r.entry = MakePictureEntry(path, &r.error);
    return r;
}

// The font is always set, so bold false clears any bold weight of the default font.
QLabel* Heading(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

TWallpaperForm1::TWallpaperForm1(Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("TWallpaperForm1"));
    setWindowTitle(QStringLiteral("Wallpaper Settings"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->addTab(BuildWallpaperPage(), QStringLiteral("Wallpaper"));
    // NoticePage is built on notices_ and must exist before LoadNotices, which refreshes its month
    // view.
    CalendarPage = new TCalendarPage(Pages);
    Pages->addTab(CalendarPage, QStringLiteral("Calendar"));
    NoticePage = new TNoticePage(notices_, Pages);
    Pages->addTab(NoticePage, QStringLiteral("Daily Notice"));
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Each click writes the flag into settings_ at once. OK writes it again from the box and saves
    // it.
    connect(CalendarPage->CheckBox1x, &QCheckBox::clicked, this, [this] { CheckBox1xClick(); });
    connect(NoticePage->CheckBox2x, &QCheckBox::clicked, this, [this] { CheckBox2xClick(); });

    // The month view starts at today; the font lists are filled when the page is first shown.
    LoadNotices();
    // Settings are read before the boxes below are set from them.
    ReadSettings(settings_, SettingsReader::WallpaperWindow, platform::IniFile(SettingsFilePath()));
    LoadPictureList();
    CalendarPage->CheckBox1x->setChecked(settings_.CalendarChecked == 1);
    NoticePage->CheckBox2x->setChecked(settings_.NoticeChecked == 1);
    CalendarPage->ComboBox5->setCurrentIndex(settings_.CalendarLocation);
    LoadStylePage();
}

QWidget* TWallpaperForm1::BuildWallpaperPage() {
    auto* page = new QWidget;
    auto* grid = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    PreGroupBox = new QGroupBox(page);
    // The preview label starts at 256×192 inside the 261×203 box. ListView1SelectItem moves and
    // resizes it for each picture.
    PreGroupBox->setFixedSize(261, 203);
    PreImage = new QLabel(PreGroupBox);
    PreImage->setGeometry(2, 7, 256, 192);
    PreImage->setScaledContents(true);
    PreImage->hide();
    top->addWidget(PreGroupBox);

    auto* details = new QVBoxLayout;
    pic_name = Heading(QString(), page, true);
    pic_type = Heading(QString(), page);
    pic_size = Heading(QString(), page);
    pic_loca = Heading(QString(), page);
    pic_loca->setWordWrap(true);
    // Three lines plus 2 pixels, so a long path wraps over at most three lines.
    pic_loca->setMaximumHeight(pic_loca->fontMetrics().lineSpacing() * 3 + 2);
    const std::pair<const char*, QLabel*> rows[4] = {
        {"Name:", pic_name}, {"Type:", pic_type}, {"Size:", pic_size}, {"File:", pic_loca}};
    for (const auto& [caption, label] : rows) {
        auto* row = new QHBoxLayout;
        auto* h = Heading(QString::fromLatin1(caption), page, true);
        // A fixed caption width of 48 lines the values up in one column.
        h->setFixedWidth(48);
        h->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        row->addWidget(h);
        row->addWidget(label, 1);
        details->addLayout(row);
    }
    details->addStretch();
    top->addLayout(details, 1);
    grid->addLayout(top);

    grid->addWidget(Heading(QStringLiteral("Add or remove screenshot files:"), page));
    auto* listRow = new QHBoxLayout;
    ListView1 = new QTreeWidget(page);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Location")});
    ListView1->setColumnWidth(0, 100);
    ListView1->setColumnWidth(1, 80);
    ListView1->setColumnWidth(2, 340);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    listRow->addWidget(ListView1, 1);
    auto* side = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add"), page);
    auto* del = new QPushButton(QStringLiteral("Delete"), page);
    side->addWidget(add);
    side->addWidget(del);
    side->addStretch();
    listRow->addLayout(side);
    grid->addLayout(listRow, 1);

    PopupMenu1 = new QMenu(this);
    // Wraps a handler so that a std::exception, for example from SavePictureList or a decode,
    // becomes an error box instead of leaving through the Qt event loop.
    auto guard = [](auto f) {
        return [f] {
            try {
                f();
            } catch (const std::exception& e) {
                ShowApplicationError(QString::fromUtf8(e.what()));
            }
        };
    };
    PopupMenu1->addAction(QStringLiteral("Add Picture"), this, guard([this] { BitBtn1Click(); }));
    PopupMenu1->addAction(QStringLiteral("Add Folder"), this, guard([this] { BitBtn7Click(); }));
    PopupMenu1->addAction(QStringLiteral("Delete"), this, guard([this] { BitBtn2Click(); }));
    PopupMenu1->addAction(QStringLiteral("Delete All"), this, guard([this] { BitBtn3Click(); }));
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p)); });
    connect(add, &QPushButton::clicked, this, guard([this] { BitBtn1Click(); }));
    connect(del, &QPushButton::clicked, this, guard([this] { BitBtn2Click(); }));
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
            guard([this] { ListView1SelectItem(); }));
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            guard([this] { ListView1DblClick(); }));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1ColumnClick(column); });
    // Sizes the whole dialog, not only the page.
    resize(640, 520);
    return page;
}

void TWallpaperForm1::RefreshRows() {
    // Blocks signals so that clearing the rows does not fire itemSelectionChanged, whose handler
    // reads entries_ by row index.
    QSignalBlocker block(ListView1);
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(entries_.size());
    // Rows follow entries_ in order, keeping the row index equal to the entry index.
    for (const PictureEntry& e : entries_)
        items << new QTreeWidgetItem(QStringList{e.name, e.size, e.location});
    ListView1->addTopLevelItems(items);
}

void TWallpaperForm1::ReportError(const QString& text) {
    ShowApplicationError(text);
}

void TWallpaperForm1::LoadPictureList() {
    QString error, refused;
    // A failed read reports its error. A successful one can still report the text about refused
    // lines. Rows are rebuilt either way.
    if (!ReadPictureListFile(PictureListFilePath(), &entries_, &error, &refused))
        ReportError(error);
    else if (!refused.isEmpty())
        ReportError(refused);
    RefreshRows();
}

void TWallpaperForm1::SavePictureList() {
    QString error;
    // Throws so that the guarded callers show the error.
    if (!WritePictureListFile(PictureListFilePath(), entries_, &error))
        throw std::runtime_error(error.toStdString());
}

void TWallpaperForm1::AddPictureFile(const QString& path) {
    AddPictureFiles({path});
}

void TWallpaperForm1::AddPictureFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Pictures are decoded on worker threads; rows are appended and messages shown in the
    // order of the files once each is known.
    QFuture<CheckedFile> future = QtConcurrent::mapped(paths, CheckFile);
    // A single file is checked without a progress box.
    if (paths.size() > 1) {
        QProgressDialog progress(QStringLiteral("Checking pictures..."), QStringLiteral("Cancel"),
                                 0, static_cast<int>(paths.size()), this);
        progress.setWindowModality(Qt::WindowModal);
        // The box appears only when checking takes longer than 300 ms.
        progress.setMinimumDuration(300);
        QFutureWatcher<CheckedFile> watcher;
        connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress,
                &QProgressDialog::setValue);
        // finished resets the box, which ends progress.exec(). Cancel cancels the future, so files
        // not yet started are skipped.
        connect(&watcher, &QFutureWatcherBase::finished, &progress, &QProgressDialog::reset);
        connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcherBase::cancel);
        watcher.setFuture(future);
        // exec is skipped when checking has already ended.
        if (!future.isFinished()) progress.exec();
        // Waits for checks still running after a cancel, so no worker outlives this call.
        watcher.waitForFinished();
    } else {
        future.waitForFinished();
    }
    // Example: with 5 files and file 2 still unfinished at Cancel, the loop adds files 0 and 1 and
    // stops at the gap, so entries stay in file order.
    const int ready = future.isCanceled() ? future.resultCount() : static_cast<int>(paths.size());
    for (int i = 0; i < ready && future.isResultReadyAt(i); ++i) {
        const CheckedFile r = future.resultAt(i);
        if (r.entry)
            entries_ << *r.entry;
        else if (!r.error.isEmpty())
            ShowPlainMessage(r.error);
    }
    RefreshRows();
}

void TWallpaperForm1::AddPictureFolder(const QString& folder) {
    AddPictureFiles(PictureFolderFiles(folder));
}

void TWallpaperForm1::BitBtn1Click() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(DialogNameFilters(kPictureOpenFilter));
    if (dialog.exec() == QDialog::Accepted) AddPictureFiles(dialog.selectedFiles());
    // The list file is written even when the dialog is cancelled.
    SavePictureList();
}

void TWallpaperForm1::BitBtn7Click() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Please choose a picture folder"));
    if (!folder.isEmpty()) AddPictureFolder(folder);
    SavePictureList();
}

void TWallpaperForm1::BitBtn2Click() {
    // currentItem can be set without being selected. Only a selected row is deleted, and the list
    // is written either way.
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    if (row >= 0 && ListView1->currentItem()->isSelected()) {
        entries_.removeAt(row);
        RefreshRows();
    }
    SavePictureList();
}

void TWallpaperForm1::BitBtn3Click() {
    // The list is written even when the answer is no.
    if (AskYesNo(QStringLiteral("Are you sure to delete all pictures?"))) {
        entries_.clear();
        RefreshRows();
    }
    SavePictureList();
}

void TWallpaperForm1::ListView1SelectItem() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    // at() relies on rows mirroring entries_.
    const PictureEntry& e = entries_.at(ListView1->indexOfTopLevelItem(item));
    pic_name->setText(e.name);
    // mid(1) drops the first character of the extension.
    pic_type->setText(PictureExtension(e.name).mid(1));
    pic_size->setText(e.size);
    pic_loca->setText(e.location);
    // Hidden first, so a decode that throws leaves no earlier preview showing.
    PreImage->hide();
    // Flash files get the shipped placeholder image at the default geometry instead of a decode.
    if (IsFlashFile(e.location)) {
        const QString flash = platform::ShippedFile(QStringLiteral("flash.bmp"));
        if (QFileInfo::exists(flash)) {
            PreImage->setGeometry(2, 7, 256, 192);
            PreImage->setPixmap(QPixmap(flash));
        }
        PreImage->show();
        return;
    }
    // LoadPicture decodes the whole file into previewBitmap_. It is released right after scaling,
    // so no picture is kept between selections.
    LoadPicture(e.location, previewBitmap_);
    // ListPreviewRect places the preview for the picture's size, and the label is moved to that
    // rectangle.
    const QRect r = ListPreviewRect(previewBitmap_.Width(), previewBitmap_.Height());
    PreImage->setPixmap(QPixmap::fromImage(ScaledPreview(previewBitmap_, r.size())));
    previewBitmap_.Release();
    PreImage->setGeometry(r);
    PreImage->show();
}

void TWallpaperForm1::ListView1ColumnClick(int column) {
    // Sorting reorders entries_ and the rows but writes no file.
    sorter_.SortBy(entries_, column);
    RefreshRows();
}

void TWallpaperForm1::ListView1DblClick() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    // The row index is the picture's index. The callback given to setShowCurrentPicture then shows
    // it.
    settings_.CurrentImageIndex = ListView1->indexOfTopLevelItem(item);
    if (showCurrentPicture_) showCurrentPicture_();
}

void TWallpaperForm1::LoadNotices() {
    const calendar::NoticeList::LoadResult r = notices_.Load(calendar::NoticeFilePath());
    // An unreadable file keeps its error. A readable one with bad lines lists at most 10 of them;
    // for example, 13 bad lines show 10 followed by "(and 3 more)".
    if (!r.read) {
        noticeProblem_ = r.error;
    } else if (!r.unreadable.isEmpty()) {
        QStringList shown = r.unreadable.mid(0, 10);
        if (r.unreadable.size() > shown.size())
            shown << QStringLiteral("(and %1 more)").arg(r.unreadable.size() - shown.size());
        noticeProblem_ =
            QStringLiteral("These lines of noticelist.dat could not be read. They are kept in the "
                           "file unchanged:\n\n") +
            shown.join(u'\n');
    }
    // The month view is refreshed even when reading failed.
    NoticePage->PlannerMonthView1->Refresh();
}

void TWallpaperForm1::SaveNotices() {
    QString error;
    if (!notices_.Save(calendar::NoticeFilePath(), &error))
        throw std::runtime_error(error.toStdString());
}

void TWallpaperForm1::LoadStylePage() {
    // Read from StyleReadPath, while SaveStylePage writes to StyleFilePath.
    CalendarPage->LoadStylePage(
        calendar::LoadStylePage(calendar::StyleFile(calendar::StyleReadPath())));
}

void TWallpaperForm1::SaveStylePage() {
    platform::IniFile style(calendar::StyleFilePath());
    calendar::SaveStylePage(CalendarPage->PageState(), style);
}

void TWallpaperForm1::CheckBox1xClick() {
    settings_.CalendarChecked = CalendarPage->CheckBox1x->isChecked() ? 1 : 0;
}

void TWallpaperForm1::CheckBox2xClick() {
    settings_.NoticeChecked = NoticePage->CheckBox2x->isChecked() ? 1 : 0;
}

void TWallpaperForm1::BitBtn9Click() {
    // A bad calendar field switches to the Calendar tab, says why, focuses the field and keeps the
    // dialog open with nothing saved.
    if (const auto invalid = CalendarPage->FirstInvalidField()) {
        Pages->setCurrentWidget(CalendarPage);
        ShowPlainMessage(invalid->message);
        invalid->field->setFocus();
        return;
    }
    // Written in order: style file, settings file, notices. A throw shows the error and keeps the
    // dialog open, and whatever was written before it stays written.
    try {
        SaveStylePage();
        settings_.CalendarChecked = CalendarPage->CheckBox1x->isChecked() ? 1 : 0;
        settings_.NoticeChecked = NoticePage->CheckBox2x->isChecked() ? 1 : 0;
        settings_.CalendarLocation = CalendarPage->ComboBox5->currentIndex();
        platform::IniFile ini(SettingsFilePath());
        WriteWallpaperWindowSettings(settings_, ini);
        SaveNotices();
    } catch (const std::exception& e) {
        ShowApplicationError(QString::fromUtf8(e.what()));
        return;
    }
    // Closes only after every write succeeded.
    accept();
}

void TWallpaperForm1::BitBtn4Click() {
    // Nothing is written here; list edits were already saved when they were made.
    reject();
}

void TWallpaperForm1::showEvent(QShowEvent* event) {
    // Opens on the first tab every time.
    Pages->setCurrentIndex(0);
    QDialog::showEvent(event);
    if (!noticeProblem_.isEmpty()) {
        // Told once, after the window is up.
        QTimer::singleShot(0, this, [this, text = noticeProblem_] { ShowPlainMessage(text); });
        noticeProblem_.clear();
    }
}
