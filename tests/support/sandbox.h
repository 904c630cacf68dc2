#pragma once
#include <QString>
#include <QTemporaryDir>

// Points every path the programs use (MORVANE_HOME, MORVANE_SYSTEM_DIR, MORVANE_REGISTRY,
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR) into a fresh temporary folder for the
// object's life, so tests never touch the user's real files.
class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    QString Root() const { return dir_.path(); }
    QString Home() const;      // MORVANE_HOME
    QString SystemDir() const; // MORVANE_SYSTEM_DIR
    QString Path(const QString& relative) const;

    // Writes a file below the sandbox root (folders created); returns its full path.
    QString WriteFile(const QString& relative, const QByteArray& content) const;
    static QByteArray ReadFile(const QString& path);

private:
    QTemporaryDir dir_;
    QByteArray saved_[6];
    bool had_[6] = {};
};
