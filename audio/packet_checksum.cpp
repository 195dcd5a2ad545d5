/*
 * Computes the stream's checksum: a reflected CRC-32 run through the table, then its two 16-bit
 * halves XORed together.
 */
#include "audio/packet_checksum.h"

quint32 packetCrc32(QByteArrayView bytes)
{
    quint32 value = 0xFFFFFFFFu;
    for (const char c : bytes)
        value = (value >> 8) ^ kPacketCrcTable[(value ^ quint8(c)) & 0xFFu];
    return value;
}

quint16 PacketChecksum(QByteArrayView bytes)
{
    const quint32 value = packetCrc32(bytes);
    return quint16((value & 0xFFFFu) ^ (value >> 16));
}
