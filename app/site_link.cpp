/*
 * Connects the panel to the site server through a LinkConnection. Pieces of received data pass
 * through a FrameReader, and each verified payload is counted and emitted in arrival order.
 * Payloads to send go through a FrameSender, which writes to the connection only while it is
 * connected. Connection events update the status bar, the link lamp and the counters. Each
 * successful connection sends the station's identity payloads.
 */
#include "app/site_link.h"

#include "app/panel_status_bar.h"
#include "app/time_text.h"
#include "link/frame_reader.h"
#include "link/link_connection.h"
#include "widgets/lamp.h"

#include <QPlainTextEdit>

namespace {
// Only a connected description equal to "OK" counts as a connection. Any other description is
// shown in the event panel and nothing else changes.
const QString ok = QStringLiteral("OK");
constexpr int linkStatePanel = 3;
constexpr int linkEventPanel = 4;
} // namespace

SiteLink::SiteLink(View view, IdentitySource identity, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_identity(std::move(identity))
    , ipwIPPort1(new LinkConnection(this))
    , m_reader(new FrameReader(this))
    , m_sender([this] { return ipwIPPort1->isConnected(); },
               [this](const QByteArray &frame) { return ipwIPPort1->write(frame); })
{
    connect(ipwIPPort1, &LinkConnection::connectedEvent, this, &SiteLink::ipwIPPort1Connected);
    connect(ipwIPPort1, &LinkConnection::disconnectedEvent, this, &SiteLink::ipwIPPort1Disconnected);
    // The reader receives each piece as it arrives and emits whole payloads, or a checksum error
    // for a frame that fails.
    connect(ipwIPPort1, &LinkConnection::dataReceived, m_reader, [this](const QByteArray &piece) {
        m_reader->feed(piece);
    });
    connect(m_reader, &FrameReader::payloadReceived, this, [this](const QByteArray &payload) {
        ++m_counters.payloads;
        emit payloadReceived(payload);
    });
    connect(m_reader, &FrameReader::checksumError, this, &SiteLink::traceChecksumError);
}

void SiteLink::setRemote(const QString &host, quint16 port)
{
    ipwIPPort1->setRemoteHost(host);
    ipwIPPort1->setRemotePort(port);
}

bool SiteLink::isConnected() const
{
    return ipwIPPort1->isConnected();
}

void SiteLink::SendFrame(const QString &payload)
{
    m_sender.SendFrame(payload);
}

void SiteLink::Timer4Timer()
{
    ipwIPPort1->tick();
}

void SiteLink::close()
{
    ipwIPPort1->close();
}

void SiteLink::ipwIPPort1Connected(const QString &description)
{
    m_view.statusBar->setPanelText(linkEventPanel, description);
    if (description != ok)
        return;
    ++m_counters.connections;
    m_view.linkLamp->setChecked(true);
    showLinkState(QStringLiteral(" > Connecté"));
    // The identity is read again for each connection, and each of its payloads goes out as its own
    // frame.
    for (const QString &payload : identityPayloads(m_identity()))
        SendFrame(payload);
}

// A clean close and a link broken by an error end alike: the flag is already
// clear, so the next tick reconnects; only the description differs.
void SiteLink::ipwIPPort1Disconnected(const QString &description)
{
    // Every disconnection is counted and turns the lamp off, whatever its description.
    ++m_counters.disconnections;
    m_view.statusBar->setPanelText(linkEventPanel, description);
    showLinkState(QStringLiteral(" > Déconnecté"));
    m_view.linkLamp->setChecked(false);
}

void SiteLink::showLinkState(const QString &state)
{
    m_view.statusBar->setPanelText(linkStatePanel, longTimeText(QTime::currentTime()) + state);
}

void SiteLink::traceChecksumError()
{
    // Checksum errors are counted even when the trace is off.
    ++m_counters.checksumErrors;
    if (m_linkTrace)
        m_view.traceMemo->appendPlainText(QStringLiteral("Erreur CRC"));
}
