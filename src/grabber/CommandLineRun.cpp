/*
 * Runs a grabber task without a window when the program starts with --quick-start URL or --resume
 * NAME, and returns nullopt for any other start. RunFromCommandLine loads the settings, the task
 * list and the storage, and picks the task with ChooseTask. It wires the browser, scheduler and
 * crawl driver to a ConsoleView that prints progress, runs the task, then pumps events until the
 * view reports downloads complete or SIGINT or SIGTERM arrives. Exit codes are 0 when done, 1 on
 * failure or cancel, and 2 for bad arguments.
 */
#include "grabber/CommandLineRun.h"

#include "grabber/CrawlDriver.h"
#include "grabber/CrawlPump.h"
#include "grabber/CrawlView.h"
#include "grabber/DownloadScheduler.h"
#include "grabber/DownloadSettings.h"
#include "grabber/HttpBrowser.h"
#include "grabber/OnDemandBrowser.h"
#include "grabber/PasswordVault.h"
#include "grabber/TaskStorage.h"
#include "platform/EarlyTranslation.h"
#include "platform/RegistryStore.h"
#include "platform/Translations.h"

#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <functional>

namespace grabber {
namespace {

// Only the signal handlers write this flag; volatile sig_atomic_t makes their write and the loop's
// reads well defined.
volatile std::sig_atomic_t gStopSignal = 0;

// Prints what a window would show: pages walked, pictures saved, failures and messages.
class ConsoleView : public CrawlView {
public:
    bool completed = false;
    bool cancelled = false;
    QString failure;

    // The grid, status and logon calls have nothing to print, so they are empty.
    void ClearGrid() override {}
    void AddGridRow(const GridRow&) override {}
    void ShowGridRows(const QList<GridRow>&) override {}
    void SetStatusText(const QString&) override {}
    void SetLogonView(bool) override {}
    void ShowMessage(const QString& text) override { Out() << text << Qt::endl; }
    // The run's summary line.
    void ShowCompletion(const QString& message, const QString& totals) override {
        Out() << message << ' ' << totals << Qt::endl;
    }
    void PageStarted(int level, int page, const QString& address) override {
        Out() << QCoreApplication::translate("CommandLineRun", "page %1.%2 %3")
                     .arg(level)
                     .arg(page)
                     .arg(address)
              << Qt::endl;
    }
    void ShowDownloadedPicture(const QString& path, bool ok, const QString& error) override {
        if (ok)
            Out() << QCoreApplication::translate("CommandLineRun", "saved %1").arg(path)
                  << Qt::endl;
        else
            Err() << QCoreApplication::translate("CommandLineRun", "failed %1: %2").arg(path, error)
                  << Qt::endl;
    }
    void PageSkipped(const QString& address, const QString& reason) override {
        Err()
            << QCoreApplication::translate("CommandLineRun", "skipped %1: %2").arg(address, reason)
            << Qt::endl;
    }
    void CrawlFailed(const QString& reason) override { failure = reason; }
    void CrawlFinished(bool wasCancelled) override { cancelled = wasCancelled; }
    // onCompleted wakes the pump, so a waiting Pump returns without sitting out its interval.
    void DownloadsCompleted() override {
        completed = true;
        if (onCompleted) onCompleted();
    }
    std::function<void()> onCompleted;

    // Function-local statics open one stream for each console stream the first time it is asked
    // for, and every caller shares it.
    static QTextStream& Out() {
        static QTextStream out(stdout);
        return out;
    }
    static QTextStream& Err() {
        static QTextStream err(stderr);
        return err;
    }
};

int Usage() {
    // TranslateWithoutApplication is used because Usage runs before the QGuiApplication exists.
    ConsoleView::Err() << platform::TranslateWithoutApplication(
                              QStringLiteral("downloader"), "CommandLineRun",
                              QT_TRANSLATE_NOOP(
                                  "CommandLineRun",
                                  "usage: downloader [--quick-start URL | --resume NAME]"))
                       << Qt::endl;
    // Exit code 2 marks wrong arguments, apart from 1 for a failed run.
    return 2;
}

int Fail(const QString& reason) {
    ConsoleView::Err() << "downloader: " << reason << Qt::endl;
    return 1;
}

// Finds the task to run and sets ResumeMode; throws with the reason when there is none.
GrabberTask ChooseTask(const QString& mode, const QString& argument, TaskList& tasks,
                       const DownloadSettings& settings, bool* resume) {
    if (mode == QStringLiteral("--quick-start")) {
        // A quick-start task is appended to the task list before it runs, and it never runs in
        // resume mode.
        GrabberTask task = QuickStartTask(argument, settings.DownFolder);
        tasks.AppendTask(task);
        *resume = false;
        return task;
    }
    // Names are checked first, in list order, so the first task with that name wins over any
    // folder match.
    for (int k = 0; k < tasks.TaskCount(); ++k) {
        if (tasks.TaskName(k) == argument) {
            *resume = true;
            return tasks.LoadTask(k);
        }
    }
    // Tasks may share a name; their storage folders tell them apart.
    for (int k = 0; k < tasks.TaskCount(); ++k) {
        GrabberTask task = tasks.LoadTask(k);
        if (task.StorageFolder == argument) {
            *resume = true;
            return task;
        }
    }
    // The catch in RunFromCommandLine prints this message and returns exit code 1.
    throw std::runtime_error(QCoreApplication::translate("CommandLineRun", "No task is called %1.")
                                 .arg(argument)
                                 .toStdString());
}

} // namespace

std::optional<int> RunFromCommandLine(int argc, char** argv, OnDemandBrowser::Make makeBrowser) {
    if (argc < 2) return std::nullopt;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode != QStringLiteral("--quick-start") && mode != QStringLiteral("--resume"))
        return std::nullopt;
    // A known mode with a missing, extra or blank argument prints the usage.
    if (argc != 3 || QString::fromLocal8Bit(argv[2]).trimmed().isEmpty()) return Usage();

