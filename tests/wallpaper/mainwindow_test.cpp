#include "AboutDialog.h"
#include "ChangeCycle.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "WallpaperSettingsDialog.h"
#include "sandbox.h"
#include "testpictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The main program's four windows over a sandbox, with message boxes recorded, not shown.
struct Program {
    TestSandbox box;
    Settings settings;
    QStringList errors, messages, composed;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<WallpaperSettingsDialog> wallpaper;
    std::unique_ptr<OptionsDialog> options;
    std::unique_ptr<AboutDialog> about;

    Program() {
        SetMessageBoxHooks({[this](const QString& t) { errors << t; },
                            [this](const QString& t) { messages << t; },
                            [](const QString&) { return true; }});
    }
    ~Program() { SetMessageBoxHooks({}); }

    QString AddPicture(const QString& name, QSize size = QSize(64, 48)) {
        const QString path = SaveTestJpeg(box, "pics/" + name, size, Qt::blue);
        QFile list(box.Home() + "/piclist.dat");
        list.open(QIODevice::Append);
        list.write((name + ";" + QString("%1*%2").arg(size.width()).arg(size.height()) + ";" +
                    path + "\r\n")
                       .toUtf8());
        return path;
    }

    void Start(bool quick = false, bool runStartup = true) {
        main = std::make_unique<MainWindow>(settings, quick);
        wallpaper = std::make_unique<WallpaperSettingsDialog>(settings, main.get());
        options = std::make_unique<OptionsDialog>(settings, main.get());
        about = std::make_unique<AboutDialog>(main.get());
        main->setDialogs(wallpaper.get(), options.get(), about.get());
        ComposerServices s;
        s.screenSize = [] { return QSize(320, 240); };
        s.systemDir = [this] { return box.SystemDir(); };
        s.setDesktopWallpaper = [this](const QString& p, Bitmap24&, const std::function<bool()>&) {
            composed << p;
            return true;
        };
        s.setActiveDesktopWallpaper = [](const QString&) { return true; };
        s.drawCalendarOverlay = s.drawNoticeOverlay = [](Bitmap24&, const Settings&, double) {};
        main->setComposerServices(s);
        wallpaper->setShowCurrentPicture([this] { main->showCurrentPicture(); });
        if (runStartup) main->runStartupSequence();
    }

    // A command as a later start or the session bus sends it; its answer.
    std::optional<platform::ControlReply> Command(const QString& name) {
        std::optional<platform::ControlReply> answer;
        main->handleRemoteCommand(name, [&](const platform::ControlReply& r) { answer = r; });
        return answer;
    }
    QString Value(const platform::ControlReply& reply, const QString& key) {
        for (const auto& [k, v] : reply.values)
            if (k == key) return v.toString();
        return "<missing>";
    }

    int SavedIndex() {
        return platform::IniFile(box.Home() + "/settings.ini")
            .ReadInteger("General Options", "CurrentImageIndex", -99);
    }
};

} // namespace

TEST(MainWindow, EmptyStartShowsSummaryAndNoPicture) {
    Program p;
    p.Start();
    EXPECT_EQ(p.main->windowTitle(), "Morvane 4");
    EXPECT_EQ(p.main->captionLabel->text(), "Morvane 4");
    EXPECT_EQ(p.main->indexLabel->text(), "No picture (0/0)");
    EXPECT_EQ(p.main->summaryLabels[0]->text(), "No picture is selected");
    EXPECT_EQ(p.main->summaryLabels[1]->text(), "Rotates at every startup");
    EXPECT_EQ(p.main->summaryLabels[4]->text(), "Rotates after 8 seconds");
    EXPECT_FALSE(p.main->summaryLabels[6]->isVisibleTo(p.main.get()));
    EXPECT_FALSE(p.main->rotationTimer->isActive());
    EXPECT_TRUE(p.composed.isEmpty());
}

