/*
 * Rebuilds packets from blocks of header-plus-fragment records. feed prepends any bytes left over
 * from the previous block, and consume walks whole fragments by their length fields. store files
 * each fragment into a slot by index for the packet number expected, and completePacket joins and
 * verifies the packet once the last index and all slots below it are filled. A fragment with a
 * different number abandons the partial packet, which is counted lost, and reassembly follows the
 * new number.
 */
#include "audio/reassembly.h"

#include "audio/packet_checksum.h"

#include <algorithm>
#include <utility>

PacketReassembly::PacketReassembly()
{
    reset();
}

void PacketReassembly::reset()
{
    emptySlots();
    m_expected = 1;
    m_leftover.clear();
    m_counters = {};
}

void PacketReassembly::feed(QByteArrayView block, QList<Packet> &complete)
{
    // Without leftover bytes the block is parsed in place, and only its unused tail is copied.
    if (m_leftover.isEmpty()) {
        const qsizetype used = consume(block, complete);
        m_leftover = block.sliced(used).toByteArray();
        return;
    }
    m_leftover.append(block.data(), block.size());
    const QByteArray joined = std::exchange(m_leftover, {});
    const qsizetype used = consume(joined, complete);
    // What stays is a partial header or a fragment whose length runs past the data received so
    // far.
    m_leftover = joined.sliced(used);
}

qsizetype PacketReassembly::consume(QByteArrayView bytes, QList<Packet> &complete)
{
    qsizetype offset = 0;
    while (bytes.size() - offset >= PacketHeader::Size) {
        // read has a value here because the loop condition guarantees at least Size bytes.
        const PacketHeader header = *PacketHeader::read(bytes.sliced(offset));
        const qsizetype size = qsizetype(header.length) + PacketHeader::Size;
        if (size > bytes.size() - offset)
            break;
        store(header, bytes.sliced(offset + PacketHeader::Size, header.length), complete);
        offset += size;
    }
    return offset;
}

void PacketReassembly::store(const PacketHeader &header, QByteArrayView fragment, QList<Packet> &complete)
{
    // Example: with 10 expected, number 8 gives quint16(2), which is late. Number 12 gives 65534,
    // which is not late. Both cases count as lost.
    if (header.number != m_expected) {
        // Behind the expected number by less than half the numbering: it comes late.
        if (quint16(m_expected - header.number) < 0x8000)
            ++m_counters.late;
        ++m_counters.lost;
        emptySlots();
        m_expected = header.number;
    }
    // A packet that would not fit the length field cannot be a real one.
    if (m_storedBytes + fragment.size() > PacketHeader::MaxPayload) {
        ++m_counters.lost;
        emptySlots();
        return;
    }
    Slot &slot = m_slots[header.index()];
    // A repeated index keeps the first copy received.
    if (slot.filled) {
        ++m_counters.duplicates;
    } else {
        slot.bytes.assign(fragment.begin(), fragment.end());
        slot.filled = true;
        ++m_stored;
        m_storedBytes += fragment.size();
    }
    if (header.isLast()) {
        m_lastIndex = header.index();
        m_lastSeen = true;
    }
    // With fragments 0, 1 and 2, and 2 flagged last, 3 stored equals 2 + 1. A stray index above
    // the last can reach this count too, which is why completePacket checks for holes.
    if (m_lastSeen && m_lastIndex + 1 == m_stored)
        completePacket(header, complete);
}

void PacketReassembly::completePacket(const PacketHeader &header, QList<Packet> &complete)
{
    // A stray fragment beyond the last index was counted: the packet has a hole.
    const bool whole = std::all_of(m_slots.begin(), m_slots.begin() + m_lastIndex + 1,
                                   [](const Slot &slot) { return slot.filled; });
    if (!whole) {
        ++m_counters.lost;
    } else {
        QByteArray payload;
        payload.reserve(m_storedBytes);
        for (int i = 0; i <= m_lastIndex; ++i)
            payload.append(m_slots[i].bytes.data(), qsizetype(m_slots[i].bytes.size()));
        if (PacketChecksum(payload) != header.checksum)
            ++m_counters.checksumErrors;
        else
            complete.append(Packet{header.command, header.number, std::move(payload)});
    }
    emptySlots();
    // The expected number advances whether the packet was delivered or dropped for a hole or a bad
    // checksum.
    ++m_expected; // wraps after 65535 like the sender's counter
}

qsizetype PacketReassembly::heldBytes() const
{
    // Capacity is used, not size, because this measures allocation.
    qsizetype held = m_leftover.capacity();
    for (const Slot &slot : m_slots)
        held += qsizetype(slot.bytes.capacity());
    return held;
}

void PacketReassembly::emptySlots()
{
    for (Slot &slot : m_slots) {
        slot.filled = false;
        // Only a damaged or foreign stream sends larger fragments: kept, they
        // would let every slot grow to a whole packet.
        if (qsizetype(slot.bytes.capacity()) > KeptSlotBytes)
            std::vector<char>().swap(slot.bytes);
    }
    // Slot buffers at or under KeptSlotBytes survive this reset for reuse.
    m_stored = 0;
    m_storedBytes = 0;
    m_lastIndex = 0;
    m_lastSeen = false;
}
