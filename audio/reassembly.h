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
// stays bounded whatever arrives: one packet's worth of slots and less than
// one fragment of leftover bytes.
class PacketReassembly
{
public:
    struct Counters
    {
        quint64 lost = 0;           // incomplete packets given up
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

private:
    static constexpr int SlotCount = PacketHeader::IndexMask + 1;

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