TEST(MainWindow, StartMovesOnFromStoredIndexAndCloseSavesIt) {
    Program p;
    p.box.WriteFile(
        "home/settings.ini",
        "[General "
        "Options]\r\nCurrentImageIndex=1\r\nOptionRotateType=3\r\nOptionRotateHours=0.5\r\n");
    p.AddPicture("a.jpg");
    p.AddPicture("b.jpg");
    p.AddPicture("c.jpg");
    p.Start();
    EXPECT_EQ(p.main->indexLabel->text(), "c.jpg(3/3)");
    EXPECT_EQ(p.composed, QStringList({p.box.SystemDir() + "/MorvaneWallpaper.bmp"}));
    EXPECT_TRUE(p.main->rotationTimer->isActive());
    EXPECT_EQ(p.main->rotationTimer->interval(), 30000);
    EXPECT_EQ(p.main->summaryLabels[0]->text(), "Totally 3 pictures are selected");

    p.main->navigate(NavNext); // no wrap at the end
    EXPECT_EQ(p.main->indexLabel->text(), "c.jpg(3/3)");
    p.main->changeWallpaper(); // wraps
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/3)");
    EXPECT_EQ(p.SavedIndex(), 0); // every change is stored at once
    p.main->navigate(NavPrevious);
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/3)");
    p.main->navigate(NavLast);
    EXPECT_EQ(p.main->indexLabel->text(), "c.jpg(3/3)");
    EXPECT_EQ(p.composed.size(), 5);

    EXPECT_TRUE(p.main->close());
    EXPECT_EQ(p.SavedIndex(), 2);
}

// A request from outside (a signal, the session's end) saves the index and ends the program
// without asking anything, even when the file cannot be written.
TEST(MainWindow, RequestToEndSavesIndexAndNeverStays) {
    Program p;
    p.AddPicture("a.jpg");
    p.AddPicture("b.jpg");
    p.Start();
    p.settings.CurrentImageIndex = 1; // as a change the file has not heard of
    p.main->closeOnRequest();
    EXPECT_EQ(p.SavedIndex(), 1);
    EXPECT_FALSE(p.main->isVisible());

    Program q;
    q.AddPicture("a.jpg");
    q.Start();
    chmod(QFile::encodeName(q.box.Home() + "/settings.ini").constData(), 0444);
    chmod(QFile::encodeName(q.box.Home()).constData(), 0555);
    q.main->closeOnRequest();
    EXPECT_TRUE(q.errors.isEmpty());
    EXPECT_FALSE(q.main->isVisible());
    EXPECT_TRUE(q.main->close()); // nothing more is asked once the program has ended
    EXPECT_TRUE(q.errors.isEmpty());
    chmod(QFile::encodeName(q.box.Home()).constData(), 0755);
}

// With no tray to live in, a start that would go to the tray opens the window once the start is
// over; a quick start that ends shows nothing, and hidden mode stays hidden.
TEST(MainWindow, NoTrayOpensTheWindowInstead) {
    struct Case {
        const char* settings;
        bool quick;
        bool visible;
    } cases[] = {
        {"", false, true},
        {"", true, false},
        {"OptionShowIcon=1\r\n", false, false},
    };
    for (const Case& c : cases) {
        Program p;
        p.box.WriteFile("home/settings.ini", QByteArray("[General Options]\r\n") + c.settings);
        p.Start(c.quick);
        EXPECT_EQ(p.main->isVisible(), c.visible) << c.settings << c.quick;
        EXPECT_FALSE(p.main->trayIcon && p.main->trayIcon->isVisible());
    }
}

TEST(MainWindow, OutOfRangeStoredIndexStartsAtFirst) {
    for (int stored : {5, -4}) {
        Program p;
        p.box.WriteFile(
            "home/settings.ini",
            QString("[General Options]\r\nCurrentImageIndex=%1\r\n").arg(stored).toUtf8());
        p.AddPicture("a.jpg");
        p.AddPicture("b.jpg");
        p.AddPicture("c.jpg");
        p.Start();
        EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/3)") << stored;
    }
}

// The error box, and no change; quick mode then ends as after a change, with exit status 1,
// while the resident program goes on.
TEST(MainWindow, PreviewFailureIsReportedAndStopsTheCycle) {
    for (bool quick : {false, true}) {
        Program p;
        const QString path = p.AddPicture("gone.jpg");
        QFile::remove(path);
        p.Start(quick);
        ASSERT_EQ(p.errors.size(), 1);
        EXPECT_TRUE(p.errors[0].contains(path)) << p.errors[0].toStdString();
        EXPECT_TRUE(p.composed.isEmpty());
        if (!quick) {
            EXPECT_EQ(p.main->indexLabel->text(), "No picture (0/0)");
        }
        EXPECT_EQ(p.SavedIndex(), quick ? 0 : -99) << quick; // saved by the close sequence
        EXPECT_EQ(p.main->exitCode(), quick ? 1 : 0);
    }
}

