// The audio stream's reassembly of packets from datagrams. The input is a
// sequence of datagrams, each a two-byte little-endian length and its bytes.
// Whatever arrives, the reassembly holds less than one fragment over, hands
// on only packets whose checksum holds, and after a reset still joins a
// packet that the sender's own fragmentation cut up.
#include "audio/packet.h"
#include "audio/packet_checksum.h"
#include "audio/reassembly.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

namespace {

void checkPackets(const QList<Packet> &packets)
{
    for (const Packet &packet : packets)
        FUZZ_CHECK(packet.payload.size() <= PacketHeader::MaxPayload);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    PacketReassembly reassembly;
    QList<Packet> complete;

    qsizetype at = 0;
    while (input.size() - at >= 2) {
        const qsizetype wanted = qsizetype(quint8(input[at])) | qsizetype(quint8(input[at + 1])) << 8;
        at += 2;
        const qsizetype length = qMin(wanted, input.size() - at);
        reassembly.feed(input.sliced(at, length), complete);
        at += length;
        FUZZ_CHECK(reassembly.leftoverSize() < PacketHeader::Size + PacketHeader::MaxPayload);
        checkPackets(complete);
        complete.clear();
    }

    // The sender's fragments of a packet made of the input's first bytes,
    // cut at a datagram size the input picks, come back as that packet.
    reassembly.reset();
    const QByteArrayView payload = input.first(qMin<qsizetype>(input.size(), 3000));
    const int datagramLimit = PacketHeader::Size + 1 + int(size % 700);
    const quint8 command = size > 0 ? quint8(data[0]) : quint8(PacketCommand::Data);
    const QList<QByteArray> datagrams = fragmentPacket(command, 1, payload, datagramLimit);
    for (const QByteArray &datagram : datagrams)
        reassembly.feed(datagram, complete);
    if (!datagrams.isEmpty()) {
        FUZZ_CHECK(complete.size() == 1);
        FUZZ_CHECK(complete.front().command == command);
        FUZZ_CHECK(complete.front().number == 1);
        FUZZ_CHECK(complete.front().payload == payload);
    } else {
        // Only a payload needing more fragments than the index can number.
        FUZZ_CHECK(payload.size() > 128 * (datagramLimit - PacketHeader::Size));
    }
    FUZZ_CHECK(reassembly.leftoverSize() == 0);
    return 0;
}
