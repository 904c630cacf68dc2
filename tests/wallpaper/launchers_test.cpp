/*
 * Tests that launchers find their programs and start them, and that help opens the right file.
 * DownloaderCommand and ScreenSaverSetupCommand look in the given folder and on PATH and return a
 * LaunchCommand, or nullopt when nothing is there. Launch then starts that command. Fake shell
 * scripts stand in for the real programs: each writes its arguments to a marker file, which
 * WaitForFile polls for. Path narrows PATH for one scope, OpenedFiles catches file URLs that would
 * open on the desktop, and message boxes go to hooks.
 */
#include "DesktopActions.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "platform/Paths.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A program that writes its arguments into marker.
QString FakeProgram(const TestSandbox& box, const QString& relative, const QString& marker) {
    // echo prints all arguments on one line, so a run with no arguments leaves "\n" and a run with
    // /C leaves "/C\n".
    const QString path =
        box.WriteFile(relative, ("#!/bin/sh\necho \"$@\" > '" + marker + "'\n").toUtf8());
    // Without ExeOwner the script could not be started, and Launch would fail for that reason
    // rather than the one under test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Launch returns before the started program writes, so the marker has to be awaited.
QByteArray WaitForFile(const QString& path) {
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms and gives up after 10 seconds.
    while (!QFileInfo::exists(path) && t.elapsed() < 10000)
        QThread::msleep(20);
    // The redirect creates the file before echo writes to it, so this short wait lets the text
    // land first.
    QThread::msleep(50);
    return TestSandbox::ReadFile(path);
}

// PATH for the test: only the given folder.
struct Path {
    // The old value is captured before the constructor body overwrites PATH, and the destructor
    // puts it back so later tests see the real PATH.
    QByteArray old = qgetenv("PATH");
    explicit Path(const QString& dir) { qputenv("PATH", QFile::encodeName(dir)); }
    ~Path() { qputenv("PATH", old); }
};

// Opening a local file goes to the test instead of the desktop.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    // The slot is registered by name, so opening a local file calls Open here instead. The
    // destructor removes the handler so it cannot outlive this object.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void Open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(Launchers, DownloaderBesideTheProgramsElseNothing) {
    TestSandbox box;
    const QString dir = box.Path("bin");
    QDir().mkpath(dir);
    EXPECT_EQ(DownloaderCommand(dir), std::nullopt);
    const QString exe = FakeProgram(box, "bin/downloader", box.Path("ran"));
    EXPECT_EQ(DownloaderCommand(dir), (LaunchCommand{exe, {}, dir}));
    ASSERT_TRUE(Launch(*DownloaderCommand(dir)));
    EXPECT_EQ(WaitForFile(box.Path("ran")), "\n");
}

TEST(Launchers, ScreenSaverSetupPrefersXscreensaversSettings) {
    TestSandbox box;
    const QString dir = box.Path("bin"), tools = box.Path("tools");
    QDir().mkpath(dir);
    QDir().mkpath(tools);
    Path path(tools);
    EXPECT_EQ(ScreenSaverSetupCommand(dir), std::nullopt);
    const QString saver = FakeProgram(box, "bin/Morvane.SCR", box.Path("saver"));
    EXPECT_EQ(ScreenSaverSetupCommand(dir), (LaunchCommand{saver, {"/C"}, dir}));
    ASSERT_TRUE(Launch(*ScreenSaverSetupCommand(dir)));
    EXPECT_EQ(WaitForFile(box.Path("saver")), "/C\n");
    // A xscreensaver-demo on PATH is preferred over Morvane.SCR beside the program.
    const QString demo = FakeProgram(box, "tools/xscreensaver-demo", box.Path("demo"));
    EXPECT_EQ(ScreenSaverSetupCommand(dir)->program, demo);
    // xscreensaver-settings is in turn preferred over xscreensaver-demo.
    const QString settings = FakeProgram(box, "tools/xscreensaver-settings", box.Path("xss"));
    EXPECT_EQ(ScreenSaverSetupCommand(dir)->program, settings);
}

TEST(Launchers, HelpOpensTheShippedGuideOrSaysItIsMissing) {
    TestSandbox box;
    OpenedFiles opened;
    QStringList messages;
    SetMessageBoxHooks({{}, [&](const QString& t) { messages << t; }, {}});
    Settings settings;
    MainWindow main(settings, false);
    // This branch runs only where no help.html is shipped. The file written next in home is then
    // what openHelp finds.
    if (!QFileInfo::exists(platform::ShippedFile("help.html"))) {
        main.openHelp();
        EXPECT_EQ(messages, QStringList({"Can not find help file, please re-install Morvane!"}));
        EXPECT_TRUE(opened.urls.isEmpty());
    }
    const QString help = box.WriteFile("home/help.html", "<html></html>");
    messages.clear();
    main.openHelp();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(help)}));
    SetMessageBoxHooks({});
}

// The help page in the session's language when it is shipped, else the English one.
TEST(Launchers, HelpIsInTheTranslationLanguageWithTheEnglishPageAsFallback) {
    TestSandbox box;
    const QString english = box.WriteFile("home/help.html", "<html></html>");
    const QString simplified = box.WriteFile("home/help_zh_CN.html", "<html></html>");
    EXPECT_EQ(HelpFilePath("zh_CN"), simplified);
    // zh_TW has no page of its own, and an empty language has none either, so both fall back to
    // help.html.
    EXPECT_EQ(HelpFilePath("zh_TW"), english);
    EXPECT_EQ(HelpFilePath(""), english);
}

// A launcher that cannot start its program says why, naming what is missing.
TEST(Launchers, AProgramThatCannotStartIsReported) {
    TestSandbox box;
    const QString tools = box.Path("tools");
    QDir().mkpath(tools);
    Path path(tools); // no xscreensaver settings program
    QStringList errors;
    SetMessageBoxHooks({[&](const QString& t) { errors << t; }, {}, {}});
    Settings settings;
    MainWindow main(settings, false);
    const QString dir = QCoreApplication::applicationDirPath();
    // These checks run only when no real downloader sits beside the test binary.
    if (!QFileInfo(dir + "/downloader").isExecutable()) {
        main.openDownloader();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("The downloader was not found: " + dir + "/downloader"))
            << errors[0].toStdString();
    }
    // The screenshot is taken only when a folder is given and an error was actually caught.
    if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR");
        !shots.isEmpty() && !errors.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, "Morvane 4", errors[0]);
        box.show();
        box.grab().save(shots + "/downloader-missing.png");
    }
    errors.clear();
    if (!QFileInfo(dir + "/Morvane.SCR").isExecutable()) {
        main.openScreenSaverSetup();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(dir + "/Morvane.SCR")) << errors[0].toStdString();
    }
    SetMessageBoxHooks({});

    // A program that is there but cannot be run gives the system's reason.
    const QString broken = box.WriteFile("tools/broken", "#!/no/such/interpreter\n");
    // The file is executable, but its interpreter does not exist, so starting it fails and Launch
    // fills reason.
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::ExeOwner);
    QString reason;
    EXPECT_FALSE(Launch({broken, {}, tools}, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

#include "launchers_test.moc"
