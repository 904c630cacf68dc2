/*
 * Keeps one running copy per program name, user and display through a local socket whose path is a
 * hash of those three, and carries one-line JSON commands and replies over it. TryBecomePrimary
 * either finds a listener, optionally sending it "activate", or takes the path over and listens.
 * Each accepted connection is checked for the same user and read for one request line; HandleLine
 * then either emits activationRequested or gives the command to the handler with a callback that
 * writes the encoded reply. SendCommand is the client side, and DecodeControlReply undoes
 * EncodeControlReply.
 */
#include "SingleInstance.h"

#include "FileLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// A request or a reply is one line; anything longer is not ours.
constexpr qint64 kMaxRequestBytes = 4096;
// The reply bound SendCommand reads with (1 MiB).
constexpr qint64 kMaxReplyBytes = 1 << 20;
const QByteArray kActivate = QByteArrayLiteral("activate");

// Falls back to the temporary folder when XDG_RUNTIME_DIR is unset or names a folder that does not
// exist.
QString RuntimeDir() {
    QString dir = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
    return dir;
}

// Whether the process at the other end of a connection runs as this user.
bool PeerIsThisUser(const QLocalSocket* socket) {
    // SO_PEERCRED gives the uid of the connected process; an invalid descriptor or a failed query
    // counts as another user.
    ucred peer{};
    socklen_t size = sizeof peer;
    const int fd = int(socket->socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

// Reads one line of at most maxBytes until the deadline; empty when none came.
QByteArray ReadLine(QLocalSocket& socket, qint64 maxBytes, QDeadlineTimer deadline) {
    QByteArray data;
    // Stops at a newline, after more than maxBytes, on a wait that times out, or when the deadline
    // expires. Reads never take more than maxBytes + 1 bytes in all, so with 4096, 5000 bytes
    // without a newline end at 4097 and give an empty result.
    while (!data.contains('\n') && data.size() <= maxBytes) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        data += socket.read(maxBytes + 1 - data.size());
        if (deadline.hasExpired()) break;
    }
    const qsizetype end = data.indexOf('\n');
    // Anything after the first newline is dropped.
    return end < 0 ? QByteArray() : data.left(end);
}

bool Send(QLocalSocket& socket, const QByteArray& line) {
    socket.write(line + '\n');
    // False when the line was not written within one second.
    return socket.waitForBytesWritten(1000);
}

} // namespace

