/*
 * Drives WallpaperSettingsDialog as a user would: adding files, folders and drops, the list saved
 * to piclist.dat under the sandbox home, selection details, preview, sorting, the double-click
 * action, and how the dialog handles an overlong line. SetMessageBoxHooks swaps message boxes for
 * lambdas, and each test ends by setting empty hooks. In the tests that pass three hooks, the
 * second one collects information text and the third answers each question with false. Every
 * dialog reads its list from the sandbox home when constructed, so a second dialog shows what the
 * first one saved.
 */
#include "ErrorBox.h"
#include "WallpaperSettingsDialog.h"
#include "encoders.h"
#include "sandbox.h"
#include "testpictures.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Selects a row of the picture list as a click does.
void SelectRow(WallpaperSettingsDialog& form, int row) {
    // Setting the current index of column 0 changes the selection the same way a click does, so
    // the detail labels and preview update.
    form.pictureListView->setCurrentIndex(form.pictureListView->model()->index(row, 0));
}
} // namespace

TEST(WallpaperSettingsDialog, AddsFilesAndFoldersAndRewritesTheList) {
    TestSandbox box;
    QStringList messages;
    SetMessageBoxHooks(
        {{}, [&](const QString& t) { messages << t; }, [](const QString&) { return false; }});
    Settings s;
    WallpaperSettingsDialog form(s);
    // The sandbox home has no piclist.dat, so the dialog starts with an empty list.
    EXPECT_EQ(form.entries().size(), 0);

    const QString a = SaveTestJpeg(box, "in/a.jpg", QSize(300, 100));
    box.WriteFile("in/b.txt", "x");
    const QString c = box.WriteFile("in/c.swf", "FWS");
    const QString bad = box.WriteFile("in/bad.jpg", "nope");
    SaveTestJpeg(box, "in/sub/deep.jpg", QSize(10, 10));
    // b.txt is skipped without a message, c.swf is kept with size "N/A", and bad.jpg gives one
    // message. The subfolder's deep.jpg is never offered.
    form.addPictureFiles({a, box.Path("in/b.txt"), c, bad});
    form.savePictureList();
    ASSERT_EQ(form.entries().size(), 2);
    EXPECT_EQ(form.entries()[0], (PictureEntry{"a.jpg", "300*100", a}));
    EXPECT_EQ(form.entries()[1], (PictureEntry{"c.swf", "N/A", c}));
    EXPECT_EQ(messages, QStringList({"File: " + bad + "\n\ris not a valid picture file."}));
    // The saved file is UTF-8 with CRLF endings, one name;size;location line per entry.
    EXPECT_EQ(TestSandbox::ReadFile(box.Home() + "/piclist.dat"),
              ("a.jpg;300*100;" + a + "\r\nc.swf;N/A;" + c + "\r\n").toUtf8());

    // A folder adds its own files, not its subfolder's, and skips those already listed.
    messages.clear();
    const QString d = SaveTestJpeg(box, "in/d.jpg", QSize(30, 20));
    // The folder offers a, b.txt, bad, c and d. a and c are counted as duplicates, b.txt is
    // skipped, bad gives its message again, and only d is added.
    form.addPictureFolder(box.Path("in"));
    ASSERT_EQ(form.entries().size(), 3);
    EXPECT_EQ(form.entries()[2].location, d);
    EXPECT_EQ(messages, QStringList({"File: " + bad + "\n\ris not a valid picture file.",
                                     "2 files are already in the list and were skipped."}));

    // Delete All answered No keeps the list; Delete removes the selected row.
    form.deleteAllPictures();
    EXPECT_EQ(form.entries().size(), 3);
    SelectRow(form, 0);
    // Deleting saves the list: the dialog reloaded below shows the two remaining entries.
    form.deleteSelectedPicture();
    EXPECT_EQ(form.entries().size(), 2);
    SetMessageBoxHooks({});

    WallpaperSettingsDialog reloaded(s);
    EXPECT_EQ(reloaded.entries(), form.entries());
}

