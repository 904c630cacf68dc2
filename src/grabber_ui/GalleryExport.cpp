/*
 * Turns the window's create-thumbnails request into a web gallery of the thumbnail view. It checks
 * for the shipped template, asks for a folder starting at a "thumbnails" folder beside the
 * program, and collects the listed picture paths. It then writes the gallery with the window's
 * cells and opens the first page. Errors show a critical box, and the browse list's position is
 * restored whether the export fails or succeeds.
 */
#include "grabber_ui/GalleryExport.h"

#include "grabber/TaskCommands.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/Gallery.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// Parenting to the window ties this object's lifetime to it, so the window_ reference stays valid
// for every call.
GalleryExport::GalleryExport(DownloaderWindow& window) : QObject(&window), window_(window) {
    ChooseFolder = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(
            owner, tr("Please select the directory to create thumbnails:"), start,
            QFileDialog::ShowDirsOnly);
    };
    connect(&window, &DownloaderWindow::createThumbnailsRequested, this,
            &GalleryExport::createGallery);
}

void GalleryExport::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, window_.windowTitle(), text, QMessageBox::Yes, &window_);
    box.exec();
}

void GalleryExport::createGallery() {
    // While a listing is built the cells and the list are not yet aligned.
    if (window_.ThumbnailsBusy) return;
    const QString templ = platform::ShippedFile(gallery::kTemplateName);
    if (!QFileInfo(templ).isFile()) {
        showError(tr("The templet file is not exists, please re-install!"));
        return;
    }
    const QString start = platform::JoinPath(platform::ProgramDir(), QStringLiteral("thumbnails"));
    // The result is ignored; the folder only serves as the dialog's starting point.
    QDir().mkpath(start);
    // A ChooseFolder left empty behaves like a cancelled dialog.
    const QString chosen = ChooseFolder ? ChooseFolder(&window_, start) : QString();
    if (chosen.isEmpty()) return;
    const QString folder = grabber::WithTrailingBackslash(chosen);

    ImageFileList& list = window_.BrowseList;
    const int remembered = list.Index();
    // Taking the smaller count keeps every index the lambda sees inside ThumbnailCells; pictures
    // without a cell are left out of the gallery.
    const int count = std::min<int>(list.Count(), int(window_.ThumbnailCells.size()));
    QStringList pictures;
    for (int i = 0; i < count; ++i) {
        // Current reads at Index and throws outside 0..Count-1; i is always inside here, but the
        // list's position moves, so it is put back afterwards.
        list.SetIndex(i);
        pictures << list.Current();
    }
    QString first;
    try {
        first = gallery::ExportGallery(templ, folder, pictures,
                                       [this](int i) { return window_.ThumbnailCells[i]; });
    } catch (const std::exception& e) {
        // Restored before the error box, so the list is back in place while the box is open.
        list.SetIndex(remembered);
        showError(QString::fromUtf8(e.what()));
        return;
    }
    list.SetIndex(remembered);
    // OpenPath may be unset, in which case the page is written but not opened.
    if (window_.OpenPath) window_.OpenPath(first);
}
