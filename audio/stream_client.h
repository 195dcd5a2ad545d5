#pragma once

#include "audio/pipe.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

struct Packet;

// The head of the audio chain: receives the audio server's stream over UDP.
// Starting it opens a datagram socket connected to `host`:`port` in a network
// thread, which says hello, reads datagrams, joins fragments into packets and
// passes the server's format record and audio data down the chain. A bye from
// the server, a zero-length datagram or an error that makes the socket
// useless closes it; it never reconnects by itself.
class StreamClient : public AudioPipe
{
public:
    struct Counters
    {
        quint64 packetsSent = 0;
        quint64 bytesSent = 0;
        quint64 packetsReceived = 0;
        quint64 bytesReceived = 0; // headers included
        quint64 packetsLost = 0;
        quint64 duplicates = 0;
        quint64 checksumErrors = 0;
        quint64 unknownCommands = 0;
    };

    StreamClient();
    ~StreamClient() override;

    QString host() const;
    void setHost(const QString &host);
    QString port() const;
    void setPort(const QString &port);
    QString bindTo() const;
    void setBindTo(const QString &address);

    // Set from the socket being ready until a bye, a disconnection or a stop.
    bool isConnected() const { return m_connected.load(); }
    // The start failed (name, bind or connect).
    bool hasError() const { return m_error.load(); }
    // The last read error, as a POSIX errno value (0 for none).
    int lastError() const { return m_lastError.load(); }
    Counters counters() const;
    QByteArray serverFormat() const;

    // Sends one packet to the server; 0 or the errno of the failed send.
    int sendPacket(quint8 command, QByteArrayView payload = {});

    bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore) override;

protected:
    bool doOpen() override;
    void doClose() override;
    bool isOpen() const override { return m_socketActive.load(); }
    qint64 doWrite(QByteArrayView) override { return 0; }
    QByteArray ownFormat() const override;

private:
    struct Session;

    void run(const std::shared_ptr<Session> &session);
    bool openSocket(Session &session);
    void receive(Session &session);
    void dispatch(Session &session, Packet &packet);
    int sendOn(Session &session, quint8 command, QByteArrayView payload = {});
    void finishFromNetwork(int waitMs);
    void reapFinishedThreads();

    mutable QMutex m_settingsMutex;
    QString m_host;
    QString m_port;
    QString m_bindTo = QStringLiteral("0.0.0.0");
    QByteArray m_ownFormat;
    QByteArray m_serverFormat;

    std::atomic<bool> m_socketActive{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_error{false};
    std::atomic<int> m_lastError{0};

    struct AtomicCounters;
    std::unique_ptr<AtomicCounters> m_counters;

    std::shared_ptr<Session> m_session;
    std::thread m_thread;
    // Threads told to stop that had not ended within the stop's wait (a name
    // still resolving); joined once they have.
    std::vector<std::pair<std::shared_ptr<Session>, std::thread>> m_lingering;
};