TEST(WallpaperSettingsDialog, SelectionDetailsPreviewSortAndDoubleClick) {
    TestSandbox box;
    const QString a = SaveTestJpeg(box, "p/b.JPG", QSize(300, 100));
    const QString c = SaveTestJpeg(box, "p/a.jpg", QSize(20, 10));
    box.WriteFile("home/piclist.dat",
                  ("b.JPG;300*100;" + a + "\r\na.jpg;20*10;" + c + "\r\n").toUtf8());
    Settings s;
    WallpaperSettingsDialog form(s);
    SelectRow(form, 0);
    EXPECT_EQ(form.nameLabel->text(), "b.JPG");
    EXPECT_EQ(form.typeLabel->text(), "jpg");
    EXPECT_EQ(form.sizeLabel->text(), "300*100");
    EXPECT_EQ(form.locationLabel->text(), a);
    // A 300 by 100 picture scaled to 255 wide keeps its 3:1 ratio, which makes it 85 high.
    EXPECT_EQ(form.previewLabel->geometry(), QRect(3, 61, 255, 85));

    form.sortByColumn(0);
    EXPECT_EQ(form.entries()[0].name, "a.jpg");
    // A second sort on the same column flips the order back to descending.
    form.sortByColumn(0);
    EXPECT_EQ(form.entries()[0].name, "b.JPG");

    int shown = -1;
    form.setShowCurrentPicture([&] { shown = s.CurrentImageIndex; });
    // After the descending sort, row 1 is a.jpg.
    SelectRow(form, 1);
    form.makeSelectedPictureWallpaper();
    // The hook is called after CurrentImageIndex is set to the selected row, so it sees 1.
    EXPECT_EQ(shown, 1);
}

// A hand-edited piclist.dat with a 10 MB line opens at once: the line is no entry, and the error
// box says which line and why.
// The message is kept for the start-up to tell once the change has run: no box opens while
// the windows are made.
TEST(WallpaperSettingsDialog, OverlongLineIsLeftOutWithAMessage) {
    TestSandbox box;
    const QString a = SaveTestJpeg(box, "p/a.jpg", QSize(20, 10));
    // The first line holds a path of about ten million bytes. The valid a.jpg entry follows it.
    box.WriteFile("home/piclist.dat", "huge.jpg;1*1;/p/" + QByteArray(10 << 20, 'x') +
                                          "\r\na.jpg;20*10;" + a.toUtf8() + "\r\n");
    QStringList errors;
    SetMessageBoxHooks({[&](const QString& t) { errors << t; }, {}, {}});
    Settings s;
    WallpaperSettingsDialog form(s);
    form.show();
    QApplication::processEvents();
    SetMessageBoxHooks({});
    ASSERT_EQ(form.entries().size(), 1);
    EXPECT_EQ(form.entries()[0].location, a);
    // The error hook was not called while the dialog was shown and events ran.
    EXPECT_TRUE(errors.isEmpty());
    const QString problem = form.takePictureListProblem();
    EXPECT_TRUE(problem.contains("line 1: the path is longer than 4095 bytes"))
        << problem.toStdString();
    // The problem text can be taken only once: a second take returns an empty string.
    EXPECT_EQ(form.takePictureListProblem(), "");
}

