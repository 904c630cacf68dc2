// Test entry for headless suites: a QCoreApplication inside a sandbox of temporary folders.
#include "sandbox.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestSandbox sandbox;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
