#pragma once

#include "audio/packet.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

// The server side of the stream on loopback, driven by the test: it sees the
// client's datagrams and sends whatever the test asks, well formed or not.
struct FakeAudioServer
{
    FakeAudioServer() { socket.bind(QHostAddress::LocalHost, 0); }

    QString port() const { return QString::number(socket.localPort()); }

    // The next datagram from the client, empty when none came in time.
    QByteArray next(int timeoutMs = 5000)
    {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
            return {};
        const QNetworkDatagram datagram = socket.receiveDatagram();
        peer = datagram.senderAddress();
        peerPort = quint16(datagram.senderPort());
        return datagram.data();
    }

    void sendRaw(const QByteArray &bytes) { socket.writeDatagram(bytes, peer, peerPort); }

    void send(quint8 command, const QByteArray &payload = {})
    {
        for (const QByteArray &datagram : fragmentPacket(command, numbering.next(), payload))
            sendRaw(datagram);
    }

    QUdpSocket socket;
    QHostAddress peer;
    quint16 peerPort = 0;
    PacketNumbering numbering;
};
