#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// One datagram of the audio stream carries one fragment of a packet: an 8-byte
// little-endian header followed by the fragment's share of the payload.

namespace PacketCommand {
enum : quint8 {
    Hello = 1,
    Bye = 2,
    Close = 3,
    Format = 16,
    FormatAlt = 17,
    Data = 32,
    DataAlt = 33,
    Text = 34,
    UserData = 35,
};
}

struct PacketHeader
{
    static constexpr int Size = 8;
    static constexpr quint8 LastFragment = 0x80;
    static constexpr quint8 IndexMask = 0x7F;
    // The 16-bit length field bounds a whole packet's payload.
    static constexpr int MaxPayload = 0xFFFF;

    quint8 command = 0;
    quint16 checksum = 0;
    quint16 number = 0;
    quint8 fragment = 0;
    quint16 length = 0;

    int index() const { return fragment & IndexMask; }
    bool isLast() const { return (fragment & LastFragment) != 0; }

    // Nothing when fewer than 8 bytes are given.
    static std::optional<PacketHeader> read(QByteArrayView bytes);
    void writeTo(char *out) const;
    QByteArray bytes() const;
};

// A whole packet, as the sender meant it.
struct Packet
{
    quint8 command = 0;
    quint16 number = 0;
    QByteArray payload;
};

// A connection's packet counter: the first packet is number 1 and the number
// after 65535 is 0.
class PacketNumbering
{
public:
    quint16 next() { return ++m_last; }
    void restart() { m_last = 0; }

private:
    quint16 m_last = 0;
};

// The largest datagram the stream uses.
inline constexpr int kPacketDatagramLimit = 8000;

// The datagrams that carry `payload` as packet `number`: fragments of at most
// `datagramLimit` bytes with their headers, at least one even for no payload.
// A payload too long for the length field, or one that needs more than 128
// fragments, gives no datagram.
QList<QByteArray> fragmentPacket(quint8 command, quint16 number, QByteArrayView payload,
                                 int datagramLimit = kPacketDatagramLimit);
