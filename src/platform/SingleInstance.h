#pragma once
#include "ControlReply.h"

#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One running copy of a program per user and display. The first copy to call TryBecomePrimary
// listens on a local socket that only its user can reach; a later copy connects, asks it to come
// forward and is told to exit. The same channel carries commands to the running copy.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's identity ("TfrmMain/Morvane 4"); the user and display are added.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance; false when another one runs (it has
    // been asked to come forward when bringForward is set).
    bool TryBecomePrimary(bool bringForward = true);
    QString SocketPath() const { return socketPath_; }

    // Where commands that reach the running instance go; without a handler they fail.
    void SetCommandHandler(ControlHandler handler) { handler_ = std::move(handler); }

    // Sends a command to the running instance and waits up to replyTimeoutMs for its answer.
    // Nothing when no instance runs; a failed reply when it does not answer in time.
    std::optional<ControlReply> SendCommand(const QString& command, int replyTimeoutMs) const;

signals:
    // Another start asked the running instance to come forward.
    void activationRequested();

private:
    void Serve(QLocalSocket* socket);
    void HandleLine(QLocalSocket* socket, const QByteArray& line);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    ControlHandler handler_;
};

// The wire form of a reply (one line of JSON) and back; a malformed line is a failed reply.
QByteArray EncodeControlReply(const ControlReply& reply);
ControlReply DecodeControlReply(const QByteArray& line);

} // namespace platform
