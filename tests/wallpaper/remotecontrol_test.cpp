// Commands from outside: their names, the status answer and the command line's side.
#include "RemoteClient.h"
#include "RemoteControl.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// What a stream received.
struct Captured {
    // An anonymous temporary file that stands for stdout or stderr. It is closed when the Captured
    // goes out of scope.
    FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    QString Text() {
        // The written data is flushed and the file rewound before reading, so Text can be called
        // at any time and always returns everything written so far.
        std::fflush(file);
        std::rewind(file);
        QByteArray data;
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, file))
            data.append(buffer, qsizetype(n));
        // The bytes are decoded as local 8-bit text, the same way the command line's output would
        // be read from a terminal.
        return QString::fromLocal8Bit(data);
    }
};

// A running program, or none, as the command line meets it.
struct FakeProgram {
    // While false, send answers nullopt, as when nothing is listening.
    bool running = false;
    bool startFails = false;
    // Makes the started process look as though it has already ended, for the case where the
    // launcher gives up.
    bool endsAtOnce = false;
    int starts = 0, pauses = 0;
    QStringList received;
    platform::ControlReply answer;

    RemoteClientHooks Hooks() {
        RemoteClientHooks h;
        // Records each command only while running, and then returns the preset answer.
        h.send = [this](const QString& command) -> std::optional<platform::ControlReply> {
            if (!running) return std::nullopt;
            received << command;
            return answer;
        };
        h.startProgram = [this]() -> qint64 {
            ++starts;
            // A return value of 0 means the start failed. Any other value is taken as the new
            // process's id.
            if (startFails) return 0;
            // It starts listening after a few looks.
            return 4242;
        };
        // Asked while waiting for the started program, this returns false at once when endsAtOnce
        // is set.
        h.running = [this](qint64) { return !endsAtOnce; };
        h.pause = [this] {
            // The third wait turns the program on, so a command sent after starting succeeds only
            // once the launcher has paused and retried.
            if (++pauses == 3) running = true;
        };
        return h;
    }
};

} // namespace

