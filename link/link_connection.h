#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

// Where the link stands. Closing lasts only while the panel drops the
// socket itself, so that the socket's own signals are not taken for the site's.
enum class LinkState { Disconnected, Connecting, Connected, Closing };

// Why a connection ended: the site closed it cleanly, or it broke (reset,
// keep-alive timeout, refused write), with the socket layer's words.
enum class DisconnectReason { ClosedBySite, Broken };

// The words the status bar shows for a link event: "OK" for a connection made
// and for a clean close by the site, otherwise the socket layer's error text,
// unchanged.
QString connectedText();
QString reasonText(DisconnectReason reason, const QString &socketError);

// The TCP link to the site server.
//
// Nothing here blocks: tick() only starts an attempt, whose outcome arrives
// later as connected() or attemptFailed(). Every disconnection, clean or not,
// leaves the link Disconnected, so the next tick reconnects and the sender
// stops writing.
class LinkConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 51201;
    static constexpr int KeepAliveIdleSeconds = 10;
    static constexpr int KeepAliveIntervalSeconds = 5;
    static constexpr int KeepAliveProbes = 3;

    explicit LinkConnection(QObject *parent = nullptr);

    // Fixed once at start-up, before the first tick.
    void setRemoteHost(const QString &host);
    void setRemotePort(quint16 port);
    QString remoteHost() const { return m_remoteHost; }
    quint16 remotePort() const { return m_remotePort; }

    LinkState state() const { return m_state; }
    bool isConnected() const { return m_state == LinkState::Connected; }

    // The reconnect tick: unless connected, drop whatever attempt is still
    // pending and start a new one.
    void tick();

    // Writes a whole frame while connected. A refused write closes the link
    // like an error disconnection and returns false.
    bool write(const QByteArray &frame);

    // Shutdown: closes without reporting anything.
    void close();

signals:
    void connected();
    void attemptFailed(const QString &socketError);
    void disconnected(DisconnectReason reason, const QString &socketError);
    void dataReceived(const QByteArray &data);

private:
    void onConnected();
    void onErrorOccurred(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onReadyRead();
    void linkLost(DisconnectReason reason, const QString &socketError = {});
    void dropSocketQuietly();
    void applyKeepAlive();

    QTcpSocket *m_socket = nullptr; // owned through the Qt parent
    QString m_remoteHost;
    quint16 m_remotePort = DefaultPort;
    QByteArray m_readBuffer; // reused by every read; what is emitted is a copy
    LinkState m_state = LinkState::Disconnected;
};