TEST(MainWindow, QuickStartThatComposesNothingEndsWithStatus1) {
    Program p;
    p.box.WriteFile("home/piclist.dat", ";;\r\n"); // an entry without a path
    p.Start(/*quick=*/true);
    EXPECT_TRUE(p.errors.isEmpty());
    EXPECT_TRUE(p.composed.isEmpty());
    EXPECT_EQ(p.SavedIndex(), 0);
    EXPECT_EQ(p.main->exitCode(), 1);

    Program q;
    q.AddPicture("a.jpg");
    q.Start(/*quick=*/true);
    EXPECT_EQ(q.composed.size(), 1);
    EXPECT_EQ(q.main->exitCode(), 0);
}

// A quick start given its picture list builds no window: no label (whose text would wake the
// desktop's accessibility bridge), no settings window; it changes the wallpaper and ends.
// When it cannot end (the index cannot be saved), it builds its windows and stays.
TEST(MainWindow, QuickStartBuildsNoWindowUnlessItStays) {
    for (bool writable : {true, false}) {
        Program p;
        p.AddPicture("a.jpg");
        p.AddPicture("b.jpg");
        p.box.WriteFile("home/settings.ini", "[General Options]\r\nCurrentImageIndex=0\r\n");
        if (!writable) chmod(QFile::encodeName(p.box.Home() + "/settings.ini").constData(), 0444);
        QString problem;
        StoredPictureList entries = ReadStartPictureList(&problem);
        ASSERT_EQ(entries.size(), 2);
        p.main = std::make_unique<MainWindow>(p.settings, true);
        int windowsMade = 0;
        p.main->setQuickStart(entries, [&] {
            ++windowsMade;
            p.wallpaper = std::make_unique<WallpaperSettingsDialog>(p.settings, p.main.get());
            p.main->setDialogs(p.wallpaper.get(), nullptr, nullptr);
        });
        ComposerServices s;
        s.screenSize = [] { return QSize(320, 240); };
        s.systemDir = [&] { return p.box.SystemDir(); };
        s.setDesktopWallpaper = [&](const QString& path, Bitmap24&, const std::function<bool()>&) {
            p.composed << path;
            return true;
        };
        s.drawCalendarOverlay = s.drawNoticeOverlay = [](Bitmap24&, const Settings&, double) {};
        p.main->setComposerServices(s);
        p.main->runStartupSequence();
        EXPECT_EQ(p.composed.size(), 1) << writable;
        EXPECT_EQ(p.settings.CurrentImageIndex, 1);
        EXPECT_EQ(p.main->windowBuilt(), !writable);
        EXPECT_EQ(windowsMade, writable ? 0 : 1);
        EXPECT_EQ(p.main->findChildren<QLabel*>().isEmpty(), writable);
        EXPECT_EQ(p.errors.size(), writable ? 0 : 1);
        if (!writable) {
            EXPECT_EQ(p.main->indexLabel->text(), "b.jpg(2/2)");
        }
    }
}

// A quick start over a 100,000-entry list, a refused line at its head, moves to the entry after
// the stored index (counted among the valid entries), composes that one picture and ends; when it
// stays, its window lists every entry.
TEST(MainWindow, QuickStartWithALongListShowsTheEntryAfterTheStoredIndex) {
    constexpr int kEntries = 100000, kStored = 54320;
    for (bool stays : {false, true}) {
        Program p;
        const QString chosen = SaveTestJpeg(p.box, "pics/chosen.jpg", QSize(64, 48), Qt::blue);
        QByteArray list = QByteArray(300, 'n') + ".jpg;1*1;/p/n.jpg\r\n";
        list.reserve(kEntries * 40);
        for (int i = 0; i < kEntries; ++i)
            list += i == kStored + 1 ? "chosen.jpg;64*48;" + chosen.toUtf8() + "\r\n"
                                     : "p" + QByteArray::number(i) + ".jpg;1*1;/none/p.jpg\r\n";
        p.box.WriteFile("home/piclist.dat", list);
        p.box.WriteFile("home/settings.ini", "[General Options]\r\nCurrentImageIndex=" +
                                                 QByteArray::number(kStored) + "\r\n");
        if (stays) chmod(QFile::encodeName(p.box.Home() + "/settings.ini").constData(), 0444);
        QString problem;
        StoredPictureList read = ReadStartPictureList(&problem);
        ASSERT_EQ(read.size(), kEntries);
        EXPECT_TRUE(problem.contains("line 1: the name is longer")) << problem.toStdString();
        EXPECT_EQ(StartPictureLocation(read), chosen);
        p.main = std::make_unique<MainWindow>(p.settings, true);
        p.main->setQuickStart(read, [&] {
            p.wallpaper =
                std::make_unique<WallpaperSettingsDialog>(p.settings, p.main.get(), &read, problem);
            p.main->setDialogs(p.wallpaper.get(), nullptr, nullptr);
        });
        p.main->setComposerServices([&] {
            ComposerServices s;
            s.screenSize = [] { return QSize(320, 240); };
            s.systemDir = [&] { return p.box.SystemDir(); };
            s.setDesktopWallpaper = [&](const QString& path, Bitmap24&,
                                        const std::function<bool()>&) {
                p.composed << path;
                return true;
            };
            s.drawCalendarOverlay = s.drawNoticeOverlay = [](Bitmap24&, const Settings&, double) {};
            return s;
        }());
        p.main->runStartupSequence();
        SCOPED_TRACE(stays);
        EXPECT_EQ(p.composed.size(), 1);
        EXPECT_EQ(p.settings.CurrentImageIndex, kStored + 1);
        EXPECT_EQ(p.main->windowBuilt(), stays);
        if (stays) {
            ASSERT_TRUE(p.wallpaper);
            EXPECT_EQ(p.wallpaper->entries().size(), kEntries);
            EXPECT_EQ(p.wallpaper->pictureListView->model()->rowCount(), kEntries);
            EXPECT_EQ(p.main->indexLabel->text(), "chosen.jpg(54322/100000)");
        } else {
            EXPECT_EQ(p.SavedIndex(), kStored + 1);
        }
    }
}

