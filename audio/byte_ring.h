#pragma once

#include <QByteArrayView>

#include <vector>

// A fixed-size queue of bytes between a producing and a consuming thread
// (the caller locks): what does not fit is dropped, so a device's input never
// holds more than it was sized for and steady streaming allocates nothing.
class ByteRing
{
public:
    explicit ByteRing(qsizetype capacity = 0) { resize(capacity); }

    // Empties the ring and sets its size.
    void resize(qsizetype capacity);
    void clear() { m_start = m_size = 0; }

    qsizetype capacity() const { return qsizetype(m_bytes.size()); }
    qsizetype size() const { return m_size; }

    // The bytes taken; the rest of `data` is dropped.
    qsizetype write(QByteArrayView data);
    // Moves exactly `count` bytes to `out`; false (nothing moved) when fewer are held.
    bool read(char *out, qsizetype count);

private:
    std::vector<char> m_bytes;
    qsizetype m_start = 0;
    qsizetype m_size = 0;
};
