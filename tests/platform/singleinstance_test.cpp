#include "platform/singleinstance.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

TEST(SingleInstance, SecondStartIsRefusedAndWakesTheFirst) {
    TestSandbox box;
    platform::SingleInstance first("TfrmMain/Morvane 4");
    ASSERT_TRUE(first.TryBecomePrimary());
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
    while (activations == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    second.join();
    EXPECT_FALSE(secondIsPrimary);
    EXPECT_EQ(activations, 1);

    platform::SingleInstance unrelated("TfrmOther/Other");
    EXPECT_TRUE(unrelated.TryBecomePrimary());
}