// Lines of piclist.dat refused at load do not hold up the start: the change runs on the entries
// that loaded, and the box that names the refused lines comes after it.
TEST(MainWindow, RefusedListLinesAreToldAfterTheChange) {
    Program p;
    p.box.WriteFile("home/piclist.dat", QByteArray(300, 'n') + ".jpg;1*1;/p/n.jpg\r\n");
    p.AddPicture("a.jpg");
    QStringList errorsWhenComposed;
    p.Start(false, false);
    p.main->setComposerServices([&] {
        ComposerServices s;
        s.screenSize = [] { return QSize(320, 240); };
        s.systemDir = [&] { return p.box.SystemDir(); };
        s.setDesktopWallpaper = [&](const QString& path, Bitmap24&, const std::function<bool()>&) {
            p.composed << path;
            errorsWhenComposed = p.errors;
            return true;
        };
        s.drawCalendarOverlay = s.drawNoticeOverlay = [](Bitmap24&, const Settings&, double) {};
        return s;
    }());
    EXPECT_TRUE(p.errors.isEmpty()); // nothing is shown while the windows are made
    p.main->runStartupSequence();
    EXPECT_EQ(p.composed.size(), 1);
    EXPECT_TRUE(errorsWhenComposed.isEmpty());
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/1)");
    ASSERT_EQ(p.errors.size(), 1);
    EXPECT_TRUE(p.errors[0].contains("left out")) << p.errors[0].toStdString();
    EXPECT_TRUE(p.errors[0].contains("line 1: the name is longer")) << p.errors[0].toStdString();
}

TEST(MainWindow, QuickModeClosesAndUnwritableSettingsKeepsRunning) {
    Program p;
    p.AddPicture("a.jpg");
    p.Start(/*quick=*/true);
    EXPECT_EQ(p.SavedIndex(), 0);

    Program q;
    q.box.WriteFile("home/settings.ini", "[General Options]\r\n");
    chmod(QFile::encodeName(q.box.Home() + "/settings.ini").constData(), 0444);
    q.Start(/*quick=*/true);
    ASSERT_EQ(q.errors.size(), 1);
    EXPECT_EQ(q.errors[0], "Unable to write to " + q.box.Home() + "/settings.ini");
}

TEST(MainWindow, ClosingWallpaperSettingsRevalidatesIndex) {
    Program p;
    p.AddPicture("a.jpg");
    p.AddPicture("b.jpg");
    p.Start();
    p.settings.CurrentImageIndex = 7;
    QTimer::singleShot(0, [&] { p.wallpaper->reject(); });
    p.main->openWallpaperSettings();
    EXPECT_EQ(p.settings.CurrentImageIndex, 0);
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/2)");

    QTimer::singleShot(0, [&] {
        p.wallpaper->deleteAllPictures(); // Delete All, answered Yes
        p.wallpaper->reject();
    });
    p.main->openWallpaperSettings();
    EXPECT_EQ(p.main->indexLabel->text(), "No picture (0/0)");
    EXPECT_FALSE(p.main->previewLabel->isVisibleTo(p.main.get()));
    EXPECT_EQ(p.main->summaryLabels[0]->text(), "No picture is selected");
}

