/*
 * Writes and reads the 8-byte packet header in little-endian order, and splits one payload into
 * datagrams. Each datagram is a copy of the header followed by one slice of the payload. Every
 * fragment carries the whole payload's checksum and the same packet number, and only its own
 * index, last flag and length.
 */
#include "audio/packet.h"

#include "audio/packet_checksum.h"

#include <QtEndian>

#include <algorithm>

std::optional<PacketHeader> PacketHeader::read(QByteArrayView bytes)
{
    if (bytes.size() < Size)
        return std::nullopt;
    // Header layout: byte 0 is the command, bytes 1–2 the checksum, bytes 3–4 the number, byte 5
    // the fragment index with the last-fragment bit, and bytes 6–7 this fragment's own length.
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    PacketHeader header;
    header.command = p[0];
    header.checksum = qFromLittleEndian<quint16>(p + 1);
    header.number = qFromLittleEndian<quint16>(p + 3);
    header.fragment = p[5];
    header.length = qFromLittleEndian<quint16>(p + 6);
    return header;
}

void PacketHeader::writeTo(char *out) const
{
    auto *p = reinterpret_cast<uchar *>(out);
    p[0] = command;
    qToLittleEndian<quint16>(checksum, p + 1);
    qToLittleEndian<quint16>(number, p + 3);
    p[5] = fragment;
    qToLittleEndian<quint16>(length, p + 6);
}

QByteArray PacketHeader::bytes() const
{
    QByteArray out(Size, Qt::Uninitialized);
    writeTo(out.data());
    return out;
}

QList<QByteArray> fragmentPacket(quint8 command, quint16 number, QByteArrayView payload, int datagramLimit)
{
    if (payload.size() > PacketHeader::MaxPayload || datagramLimit <= PacketHeader::Size)
        return {};
    // Using at least 1 keeps the divisor nonzero for an empty payload, which then gives one
    // fragment of length 0. With a limit of 8000 and 20000 bytes, perFragment is 7992 and there
    // are 3 fragments carrying 7992, 7992 and 4016 bytes.
    const qsizetype perFragment = std::min<qsizetype>(datagramLimit - PacketHeader::Size,
                                                      std::max<qsizetype>(payload.size(), 1));
    const qsizetype fragments = std::max<qsizetype>(1, (payload.size() + perFragment - 1) / perFragment);
    // The index has only 7 bits, so at most 128 fragments can be numbered.
    if (fragments > PacketHeader::IndexMask + 1)
        return {};

    PacketHeader header;
    header.command = command;
    header.checksum = payload.isEmpty() ? 0 : PacketChecksum(payload);
    header.number = number;

    QList<QByteArray> datagrams;
    datagrams.reserve(fragments);
    qsizetype offset = 0;
    for (qsizetype index = 0; index < fragments; ++index) {
        const qsizetype share = std::min(perFragment, payload.size() - offset);
        // The last-fragment bit goes on the fragment that reaches the payload's end; an empty
        // payload's single fragment gets it at once.
        header.fragment = quint8(index) | (offset + share == payload.size() ? PacketHeader::LastFragment : 0);
        header.length = quint16(share);
        QByteArray datagram(PacketHeader::Size + share, Qt::Uninitialized);
        header.writeTo(datagram.data());
        std::copy_n(payload.data() + offset, share, datagram.data() + PacketHeader::Size);
        datagrams.append(datagram);
        offset += share;
    }
    return datagrams;
}
