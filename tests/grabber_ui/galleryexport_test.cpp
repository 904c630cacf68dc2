// "&Create Thumbnails" from the downloader's main window.
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/GalleryExport.h"
#include "modal_watcher.h"
#include "picture_files.h"
#include "platform/FileNameBytes.h"
#include "platform/RegistryStore.h"
#include "sandbox.h"
#include "shared/BmpFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: the sandbox, store and vault exist before the window
// that takes them, and the export is built on that window. The constructor swaps OpenPath and
// ChooseFolder for recorders, so no browser or dialog appears.
struct GalleryWindow {
    TestSandbox box;
    platform::FileRegistryStore store;
    grabber::MemoryVault vault;
    ModalWatcher messages;
    DownloaderWindow window{store, vault};
    GalleryExport gallery{window};
    QStringList opened;
    QStringList asked;
    QString answer;

    GalleryWindow() {
        window.OpenPath = [this](const QString& path) { opened << path; };
        gallery.ChooseFolder = [this](QWidget*, const QString& start) {
            asked << start;
            return answer;
        };
    }
    // Writes BMPs 60+n by 40 plus an unreadable JPEG, lists the folder, then pumps events until
    // the thumbnail build ends or 60 s pass.
    void ListPictures(const QStringList& names) {
        const QString folder = box.Path("pics");
        for (const QString& name : names)
            WritePicture(folder + "/" + name, PatternImage(60 + names.indexOf(name), 40), "BMP");
        WriteBytes(folder + "/unreadable.jpg", "not a picture");
        window.listFolderPictures(folder);
        QElapsedTimer t;
        t.start();
        while (window.ThumbnailsBusy && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

} // namespace

TEST(GalleryExport, CreateThumbnailsWritesTheViewsPicturesAndOpensTheFirstPage) {
    GalleryWindow w;
    w.ListPictures({"a.bmp", "b & c.bmp", "d#1.bmp"});
    ASSERT_FALSE(w.window.ThumbnailsBusy);
    ASSERT_EQ(w.window.BrowseList.Count(), 3);
    // The selection is set so the test can check that the export leaves it as it was.
    w.window.BrowseList.SetIndex(1);

    // No template beside the program: the error box, nothing asked or written.
    w.window.createThumbnailsAction->trigger();
    // The missing-template message is the only box shown.
    EXPECT_EQ(w.messages.Texts(),
              QStringList({"The templet file is not exists, please re-install!"}));
    EXPECT_TRUE(w.asked.isEmpty());

    // An empty answer acts as a cancelled dialog. The proposed start folder, home/thumbnails, is
    // created, but nothing is exported or opened.
    w.box.WriteFile("home/templet.htm", "<#IMAGE ImageID=0><#IMAGE ImageID=2>|<#LinkPage>");
    w.answer = "";
    w.window.createThumbnailsAction->trigger();
    EXPECT_EQ(w.asked, QStringList({w.box.Home() + "/thumbnails"}));
    EXPECT_TRUE(QFileInfo(w.box.Home() + "/thumbnails").isDir());
    EXPECT_TRUE(w.opened.isEmpty());

    w.answer = w.box.Path("gallery");
    QDir().mkpath(w.answer);
    w.window.createThumbnailsAction->trigger();
    EXPECT_EQ(w.opened, QStringList({w.answer + "/page0.html"}));
    EXPECT_EQ(w.window.BrowseList.Index(), 1);
    // Cells are numbered by list position. The unreadable file, already dropped by the view, is
    // neither celled nor copied.
    EXPECT_EQ(QDir(w.answer + "/small").entryList(QDir::Files, QDir::Name),
              QStringList({"0.bmp", "1.bmp", "2.bmp"}));
    EXPECT_EQ(QDir(w.answer + "/large").entryList(QDir::Files).size(), 3);
    const QString page = QString::fromUtf8(TestSandbox::ReadFile(w.answer + "/page0.html"));
    // The template uses slots 0 and 2, and each alt is the HTML-escaped file name of that list
    // position.
    for (int i : {0, 2}) {
        const QString name = QFileInfo(w.window.BrowseList.Items()[i]).fileName();
        EXPECT_TRUE(page.contains(QString("src=\"small/%1.bmp\"").arg(i)));
        EXPECT_TRUE(page.contains("alt=\"" + name.toHtmlEscaped() + "\""));
    }
    EXPECT_TRUE(page.contains("<b> 0</b>"));
    // The cell of picture 0 is the view's cell 0.
    Bitmap24 small;
    LoadBmpToBitmap(w.answer + "/small/0.bmp", small);
    EXPECT_EQ(small.ToImage().convertToFormat(QImage::Format_RGB32), w.window.ThumbnailCells[0]);

    // A page that cannot be written ends the export with its reason; no browser opens.
    w.opened.clear();
    w.messages.Clear();
    QFile::remove(w.answer + "/page0.html");
    // A directory in place of the page makes the page write fail.
    QDir().mkpath(w.answer + "/page0.html/blocked");
    w.window.createThumbnailsAction->trigger();
    ASSERT_EQ(w.messages.Texts().size(), 1);
    EXPECT_TRUE(w.messages.Texts()[0].contains("page0.html"));
    EXPECT_TRUE(w.opened.isEmpty());
}

// A picture whose file name is not valid UTF-8 gets its thumbnail and its place in the gallery:
// copied under its own bytes, linked with them percent-encoded, named with a replacement
// character.
TEST(GalleryExport, APictureWhoseNameIsNotUtf8IsInTheGallery) {
    GalleryWindow w;
    const QString folder = w.box.Path("pics");
    const QString made = WritePicture(folder + "/made.bmp", PatternImage(50, 40), "BMP");
    // The byte \xe9 on its own is not valid UTF-8, so Qt cannot round-trip this name through
    // QString.
    const QByteArray bad = "caf\xe9.bmp";
    // The rename works on raw bytes, giving the folder a file whose name has no QString form.
    ASSERT_EQ(std::rename(QFile::encodeName(made).constData(),
                          (QFile::encodeName(folder) + '/' + bad).constData()),
              0);
    w.ListPictures({"a.bmp"});
    ASSERT_EQ(w.window.BrowseList.Count(), 2)
        << w.window.BrowseList.Items().join(' ').toStdString();

    w.box.WriteFile("home/templet.htm", "<#IMAGE ImageID=0>|<#IMAGE ImageID=1>");
    w.answer = w.box.Path("gallery");
    w.window.createThumbnailsAction->trigger();
    ASSERT_EQ(w.opened.size(), 1);
    // The view shows the name with U+FFFD in place of the bad byte.
    const QString shown = QStringLiteral("caf") + QChar::ReplacementCharacter + ".bmp";
    // The single large entry shown under that name has the original bytes, so the copy did not
    // take the lossy QString name.
    EXPECT_EQ(platform::EntryNameBytes(w.answer + "/large", shown), QList<QByteArray>{bad});
    const QByteArray copy = QFile::encodeName(w.answer) + "/large/" + bad;
    std::FILE* file = std::fopen(copy.constData(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const QString page = QString::fromUtf8(TestSandbox::ReadFile(w.answer + "/page0.html"));
    // The link carries the raw byte percent-encoded, not the replacement character.
    EXPECT_TRUE(page.contains("<a href=\"large/caf%E9.bmp\">")) << page.toStdString();
    EXPECT_TRUE(page.contains("alt=\"" + shown + "\"")) << page.toStdString();
    // The sandbox's clean-up cannot name these files.
    std::remove(copy.constData());
    std::remove((QFile::encodeName(folder) + '/' + bad).constData());
}