TEST(MainWindow, OptionsDialogControlsRotation) {
    Program p;
    p.Start();
    p.options->loadOptions();
    p.options->rotateEveryRadio->setChecked(true);
    p.options->minutesBox->setText("abc");
    p.options->saveAndClose();
    ASSERT_EQ(p.errors.size(), 1);
    EXPECT_TRUE(p.errors[0].contains("abc"));
    p.options->minutesBox->setText("10");
    p.options->startAtLoginCheck->setChecked(true);
    p.options->quitAfterStartupCheck->setChecked(true);
    p.options->saveAndClose();
    p.main->applyRotationAfterOptions();
    EXPECT_TRUE(p.main->rotationTimer->isActive());
    EXPECT_EQ(p.main->rotationTimer->interval(), 600000);
    EXPECT_TRUE(
        TestSandbox::ReadFile(p.box.Path("config/autostart/morvane.desktop")).contains("\" -Q\n"));
    p.options->rotateAtStartupRadio->setChecked(true);
    p.options->startAtLoginCheck->setChecked(false);
    p.options->saveAndClose();
    p.main->applyRotationAfterOptions();
    EXPECT_FALSE(p.main->rotationTimer->isActive());
    EXPECT_FALSE(QFile::exists(p.box.Path("config/autostart/morvane.desktop")));
}

// The About dialog holds its texts whole and opens centred on the main window when that is on
// screen, else on the screen.
TEST(MainWindow, AboutDialogFitsItsTextsAndIsCentred) {
    Program p;
    p.Start(); // no tray here: the window is open
    ASSERT_TRUE(p.main->isVisible());
    p.main->move(40, 30);
    const auto check = [&](const QRect& area) {
        QTimer::singleShot(0, [&] {
            for (QLabel* l : p.about->findChildren<QLabel*>()) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
                EXPECT_TRUE(p.about->rect().contains(l->geometry())) << l->text().toStdString();
            }
            EXPECT_GE(p.about->width(), 369);
            EXPECT_GE(p.about->height(), 190);
            EXPECT_LE((p.about->geometry().center() - area.center()).manhattanLength(), 2);
            p.about->accept();
        });
        p.main->openAbout();
    };
    check(p.main->frameGeometry());
    p.main->hide();
    check(QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(p.about->findChild<QLabel*>() != nullptr);
}

// Commands from outside act as the navigation images, the rotation timer and the hot key do;
// those that come before the start-up sequence wait for it, and errors go back to the caller.
TEST(MainWindow, RemoteCommandsMoveQueryPauseAndShow) {
    Program p;
    p.box.WriteFile("home/settings.ini", "[General Options]\r\nCurrentImageIndex=0\r\n"
                                         "OptionRotateType=3\r\nOptionRotateHours=0.5\r\n"
                                         "OptionShowIcon=1\r\n");
    const QString a = p.AddPicture("a.jpg");
    p.AddPicture("b.jpg");
    const QString c = p.AddPicture("c.jpg");
    p.Start(false, false);
    p.main->keepWallpaperAtStart(); // the start was made for the command
    std::optional<platform::ControlReply> early;
    p.main->handleRemoteCommand("last", [&](const platform::ControlReply& r) { early = r; });
    EXPECT_FALSE(early.has_value());
    p.main->runStartupSequence();
    ASSERT_TRUE(early.has_value());
    EXPECT_TRUE(early->ok) << early->message.toStdString();
    EXPECT_EQ(p.main->indexLabel->text(), "c.jpg(3/3)");
    EXPECT_EQ(p.composed.size(), 1); // the start itself changed nothing

    EXPECT_TRUE(p.Command("next")->ok); // no wrap, as the image
    EXPECT_EQ(p.main->indexLabel->text(), "c.jpg(3/3)");
    EXPECT_TRUE(p.Command("first")->ok);
    EXPECT_TRUE(p.Command("previous")->ok);
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/3)");
    EXPECT_EQ(p.SavedIndex(), 0);
    EXPECT_EQ(p.composed.size(), 4);

    platform::ControlReply status = *p.Command("status");
    EXPECT_EQ(p.Value(status, "picture"), a);
    EXPECT_EQ(p.Value(status, "index"), "1");
    EXPECT_EQ(p.Value(status, "count"), "3");
    EXPECT_EQ(p.Value(status, "rotation"), "every 0.5 minutes");
    EXPECT_GT(p.Value(status, "minutes-to-next").toDouble(), 0.3);

    EXPECT_TRUE(p.Command("pause")->ok);
    EXPECT_FALSE(p.main->rotationTimer->isActive());
    p.main->applyRotationAfterOptions(); // the pause holds through the options window
    EXPECT_FALSE(p.main->rotationTimer->isActive());
    status = *p.Command("status");
    EXPECT_EQ(p.Value(status, "rotation"), "paused, every 0.5 minutes");
    EXPECT_EQ(p.Value(status, "minutes-to-next"), "-1");
    EXPECT_TRUE(p.Command("resume")->ok);
    EXPECT_TRUE(p.main->rotationTimer->isActive());
    EXPECT_EQ(p.main->rotationTimer->interval(), 30000);

    EXPECT_FALSE(p.main->isVisible()); // hidden mode
    EXPECT_TRUE(p.Command("show")->ok);
    EXPECT_TRUE(p.main->isVisible());

    EXPECT_FALSE(p.Command("sideways")->ok);
    // A picture that cannot be read: the caller hears why, no message box opens.
    ASSERT_TRUE(QFile::remove(c));
    const platform::ControlReply failed = *p.Command("last");
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains("c.jpg")) << failed.message.toStdString();
    EXPECT_TRUE(p.errors.isEmpty());
}

