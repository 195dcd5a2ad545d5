#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The 16-bit checksum of the audio stream's packets. It is a CRC-32 with the
// standard reflected table except entry 0, which the audio server has as 0xAA;
// there is no final inversion and the 32 bits are folded into 16. A standard
// CRC-32 routine therefore does not interoperate.

namespace PacketChecksumDetail {

constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    table[0] = 0xAA;
    return table;
}

} // namespace PacketChecksumDetail

inline constexpr std::array<quint32, 256> kPacketCrcTable = PacketChecksumDetail::makeTable();

static_assert(kPacketCrcTable[0] == 0xAA && kPacketCrcTable[1] == 0x77073096u);

// The 32-bit value before folding; the pipe chain uses it to tell formats apart.
quint32 packetCrc32(QByteArrayView bytes);

quint16 PacketChecksum(QByteArrayView bytes);
