/*
 * Applies faults to each datagram in a fixed order: loss, corruption, hold-back, then duplication.
 * A seeded generator makes one seed and set of chances repeat the same run, and m_tally counts
 * every fault.
 */
#include "stream_faults.h"

#include "audio/packet.h"

StreamFaults::StreamFaults(Chances chances, quint32 seed)
    : m_chances(chances)
    , m_random(seed)
{
}

bool StreamFaults::happens(double percent)
{
    return percent > 0 && m_random.bounded(100.0) < percent;
}

QList<QByteArray> StreamFaults::apply(const QByteArray &datagram)
{
    QList<QByteArray> out;
    ++m_tally.datagrams;
    if (happens(m_chances.lose)) {
        ++m_tally.lost;
        return out;
    }
    QByteArray sent = datagram;
    if (sent.size() > PacketHeader::Size && happens(m_chances.corrupt)) {
        // Only bytes past the packet header are flipped, so the header is left intact.
        const qsizetype at = PacketHeader::Size + m_random.bounded(sent.size() - PacketHeader::Size);
        sent[at] = char(sent[at] ^ 0x5A);
        ++m_tally.corrupted;
    }
    // At most one datagram is held back, and it goes out after the next one sent.
    if (!m_heldBack && happens(m_chances.reorder)) {
        m_heldBack = sent;
        ++m_tally.reordered;
        return out;
    }
    out.append(sent);
    if (happens(m_chances.duplicate)) {
        out.append(sent);
        ++m_tally.duplicated;
    }
    if (m_heldBack) {
        out.append(*m_heldBack);
        m_heldBack.reset();
    }
    return out;
}
