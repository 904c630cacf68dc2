/*
 * Runs two copies of the single-instance guard in one process, the second on its own std::thread
 * while the main thread processes events. The tests check that a second copy with the same key is
 * refused and wakes the first, that a different key stands apart, and that commands reach the
 * running copy. Replies come back whether they are answered at once, answered later or never
 * answered, and a garbled reply is a failure.
 */
#include "platform/SingleInstance.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

TEST(SingleInstance, SecondStartIsRefusedAndWakesTheFirst) {
    TestSandbox box;
    platform::SingleInstance first("TfrmMain/Morvane 4");
    ASSERT_TRUE(first.TryBecomePrimary());
    // The socket lives under the sandbox's run folder, so the test never meets a copy started
    // outside it.
    EXPECT_TRUE(first.SocketPath().startsWith(box.Path("run")));
    int activations = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested,
                     [&] { ++activations; });

    // The second copy connects from its own thread of control, as another process would.
    bool secondIsPrimary = true;
    std::thread second([&] {
        platform::SingleInstance other("TfrmMain/Morvane 4");
        secondIsPrimary = other.TryBecomePrimary();
    });
    QElapsedTimer t;
    t.start();
    // The first copy accepts the connection only while this thread processes events; the loop ends
    // at the first activation or after 5 s.
    while (activations == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    second.join();
    EXPECT_FALSE(secondIsPrimary);
    EXPECT_EQ(activations, 1);

    // A different key is a separate instance, so it becomes primary even though the first copy
    // still holds its own key.
    platform::SingleInstance unrelated("TfrmOther/Other");
    EXPECT_TRUE(unrelated.TryBecomePrimary());
}

namespace {
// Runs `send` on a thread of its own, as another process would, while this one serves.
template <class F> auto FromAnotherStart(F send) {
    // result is written by the other thread and read only after join, which orders the two; sent
    // is atomic because this loop polls it while that thread runs.
    std::optional<decltype(send())> result;
    std::atomic<bool> sent = false;
    std::thread other([&] {
        result = send();
        sent = true;
    });
    QElapsedTimer t;
    t.start();
    while (!sent && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    other.join();
    return *result;
}
} // namespace

TEST(SingleInstance, CommandsReachTheRunningCopyAndItsAnswerComesBack) {
    TestSandbox box;
    platform::SingleInstance running("TfrmMain/Morvane 4");
    platform::SingleInstance caller("TfrmMain/Morvane 4");
    // Nothing runs yet: a command finds no one.
    EXPECT_FALSE(caller.SendCommand("status", 1000).has_value());

    ASSERT_TRUE(running.TryBecomePrimary());
    std::function<void(const platform::ControlReply&)> later;
    QStringList received;
    running.SetCommandHandler([&](const QString& command,
                                  std::function<void(const platform::ControlReply&)> done) {
        received << command;
        if (command == "status") {
            platform::ControlReply reply;
            reply.values = {{"picture", QString("/p/sunset\none.jpg")},
                            {"index", 3},
                            {"minutes-to-next", 1.0},
                            {"rotation", QString("at start")}};
            done(reply);
        } else if (command == "next") {
            // Keeping done and calling it 50 ms later checks that a reply may come after the
            // handler has returned.
            later = std::move(done); // answered once the change is made
            QTimer::singleShot(50, [&] { later(platform::ControlReply::Failed("no picture")); });
        } else {
            done(platform::ControlReply::Failed("unknown command: " + command));
        }
    });

    const auto status = FromAnotherStart([&] { return caller.SendCommand("status", 5000); });
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->ok);
    // Values keep their order, so index 0 is the picture path, with its embedded newline intact.
    ASSERT_EQ(status->values.size(), 4);
    EXPECT_EQ(status->values[0].second.toString(), "/p/sunset\none.jpg");
    // Types survive the trip: a whole number stays one, a double stays a double.
    EXPECT_EQ(status->values[1].second.typeId(), QMetaType::Int);
    EXPECT_EQ(status->values[1].second.toInt(), 3);
    EXPECT_EQ(status->values[2].second.typeId(), QMetaType::Double);

    const auto next = FromAnotherStart([&] { return caller.SendCommand("next", 5000); });
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(next->ok);
    EXPECT_EQ(next->message, "no picture");
    EXPECT_EQ(received, (QStringList{"status", "next"}));

    // A program that never answers is given up on; a garbled answer is a failure.
    running.SetCommandHandler(
        [](const QString&, std::function<void(const platform::ControlReply&)>) {});
    const auto silent = FromAnotherStart([&] { return caller.SendCommand("status", 300); });
    ASSERT_TRUE(silent.has_value());
    EXPECT_FALSE(silent->ok);
    // A values field that is a number, or text that is not JSON, both decode to a failed reply.
    EXPECT_FALSE(platform::DecodeControlReply("{\"values\": 3}").ok);
    EXPECT_FALSE(platform::DecodeControlReply("not json").ok);
}
