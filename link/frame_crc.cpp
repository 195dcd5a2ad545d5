/*
 * Computes the frame checksum with the header's table, one lookup per byte, starting from 0xFFFF
 * and inverted at the end. It writes or compares the result as four upper-case hexadecimal digits,
 * most significant nibble first.
 */
#include "link/frame_crc.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

quint16 frameCrcValue(QByteArrayView bytes)
{
    quint16 value = 0xFFFF;
    for (const char c : bytes) {
        const quint16 entry = kFrameCrcTable[(quint8(c) ^ (value >> 8)) & 0xFF];
        value = quint16((((value & 0xFF) ^ (entry >> 8)) << 8) | (entry & 0xFF));
    }
    return value ^ 0xFFFF;
}

QByteArray FrameCrc(QByteArrayView bytes)
{
    const quint16 value = frameCrcValue(bytes);
    QByteArray hex(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        hex[i] = kHexDigits[(value >> (12 - 4 * i)) & 0xF];
    return hex;
}

bool frameCrcMatches(quint16 value, QByteArrayView received)
{
    if (received.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (received[i] != kHexDigits[(value >> (12 - 4 * i)) & 0xF])
            return false;
    }
    return true;
}