QByteArray EncodeControlReply(const ControlReply& reply) {
    QJsonArray values;
    // Each value travels with its type's name, so that a whole number stays one.
    for (const auto& [key, value] : reply.values) {
        QJsonArray entry;
        entry.append(key);
        entry.append(QJsonValue::fromVariant(value));
        entry.append(QString::fromLatin1(value.metaType().name()));
        values.append(entry);
    }
    const QJsonObject object{{QStringLiteral("ok"), reply.ok},
                             {QStringLiteral("message"), reply.message},
                             {QStringLiteral("values"), values}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

ControlReply DecodeControlReply(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    // Anything but an object with a boolean "ok" is a failed reply.
    if (!document.isObject() || !document.object().value(QStringLiteral("ok")).isBool())
        return ControlReply::Failed(QCoreApplication::translate(
            "SingleInstance", "the running copy gave an answer not understood"));
    const QJsonObject object = document.object();
    ControlReply reply;
    reply.ok = object.value(QStringLiteral("ok")).toBool();
    reply.message = object.value(QStringLiteral("message")).toString();
    const QJsonArray values = object.value(QStringLiteral("values")).toArray();
    for (const QJsonValue& pair : values) {
        const QJsonArray kv = pair.toArray();
        // Malformed entries are skipped, not the whole reply; a value that cannot be converted to
        // its named type is dropped, and an unknown type name keeps the value as JSON gave it.
        if (kv.size() != 3 || !kv.at(0).isString()) continue;
        QVariant value = kv.at(1).toVariant();
        const QMetaType type = QMetaType::fromName(kv.at(2).toString().toLatin1());
        if (type.isValid() && !value.convert(type)) continue;
        reply.values.append({kv.at(0).toString(), value});
    }
    return reply;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    // Each display, X11 or Wayland, gets its own instance; unset variables add empty parts.
    const QByteArray display = qgetenv("DISPLAY") + '|' + qgetenv("WAYLAND_DISPLAY");
    const QByteArray id = name.toUtf8() + '|' + QByteArray::number(getuid()) + '|' + display;
    // The first 16 hex digits of the SHA-1 give a name of fixed length whatever the program name.
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16);
    socketPath_ = RuntimeDir() + QStringLiteral("/morvane-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryBecomePrimary(bool bringForward) {
    // The folder lock makes the look-up and the listen one step for concurrent starts.
    FileLock lock(socketPath_);
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        // A listener answering within a second means another copy runs; this process then steps
        // back.
        if (socket.waitForConnected(1000)) {
            if (bringForward) Send(socket, kActivate);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Reached only when nothing answered, so a file left at the path is stale.
    QLocalServer::removeServer(socketPath_); // a socket left by a crashed copy
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // When listening fails this process still runs as the primary copy, and later starts will not
    // find it.
    if (!server_->listen(socketPath_)) return true; // cannot guard; run anyway
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // Drains every queued connection, since one signal may stand for several.
        while (QLocalSocket* s = server_->nextPendingConnection())
            Serve(s);
    });
    return true;
}

void SingleInstance::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The socket file is the user's alone; the peer's identity is checked all the same.
    if (!PeerIsThisUser(socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Marks a connection that has sent its request; further data is read and thrown away, so
        // each connection gets at most one answer.
        if (socket->property("morvaneAnswered").toBool()) {
            socket->readAll(); // one request a connection
            return;
        }
        if (!socket->canReadLine()) {
            // A partial line beyond the limit ends the connection; a shorter one waits for more
            // data.
            if (socket->bytesAvailable() > kMaxRequestBytes) socket->abort();
            return;
        }
        socket->setProperty("morvaneAnswered", true);
        HandleLine(socket, socket->readLine(kMaxRequestBytes).trimmed());
    });
}

void SingleInstance::HandleLine(QLocalSocket* socket, const QByteArray& line) {
    if (line == kActivate) {
        // "activate" gets no reply; the connection is closed before the signal is emitted.
        socket->disconnectFromServer();
        emit activationRequested();
        return;
    }
    // The handler may answer later, after a disconnect has deleted the socket; the QPointer then
    // turns the answer into nothing.
    QPointer<QLocalSocket> client(socket);
    auto answer = [client](const ControlReply& reply) {
        if (!client) return; // the caller gave up waiting
        client->write(EncodeControlReply(reply) + '\n');
        client->disconnectFromServer();
    };
    const QJsonDocument request = QJsonDocument::fromJson(line);
    // Text that is not JSON, or has no "command" string, gives an empty command.
    const QString command = request.object().value(QStringLiteral("command")).toString();
    if (command.isEmpty())
        return answer(
            ControlReply::Failed(QCoreApplication::translate("SingleInstance", "not a command")));
    if (!handler_)
        return answer(ControlReply::Failed(
            QCoreApplication::translate("SingleInstance", "no commands are taken")));
    handler_(command, answer);
}

std::optional<ControlReply> SingleInstance::SendCommand(const QString& command,
                                                        int replyTimeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    // Nothing only when no instance answered; every later problem is a failed reply.
    if (!socket.waitForConnected(1000)) return std::nullopt;
    const QJsonObject request{{QStringLiteral("command"), command}};
    if (!Send(socket, QJsonDocument(request).toJson(QJsonDocument::Compact)))
        return ControlReply::Failed(QCoreApplication::translate(
            "SingleInstance", "the running copy did not take the command"));
    // The reply deadline starts after the request has been written.
    const QByteArray line = ReadLine(socket, kMaxReplyBytes, QDeadlineTimer(replyTimeoutMs));
    if (line.isEmpty())
        return ControlReply::Failed(
            QCoreApplication::translate("SingleInstance", "the running copy did not answer"));
    return DecodeControlReply(line);
}

} // namespace platform
