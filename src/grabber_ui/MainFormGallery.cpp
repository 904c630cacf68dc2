/*
 * Exports the current thumbnail listing as a gallery, using the shipped template, into a folder
 * the user picks, then opens the path the export returns. The picture paths are gathered by moving
 * the browse list's index, which is put back whether the export succeeds or throws. ChooseFolder,
 * set here to a directory dialog, is replaceable.
 */
#include "grabber_ui/MainFormGallery.h"

#include "grabber/TaskCommands.h"
#include "grabber_ui/Gallery.h"
#include "grabber_ui/MainForm.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

TMainFormGallery::TMainFormGallery(TMainForm& form) : QObject(&form), form_(form) {
    ChooseFolder = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(
            owner, QStringLiteral("Please select the directory to create thumbnails:"), start,
            QFileDialog::ShowDirsOnly);
    };
    connect(&form, &TMainForm::CreateThumbnailsRequested, this,
            &TMainFormGallery::DownloadAll2Click);
}

void TMainFormGallery::ShowError(const QString& text) {
    // Only a Yes button, so the box is a notice, not a question.
    QMessageBox box(QMessageBox::Critical, form_.windowTitle(), text, QMessageBox::Yes, &form_);
    box.exec();
}

void TMainFormGallery::DownloadAll2Click() {
    // While a listing is built the cells and the list are not yet aligned.
    if (form_.ThumbnailsBusy) return;
    const QString templ = platform::ShippedFile(gallery::kTemplateName);
    if (!QFileInfo(templ).isFile()) {
        ShowError(QStringLiteral("The templet file is not exists, please re-install!"));
        return;
    }
    const QString start = platform::JoinPath(platform::ProgramDir(), QStringLiteral("thumbnails"));
    // Created so the dialog opens in a folder that exists.
    QDir().mkpath(start);
    const QString chosen = ChooseFolder ? ChooseFolder(&form_, start) : QString();
    // A cancelled dialog, or no ChooseFolder, exports nothing.
    if (chosen.isEmpty()) return;
    const QString folder = grabber::WithTrailingBackslash(chosen);

    TImageFileList& list = form_.BrowseList;
    const int remembered = list.Index();
    // Only pictures that have both a list entry and a cell are exported: with 10 entries and 8
    // cells, 8 go out, and ImageList1[i] stays in range.
    const int count = std::min<int>(list.Count(), int(form_.ImageList1.size()));
    QStringList pictures;
    for (int i = 0; i < count; ++i) {
        list.SetIndex(i);
        pictures << list.Current();
    }
    QString first;
    try {
        first = gallery::ExportGallery(templ, folder, pictures,
                                       [this](int i) { return form_.ImageList1[i]; });
    } catch (const std::exception& e) {
        list.SetIndex(remembered);
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    list.SetIndex(remembered);
    if (form_.OpenPath) form_.OpenPath(first);
}
