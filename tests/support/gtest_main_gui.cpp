// Test entry for suites that need a QGuiApplication or QApplication (fonts, pixmaps, widgets).
// Runs offscreen unless a platform was chosen, and inside a sandbox of temporary folders.
#include "sandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestSandbox sandbox;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
