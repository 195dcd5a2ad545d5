/*
 * Simulates a UDP audio server. Each distinct sender address and port becomes a session on its
 * first datagram, and the session's reassembled packets drive it. A hello gets the format record
 * back and starts the session's clock. A 10 ms precise timer then sends each live session the
 * compressed chunks due by that clock, looping over the stream, with data packets passed through
 * the session's fault injector. A bye or close from the listener, the bye timeout, or closeAll
 * ends a session through endSession, which removes it and reports its tally.
 */
#include "audio_server.h"

#include "audio/chunk_size.h"
#include "audio/wave_pipe_format.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace {
// Pacing comes from each session's clock, not from counting ticks, so this period only sets how
// finely chunks are spread.
constexpr int kTickMs = 10;
} // namespace

AudioServer::AudioServer(WaveFormat format, int pcmBits, QByteArray compressed, Options options, QObject *parent)
    : QObject(parent)
    , m_format(format)
    , m_pcmBits(pcmBits)
    , m_compressed(std::move(compressed))
    , m_options(options)
    , m_socket(new QUdpSocket(this))
    , m_tick(new QTimer(this))
    , m_nextSeed(options.seed)
{
    WavePipeFormat record;
    record.formatTag = format.tag;
    record.samplesPerSec = quint32(format.samplesPerSec);
    record.bitsPerSample = quint32(pcmBits);
    record.numChannels = quint32(format.channels);
    m_formatRecord = record.longRecord();
    const ChunkLayout layout = chunkLayout(format, false);
    m_chunkBytes = layout.chunkBytes;
    // Integer milliseconds per chunk, e.g. 640-byte chunks at 16000 bytes/s give 1000*640/16000 =
    // 40; the max keeps a zero rate from dividing by zero.
    m_chunkMs = 1000 * m_chunkBytes / std::max(layout.bytesPerSecond, 1);
    connect(m_socket, &QUdpSocket::readyRead, this, &AudioServer::readDatagrams);
    m_tick->setInterval(kTickMs);
    m_tick->setTimerType(Qt::PreciseTimer);
    connect(m_tick, &QTimer::timeout, this, &AudioServer::streamTick);
}

AudioServer::~AudioServer() = default;

bool AudioServer::listen(const QHostAddress &address, quint16 port)
{
    if (!m_socket->bind(address, port))
        return false;
    // Ticking starts only after a successful bind; on failure nothing streams.
    m_tick->start();
    return true;
}

quint16 AudioServer::port() const
{
    return m_socket->localPort();
}

void AudioServer::readDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // Keying on "address/port" gives two listeners on one host separate sessions.
        const QString key = datagram.senderAddress().toString() + QLatin1Char('/')
                            + QString::number(datagram.senderPort());
        std::shared_ptr<Session> &session = m_sessions[key];
        if (!session) {
            session = std::make_shared<Session>();
            session->address = datagram.senderAddress();
            session->port = quint16(datagram.senderPort());
            // Each new session gets its own seed, counting up from Options::seed.
            session->faults = StreamFaults(m_options.faults, m_nextSeed++);
        }
        QList<Packet> packets;
        session->reassembly.feed(datagram.data(), packets);
        // This copy keeps the session alive while handlePacket may take it out of m_sessions,
        // which would leave the map reference dangling.
        const std::shared_ptr<Session> keep = session;
        for (const Packet &packet : packets)
            handlePacket(key, *keep, packet);
    }
}

void AudioServer::handlePacket(const QString &key, Session &session, const Packet &packet)
{
    switch (packet.command) {
    case PacketCommand::Hello:
        sendPacket(session, PacketCommand::Format, m_formatRecord, false);
        // A valid clock marks the session as live; a repeated hello restarts the stream from chunk
        // 0.
        session.clock.start();
        session.chunksSent = 0;
        emit listenerJoined();
        break;
    // A session that never said hello has an invalid clock, so endSession drops it silently.
    case PacketCommand::Bye:
    case PacketCommand::Close:
        // The answer to our own bye finds the listener gone: nothing to say back.
        endSession(key, session.clock.isValid());
        break;
    default:
        break;
    }
}

void AudioServer::sendPacket(Session &session, quint8 command, const QByteArray &payload, bool withFaults)
{
    // Each packet takes one number and may be split into several datagrams; faults act per
    // datagram, and every datagram in the list apply returns is sent in order.
    for (const QByteArray &datagram : fragmentPacket(command, session.numbering.next(), payload)) {
        const QList<QByteArray> sent = withFaults ? session.faults.apply(datagram) : QList<QByteArray>{datagram};
        for (const QByteArray &bytes : sent)
            m_socket->writeDatagram(bytes, session.address, session.port);
    }
}

// Each listener gets the chunks that are due by its own clock, so a late
// timer catches up instead of slowing the stream.
void AudioServer::streamTick()
{
    // A trailing partial chunk is not counted, e.g. 1000 bytes in 640-byte chunks gives 1; a
    // stream shorter than one chunk counts as 1 and is sent whole by mid.
    const qint64 chunksInStream = std::max<qint64>(m_compressed.size() / std::max(m_chunkBytes, 1), 1);
    // Keys are copied because endSession removes entries during the loop, which is also why
    // value() is checked again.
    const QStringList keys = m_sessions.keys();
    for (const QString &key : keys) {
        const std::shared_ptr<Session> session = m_sessions.value(key);
        if (!session || !session->clock.isValid())
            continue;
        if (m_options.byeAfterSeconds > 0 && session->clock.elapsed() >= qint64(m_options.byeAfterSeconds * 1000)) {
            endSession(key, true);
            continue;
        }
        // The +1 sends chunk 0 on the first tick after hello; e.g. 95 ms elapsed with 40 ms chunks
        // gives due 3, so chunks 0 to 2.
        const qint64 due = session->clock.elapsed() / std::max(m_chunkMs, 1) + 1;
        while (session->chunksSent < due) {
            const qint64 index = session->chunksSent % chunksInStream;
            sendPacket(*session, PacketCommand::Data, m_compressed.mid(index * m_chunkBytes, m_chunkBytes), true);
            ++session->chunksSent;
            // The emitted value is the running count, which keeps growing past chunksInStream once
            // the stream loops.
            emit chunkSent(session->chunksSent - 1);
        }
    }
}

void AudioServer::endSession(const QString &key, bool sayBye)
{
    // The session is removed before the checks, so even one without a started clock leaves the
    // map.
    const std::shared_ptr<Session> session = m_sessions.take(key);
    if (!session || !session->clock.isValid())
        return;
    if (sayBye)
        sendPacket(*session, PacketCommand::Bye, {}, false);
    emit listenerLeft();
    emit listenerTally(session->faults.tally());
}

void AudioServer::closeAll()
{
    const QStringList keys = m_sessions.keys();
    for (const QString &key : keys)
        endSession(key, true);
}