    // With no display, the offscreen platform lets the GUI application start on a headless
    // machine. A QT_QPA_PLATFORM already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt needs this attribute before the application object is created when Qt WebEngine is used.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's start-up report would drown the one line per page and picture.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QGuiApplication app(argc, argv);
    platform::InstallTranslations(QStringLiteral("downloader"));
    QGuiApplication::setApplicationName(QStringLiteral("Morvane - Pictures Downloader"));
    // The handlers only set the flag; the pump does the stopping outside signal context.
    std::signal(SIGINT, [](int) { gStopSignal = 1; });
    std::signal(SIGTERM, [](int) { gStopSignal = 1; });

    const QString argument = QString::fromLocal8Bit(argv[2]).trimmed();
    try {
        platform::FileRegistryStore store;
        KeychainVault vault;
        const DownloadSettings settings = LoadSettings(store, vault);
        TaskList tasks;
        tasks.CreateIfMissing();
        tasks.Load();
        TaskStorage storage;
        QDir().mkpath(storage.Root());

        bool resume = false;
        const GrabberTask task = ChooseTask(mode, argument, tasks, settings, &resume);

        ConsoleView view;
        CrawlState state;
        OnDemandBrowser browser(std::move(makeBrowser));
        browser.OnNotice = [](const QString& notice) {
            ConsoleView::Err() << "downloader: " << notice << Qt::endl;
        };
        // The getter hands out the on-demand browser, which is declared first and so outlives
        // direct.
        HttpBrowser direct([&browser]() -> WebBrowser& { return browser; });
        DownloadScheduler scheduler(state, view, storage);
        // A signal stops the crawl the way the Stop button does; the storage is then saved.
        class SignalPump : public EventLoopPump {
        public:
            CrawlDriver* driver = nullptr;
            void Pump(int ms) override {
                EventLoopPump::Pump(ms);
                if (gStopSignal && driver) driver->Stop();
            }
        } pump;
        CrawlDriver driver(state, browser, view, pump, storage, scheduler);
        driver.SetDirectBrowser(&direct);
        // The pump is built before the driver because the driver takes it, so the link back is set
        // here.
        pump.driver = &driver;
        view.onCompleted = [&pump] { pump.Wake(); };
        state.ResumeMode = resume;
        // Downloads may still be pending when this returns; the loop below waits for them.
        driver.RunGrabberTask(task, MakeCrawlSettings(settings, store));
        // A failure the view reported comes before cancellation or completion.
        if (!view.failure.isEmpty()) return Fail(view.failure);
        // A stopped run still says how far it went.
        auto cancelled = [&] {
            ConsoleView::Out() << QCoreApplication::translate("CommandLineRun",
                                                              "Grabber task is cancelled!")
                               << ' ' << TotalsText(scheduler.Progress()) << Qt::endl;
            return Fail(
                QCoreApplication::translate("CommandLineRun", "Grabber task is cancelled!"));
        };
        if (view.cancelled || gStopSignal) return cancelled();
        // Each Pump runs the event loop for up to 50 ms and then checks the stop flag.
        while (!view.completed && !gStopSignal)
            pump.Pump(50);
        // Leaving the loop without completion means a signal stopped it.
        if (!view.completed) return cancelled();
        return 0;
    } catch (const std::exception& e) {
        // Any std::exception from loading, ChooseTask or the run becomes exit code 1 with its
        // message.
        return Fail(QString::fromUtf8(e.what()));
    }
}

} // namespace grabber
