#pragma once

#include "audio/packet.h"
#include "audio/reassembly.h"
#include "audio/wave_format.h"
#include "stream_faults.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>

#include <memory>

class QTimer;
class QUdpSocket;

// The audio server of the site, as the panel sees it: answers a hello with
// the stream's format packet and then sends its compressed audio in data
// packets at the pace it plays, one chunk per packet, looping; answers a bye
// with a bye, and says bye to everyone when it closes. Several panels can
// listen at once, each on its own address.
class AudioServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        StreamFaults::Chances faults;
        quint32 seed = 1;
        // Seconds of streaming after which the server says bye (0: never).
        double byeAfterSeconds = 0;
    };

    // `compressed` is the stream in `format`, `pcmBits` the width it decodes to.
    AudioServer(WaveFormat format, int pcmBits, QByteArray compressed, Options options, QObject *parent = nullptr);
    ~AudioServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const;
    int listeners() const { return int(m_sessions.size()); }
    int chunkBytes() const { return m_chunkBytes; }
    // Says bye to every listener, as a server that is shut down does.
    void closeAll();

signals:
    // A data packet left for a listener: the index of its chunk in the stream.
    void chunkSent(qint64 chunkIndex);
    void listenerJoined();
    void listenerLeft();
    // With the listener that left: what the faults did to its stream.
    void listenerTally(const FaultTally &tally);

private:
    struct Session
    {
        QHostAddress address;
        quint16 port = 0;
        PacketNumbering numbering;
        PacketReassembly reassembly;
        StreamFaults faults;
        QElapsedTimer clock;
        qint64 chunksSent = 0;
    };

    void readDatagrams();
    void handlePacket(const QString &key, Session &session, const Packet &packet);
    void sendPacket(Session &session, quint8 command, const QByteArray &payload, bool withFaults);
    void streamTick();
    void endSession(const QString &key, bool sayBye);

    WaveFormat m_format;
    int m_pcmBits;
    QByteArray m_compressed;
    QByteArray m_formatRecord;
    Options m_options;
    int m_chunkBytes = 0;
    int m_chunkMs = 40;
    QUdpSocket *m_socket;
    QTimer *m_tick;
    QHash<QString, std::shared_ptr<Session>> m_sessions;
    quint32 m_nextSeed;
};
