/*
 * Keeps one primary process per name, user id and display. The constructor hashes these three into
 * a socket name in the runtime folder. TryBecomePrimary, under a file lock, first tries to reach a
 * server on that name and starts listening only when none answers. A reached server emits
 * activationRequested whenever a client's data contains "activate".
 */
#include "singleinstance.h"

#include "filelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace platform {
namespace {

QString RuntimeDir() {
    QString dir = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    // Uses the system temp folder when the variable is unset or names a folder that does not
    // exist.
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
    return dir;
}

bool AskRunningInstance(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    // Allows one second to connect. A socket file with no listener fails here, so the caller goes
    // on to take over.
    if (!socket.waitForConnected(1000)) return false;
    socket.write("activate\n");
    // Waits for the bytes to leave before disconnecting, so the message is not dropped from the
    // buffer.
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    const QByteArray display = qgetenv("DISPLAY") + '|' + qgetenv("WAYLAND_DISPLAY");
    // Both display variables go into the id, so one user on two displays gets two sockets. For
    // example, name "A", uid 1000, DISPLAY ":0" and no Wayland display give "A|1000|:0|".
    const QByteArray id = name.toUtf8() + '|' + QByteArray::number(getuid()) + '|' + display;
    // Keeping 16 hex digits of the SHA-1 gives a socket name of fixed, short length.
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16);
    socketPath_ = RuntimeDir() + QStringLiteral("/morvane-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryBecomePrimary() {
    // The folder lock makes the look-up and the listen one step for concurrent starts.
    FileLock lock(socketPath_);
    if (AskRunningInstance(socketPath_)) return false;
    // This is reached only when nothing answered, so removing the file cannot cut off a live
    // instance.
    QLocalServer::removeServer(socketPath_); // a socket left by a crashed copy
    server_ = new QLocalServer(this);
    // Restricts the socket to the current user.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed listen still reports primary, so the program runs unguarded rather than not at all.
    if (!server_->listen(socketPath_)) return true; // cannot guard; run anyway
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            // Each client socket deletes itself once its peer disconnects.
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Any chunk containing the word raises the signal; other data is ignored.
                if (s->readAll().contains("activate")) emit activationRequested();
            });
        }
    });
    return true;
}

} // namespace platform
