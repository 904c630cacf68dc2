#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// One running copy of a program per user and display. The first copy to call TryBecomePrimary
// listens on a local socket; a later copy connects, asks it to come forward and is told to exit.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's identity ("TfrmMain/Morvane 4"); the user and display are added.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance; false when another one runs (it has
    // been asked to come forward).
    bool TryBecomePrimary();
    QString SocketPath() const { return socketPath_; }

signals:
    // Another start asked the running instance to come forward.
    void activationRequested();

private:
    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

} // namespace platform
