// A fresh install: the settings windows show what is in effect, and OK in each of them, with
// nothing changed, changes neither the settings in effect nor the composed wallpaper.
// MORVANE_SCREENSHOT_DIR, when set, receives pictures of the windows and the wallpaper.
#include "AboutDialog.h"
#include "CalendarPage.h"
#include "DesktopActions.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "NoticePage.h"
#include "OptionsDialog.h"
#include "Services.h"
#include "WallpaperSettingsDialog.h"
#include "calendar/NoticeList.h"
#include "platform/IniFile.h"
#include "sandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void SaveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window.grab().save(folder + "/" + name);
}

// What a start reads: the keys of settings.ini, missing ones at their defaults.
Settings StoredSettings() {
    Settings s;
    const platform::IniFile ini(SettingsFilePath());
    ReadSettings(s, ini);
    ReadScreenSaverSummary(s, ini);
    return s;
}

} // namespace

TEST(FreshInstall, OkInEachSettingsWindowChangesNothing) {
    TestSandbox box;
    QStringList errors;
    SetMessageBoxHooks({[&](const QString& t) { errors << t; },
                        [&](const QString& t) { errors << t; },
                        [](const QString&) { return false; }});
    // One picture and a notice for today: a notice switched on or a calendar moved shows.
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, 140));
    const QString path = box.Path("pics/gradient.bmp");
    QDir().mkpath(box.Path("pics"));
    ASSERT_TRUE(picture.save(path, "BMP"));
    box.WriteFile("home/piclist.dat", ("gradient.bmp;640*480;" + path + "\r\n").toUtf8());
    calendar::NoticeList notices;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    notices.Items() << calendar::DailyNotice{today, today, {"Dentist at 10:30"}};
    QString error;
    ASSERT_TRUE(notices.Save(calendar::NoticeFilePath(), &error)) << error.toStdString();
    ASSERT_FALSE(QFileInfo::exists(SettingsFilePath()));

    Settings settings;
    MainWindow main(settings, false);
    WallpaperSettingsDialog wallpaper(settings, &main);
    OptionsDialog options(settings, &main);
    AboutDialog about(&main);
    main.setDialogs(&wallpaper, &options, &about);
    auto sources = std::make_shared<OverlaySources>();
    sources->notices = &wallpaper.notices();
    ComposerServices services;
    services.screenSize = [] { return QSize(640, 480); };
    services.systemDir = [&box] { return box.SystemDir(); };
    services.setDesktopWallpaper = [](const QString&, Bitmap24&,
                                      const std::function<bool()>& written) { return written(); };
    services.setActiveDesktopWallpaper = [](const QString&) { return true; };
    SetOverlayServices(services, sources);
    main.setComposerServices(services);
    QApplication::processEvents(); // the options window reads its options
    main.runStartupSequence();
    const QString composed = box.SystemDir() + "/MorvaneWallpaper.bmp";
    const QByteArray before = TestSandbox::ReadFile(composed);
    ASSERT_FALSE(before.isEmpty());
    const Settings inEffect = settings;
    EXPECT_EQ(inEffect, StoredSettings());
    EXPECT_EQ(main.summaryLabels[2]->text(), "Displays calendar");
    EXPECT_EQ(main.summaryLabels[3]->text(), "Doesn't display daily notice");

    // Each window shows what is in effect, and OK stores it as it is.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(wallpaper.calendarPage->showCalendarCheck->isChecked());
        EXPECT_EQ(wallpaper.calendarPage->positionCombo->currentText(), "Center-Top");
        EXPECT_FALSE(wallpaper.noticePage->showNoticeCheck->isChecked());
        EXPECT_EQ(wallpaper.noticePage->positionCombo->currentText(), "Center-Middle");
        for (int page = 0; page < 3; ++page) {
            wallpaper.pageTabs->setCurrentIndex(page);
            SaveScreenshot(wallpaper, QStringLiteral("fresh-wallpaper-settings-%1.png").arg(page));
        }
        wallpaper.saveAndClose();
    });
    main.openWallpaperSettings();
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(options.startAtLoginCheck->isChecked());
        EXPECT_TRUE(options.minimizeAtStartupCheck->isChecked());
        EXPECT_TRUE(options.rotateAtStartupRadio->isChecked());
        SaveScreenshot(options, "fresh-options.png");
        options.saveAndClose();
    });
    main.openOptions();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Both windows wrote their keys.
    const platform::IniFile ini(SettingsFilePath());
    EXPECT_EQ(ini.ReadString("Calender Settings", "CalendarLocation", ""), "1");
    EXPECT_EQ(ini.ReadString("General Options", "OptionStartWin", ""), "0");
    EXPECT_EQ(settings, inEffect);
    EXPECT_EQ(StoredSettings(), inEffect);
    EXPECT_FALSE(QFileInfo::exists(AutoStartFilePath()));

    // The wallpaper composed again, here and by a start over what OK stored, is the same.
    QFile::remove(composed);
    main.changeWallpaper();
    EXPECT_EQ(TestSandbox::ReadFile(composed), before);
    SaveScreenshot(main, "fresh-main-window.png");
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) QFile::copy(composed, folder + "/fresh-composed-wallpaper.bmp");
    SetMessageBoxHooks({});
}

