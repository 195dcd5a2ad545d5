#pragma once

#include "audio/packet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <vector>

// Joins received fragments back into packets. Fragment boundaries come from
// the headers, so a fragment split across two blocks is completed from the
// bytes kept over; fragments are stored by index and a packet is joined and
// checked only when its last fragment and all earlier ones are there. Memory
// stays bounded whatever arrives (MaxHeldBytes): the slots keep buffers of a
// regular fragment's size between packets, larger fragments give theirs back
// with their packet, and less than one fragment of leftover bytes waits.
class PacketReassembly
{
    static constexpr int SlotCount = PacketHeader::IndexMask + 1;

public:
    // What a slot keeps for the next packet: the largest fragment the stream's
    // own fragmenting makes, so that steady streaming allocates nothing.
    static constexpr qsizetype KeptSlotBytes = kPacketDatagramLimit - PacketHeader::Size;
    // The most held between two feeds: every slot at its kept size, one
    // packet's worth of larger fragments, one fragment of leftover bytes.
    static constexpr qsizetype MaxHeldBytes =
        SlotCount * KeptSlotBytes + 2 * (PacketHeader::Size + qsizetype(PacketHeader::MaxPayload));

    struct Counters
    {
        quint64 lost = 0;           // incomplete packets given up
        quint64 late = 0;           // fragments of a packet numbered before the one expected
        quint64 duplicates = 0;     // fragments received twice
        quint64 checksumErrors = 0; // joined packets whose checksum did not match
    };

    PacketReassembly();

    // A new connection: the first packet expected is number 1, nothing is kept.
    void reset();

    // Appends every packet that `block` completes to `complete`, in order.
    void feed(QByteArrayView block, QList<Packet> &complete);

    const Counters &counters() const { return m_counters; }
    qsizetype leftoverSize() const { return m_leftover.size(); }
    // Bytes allocated for slots and leftover, used or not.
    qsizetype heldBytes() const;

private:
    struct Slot
    {
        bool filled = false;
        std::vector<char> bytes; // reused: grows to the largest fragment seen
    };

    qsizetype consume(QByteArrayView bytes, QList<Packet> &complete);
    void store(const PacketHeader &header, QByteArrayView fragment, QList<Packet> &complete);
    void completePacket(const PacketHeader &header, QList<Packet> &complete);
    void emptySlots();

    quint16 m_expected = 1;
    std::array<Slot, SlotCount> m_slots;
    int m_stored = 0;
    qsizetype m_storedBytes = 0;
    int m_lastIndex = 0;
    bool m_lastSeen = false;
    QByteArray m_leftover;
    Counters m_counters;
};
