#pragma once

#include <QtGlobal>

#include <deque>

// How much a running counter grew over the last few readings: a stream
// counter read at every tick, which a new stream puts back to zero.
class RecentCount
{
public:
    explicit RecentCount(int readingsKept);

    // The counter as read now.
    void read(quint64 counter);
    // Its growth over the readings kept.
    quint64 recent() const;
    // Forgets every reading: a new stream is counted from zero.
    void clear();

private:
    int m_readingsKept;
    quint64 m_last = 0;
    quint64 m_total = 0;         // every growth seen, across restarts
    std::deque<quint64> m_totals{0}; // m_total at each reading kept, after the zero it starts from
};
