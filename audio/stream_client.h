#pragma once

#include "audio/pipe.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct Packet;

// Where the stream client stands: one value, written by whichever thread
// moves it on and read by any.
enum class StreamState : quint8 {
    Idle,      // never started, or stopped
    Opening,   // the network thread resolves the server, binds and connects
    Connected, // the socket is ready: hello sent, the server's packets read
    Ended,     // the server or the network ended the connection (endReason())
    Failed,    // the start failed (startError())
};

// Why a start failed.
enum class StartError : quint8 {
    None,
    NoHost,          // no server address set
    AddressNotFound, // the server's name or the port does not resolve
    NoSocket,        // the system gave no datagram socket
    BadLocalAddress, // the address to bind to is not a numeric address
    CannotBind,      // the address to bind to is not one of this machine's
    CannotConnect,   // the server's address cannot be reached from here
};

// Why a connection ended by itself.
enum class EndReason : quint8 {
    None,
    ServerSaidBye,
    ServerClosed, // an empty datagram
    Refused,      // the server's side refused or reset the datagrams
    NetworkLost,  // the local network went down or the server is unreachable
    SocketLost,   // the socket itself became unusable
};

QString startErrorText(StartError error);
QString endReasonText(EndReason reason);

// The head of the audio chain: receives the audio server's stream over UDP.
// Starting it opens a datagram socket connected to `host`:`port` in a network
// thread, which says hello, reads datagrams, joins fragments into packets and
// passes the server's format record and audio data down the chain. A bye from
// the server, an empty datagram or an error that makes the socket useless
// ends the connection and stops the chain; it never reconnects by itself.
//
// Stopping waits a bounded time for the network thread; one that has not
// ended by then (a name lookup that hangs) is left to end on its own, and
// never touches the client once it is destroyed.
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

    StreamState state() const { return m_state.load(); }
    // From the socket being ready until a bye, a disconnection or a stop.
    bool isConnected() const { return state() == StreamState::Connected; }
    // Why the last start failed; None unless the state is Failed.
    StartError startError() const { return m_startError.load(); }
    // Why the last connection ended by itself; None unless the state is Ended.
    EndReason endReason() const { return m_endReason.load(); }
    Counters counters() const;
    QByteArray serverFormat() const;

    bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore) override;

protected:
    bool doOpen() override;
    void doClose() override;
    bool isOpen() const override;
    qint64 doWrite(QByteArrayView) override { return 0; }
    QByteArray ownFormat() const override;

private:
    struct Session;
    struct NetworkThread
    {
        std::shared_ptr<Session> session;
        std::thread thread;
    };

    void run(const std::shared_ptr<Session> &session);
    StartError openSocket(Session &session);
    EndReason receive(Session &session);
    EndReason dispatch(Session &session, Packet &packet);
    bool sendOn(Session &session, quint8 command, QByteArrayView payload = {});
    void endFromNetwork(Session &session, StreamState end, int waitMs);
    std::shared_ptr<Session> currentSession() const;
    void retire(NetworkThread &&network);
    void reapFinishedThreads();

    mutable QMutex m_settingsMutex;
    QString m_host;
    QString m_port;
    QString m_bindTo = QStringLiteral("0.0.0.0");
    QByteArray m_ownFormat;
    QByteArray m_serverFormat;

    std::atomic<StreamState> m_state{StreamState::Idle};
    std::atomic<StartError> m_startError{StartError::None};
    std::atomic<EndReason> m_endReason{EndReason::None};

    struct AtomicCounters;
    std::unique_ptr<AtomicCounters> m_counters;

    // The session of the running network thread; starts and stops replace it
    // under the activation lock, senders on other threads read it.
    mutable std::mutex m_sessionMutex;
    NetworkThread m_network;
    // Threads told to stop that had not ended within the stop's wait (a name
    // still resolving); joined once they have ended.
    std::vector<NetworkThread> m_lingering;
};
