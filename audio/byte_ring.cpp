/*
 * A circular queue in a fixed vector: m_start marks the oldest byte and m_size how many follow it,
 * wrapping at the capacity, so that each write or read copies in at most two pieces.
 */
#include "audio/byte_ring.h"

#include <algorithm>

void ByteRing::resize(qsizetype capacity)
{
    m_bytes.assign(size_t(std::max<qsizetype>(capacity, 0)), 0);
    clear();
}

qsizetype ByteRing::write(QByteArrayView data)
{
    const qsizetype count = std::min(data.size(), capacity() - m_size);
    // With capacity 0 the count is 0 and the loop never runs; the max(…, 1) only keeps this modulo
    // off zero.
    qsizetype end = (m_start + m_size) % std::max<qsizetype>(capacity(), 1);
    qsizetype done = 0;
    while (done < count) {
        const qsizetype piece = std::min(count - done, capacity() - end);
        std::copy_n(data.data() + done, piece, m_bytes.data() + end);
        done += piece;
        end = (end + piece) % capacity();
    }
    m_size += count;
    return count;
}

bool ByteRing::read(char *out, qsizetype count)
{
    if (count > m_size || count < 0)
        return false;
    qsizetype done = 0;
    while (done < count) {
        const qsizetype piece = std::min(count - done, capacity() - m_start);
        std::copy_n(m_bytes.data() + m_start, piece, out + done);
        done += piece;
        m_start = (m_start + piece) % capacity();
    }
    m_size -= count;
    return true;
}
