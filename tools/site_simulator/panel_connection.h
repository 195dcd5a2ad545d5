#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>

#include <deque>

class FaultDrill;
class FrameReader;
class QTcpSocket;
class QTimer;

// One panel's TCP connection as the site sees it: cuts the panel's frames,
// frames and numbers what the site sends (0 to 255, per connection), and keeps
// what waits to be written within bounds. A panel that stops reading is cut
// off rather than allowed to fill the memory.
//
// For the soak drills it also keeps the tally of the good frames (checksum
// intact) it sent and of those the system took whole before the connection
// ended: after a clean close the panel must have read exactly those.
class PanelConnection : public QObject
{
    Q_OBJECT

public:
    enum class Ending {
        Open,
        Closed,  // our clean close, once everything queued had been written
        Reset,   // our abort, whatever was still queued
        Dropped, // the panel left, or the connection failed
    };

    static constexpr int SequenceModulus = 256;
    // A panel this far behind in reading is not coming back.
    static constexpr qint64 MaxUnwritten = 1 << 20;
    static constexpr qint64 ReadChunk = 64 * 1024;

    // Takes the socket over; it must be connected.
    explicit PanelConnection(QTcpSocket *socket, QObject *parent = nullptr);

    // With a drill, every frame goes out through its faults. Not owned: the
    // drill must outlive the connection.
    void setFaultDrill(FaultDrill *drill) { m_faults = drill; }

    // Frames the payload with the next sequence number. A payload too long
    // for a frame is dropped, with its number used up.
    void send(QByteArrayView payload);
    // Bytes as they are, framed or not.
    void sendRaw(const QByteArray &bytes);

    // Clean close once everything queued has been written.
    void close();
    // Immediate abort with a reset, whatever is queued.
    void reset();

    bool isOpen() const { return !m_ended; }
    QHostAddress peerAddress() const { return m_peerAddress; }
    // The peer's address as text, an IPv4 peer on a dual-stack socket
    // written the IPv4 way.
    QByteArray peerAddressText() const;
    quint16 peerPort() const { return m_peerPort; }
    int nextSequence() const { return m_sequence; }
    quint64 checksumErrors() const { return m_checksumErrors; }

    Ending ending() const { return m_ending; }
    // Good frames accepted for sending (some perhaps still waiting for
    // their turn), and those of them whose last byte the system has taken.
    quint64 goodFramesQueued() const { return m_goodFramesQueued; }
    quint64 goodFramesWritten() const { return m_goodFramesWritten; }

signals:
    // The Windows-1252 bytes of one good frame from the panel.
    void payloadReceived(const QByteArray &payload);
    // Once, whichever side ended the connection.
    void ended();

private:
    void readAvailable();
    void write(QByteArray bytes, bool goodFrame);
    void writeToSocket(const QByteArray &bytes, bool endsGoodFrame);
    void countWritten(qint64 bytes);
    void writeNextPiece();
    void end();

    QTcpSocket *m_socket; // owned through the Qt parent
    FrameReader *m_reader;
    QTimer *m_pacer;
    FaultDrill *m_faults = nullptr;
    QHostAddress m_peerAddress;
    quint16 m_peerPort;
    struct PacedWrite
    {
        QByteArray bytes;
        // A piece of a split frame: the next one waits for the next beat.
        bool piece;
        // The last bytes of a frame whose checksum is intact.
        bool endsGoodFrame;
    };

    // Writes held back so that a frame split by the drill reaches the panel
    // in several separate writes, in order with what follows it.
    std::deque<PacedWrite> m_paced;
    qint64 m_pacedBytes = 0;
    int m_sequence = 0;
    quint64 m_checksumErrors = 0;
    bool m_closeWhenWritten = false;
    bool m_ended = false;
    Ending m_ending = Ending::Open;

    // Stream offsets: bytes handed to the socket, bytes the system took, and
    // where each good frame not yet taken ends.
    qint64 m_bytesQueued = 0;
    qint64 m_bytesWritten = 0;
    std::deque<qint64> m_goodFrameEnds;
    quint64 m_goodFramesQueued = 0;
    quint64 m_goodFramesWritten = 0;
};