TEST(WallpaperSettingsDialog, AFolderOfEveryKindIsListedUprightAndPreviewedUpright) {
    TestSandbox box;
    QStringList messages;
    SetMessageBoxHooks(
        {{}, [&](const QString& t) { messages << t; }, [](const QString&) { return false; }});
    for (const NamedPicture& p : EveryKindOfPicture(160, 96))
        box.WriteFile("kinds/" + p.name, p.bytes);
    Settings s;
    WallpaperSettingsDialog form(s);
    form.addPictureFolder(box.Path("kinds"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    // Each of the ten kinds from EveryKindOfPicture is accepted, and none is refused or reported.
    ASSERT_EQ(form.entries().size(), 10);
    // A tolerance of 40 per channel allows for lossy formats.
    auto near = [](QRgb got, QRgb want) {
        return std::abs(qRed(got) - qRed(want)) <= 40 &&
               std::abs(qGreen(got) - qGreen(want)) <= 40 &&
               std::abs(qBlue(got) - qBlue(want)) <= 40;
    };
    for (int row = 0; row < 10; ++row) {
        const PictureEntry e = form.entries()[row];
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.size, "160*96");
        SelectRow(form, row);
        const QImage shown = form.previewLabel->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        const int w = shown.width(), h = shown.height();
        // Red at top left, green at top right and blue at bottom left only hold when the preview
        // is upright.
        EXPECT_TRUE(near(shown.pixel(w / 4, h / 4), qRgb(255, 0, 0)));
        EXPECT_TRUE(near(shown.pixel(3 * w / 4, h / 4), qRgb(0, 255, 0)));
        EXPECT_TRUE(near(shown.pixel(w / 4, 3 * h / 4), qRgb(0, 0, 255)));
    }
    SetMessageBoxHooks({});
}

// Files are the same when their resolved paths are: another spelling of the path or a link to
// the file is a duplicate too, and so is a file named twice in one addition.
TEST(WallpaperSettingsDialog, DuplicatesAreToldApartByResolvedPath) {
    TestSandbox box;
    const QString a = SaveTestJpeg(box, "p/a.jpg", QSize(20, 10));
    const QString b = SaveTestJpeg(box, "p/b.jpg", QSize(20, 10));
    ASSERT_TRUE(QFile::link(a, box.Path("p/link-to-a.jpg")));
    const PictureEntries list = {{"a.jpg", "20*10", a}, {"gone.jpg", "1*1", box.Path("gone.jpg")}};
    int skipped = -1;
    // The first two paths reach a.jpg by "..", and by a link. ./b.jpg repeats b within the same
    // call. x/../gone.jpg matches the listed entry although no such file exists. Only b is
    // returned.
    EXPECT_EQ(PathsNotListed({box.Path("p/../p/a.jpg"), box.Path("p/link-to-a.jpg"), b,
                              box.Path("p/./b.jpg"), box.Path("x/../gone.jpg")},
                             list, &skipped),
              QStringList({b}));
    EXPECT_EQ(skipped, 4);
    // No duplicates gives no message. One duplicate uses the singular wording.
    EXPECT_EQ(SkippedDuplicatesMessage(0), "");
    EXPECT_EQ(SkippedDuplicatesMessage(1), "1 file is already in the list and was skipped.");
}

// "Add Folder" is a button beside "Add"; files and folders dropped onto the list are added as
// "Add Folder" adds them, and the list is stored.
TEST(WallpaperSettingsDialog, AddFolderIsAButtonAndDropsAddFilesAndFolders) {
    TestSandbox box;
    QStringList messages;
    SetMessageBoxHooks({{}, [&](const QString& t) { messages << t; }, {}});
    const QString a = SaveTestJpeg(box, "in/a.jpg", QSize(20, 10));
    const QString b = SaveTestJpeg(box, "folder/b.jpg", QSize(20, 10));
    SaveTestJpeg(box, "folder/sub/deep.jpg", QSize(20, 10));
    Settings s;
    WallpaperSettingsDialog form(s);
    form.show();
    ASSERT_TRUE(form.addFolderButton->isVisible());
    EXPECT_EQ(form.addFolderButton->text(), "Add Folder");
    // A screenshot is saved only when MORVANE_SCREENSHOT_DIR is set.
    if (const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !folder.isEmpty())
        form.grab().save(folder + "/picture-list.png");

    auto drop = [&](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        QWidget* target = form.pictureListView->viewport();
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drag-enter event must be accepted, or the drop that follows would not be delivered.
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QApplication::processEvents();
    };
    // The folder adds b.jpg but not sub/deep.jpg, and the list is saved at once with two lines.
    drop({a, box.Path("folder")});
    ASSERT_EQ(form.entries().size(), 2);
    EXPECT_EQ(form.entries()[0].location, a);
    EXPECT_EQ(form.entries()[1].location, b);
    EXPECT_EQ(TestSandbox::ReadFile(box.Home() + "/piclist.dat").count('\n'), 2);
    EXPECT_TRUE(messages.isEmpty());
    // Both of the dropped items are already listed, so nothing is added and one message reports
    // two skipped.
    drop({box.Path("folder"), a});
    EXPECT_EQ(form.entries().size(), 2);
    EXPECT_EQ(messages, QStringList({"2 files are already in the list and were skipped."}));

    // A drag that carries no local file is not taken.
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The accepted flag is cleared first, so the check below shows the view refused the drag and
    // did not just keep an accepted default.
    enter.setAccepted(false);
    QApplication::sendEvent(form.pictureListView->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    SetMessageBoxHooks({});
}