TEST(RemoteControl, OptionsAndNamesMapToCommands) {
    const struct {
        const char* option;
        std::optional<RemoteCommand> command;
        bool moves;
        int tag;
    } cases[] = {
        {"--next", RemoteCommand::Next, true, 2},
        {"--previous", RemoteCommand::Previous, true, 1},
        {"--first", RemoteCommand::First, true, 0},
        {"--last", RemoteCommand::Last, true, 3},
        {"--pause", RemoteCommand::Pause, false, 2},
        {"--resume", RemoteCommand::Resume, false, 2},
        {"--show", RemoteCommand::Show, false, 2},
        {"--status", RemoteCommand::Status, false, 2},
        {"next", std::nullopt, false, 0},
        {"--Next", std::nullopt, false, 0},
        {"-Q", std::nullopt, false, 0},
        {"--", std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        const auto command = RemoteCommandFromOption(c.option);
        EXPECT_EQ(command, c.command) << c.option;
        if (!command) continue;
        EXPECT_EQ(MovesPicture(*command), c.moves) << c.option;
        if (c.moves) {
            EXPECT_EQ(NavigationTagOf(*command), c.tag) << c.option;
        }
        // Each command's name maps back to the same command.
        EXPECT_EQ(RemoteCommandFromName(RemoteCommandName(*command)), command);
    }
}

TEST(RemoteControl, StatusSaysPictureIndexCountRotationAndMinutes) {
    // The last value is 90 000 milliseconds to the next change, which prints as 1.5 minutes.
    RotationState timed{true, false, 30, 90 * 1000};
    // The index is stored from 0 and printed from 1, so 2 shows as "index: 3".
    EXPECT_EQ(ReplyText(StatusReply("/p/sunset one.jpg", 2, 12, timed)),
              "picture: /p/sunset one.jpg\nindex: 3\ncount: 12\nrotation: every 30 minutes\n"
              "minutes-to-next: 1.5\n");
    RotationState paused{true, true, 0.5, -1};
    EXPECT_EQ(ReplyText(StatusReply("/p/a.jpg", 0, 1, paused)),
              "picture: /p/a.jpg\nindex: 1\ncount: 1\nrotation: paused, every 0.5 minutes\n"
              "minutes-to-next: -1\n");
    // A default RotationState prints "at start" and -1 minutes, and an empty picture prints an
    // empty path.
    EXPECT_EQ(ReplyText(StatusReply(QString(), 0, 0, RotationState{})),
              "picture: \nindex: 0\ncount: 0\nrotation: at start\nminutes-to-next: -1\n");
    // Typed values for the session bus.
    const platform::ControlReply reply = StatusReply("/p/a.jpg", 4, 9, timed);
    // The values are typed for the session bus: the index as an Int and the minutes as a Double,
    // even when the minutes are -1.
    EXPECT_EQ(reply.values[1].second.typeId(), QMetaType::Int);
    EXPECT_EQ(reply.values[4].second.typeId(), QMetaType::Double);
    const platform::ControlReply none = StatusReply("/p/a.jpg", 0, 1, paused);
    EXPECT_EQ(none.values[4].second.typeId(), QMetaType::Double);
    EXPECT_EQ(none.values[4].second.toDouble(), -1);
}

TEST(RemoteControl, CommandLineAsksTheRunningProgramAndPrintsItsAnswer) {
    FakeProgram program;
    program.running = true;
    program.answer = StatusReply("/p/a.jpg", 0, 2, RotationState{});
    Captured out, err;
    // A successful reply exits 0 and goes to the output stream. Only the command's name, "status",
    // is sent.
    EXPECT_EQ(RunRemoteCommandLine(RemoteCommand::Status, program.Hooks(), out.file, err.file), 0);
    EXPECT_TRUE(out.Text().startsWith("picture: /p/a.jpg\nindex: 1\n"));
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(program.received, QStringList{"status"});

    program.answer = platform::ControlReply::Failed("the picture list is empty");
    Captured out2, err2;
    // A failed reply exits 1 and prints its reason to the error stream, prefixed with the
    // program's name.
    EXPECT_EQ(RunRemoteCommandLine(RemoteCommand::Next, program.Hooks(), out2.file, err2.file), 1);
    EXPECT_EQ(err2.Text(), "morvane: the picture list is empty\n");
    EXPECT_EQ(out2.Text(), "");
    // The program was already running, so it is not started again.
    EXPECT_EQ(program.starts, 0);
}

TEST(RemoteControl, MovingCommandsStartTheProgramOthersSayItIsNotRunning) {
    // Commands that do not move the picture never start the program: each fails with "not running"
    // and no start is made.
    for (RemoteCommand command : {RemoteCommand::Pause, RemoteCommand::Resume, RemoteCommand::Show,
                                  RemoteCommand::Status}) {
        FakeProgram program;
        Captured out, err;
        EXPECT_EQ(RunRemoteCommandLine(command, program.Hooks(), out.file, err.file), 1);
        EXPECT_EQ(err.Text(), "morvane: morvane is not running\n");
        EXPECT_EQ(program.starts, 0);
    }
    FakeProgram program;
    Captured out, err;
    // A moving command starts the program, waits until it answers and then sends "first", exiting
    // 0.
    EXPECT_EQ(RunRemoteCommandLine(RemoteCommand::First, program.Hooks(), out.file, err.file), 0);
    EXPECT_EQ(program.starts, 1);
    EXPECT_EQ(program.received, QStringList{"first"});

    FakeProgram broken;
    broken.startFails = true;
    Captured out2, err2;
    // A start that returns 0 fails the command with its own message.
    EXPECT_EQ(RunRemoteCommandLine(RemoteCommand::Next, broken.Hooks(), out2.file, err2.file), 1);
    EXPECT_EQ(err2.Text(), "morvane: the program could not be started\n");

    FakeProgram dies;
    dies.endsAtOnce = true;
    Captured out3, err3;
    // When the started process is no longer running while the launcher waits for it, the command
    // fails and says the program ended at once.
    EXPECT_EQ(RunRemoteCommandLine(RemoteCommand::Last, dies.Hooks(), out3.file, err3.file), 1);
    EXPECT_TRUE(err3.Text().contains("ended at once"));
}
