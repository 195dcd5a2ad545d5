#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The 16-bit checksum carried by every link frame, over the sequence field
// followed by the payload. It is the CRC-16/USB of those bytes with its two
// bytes exchanged; the site server computes it with a byte-swapped ARC table,
// so the table and the update step below keep that exact shape.

namespace FrameCrcDetail {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[i] = quint16(((crc & 0xFFu) << 8) | (crc >> 8));
    }
    return table;
}

} // namespace FrameCrcDetail

// Entry i is entry i of the reflected 0xA001 (ARC/Modbus) table, bytes exchanged.
inline constexpr std::array<quint16, 256> kFrameCrcTable = FrameCrcDetail::makeTable();

static_assert(kFrameCrcTable[1] == 0xC1C0 && kFrameCrcTable[7] == 0x41C2);

quint16 frameCrcValue(QByteArrayView bytes);

// The checksum as it travels: four upper-case hexadecimal digits.
QByteArray FrameCrc(QByteArrayView bytes);

// Whether four received characters are exactly the checksum `value`, as the
// sender writes it (lower-case digits do not match).
bool frameCrcMatches(quint16 value, QByteArrayView received);
