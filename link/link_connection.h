#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

// The TCP link to the site server (`ipwIPPort1`) and its connected flag.
//
// Nothing here blocks: tick() only starts an attempt, whose outcome arrives
// later as connectedEvent(). Descriptions are "OK" for success and for a clean
// close by the site server, otherwise the socket layer's error text, unchanged.
// The flag is cleared by every disconnection, clean or not, so the next tick
// reconnects and the sender stops writing.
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

    bool isConnected() const { return m_connected; }

    // The reconnect tick (`Timer4Timer`): while the flag is clear, drop
    // whatever attempt is still pending and start a new one.
    void tick();

    // Writes a whole frame while connected. A refused write closes the link
    // like an error disconnection and returns false.
    bool write(const QByteArray &frame);

    // Shutdown: closes without reporting anything.
    void close();

signals:
    void connectedEvent(const QString &description);
    void disconnectedEvent(const QString &description);
    void dataReceived(const QByteArray &data);

private:
    void onConnected();
    void onErrorOccurred(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onReadyRead();
    void linkLost(const QString &description);
    void dropSocketQuietly();
    void applyKeepAlive();

    QTcpSocket *m_socket = nullptr; // owned through the Qt parent
    QString m_remoteHost;
    quint16 m_remotePort = DefaultPort;
    QByteArray m_readBuffer; // reused by every read; what is emitted is a copy
    bool m_connected = false;
    // Set while we close the socket ourselves, so that its signals are not
    // mistaken for a disconnection by the site server.
    bool m_droppingSocket = false;
};
