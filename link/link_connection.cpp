#include "link/link_connection.h"

#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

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

QString connectedText()
{
    return QStringLiteral("OK");
}

QString reasonText(DisconnectReason reason, const QString &socketError)
{
    return reason == DisconnectReason::ClosedBySite ? connectedText() : socketError;
}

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
    if (m_state == LinkState::Connected)
        return;
    dropSocketQuietly();
    m_state = LinkState::Connecting;
    // Unbuffered: the socket is read only by onReadyRead(), which looks at how
    // the peer ended the stream before Qt does.
    m_socket->connectToHost(m_remoteHost, m_remotePort, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool LinkConnection::write(const QByteArray &frame)
{
    if (m_state != LinkState::Connected)
        return false;
    // What the kernel does not take at once, Qt keeps and sends when it can.
    if (m_socket->write(frame) < 0) {
        linkLost(DisconnectReason::Broken, m_socket->errorString());
        return false;
    }
    return true;
}

void LinkConnection::close()
{
    m_state = LinkState::Closing;
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_state = LinkState::Disconnected;
}

void LinkConnection::onConnected()
{
    m_state = LinkState::Connected;
    applyKeepAlive();
    emit connected();
}

void LinkConnection::onErrorOccurred(QAbstractSocket::SocketError)
{
    switch (m_state) {
    case LinkState::Connected:
        linkLost(DisconnectReason::Broken, m_socket->errorString());
        break;
    case LinkState::Connecting:
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            m_state = LinkState::Disconnected;
            emit attemptFailed(m_socket->errorString());
        }
        break;
    case LinkState::Disconnected:
    case LinkState::Closing:
        break;
    }
}

void LinkConnection::onDisconnected()
{
    if (m_state != LinkState::Connected)
        return;
    const bool clean = m_socket->error() == QAbstractSocket::UnknownSocketError
        || m_socket->error() == QAbstractSocket::RemoteHostClosedError;
    if (clean)
        linkLost(DisconnectReason::ClosedBySite);
    else
        linkLost(DisconnectReason::Broken, m_socket->errorString());
}

void LinkConnection::onReadyRead()
{
    for (int round = 0; round < kMaxChunksPerEvent && m_state == LinkState::Connected; ++round) {
#ifdef Q_OS_UNIX
        int error = 0;
        switch (peekPeer(m_socket->socketDescriptor(), &error)) {
        case PeerState::DataWaiting:
        case PeerState::NothingYet:
            // Read even when nothing waits: a read that finds nothing re-arms
            // Qt's read notification, and data may have come in meanwhile.
            break;
        case PeerState::ClosedCleanly:
            linkLost(DisconnectReason::ClosedBySite);
            return;
        case PeerState::Failed:
            linkLost(DisconnectReason::Broken, qt_error_string(error));
            return;
        }
#endif
        m_readBuffer.resize(kReadChunk);
        const qint64 count = m_socket->read(m_readBuffer.data(), m_readBuffer.size());
        if (count > 0)
            emit dataReceived(QByteArray(m_readBuffer.constData(), count));
        else if (count < 0 || m_socket->state() != QAbstractSocket::ConnectedState)
            linkLost(m_socket->error() == QAbstractSocket::RemoteHostClosedError ? DisconnectReason::ClosedBySite
                                                                                 : DisconnectReason::Broken,
                     m_socket->errorString());
        if (count <= 0)
            return;
    }
}

void LinkConnection::linkLost(DisconnectReason reason, const QString &socketError)
{
    if (m_state != LinkState::Connected)
        return;
    dropSocketQuietly();
    emit disconnected(reason, socketError);
}

void LinkConnection::dropSocketQuietly()
{
    m_state = LinkState::Closing;
    m_socket->abort();
    m_state = LinkState::Disconnected;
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
