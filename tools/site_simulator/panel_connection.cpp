/*
 * Wraps one accepted TCP socket for the site. Incoming bytes are read in bounded chunks into a
 * FrameReader, whose good payloads are passed on until the connection ends. Outgoing payloads are
 * framed with a wrapping sequence number and go either straight to the socket or, when the fault
 * drill splits a frame, through a paced queue drained one piece per timer beat. While that queue
 * holds anything, direct writes join it, so bytes keep their order. Stream offsets of good frame
 * ends are compared with the bytes the system reports written to count frames taken whole. Both
 * the queue and the socket backlog are capped at MaxUnwritten, beyond which the connection is
 * reset, and end() runs once and settles the Ending.
 */
#include "tools/site_simulator/panel_connection.h"

#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "tools/site_simulator/fault_drill.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

// Between two pieces of a split frame: each leaves in a write of its own.
constexpr int PieceIntervalMs = 1;

} // namespace

PanelConnection::PanelConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_reader(new FrameReader(this))
    , m_pacer(new QTimer(this))
    , m_peerAddress(socket->peerAddress())
    , m_peerPort(socket->peerPort())
{
    // Reparenting makes this object own the socket, and the read buffer cap stops Qt from holding
    // more than one ReadChunk ahead of readAvailable().
    m_socket->setParent(this);
    m_socket->setReadBufferSize(ReadChunk);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_pacer->setInterval(PieceIntervalMs);
    connect(m_pacer, &QTimer::timeout, this, &PanelConnection::writeNextPiece);
    connect(m_reader, &FrameReader::payloadReceived, this, [this](const QByteArray &payload) {
        // Payloads still coming out of a chunk fed before the connection ended are dropped, so
        // listeners never hear from a dead connection.
        if (!m_ended)
            emit payloadReceived(payload);
    });
    connect(m_reader, &FrameReader::checksumError, this, [this] { ++m_checksumErrors; });
    connect(m_socket, &QTcpSocket::readyRead, this, &PanelConnection::readAvailable);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &PanelConnection::countWritten);
    connect(m_socket, &QTcpSocket::disconnected, this, &PanelConnection::end);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // A remote close is reported as an error too, before disconnected().
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            end();
    });
    // A socket that closed or received data before these connections were made would never signal;
    // the zero-delay calls run after the caller has connected to ended() and payloadReceived().
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        QTimer::singleShot(0, this, &PanelConnection::end);
    else if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &PanelConnection::readAvailable);
}

QByteArray PanelConnection::peerAddressText() const
{
    bool isIpv4 = false;
    const quint32 ipv4 = m_peerAddress.toIPv4Address(&isIpv4);
    return (isIpv4 ? QHostAddress(ipv4) : m_peerAddress).toString().toLatin1();
}

void PanelConnection::send(QByteArrayView payload)
{
    const int sequence = m_sequence;
    // The number wraps modulo 256, so 255 is followed by 0, and it is used up before framing, even
    // when the payload cannot be framed.
    m_sequence = (m_sequence + 1) % SequenceModulus;
    std::optional<QByteArray> frame = buildFrame(sequence, payload);
    if (!frame)
        return;
    if (!m_faults) {
        write(std::move(*frame), true);
        return;
    }
    const QList<QByteArray> pieces = m_faults->shape(*frame);
    // Garbage goes in front and a spoilt checksum at the end: the frame is
    // still good when the bytes end with it unchanged.
    const bool good = pieces.join().endsWith(*frame);
    // A single piece goes through write(), which queues it behind any paced pieces or sends it at
    // once.
    if (pieces.size() == 1) {
        write(pieces.front(), good);
        return;
    }
    if (m_ended || m_closeWhenWritten)
        return;
    m_goodFramesQueued += good;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        m_pacedBytes += pieces[i].size();
        // Every entry is flagged as a piece so the drain writes one per beat, and only the last
        // piece of a good frame marks its end, so the frame is counted once.
        m_paced.push_back({pieces[i], true, good && i + 1 == pieces.size()});
    }
    // The cap is checked after queueing; reset() discards the whole queue.
    if (m_pacedBytes > MaxUnwritten) {
        reset();
        return;
    }
    if (!m_pacer->isActive())
        m_pacer->start();
}

void PanelConnection::sendRaw(const QByteArray &bytes)
{
    write(bytes, false);
}

