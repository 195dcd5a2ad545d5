#include "common/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QByteArray activationRequest = QByteArrayLiteral("raise\n");

// A later copy sends one short line; anything longer is not one of ours.
constexpr qint64 longestRequest = 64;

// The later copy waits this long for each step before any window exists.
constexpr int knockTimeoutMs = 500;

// A client that connects and stays silent is dropped after this.
constexpr int idleClientTimeoutMs = 5000;

QString defaultDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &directory, QObject *parent)
    : QObject(parent)
    , m_basePath(QDir(directory.isEmpty() ? defaultDirectory() : directory).filePath(name))
    , m_lock(m_basePath + QStringLiteral(".lock"))
{
    // Only the process check decides whether a lock is stale: the panel runs
    // for weeks, so the age of the lock file says nothing.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: once the lock is free a new copy may
    // create its own socket at the same path, and closing ours then would
    // delete it.
    if (m_server)
        m_server->close();
}

QString SingleInstance::lockFilePath() const
{
    return m_basePath + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return m_basePath + QStringLiteral(".socket");
}

bool SingleInstance::tryBecomePrimary()
{
    if (m_lock.isLocked())
        return true;
    if (m_lock.tryLock(0)) {
        listenForLaterCopies();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return true;
    askPrimaryToActivate();
    return false;
}

void SingleInstance::listenForLaterCopies()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file at our path is a crashed copy's leftover.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        // This copy runs all the same; a later copy then ends without raising it.
        delete m_server;
        m_server = nullptr;
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setReadBufferSize(longestRequest);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(idleClientTimeoutMs, socket, &QLocalSocket::abort);
        // The later copy may have written and gone before we got here.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= longestRequest)
            socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(longestRequest);
    socket->disconnectFromServer();
    if (request == activationRequest)
        emit activationRequested();
}

void SingleInstance::askPrimaryToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(knockTimeoutMs))
        return;
    socket.write(activationRequest);
    socket.waitForBytesWritten(knockTimeoutMs);
    socket.disconnectFromServer();
}
