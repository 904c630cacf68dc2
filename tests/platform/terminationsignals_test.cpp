#include "platform/TerminationRequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

// Each request reaches the event loop as a signal, in order; the first is remembered; without
// the object the signals have their usual handlers again.
TEST(TerminationRequests, SignalsReachTheEventLoop) {
    QList<int> received;
    {
        platform::TerminationRequests requests;
        QObject::connect(&requests, &platform::TerminationRequests::requested,
                         [&](int s) { received << s; });
        EXPECT_EQ(requests.FirstRequest(), 0);
        for (int s : {SIGHUP, SIGTERM, SIGINT})
            ASSERT_EQ(raise(s), 0);
        QElapsedTimer t;
        t.start();
        while (received.size() < 3 && t.elapsed() < 5000)
            QCoreApplication::processEvents();
        EXPECT_EQ(received, QList<int>({SIGHUP, SIGTERM, SIGINT}));
        EXPECT_EQ(requests.FirstRequest(), SIGHUP);
    }
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