// "Start when I log in" shows whether the autostart entry is there and enabled, whatever
// settings.ini says; OK with it as shown leaves the entry as it was.
TEST(FreshInstall, StartAtLoginFollowsTheAutostartEntry) {
    TestSandbox box;
    box.WriteFile("home/settings.ini", "[General Options]\r\nOptionStartWin=1\r\n");
    Settings settings;
    OptionsDialog options(settings);
    options.loadOptions();
    EXPECT_FALSE(options.startAtLoginCheck->isChecked()); // no entry
    options.saveAndClose();
    EXPECT_FALSE(QFileInfo::exists(AutoStartFilePath()));
    EXPECT_EQ(StoredSettings().OptionStartWin, 0);

    const struct {
        const char* entry;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=\"/x/morvane\"\n", true},
        {"[Desktop Entry]\nExec=morvane -Q\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=morvane\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\n", false},
        {"[Other]\nExec=morvane\n", false},
    };
    for (const auto& c : cases) {
        box.WriteFile("config/autostart/morvane.desktop", c.entry);
        EXPECT_EQ(AutoStartEnabled(), c.enabled) << c.entry;
        options.show();
        EXPECT_EQ(options.startAtLoginCheck->isChecked(), c.enabled) << c.entry;
        options.hide();
    }
}

// A minutes text that is not a number changes nothing in effect, and Cancel's leftovers are
// gone at the next showing.
TEST(FreshInstall, OptionsShowWhatIsInEffectAfterAFailedOkOrCancel) {
    TestSandbox box;
    QStringList errors;
    SetMessageBoxHooks({[&](const QString& t) { errors << t; }, {}, {}});
    Settings settings;
    OptionsDialog options(settings);
    options.loadOptions();
    const Settings inEffect = settings;
    options.rotateEveryRadio->setChecked(true);
    options.hideProgramCheck->setChecked(true);
    options.minutesBox->setText("abc");
    options.saveAndClose();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(settings, inEffect);
    options.cancel();
    options.show();
    EXPECT_TRUE(options.rotateAtStartupRadio->isChecked());
    EXPECT_FALSE(options.hideProgramCheck->isChecked());
    EXPECT_EQ(options.minutesBox->text(), "30");
    // A rotation type no button stands for is kept by OK.
    settings.OptionRotateType = 7;
    options.showOptionsInEffect();
    options.saveAndClose();
    EXPECT_EQ(StoredSettings().OptionRotateType, 7);
    SetMessageBoxHooks({});
}