void PanelConnection::write(QByteArray bytes, bool goodFrame)
{
    if (m_ended || m_closeWhenWritten)
        return;
    // While pieces are waiting, a direct write queues behind them, or its bytes would overtake a
    // split frame on the wire.
    if (!m_paced.empty()) {
        m_goodFramesQueued += goodFrame;
        m_pacedBytes += bytes.size();
        m_paced.push_back({std::move(bytes), false, goodFrame});
        if (m_pacedBytes > MaxUnwritten)
            reset();
        return;
    }
    // bytesToWrite() is the socket's own backlog: a panel that stops reading pushes it past
    // 1,048,576 bytes and is reset instead of growing memory.
    if (m_socket->bytesToWrite() + bytes.size() > MaxUnwritten) {
        reset();
        return;
    }
    m_goodFramesQueued += goodFrame;
    writeToSocket(bytes, goodFrame);
}

void PanelConnection::writeToSocket(const QByteArray &bytes, bool endsGoodFrame)
{
    const qint64 taken = m_socket->write(bytes);
    // A failed write counts nothing; a partial one advances the offset but records no frame end,
    // since the frame was not handed over whole.
    if (taken <= 0)
        return;
    m_bytesQueued += taken;
    if (endsGoodFrame && taken == bytes.size())
        m_goodFrameEnds.push_back(m_bytesQueued);
}

void PanelConnection::countWritten(qint64 bytes)
{
    m_bytesWritten += bytes;
    // Frame ends are queued in increasing offset order, so each is counted once: with ends {30,
    // 75} and 50 bytes written, one frame counts and 75 waits.
    while (!m_goodFrameEnds.empty() && m_goodFrameEnds.front() <= m_bytesWritten) {
        m_goodFrameEnds.pop_front();
        ++m_goodFramesWritten;
    }
}

void PanelConnection::writeNextPiece()
{
    // Whole frames queued behind a piece go with it; the beat ends after the
    // first piece written.
    while (!m_ended && !m_paced.empty()) {
        PacedWrite next = std::move(m_paced.front());
        m_paced.pop_front();
        m_pacedBytes -= next.bytes.size();
        if (m_socket->bytesToWrite() + next.bytes.size() > MaxUnwritten) {
            reset();
            return;
        }
        writeToSocket(next.bytes, next.endsGoodFrame);
        // Whole frames and raw bytes queued after a piece leave with it; writing a piece ends the
        // beat and the next piece waits for the next timeout.
        if (next.piece)
            break;
    }
    m_socket->flush();
    // A close asked for while pieces were queued is carried out here once the queue is empty.
    if (m_paced.empty()) {
        m_pacer->stop();
        if (m_closeWhenWritten && !m_ended)
            m_socket->disconnectFromHost();
    }
}

void PanelConnection::readAvailable()
{
    // Bounded pieces: the reader's buffer never grows past one frame, and a
    // flood is read at the pace the event loop allows.
    while (!m_ended && m_socket->bytesAvailable() > 0) {
        // An empty read ends the loop instead of spinning while bytesAvailable() still reports
        // data.
        const QByteArray piece = m_socket->read(ReadChunk);
        if (piece.isEmpty())
            break;
        m_reader->feed(piece);
    }
}

void PanelConnection::close()
{
    if (m_ended || m_closeWhenWritten)
        return;
    m_closeWhenWritten = true;
    // With pieces still queued, the disconnect is left to writeNextPiece(); disconnectFromHost()
    // itself waits for the socket's buffer to be written.
    if (m_paced.empty())
        m_socket->disconnectFromHost();
}

void PanelConnection::reset()
{
    if (m_ended)
        return;
    // The ending is set before end(), so end() keeps Reset instead of choosing Closed or Dropped.
    m_ending = Ending::Reset;
    m_paced.clear();
    m_pacedBytes = 0;
    m_pacer->stop();
    // Linger with a zero time-out: closing sends a reset instead of a FIN.
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor >= 0) {
        const struct linger noLinger{1, 0};
        ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    }
    m_socket->abort();
    end();
}

void PanelConnection::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_pacer->stop();
    if (m_ending == Ending::Open) {
        // Closed needs both a requested close and nothing left to write; a panel that leaves
        // first, or a failure, counts as Dropped.
        const bool allWritten = m_paced.empty() && m_socket->bytesToWrite() == 0;
        m_ending = m_closeWhenWritten && allWritten ? Ending::Closed : Ending::Dropped;
    }
    emit ended();
}
