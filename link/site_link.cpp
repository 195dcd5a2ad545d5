/*
 * Wires a LinkConnection to a FrameReader and a FrameSender. Received bytes go to the reader,
 * whose verified payloads and checksum errors are counted and emitted again. Sends go through the
 * sender, which asks the connection whether it is up and writes frames to it. Each connection is
 * counted and announced, then followed by the identity payloads.
 */
#include "link/site_link.h"

#include "link/frame_reader.h"

SiteLink::SiteLink(IdentitySource identity, QObject *parent)
    : QObject(parent)
    , m_identity(std::move(identity))
    , m_connection(new LinkConnection(this))
    , m_reader(new FrameReader(this))
    , m_sender([this] { return m_connection->isConnected(); },
               [this](const QByteArray &frame) { return m_connection->write(frame); })
{
    connect(m_connection, &LinkConnection::connected, this, &SiteLink::onConnected);
    connect(m_connection, &LinkConnection::attemptFailed, this, &SiteLink::attemptFailed);
    connect(m_connection, &LinkConnection::disconnected, this, &SiteLink::onDisconnected);
    connect(m_connection, &LinkConnection::dataReceived, m_reader, [this](const QByteArray &piece) {
        m_reader->feed(piece);
    });
    connect(m_reader, &FrameReader::payloadReceived, this, [this](const QByteArray &payload) {
        ++m_counters.payloads;
        emit payloadReceived(payload);
    });
    connect(m_reader, &FrameReader::checksumError, this, [this] {
        ++m_counters.checksumErrors;
        emit checksumError();
    });
}

void SiteLink::setRemote(const QString &host, quint16 port)
{
    m_connection->setRemoteHost(host);
    m_connection->setRemotePort(port);
}

void SiteLink::send(const QString &payload)
{
    m_sender.send(payload);
}

void SiteLink::onReconnectTick()
{
    m_connection->tick();
}

void SiteLink::close()
{
    m_connection->close();
}

void SiteLink::onConnected()
{
    ++m_counters.connections;
    emit connected();
    // connected() goes out before the identity, so listeners see the link up before its first
    // payload. The identity source is read anew here at each connection, so a change made during
    // the run reaches the next one.
    for (const QString &payload : identityPayloads(m_identity()))
        send(payload);
}

// A clean close and a link broken by an error end alike: the link is already
// down, so the next tick reconnects; only the reason differs.
void SiteLink::onDisconnected(DisconnectReason reason, const QString &socketError)
{
    ++m_counters.disconnections;
    emit disconnected(reason, socketError);
}
