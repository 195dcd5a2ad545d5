#include "link/link_connection.h"

#include <QScopedValueRollback>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

const QString kOk = QStringLiteral("OK");

// Bounds one readyRead so that a flooding server cannot starve the event
// loop; what is left raises readyRead again.
constexpr qint64 kReadChunk = 64 * 1024;
constexpr int kMaxChunksPerEvent = 16;

#ifdef Q_OS_UNIX
enum class PeerState { DataWaiting, NothingYet, ClosedCleanly, Failed };

// QTcpSocket on Linux reports a reset by the peer exactly like an orderly
// close ("remote host closed"), because it maps ECONNRESET to end of stream.
// Looking at the socket before Qt reads it tells the two apart without
// consuming any data.
PeerState peekPeer(qintptr descriptor, int *error)
{
    char byte = 0;
    for (;;) {
        const ssize_t result = ::recv(int(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (result > 0)
            return PeerState::DataWaiting;
        if (result == 0)
            return PeerState::ClosedCleanly;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return PeerState::NothingYet;
        *error = errno;
        return PeerState::Failed;
    }
}
#endif

} // namespace

LinkConnection::LinkConnection(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    m_socket->setObjectName(QStringLiteral("ipwIPPort1"));
    connect(m_socket, &QTcpSocket::connected, this, &LinkConnection::onConnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &LinkConnection::onErrorOccurred);
    connect(m_socket, &QTcpSocket::disconnected, this, &LinkConnection::onDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &LinkConnection::onReadyRead);
}

void LinkConnection::setRemoteHost(const QString &host)
{
    m_remoteHost = host;
}

void LinkConnection::setRemotePort(quint16 port)
{
    m_remotePort = port;
}

void LinkConnection::tick()
{
    if (m_connected)
        return;
    dropSocketQuietly();
    // Unbuffered: the socket is read only by onReadyRead(), which looks at how
    // the peer ended the stream before Qt does.
    m_socket->connectToHost(m_remoteHost, m_remotePort, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool LinkConnection::write(const QByteArray &frame)
{
    if (!m_connected)
        return false;
    // What the kernel does not take at once, Qt keeps and sends when it can.
    if (m_socket->write(frame) < 0) {
        linkLost(m_socket->errorString());
        return false;
    }
    return true;
}

void LinkConnection::close()
{
    m_connected = false;
    QScopedValueRollback dropping(m_droppingSocket, true);
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

void LinkConnection::onConnected()
{
    m_connected = true;
    applyKeepAlive();
    emit connectedEvent(kOk);
}

void LinkConnection::onErrorOccurred(QAbstractSocket::SocketError)
{
    if (m_droppingSocket)
        return;
    if (m_connected)
        linkLost(m_socket->errorString());
    else if (m_socket->state() != QAbstractSocket::ConnectedState)
        emit connectedEvent(m_socket->errorString()); // the attempt failed
}

void LinkConnection::onDisconnected()
{
    if (m_droppingSocket || !m_connected)
        return;
    const bool clean = m_socket->error() == QAbstractSocket::UnknownSocketError
        || m_socket->error() == QAbstractSocket::RemoteHostClosedError;
    linkLost(clean ? kOk : m_socket->errorString());
}

void LinkConnection::onReadyRead()
{
    for (int round = 0; round < kMaxChunksPerEvent && m_connected; ++round) {
#ifdef Q_OS_UNIX
        int error = 0;
        switch (peekPeer(m_socket->socketDescriptor(), &error)) {
        case PeerState::DataWaiting:
        case PeerState::NothingYet:
            // Read even when nothing waits: a read that finds nothing re-arms
            // Qt's read notification, and data may have come in meanwhile.
            break;
        case PeerState::ClosedCleanly:
            linkLost(kOk);
            return;
        case PeerState::Failed:
            linkLost(qt_error_string(error));
            return;
        }
#endif
        m_readBuffer.resize(kReadChunk);
        const qint64 count = m_socket->read(m_readBuffer.data(), m_readBuffer.size());
        if (count > 0)
            emit dataReceived(QByteArray(m_readBuffer.constData(), count));
        else if (count < 0 || m_socket->state() != QAbstractSocket::ConnectedState)
            linkLost(m_socket->error() == QAbstractSocket::RemoteHostClosedError ? kOk : m_socket->errorString());
        if (count <= 0)
            return;
    }
}

void LinkConnection::linkLost(const QString &description)
{
    if (!m_connected)
        return;
    m_connected = false;
    dropSocketQuietly();
    emit disconnectedEvent(description);
}

void LinkConnection::dropSocketQuietly()
{
    QScopedValueRollback dropping(m_droppingSocket, true);
    m_socket->abort();
}

void LinkConnection::applyKeepAlive()
{
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef Q_OS_LINUX
    // Notice a dead site within about 25 s instead of the system's two hours.
    const int descriptor = int(m_socket->socketDescriptor());
    const int idle = KeepAliveIdleSeconds;
    const int interval = KeepAliveIntervalSeconds;
    const int probes = KeepAliveProbes;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
#endif
}