TEST(MainWindow, MovingCommandWithEmptyListFails) {
    Program p;
    p.Start();
    const platform::ControlReply reply = *p.Command("next");
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.message.contains("empty"));
    EXPECT_EQ(p.Value(*p.Command("status"), "count"), "0");
}

// "Change Wallpaper" on an empty list says so and offers to add pictures; Yes opens the picture
// list, and a picture added there becomes the wallpaper. The rotation timer stays silent.
TEST(MainWindow, ChangeOnAnEmptyListOffersToAddPictures) {
    Program p;
    QStringList asked;
    bool answer = false;
    SetMessageBoxHooks({[&](const QString& t) { p.errors << t; },
                        {},
                        [&](const QString& t) {
                            asked << t;
                            return answer;
                        }});
    p.Start();
    p.main->onRotationTimeout();
    EXPECT_TRUE(asked.isEmpty());
    p.main->changeWallpaper();
    EXPECT_EQ(asked, QStringList({kEmptyListQuestion}));
    EXPECT_TRUE(p.composed.isEmpty());
    if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QMessageBox box(QMessageBox::Question, "Morvane 4", kEmptyListQuestion,
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        box.grab().save(shots + "/empty-list-question.png");
    }

    answer = true;
    const QString a = SaveTestJpeg(p.box, "pics/a.jpg", QSize(40, 30));
    bool shownOnPicturePage = false;
    QTimer::singleShot(0, [&] {
        shownOnPicturePage = p.wallpaper->isVisible() && p.wallpaper->pageTabs->currentIndex() == 0;
        p.wallpaper->addPictureFiles({a});
        p.wallpaper->reject();
    });
    p.main->changeWallpaper();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(shownOnPicturePage);
    EXPECT_EQ(p.composed.size(), 1);
    EXPECT_EQ(p.main->indexLabel->text(), "a.jpg(1/1)");
    EXPECT_EQ(p.main->summaryLabels[0]->text(), "Only one picture is selected");
}

// Files and folders dropped onto the main window join the list; an empty list shows its first
// picture and the summary counts them.
TEST(MainWindow, DroppedFilesAndFoldersJoinTheList) {
    Program p;
    p.Start();
    SaveTestJpeg(p.box, "drop/a.jpg", QSize(40, 30));
    SaveTestJpeg(p.box, "drop/b.jpg", QSize(40, 30));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(p.box.Path("drop"))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.main.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.main.get(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(p.wallpaper->entries().size(), 2);
    EXPECT_EQ(p.main->summaryLabels[0]->text(), "Totally 2 pictures are selected");
    EXPECT_TRUE(p.main->previewLabel->isVisibleTo(p.main.get()));
    EXPECT_TRUE(p.main->indexLabel->text().endsWith("(1/2)"))
        << p.main->indexLabel->text().toStdString();
    EXPECT_TRUE(p.composed.isEmpty()); // a drop adds; it does not change the wallpaper
}
